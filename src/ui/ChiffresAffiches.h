// ChiffresAffiches : les chiffres tels qu'une personne les lit dans la fenêtre
// d'analyse. Les nombres dans la langue de l'utilisateur, à une précision
// lisible ; les tableaux de grandeurs, une ligne par grandeur que le modèle
// nomme (Grandeur.h) : sa valeur, puis celles de la référence et l'écart.
#pragma once

#include "Grandeur.h"
#include "Traduction.h"

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <string_view>
#include <vector>

class QGridLayout;
class QLabel;
class QWidget;

// --- Nombres montrés
// Fixe : « decimales » chiffres après la virgule ; jamais « -0 ».
QString Nombre(double x, int decimales);
// Quelques chiffres significatifs, quelle que soit la taille du moteur.
QString Chiffre(double x, int significatifs = 4);
QString Angle(double degres, int decimales);
// Un écart se lit avec son signe : « +0,12 », « -3,4 ».
QString AvecSigne(double x, const QString& texte);

// --- Une grandeur : sa valeur à la précision de sa ligne, ou ce qui la remplace.
QString TexteValeur(const Grandeur& g);
// La colonne « Écart » : la différence et son % de la référence, ou, pour
// un angle, la différence prise sur le cercle ; vide sans l'un des deux.
QString TexteEcart(const Grandeur* valeur, const Grandeur* reference);

// Le nom d'objet d'une valeur, tiré du nom de la grandeur : « travail_total »
// donne « TravailTotal ». Les tests et les exports les trouvent ainsi.
QString NomObjet(std::string_view nomGrandeur);

// --- Un tableau de grandeurs dans une grille : un libellé, des valeurs, et
// deux colonnes pour la référence et l'écart, cachées sans référence.
class TableauChiffres {
  public:
    // colonneReference : la première des deux colonnes de la référence.
    TableauChiffres(QGridLayout* grille, int colonneReference);

    // Une ligne de titres en gras ; colonneReference y reçoit les siens.
    QLabel* AjouteTitre(int ligne, int colonne, const QString& texte, const QString& nom = {});
    void AjouteTitresReference(int ligne);
    // Le libellé de la ligne, à gauche.
    void AjouteLibelle(int ligne, const QString& texte);
    // Une valeur seule (sans référence) à une colonne de la ligne.
    QLabel* AjouteValeur(int ligne, int colonne, const QString& nom);

    // Une ligne de grandeur : sa valeur, celle de la référence et l'écart.
    struct Ligne {
        std::string Nom; // de la grandeur
        QLabel* Valeur;
        QLabel* Reference;
        QLabel* Ecart;
    };
    // Rend le champ de la valeur.
    QLabel* AjouteLigne(int ligne, int colonneValeur, std::string_view nomGrandeur,
                        const QString& nomObjet);
    const std::vector<Ligne>& Lignes() const { return lignes_; }

    // Le trio d'une ligne. valeur : rien tant qu'elle n'est pas calculée ;
    // reference : rien sans référence ou tant qu'elle n'est pas calculée.
    static void Montre(const Ligne& ligne, const Grandeur* valeur, const Grandeur* reference);
    void MontreReference(bool visible);

  private:
    QGridLayout* grille_;
    int colonneReference_;
    std::vector<Ligne> lignes_;
    std::vector<QWidget*> colonnesReference_; // titres et valeurs de la référence
};

// La grandeur d'un nom dans une liste, ou rien.
const Grandeur* Cherche(const std::vector<Grandeur>& grandeurs, std::string_view nom);
