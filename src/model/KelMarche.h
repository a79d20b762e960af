// KelMarche : le moteur en marche à une vitesse donnée. La vapeur passe les
// lumières en un temps fini : chaque chambre se remplit et se vide par des
// écoulements au travers de ses deux lumières, et la pression y suit la masse
// de vapeur qu'elle tient. Ce modèle se tient à côté des tables quasi
// statiques sans jamais les changer ; il lit sa propre copie des cotes et ne
// touche à aucune variable partagée, pour tourner hors de la fenêtre.
//
// Unités SI dans tout le calcul ; les mm, mm², mm³ et bar relatifs des cotes
// sont convertis une fois, à l'entrée (Unites.h).
//
// Sources : le débit des lumières suit la loi d'un orifice en écoulement
// isentropique de A. J. C. Barré de Saint-Venant et L. Wantzel (« Mémoire et
// expériences sur l'écoulement de l'air », Journal de l'École polytechnique,
// t. 16, 1839), telle que A. H. Shapiro la développe (The Dynamics and
// Thermodynamics of Compressible Fluid Flow, vol. 1, Ronald Press, 1953) ; la
// vapeur et l'eau, IAPWS-IF97 (ProprietesEau) ; la pression d'une chambre, la
// loi polytropique des tables quasi statiques (KelCalc).
#pragma once

#include "Fautes.h"
#include "KelAnalyse.h"
#include "KelCalc.h"
#include "KelConditions.h"

#include <array>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// --- Tout ce que le modèle lit : copie des cotes, de l'état quasi statique à
// 0° et des angles de coupure de l'analyse
struct MoteurMarche {
    Attelage Att;
    Glace Gl;
    double DiamPiston, DiamTige, CoursePiston;               // mm
    double EspMortHaut, EspMortBas, VolMortHaut, VolMortBas; // mm, mm³
    double PressionAdm, PressionEch, PressionAtm;            // bar (Atm absolue)
    double CoefPoly;
    std::array<double, 2> PressionDepart;              // bar relatifs, tables à 0°
    std::vector<double> AnglesEvenements;              // degrés, ouvertures et fermetures
    std::array<std::optional<double>, 2> AngleCoupure; // degrés, fin d'admission
};
// Copie des paramètres de KelVaria, des tables de CalculCycle (à 0°) et de
// l'analyse donnée.
MoteurMarche MoteurMarcheActuel(const ChiffresTour& analyse);

// --- Faute du modèle en marche : un message en français, sans chiffre rendu
class ErreurMarche : public ErreurModele {
  public:
    using ErreurModele::ErreurModele;
};

// --- Calcul abandonné en route, parce qu'un plus récent le remplace
class ErreurAnnulee : public ErreurModele {
  public:
    ErreurAnnulee() : ErreurModele("Calcul annulé", {CodeFaute::CalculAnnule}) {}
};

// --- Vapeur d'admission (IAPWS-IF97) et eau d'alimentation
struct VapeurAdmission {
    double Pression;     // Pa absolus
    double Temperature;  // K
    double Densite;      // kg/m³
    double Enthalpie;    // J/kg
    double EnthalpieEau; // J/kg, eau d'alimentation à la même pression
};
VapeurAdmission VapeurDAdmission(const MoteurMarche& m, const ConditionsMarche& c);

// --- Les chiffres du tour périodique
struct ChiffresMarche {
    double Vitesse; // tr/min
    VapeurAdmission Vapeur;
    std::array<double, 2> Travail;                        // J, ∮p dV de chaque chambre
    double TravailTotal, CoupleMoyen, Puissance;          // J, N·m, W
    double VapeurTour;                                    // kg, masse nette venue de l'admission
    double DebitVapeur;                                   // kg/h
    std::optional<double> ConsommationSpecifique;         // kg/kWh ; sans objet si puissance ≤ 0
    double ChaleurChaudiere;                              // W
    std::optional<double> Rendement;                      // % ; sans objet si puissance ≤ 0
    std::array<std::optional<double>, 2> PressionCoupure; // bar relatifs ; sans coupure : rien
    double BilanMasse;                                    // (entrée − sortie) / entrée
    int Tours;                                            // tours intégrés, le rendu compris
};

