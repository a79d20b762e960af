// KelAnalyse : ce qu'un tour entier dit du moteur. Les événements de la
// distribution (trouvés sur les fonctions exactes de position et
// d'ouverture), le travail indiqué, la pression moyenne effective, la
// puissance, les extrêmes du couple, et l'état de la distribution à chaque
// degré. Lit les paramètres et les tables de CalculCycle ; rend l'état
// partagé (angle, positions, ouvertures, phases, couleurs, tables) bit pour
// bit tel qu'il l'a trouvé.
#pragma once

#include "Grandeur.h"
#include "KelVaria.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// --- Chambres et événements, et leurs noms (machines, puis écran)
enum class Chambre : std::uint8_t { Haut, Bas };
enum class TypeEvenement : std::uint8_t {
    OuvertureAdmission,   // début d'admission
    FermetureAdmission,   // fin d'admission : l'admission est coupée
    OuvertureEchappement, // l'échappement s'ouvre
    FermetureEchappement, // l'échappement se ferme : début de compression
};

inline constexpr std::array<std::string_view, 2> NomsChambres = {"haut", "bas"};
inline constexpr std::array<std::string_view, 4> NomsEvenements = {
    "ouverture_admission", "fermeture_admission", "ouverture_echappement", "fermeture_echappement"};
inline constexpr std::array<std::string_view, 4> LibellesEvenements = {
    "Début d'admission", "Fin d'admission", "Ouverture de l'échappement",
    "Fermeture de l'échappement"};

// --- Un passage d'une ouverture entre zéro et positif ; un arc, ouvert ou
// fermé, de moins de 0,005° (un bord qui affleure au point mort du tiroir)
// n'en fait pas.
struct EvenementDistribution {
    Chambre Cote;
    TypeEvenement Type;
    double Angle;  // degrés, ]0, 360] : une lumière déjà ouverte à 0° s'ouvre en fin de tour
    double Course; // % de CoursePiston parcouru depuis le dernier point mort (0° ou 180°)
};

// --- Une lumière dont l'ouverture ne change jamais de signe du tour : une
// seule ligne, jamais ouverte ou toujours ouverte.
enum class Permanence : std::uint8_t { Jamais, Toujours };
struct LumierePermanente {
    Chambre Cote;
    bool Admission; // sinon échappement
    Permanence Etat;
};

// --- Tout ce que rend l'analyse d'un tour
struct ChiffresTour {
    std::vector<EvenementDistribution> Evenements; // dans l'ordre des angles
    std::vector<LumierePermanente> Permanentes;    // Haut avant Bas, admission avant échappement

    // Indices [0] = Haut, [1] = Bas
    std::array<double, 2> Avance;               // mm², ouverture d'admission au point mort
    std::array<double, 2> AdmissionMaxi;        // mm², sur le tour continu
    std::array<double, 2> AngleAdmissionMaxi;   // degrés, début du palier
    std::array<double, 2> EchappementMaxi;      // mm²
    std::array<double, 2> AngleEchappementMaxi; // degrés

    std::array<double, 2> Travail;      // J, ∮p dV par les trapèzes des tables
    double TravailTotal;                // J
    double TravailCouple;               // J, 2π × CoupleMoyen
    std::optional<double> EcartTravail; // %, (total − couple) / |couple| ; sans objet près de 0
    std::array<double, 2> Pme;          // bar, travail / cylindrée de la chambre
    double PmeMoteur;                   // bar, travail total / somme des cylindrées

    double CoupleMaxi, AngleCoupleMaxi; // N·m, degré entier de 0 à 359
    double CoupleMini, AngleCoupleMini;
    std::optional<double> Fluctuation; // (maxi − mini) / CoupleMoyen ; sans objet si moyen ≤ 1e-9
};

// --- Seuils de « sans objet » et vitesse proposée
inline constexpr double SeuilCoupleMoyen = 1e-9; // N·m
inline constexpr double SeuilTravail = 1e-9;     // J
inline constexpr double VitesseParDefaut = 1500; // tr/min

// --- L'analyse ; lève les fautes du modèle comme CalculPositions
ChiffresTour AnalyseTour();

// --- Puissance indiquée (W) d'un travail par tour (J) à une vitesse (tr/min) ;
// lève le débordement quand elle sort des réels
double PuissanceIndiquee(double travailTotal, double vitesseTrMin);

// --- Les chiffres du tour nommés comme la calculatrice les écrit (CSV
// grandeur,valeur,unite), dans son ordre, avec leur libellé à l'écran
using GrandeurTour = Grandeur;
std::vector<GrandeurTour> GrandeursTour(const ChiffresTour& c, double coupleMoyen, double vitesse);

// --- Distribution à chaque degré entier, de 0 à 360
struct DistributionDegre {
    double OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas; // mm²
    Etat EtatHaut, EtatBas;
};
using DistributionTour = std::array<DistributionDegre, NbPointsCycle>;
DistributionTour DistributionDuTour();

// --- Les tables d'un tour en CSV (RFC 4180, UTF-8, ligne d'en-tête avec les
// unités) : angle, volumes, pressions, couples et leur total, les quatre
// ouvertures et les deux phases, une ligne par degré de 0 à 360. Avec la
// virgule décimale, les champs sont séparés par « ; », sinon par « , ».
std::string TablesEnCsv(bool virguleDecimale);
