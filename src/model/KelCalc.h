// KelCalc : cinématique, ouvertures des lumières, phases, tables d'un tour.
// Procédures sans arguments qui lisent et écrivent l'état de KelVaria.
#pragma once

// --- Aides numériques
double ArcSin(double x); // radians, x entre -1 et 1
double Maxi(double a, double b);
double Mini(double a, double b);
double Puissance(double x, double y); // x^y = exp(y ln x), x > 0

// --- Cinématique de l'attelage moteur et de la distribution, pour Alpha
void CalculPositions();

// --- Ouvertures des lumières pour PosTiroir, puis phases et couleurs
void CalculOuvertures();
void CalculEtats();

// --- Volumes, pressions et couples de chaque degré d'un tour, couple moyen
void CalculCycle();
