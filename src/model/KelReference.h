// KelReference : un second moteur, la référence, calculé par le même code que
// le moteur courant pour les comparer. Le modèle quasi statique lit et écrit
// les variables partagées : la référence y est calculée le temps d'un appel,
// puis tout l'état partagé est remis octet pour octet tel qu'il était, même
// après une faute. Son modèle à vitesse lit sa propre copie, comme celui du
// moteur courant. Ensuite, les écarts : des chiffres, et des événements
// appariés un à un.
#pragma once

#include "KelAnalyse.h"
#include "KelDimensions.h"
#include "KelMarche.h"
#include "KelVaria.h"

#include <optional>
#include <vector>

// --- Tout l'état partagé du modèle : paramètres, valeurs de construction,
// état cinématique, phases, tables et grandeurs de travail de CalculCycle
struct EtatPartage {
    ValeursDimensions Cotes;
    double PressionAtm;
    double AxeTiroir, CentreCylindre, LongTigeDist;
    double Alpha, AlphaExc, Beta, BetaDist, PosPied, PosPiston, PosPiedDist, PosTiroir;
    double Vitesse;
    bool DimPrete;
    double OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas;
    Etat EtatHaut, EtatBas;
    CouleurRVB CoulHaut, CoulBas;
    TableCycle VolumeHaut, VolumeBas, PressionHaut, PressionBas, CoupleHaut, CoupleBas;
    double CoupleMoyen;
    double VHaut, VBas, PHaut, PBas, KHaut, KBas;
};
EtatPartage SauveEtatPartage();
void RemetEtatPartage(const EtatPartage& etat);

// --- Le tour quasi statique d'un moteur, tel que l'ouverture de ses cotes
// le fait (la pression passée par la barre), et la copie que lit son modèle
// à vitesse
struct TourMoteur {
    ValeursDimensions Cotes; // la pression ramenée par la barre
    TableCycle VolumeHaut, VolumeBas, PressionHaut, PressionBas, CoupleHaut, CoupleBas;
    double CoupleMoyen;
    ChiffresTour Chiffres;
    DistributionTour Distribution;
    MoteurMarche Marche;
};
// valeurs : un jeu déjà vérifié par VerifieDimensions. Lève les fautes du
// modèle ; l'état partagé est remis dans tous les cas.
TourMoteur TourDuMoteur(const ValeursDimensions& valeurs);

// --- L'écart d'un chiffre à celui de la référence : valeur − référence, et
// en % de la référence quand elle n'est pas nulle. Rien quand l'un des deux
// est sans objet.
struct EcartChiffre {
    double Difference;
    std::optional<double> Pourcentage;
};
std::optional<EcartChiffre> Ecart(std::optional<double> valeur, std::optional<double> reference);

// --- L'écart de deux angles pris sur le cercle, en degrés dans ]−180, 180]
double EcartAngulaire(double angle, double reference);

// --- Les événements des deux moteurs appariés : même chambre, même sorte,
// le k-ième avec le k-ième. Un événement sans partenaire garde sa ligne, avec
// l'autre côté vide. Rangés par angle (celui du moteur courant, sinon celui
// de la référence).
struct PaireEvenements {
    Chambre Cote;
    TypeEvenement Type;
    std::optional<EvenementDistribution> Courant, Reference;
    std::optional<double> Ecart; // degrés, quand les deux existent
};
// Une lumière qui ne change jamais d'état, d'un côté ou des deux.
struct PairePermanentes {
    Chambre Cote;
    bool Admission;
    std::optional<Permanence> Courant, Reference;
};
struct EvenementsCompares {
    std::vector<PaireEvenements> Evenements;
    std::vector<PairePermanentes> Permanentes; // Haut avant Bas, admission avant échappement
};
EvenementsCompares CompareEvenements(const ChiffresTour& courant, const ChiffresTour& reference);
