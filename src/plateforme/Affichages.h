// Ce que les vues écrivent dans les fenêtres, sans widget : l'image d'un
// contrôle d'image, la légende d'une étiquette, l'état d'un bouton radio.
// Les fenêtres relient ces objets à leurs widgets par QuandChange ; les tests
// les lisent directement.
#pragma once

#include "Bitmap.h"

#include <QString>

#include <functional>
#include <string_view>

// --- Texte UTF-8 des tables du modèle, en QString pour les contrôles
inline QString TexteUtf8(std::string_view texte) {
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// --- Contrôle d'image : garde sa propre copie de l'image reçue, si bien qu'une
// même image de travail peut être dessinée puis montrée plusieurs fois de suite.
// QuandChange tourne à chaque Montre ; ZoneChangee dit alors quels pixels ont
// changé depuis le Montre précédent (vide : aucun), pour que le widget ne
// repeigne que quelques bandes qui les couvrent.
class ImageAffichee {
  public:
    void Montre(const Bitmap& image);
    const Bitmap& Image() const { return image_; }
    const QRegion& ZoneChangee() const { return zoneChangee_; }
    std::function<void()> QuandChange;

  private:
    Bitmap image_;
    QRegion zoneChangee_;
};

// --- Étiquette : sa légende
class LegendeAffichee {
  public:
    void FixeTexte(const QString& texte);
    const QString& Texte() const { return texte_; }
    std::function<void()> QuandChange;

  private:
    QString texte_;
};

// --- Bouton radio : son état coché ; rien ne change ni ne prévient quand
// l'état demandé est déjà le sien.
class CocheAffichee {
  public:
    void FixeCoche(bool cochee);
    bool Cochee() const { return cochee_; }
    std::function<void()> QuandChange;

  private:
    bool cochee_ = false;
};
