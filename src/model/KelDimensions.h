// KelDimensions : les 36 cotes du moteur telles que le dialogue des dimensions
// les présente, en une seule table, et les règles que toute valeur doit
// respecter pour que le moteur se calcule et se dessine sans faute, à tout
// angle et à toute pression d'admission.
#pragma once

#include "Fautes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// --- Les 36 valeurs d'un jeu de cotes, dans l'ordre de la table
inline constexpr int NbDimensions = 36;
using ValeursDimensions = std::array<double, NbDimensions>;

// --- Règle que la valeur d'un champ doit respecter ; celles de la tige, de
// la bielle motrice, de la course du tiroir et des volumes morts lisent aussi
// des champs placés avant le leur.
enum class RegleDimension : std::uint8_t {
    Longueur,            // longueur positive
    LongueurOuZero,      // longueur positive ou nulle
    TigePiston,          // plus fine que le piston
    BielleMotrice,       // plus longue que la demi-course du piston
    CourseDuTiroir,      // nulle ou plus courte que deux bielles de distribution
    VolumeMortHaut,      // la chambre haute garde un volume au point mort haut
    VolumeMortBas,       // la chambre basse garde un volume au point mort bas
    Calage,              // angle d'au plus un tour dans chaque sens
    PressionAdmission,   // tout nombre : la barre de pression la ramène entre 0 et 8 bar
    PressionEchappement, // au-dessus du vide, pas au-delà de la plus forte admission
    CoefPolytropique,    // exposant positif et borné
};

// --- Bornes des règles (mm, mm³, degrés, bar)
inline constexpr double LongueurMaxi = 1000;
inline constexpr double VolumeMortMaxi = 1e9;
inline constexpr double VolumeChambreMini = 1;
inline constexpr double CalageMaxi = 360;
inline constexpr double PressionMini = -1; // le vide absolu, en pression relative
inline constexpr double PressionEchappementMaxi = 8;
inline constexpr double CoefPolyMaxi = 2;

// --- Une ligne par champ du dialogue, dans l'ordre où il les remplit et les lit
struct LigneDimension {
    std::string_view Champ;   // nom du champ de saisie : Edit1 … Edit36, et EDit6
    std::string_view Nom;     // nom du paramètre de KelVaria, celui des fichiers de moteur
    double* Parametre;        // paramètre de KelVaria que tient le champ
    double Defaut;            // valeur du moteur de démarrage
    std::string_view Libelle; // texte à droite du champ (UTF-8)
    std::string_view Cadre;   // boîte de groupe : GroupBox1 … GroupBox6
    int X, Y;                 // coin haut gauche du champ dans sa boîte
    int DecalageLibelle;      // le libellé est à X + DecalageLibelle, au même Y
    RegleDimension Regle;
};
extern const std::array<LigneDimension, NbDimensions> TableDimensions;

// --- Disposition du dialogue : champs, pages, boîtes de groupe, libellés seuls
inline constexpr int LargeurChamp = 41;
inline constexpr int HauteurChamp = 21;

inline constexpr std::array<std::string_view, 3> PagesDimensions = {"Général", "Distribution",
                                                                    "Paramètres"};

struct CadreDimensions {
    std::string_view Nom, Page, Titre;
    int X, Y, Largeur, Hauteur; // dans la page
};
extern const std::array<CadreDimensions, 6> CadresDimensions; // dans l'ordre de tabulation

struct LibelleSeul {
    std::string_view Texte, Cadre;
    int X, Y; // dans la boîte de groupe
};
extern const std::array<LibelleSeul, 4> LibellesSeuls;

// --- Passage entre un jeu de valeurs et les paramètres de KelVaria
ValeursDimensions DimensionsParDefaut();
int IndiceDimension(const double& parametre);           // sa ligne dans la table, ou -1
ValeursDimensions DimensionsActuelles();                // lit les 36 paramètres
void RangeDimensions(const ValeursDimensions& valeurs); // les écrit, dans l'ordre de la table
// Mêmes 36 valeurs au bit près : -0 diffère de 0, comme dans un fichier.
bool MemesDimensions(const ValeursDimensions& a, const ValeursDimensions& b);

// --- Vérification d'un jeu avant de le ranger ; ne lit ni n'écrit aucun paramètre
struct Refus {
    int Ligne;                // indice dans TableDimensions de la première ligne fautive
    std::string_view Attendu; // ce que cette ligne attend, en français, sans décimale
};
std::optional<Refus> VerifieDimensions(const ValeursDimensions& valeurs);
std::string_view TexteAttendu(RegleDimension regle);

// --- Noms d'une ligne pour une personne : dans les messages et les fichiers
// Le libellé, précédé du titre de sa rangée quand il ne dit pas seul de quoi
// il parle (« Lumière d'admission, largeur »).
std::string LibelleDimension(int ligne);
// Unité de la valeur (« mm », « mm³ », « bar ») ; vide quand le libellé la
// donne déjà ou qu'il n'y en a pas.
std::string_view UniteDimension(int ligne);
// Sa ligne dans la table d'après le nom du paramètre, ou -1.
int IndiceDimension(std::string_view nom);

// « <libellé> : <valeur> ne convient pas. Attendu : <attendu>. »
std::string MessageRefus(std::string_view libelle, std::string_view valeur,
                         std::string_view attendu);
// Le même refus en code et en valeurs (Fautes.h)
DescriptionFaute FauteRefus(std::string_view libelle, std::string_view valeur,
                            std::string_view attendu);
