// Contrôles des fenêtres : de minces couches sur les widgets Qt, avec le
// comportement dont les gestionnaires dépendent. Chaque contrôle est un widget
// Qt placé en (x, y) dans la zone cliente de son parent, à la taille donnée,
// en pixels de maquette (pixels indépendants de l'écran, un pour un) ; le
// parent le possède et le détruit.
//
// Deux chemins vers un gestionnaire :
//  - une action de l'utilisateur arrive par un signal de Qt et passe par Garde ;
//  - un réglage fait par le programme (FixePosition, FixeCoche) appelle le
//    gestionnaire tout de suite, en simple appel C++ imbriqué, sans garde et
//    signal de Qt bloqué : une erreur remonte jusqu'à la garde de l'événement
//    en cours et termine chaque gestionnaire sur son chemin.
//
// Les polices se donnent par PoliceEnPixels (Polices.h) ; un contrôle hérite
// de celle de son parent.
#pragma once

#include "Affichages.h"
#include "Bitmap.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

// --- Codes de touche donnés aux gestionnaires de touche ; toute autre touche
// garde son code Qt (Qt::Key_...).
inline constexpr int ToucheEntree = 13;  // Entrée et Entrée du pavé numérique
inline constexpr int ToucheEchappe = 27; // Échap

// --- Barre de défilement horizontale : position entière dans des bornes.
class BarreDefilement : public QScrollBar {
  public:
    BarreDefilement(QWidget* parent, int x, int y, int largeur, int hauteur);

    // Bornes comprises ; si la position doit y rentrer, c'est un changement
    // fait par le programme (QuandChange tout de suite).
    void FixeBornes(int minimum, int maximum);
    // Petit pas : flèches ; grand pas : clic à côté du curseur, Page préc./suiv.
    void FixePas(int petit, int grand);

    int Position() const { return value(); }
    // Ramène la valeur dans les bornes ; seulement si la position change,
    // QuandChange tourne tout de suite, avant le retour.
    void FixePosition(int position);

    std::function<void()> QuandChange;

    // La barre peint elle-même le fond de la fenêtre sous elle : Qt ne
    // repeint plus ce qui est dessous à chaque déplacement du curseur.
    void PeintSonFond();

  protected:
    bool event(QEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    void sliderChange(SliderChange changement) override;

  private:
    QRect Poignee() const;

    // Réglages de Qt qui émettraient le signal et passeraient par une seconde
    // garde, imbriquée : ils restent cachés derrière FixeBornes et FixePosition.
    using QScrollBar::setMaximum;
    using QScrollBar::setMinimum;
    using QScrollBar::setRange;
    using QScrollBar::setSliderPosition;
    using QScrollBar::setValue;

    bool opaque_ = false;
    std::optional<QColor> fond_; // couleur sous la barre, lue à la première peinture
    QRect poigneePeinte_;        // curseur tel que la dernière peinture l'a montré
};

// --- Zone de saisie : chaque touche va d'abord à QuandTouche, puis la zone la
// traite comme d'habitude (sauf si le gestionnaire a levé : l'événement
// s'arrête là).
class Saisie : public QLineEdit {
  public:
    Saisie(QWidget* parent, int x, int y, int largeur, int hauteur);

    QString Texte() const { return text(); }
    // Le curseur revient au début : un nombre plus long que la zone en
    // montre les premiers chiffres, jamais une fin qui se lirait comme un
    // autre nombre (« 6,0625 » pour 26,0625).
    void FixeTexte(const QString& texte) {
        setText(texte);
        setCursorPosition(0);
    }

    std::function<void(int touche)> QuandTouche;

    // La zone peint elle-même le fond de la fenêtre sous ses coins arrondis :
    // Qt ne repeint plus ce qui est dessous à chaque texte écrit.
    void PeintSonFond();

  protected:
    bool event(QEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

  private:
    std::optional<QColor> fond_; // couleur sous la zone, lue à la première peinture
};

// --- Bouton radio : QuandClic tourne seulement quand le bouton devient coché
// (clic, touche ou programme) ; recocher un bouton coché ne fait rien.
class BoutonRadio : public QRadioButton {
  public:
    BoutonRadio(QWidget* parent, int x, int y, int largeur, int hauteur, const QString& legende);
    ~BoutonRadio() override;

    bool Cochee() const { return isChecked(); }
    // Comme en Qt, cocher décoche les boutons radio frères ; décocher est
    // permis même si aucun autre ne reste coché.
    void FixeCoche(bool cochee);

    // Le bouton et l'objet restent d'accord dans les deux sens ; l'objet est
    // à jour quand QuandClic tourne. À la liaison, l'objet prend l'état du
    // bouton et rien ne tourne.
    void Relie(CocheAffichee& coche);

    std::function<void()> QuandClic;

  private:
    void QuandBascule(bool cochee);
    using QRadioButton::setChecked; // passerait par une garde imbriquée

    CocheAffichee* coche_ = nullptr;
};

// --- Minuterie : tant qu'elle est active, QuandTic tourne à chaque période ;
// l'activer part d'une période neuve ; les tics manqués ne s'accumulent pas,
// et aucun tic ne tombe tant que le précédent n'a pas fini (sa boîte d'erreur
// comprise). Créée arrêtée ; la réactiver quand elle tourne ne change rien.
class Minuterie : public QTimer {
  public:
    Minuterie(QObject* parent, int intervalleMs);

    bool Active() const { return isActive(); }
    void FixeActive(bool active);
    int Intervalle() const { return interval(); }
    void FixeIntervalle(int intervalleMs) { setInterval(intervalleMs); }

    std::function<void()> QuandTic;
};

// --- Contrôle d'image : montre l'image d'un ImageAffichee, un pixel d'image
// par pixel de maquette, depuis son coin haut gauche, coupée à ses bords ; le
// reste du contrôle prend le fond de la fenêtre. Se redessine quand l'objet change.
class ControleImage : public QWidget {
  public:
    ControleImage(QWidget* parent, int x, int y, int largeur, int hauteur);
    ~ControleImage() override;

    // Montre l'image de l'objet dès la liaison, puis à chaque changement.
    void Relie(ImageAffichee& image);

  protected:
    void paintEvent(QPaintEvent* evenement) override;

  private:
    ImageAffichee* image_ = nullptr;
};

// --- Étiquette : garde son coin haut gauche et prend la taille de son texte.
class Etiquette : public QLabel {
  public:
    Etiquette(QWidget* parent, int x, int y, int largeur, int hauteur, const QString& texte = {});
    ~Etiquette() override;

    QString Texte() const { return text(); }
    void FixeTexte(const QString& texte);
    void FixeCouleurTexte(CouleurRVB couleur);

    // Le texte suit la légende de l'objet, dès la liaison.
    void Relie(LegendeAffichee& legende);

  protected:
    void changeEvent(QEvent* evenement) override;

  private:
    using QLabel::setText; // la taille suivrait mal le texte

    LegendeAffichee* legende_ = nullptr;
};

// --- Bouton poussoir
class Bouton : public QPushButton {
  public:
    Bouton(QWidget* parent, int x, int y, int largeur, int hauteur, const QString& legende);

    std::function<void()> QuandClic;
};