// --- Les tables du tour périodique, une entrée par degré de 0 à 360
using TableMarche = std::array<double, NbPointsCycle>;
struct TablesMarche {
    TableMarche VolumeHaut, VolumeBas;              // mm³
    TableMarche PressionHaut, PressionBas;          // bar relatifs
    TableMarche CoupleHaut, CoupleBas, CoupleTotal; // N·m, formule des tables
    TableMarche DebitAdmHaut, DebitAdmBas;          // g/s, positifs vers la chambre
    TableMarche DebitEchHaut, DebitEchBas;          // g/s, positifs hors de la chambre
};

struct Marche {
    ChiffresMarche Chiffres;
    TablesMarche Tables;
};

// --- Le tour périodique à une vitesse : le moteur tourné depuis l'état des
// tables à 0° jusqu'à ce que chaque chambre retrouve sa masse d'un tour sur
// l'autre. Lève ErreurMarche (exposant ≤ 1, pas de tour périodique en
// MaxiTours tours) ou les fautes de calcul. Toute vitesse positive est
// acceptée : les bornes sont celles des conditions, vérifiées avant.
inline constexpr int MaxiTours = 200;
inline constexpr double ToleranceTour = 1e-9; // de la masse qui emplit la plus grande chambre
// annule, s'il est donné et devient vrai, arrête le calcul au plus tôt
// (ErreurAnnulee) : un calcul hors de la fenêtre rendu inutile ne tourne pas
// jusqu'au bout.
Marche CalculMarche(const MoteurMarche& m, const ConditionsMarche& c,
                    const std::atomic<bool>* annule = nullptr);

// --- La courbe de marche : les chiffres à K vitesses réparties de Mini à
// Maxi, bornes comprises, et la plus grande puissance, affinée à 1 tr/min
// près autour du meilleur point
struct PointCourbe {
    double Vitesse, Puissance, CoupleMoyen, DebitVapeur; // tr/min, W, N·m, kg/h
    std::optional<double> ConsommationSpecifique, Rendement;
};
struct CourbeMarche {
    std::vector<PointCourbe> Points;
    double PuissanceMaxi, VitessePuissanceMaxi; // W, tr/min
};
inline constexpr double PrecisionVitesseMaxi = 1; // tr/min

std::vector<double> VitessesCourbe(double mini, double maxi, int k);
PointCourbe PointDe(const ChiffresMarche& c);
PointCourbe PointDeCourbe(const MoteurMarche& m, ConditionsMarche c, double vitesse,
                          const std::atomic<bool>* annule = nullptr);
// Affine le maximum autour du meilleur des points (rangés par vitesse), sur
// un ou deux fils : le même résultat pour tout nombre.
// annule, s'il est donné et devient vrai, arrête le calcul (ErreurAnnulee).
CourbeMarche AcheveCourbe(const MoteurMarche& m, const ConditionsMarche& c,
                          std::vector<PointCourbe> points,
                          const std::atomic<bool>* annule = nullptr, int fils = 1);
// La courbe entière sur un nombre de fils donné : le même résultat pour tout nombre.
CourbeMarche CalculCourbe(const MoteurMarche& m, const ConditionsMarche& c, double mini,
                          double maxi, int k, int fils = 1);

// --- Sorties CSV (point décimal, le plus court texte qui se relit) et noms
// des chiffres, communs à la calculatrice et aux exports de la fenêtre
using GrandeurMarche = Grandeur;
std::vector<GrandeurMarche> GrandeursMarche(const ChiffresMarche& c);
std::string TablesMarcheEnCsv(const TablesMarche& t, bool virguleDecimale);
std::string CourbeEnCsv(const CourbeMarche& c, bool virguleDecimale);
