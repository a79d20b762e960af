// Unites : les constantes physiques et les conversions d'unités du programme,
// chacune nommée avec ses unités. Le modèle, la calculatrice et les fenêtres
// les prennent ici plutôt que d'écrire 1e5 ou 273.15.
//
// Chaque constante remplace son littéral dans la même opération qu'avant :
// `x * BarParPa` là où l'on écrivait `x * 1e-5`, `x / PaParBar` là où l'on
// écrivait `x / 1e5`. Multiplier par 1e-5 et diviser par 1e5 ne donnent pas
// toujours le même double : garder l'opération garde chaque sortie au bit près.
//
// Les deux π : `Pi` (KelVaria.h), à dix chiffres, fait partie des tables du
// tour quasi statique et de la marche à vitesse qui les prolonge ; le changer
// changerait leurs chiffres. `std::numbers::pi` sert partout ailleurs, là où
// l'on écrit une loi physique sans table à reproduire (2π × couple moyen,
// vitesses angulaires).
#pragma once

#include <numbers>

// --- Pression
inline constexpr double PaParBar = 1e5;  // Pa dans un bar
inline constexpr double BarParPa = 1e-5; // bar dans un Pa
inline constexpr double PaParMPa = 1e6;  // Pa dans un MPa

// --- Température
inline constexpr double ZeroCelsius = 273.15; // K à 0 °C

// --- Longueurs, aires, volumes
inline constexpr double MParMm = 1e-3;     // m dans un mm
inline constexpr double M2ParMm2 = 1e-6;   // m² dans un mm²
inline constexpr double M3ParMm3 = 1e-9;   // m³ dans un mm³
inline constexpr double Mm3ParM3 = 1e9;    // mm³ dans un m³
inline constexpr double Mm3ParLitre = 1e6; // mm³ dans un litre (dm³)

// --- Couple des tables : une pression en bar sur une aire en mm², au bout
// d'un bras en mm, donne des bar·mm³ ; 1 bar·mm³ = 10⁵ Pa × 10⁻⁹ m³ = 10⁻⁴ J.
inline constexpr double BarMm3ParJoule = 1e4; // bar·mm³ dans un N·m
inline constexpr double JParBarMm3 = 1e-4;    // J (N·m) dans un bar·mm³

// --- Temps et vitesses de rotation
inline constexpr double SecondesParMinute = 60;  // s dans une minute
inline constexpr double SecondesParHeure = 3600; // s dans une heure
inline constexpr double DegresParTour = 360;     // ° dans un tour
// rad/s dans un tr/min : 2π / 60.
inline constexpr double RadSParTrMin = 2 * std::numbers::pi / SecondesParMinute;
inline constexpr double MinutesParHeure = 60; // min dans une heure (kg/tr × tr/min ↔ kg/h)
// °/s dans un tr/min : 360 / 60 = 6, exact.
inline constexpr double DegSParTrMin = DegresParTour / SecondesParMinute;

// --- Masses, énergies, puissances
inline constexpr double GParKg = 1e3;  // g dans un kg (g/s ↔ kg/s)
inline constexpr double MgParKg = 1e6; // mg dans un kg
inline constexpr double JParKJ = 1e3;  // J dans un kJ (kJ/kg ↔ J/kg)
inline constexpr double WParKW = 1e3;  // W dans un kW
