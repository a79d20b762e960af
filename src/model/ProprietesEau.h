// ProprietesEau : propriétés de l'eau liquide et de la vapeur d'eau selon la
// formulation industrielle IAPWS-IF97 (Revised Release on the IAPWS Industrial
// Formulation 1997, IAPWS R7-97(2012)) : la ligne de saturation (région 4),
// l'eau comprimée (région 1) et la vapeur (région 2). Unités SI partout : Pa,
// K, m³/kg, kg/m³, J/kg, J/(kg·K), m/s. Un état hors du domaine que la
// formulation donne à sa région lève ErreurDomaineEau ; aucun NaN ni infini
// n'en sort.
#pragma once

#include "ErreursCalcul.h"
#include "Unites.h"

// --- Un état hors du domaine d'une région : le message nomme la région et l'état
// refusé, « Hors du domaine des propriétés de la vapeur (IAPWS-IF97, région 2) :
// 12 MPa, 300 K »
class ErreurDomaineEau : public ErreurCalcul {
  public:
    using ErreurCalcul::ErreurCalcul;
};

// --- Constantes de la formulation
inline constexpr double ConstanteGazEau = 461.526;     // J/(kg·K), IAPWS-IF97 éq. 1
inline constexpr double TemperatureCritique = 647.096; // K, IAPWS-IF97 éq. 2
inline constexpr double PressionCritique = 22.064e6;   // Pa, IAPWS-IF97 éq. 3

// --- Bornes des régions (IAPWS-IF97, section 4 et figure 1)
inline constexpr double TemperatureMiniEau = ZeroCelsius; // K (273,15 K), régions 1, 2 et 4
// K : en deçà, la saturation sépare les régions 1 et 2 ; au-delà, la région 3.
inline constexpr double TemperatureRegion3 = 623.15;
inline constexpr double TemperatureMaxiFrontiere23 = 863.15; // K, vapeur bornée par l'éq. 5
inline constexpr double TemperatureMaxiRegion2 = 1073.15;    // K, frontière des régions 2 et 5
inline constexpr double PressionMaxiEau = 100e6;             // Pa, régions 1 et 2

// Écart relatif admis de part et d'autre de la ligne de saturation : un état
// posé sur la ligne par TemperatureSaturation(p) ou PressionSaturation(T) n'y
// tombe qu'aux arrondis près (l'aller et retour p → T_s → p_s s'écarte d'au
// plus 5e-13 de 611 Pa à 22 MPa), et doit valoir pour le liquide comme pour la
// vapeur saturés.
inline constexpr double ToleranceSaturation = 1e-11;

// --- Région 4 : ligne de saturation, de 273,15 K au point critique
double PressionSaturation(double temperatureK);  // Pa, IAPWS-IF97 éq. 30
double TemperatureSaturation(double pressionPa); // K, IAPWS-IF97 éq. 31
// Pa : p_s(273,15 K) = 611,212677 Pa, bas du domaine de l'éq. 31 (611,213 Pa arrondi dans la
// formulation).
double PressionSaturationMini();

// --- Frontière des régions 2 et 3 (IAPWS-IF97 éq. 5), de 623,15 à 863,15 K
double PressionFrontiere23(double temperatureK); // Pa

// --- Régions 1 et 2 : toutes les propriétés d'un état (p, T) de la région
struct ProprietesThermo {
    double Volume;          // m³/kg
    double Enthalpie;       // J/kg
    double EnergieInterne;  // J/kg
    double Entropie;        // J/(kg·K)
    double CapaciteIsobare; // J/(kg·K)
    double VitesseSon;      // m/s
};

// Eau comprimée : 273,15 ≤ T ≤ 623,15 K et p_s(T) ≤ p ≤ 100 MPa.
ProprietesThermo ProprietesRegion1(double p, double T);
// Vapeur : 273,15 ≤ T ≤ 1073,15 K et 0 < p ≤ p_s(T) jusqu'à 623,15 K, ≤ éq. 5
// jusqu'à 863,15 K, ≤ 100 MPa au-delà.
ProprietesThermo ProprietesRegion2(double p, double T);

// --- Raccourcis sur les deux régions
double DensiteVapeur(double p, double T);    // kg/m³, région 2
double EnthalpieVapeur(double p, double T);  // J/kg, région 2
double EnthalpieLiquide(double p, double T); // J/kg, région 1
