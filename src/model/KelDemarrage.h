// KelDemarrage : le moteur tel que le programme le montre après son démarrage
// et l'ouverture d'un jeu de cotes, calculé sans aucune fenêtre. La
// calculatrice en ligne de commande part de là, pour que ses tables soient
// celles de l'écran.
#pragma once

#include "KelDimensions.h"

// --- La barre de la pression d'admission : positions au dixième de bar, de 0 à 8 bar
inline constexpr int PositionPressionMaxi = 80;
int PositionBarrePression(double pression); // arrondi au plus proche, moitiés vers le pair, borné
double PressionDeLaBarre(int position);     // bar

// --- Démarrage sur le moteur par défaut, puis le jeu (déjà vérifié par
// VerifieDimensions) appliqué comme « Construire » l'applique. Lève les
// fautes du modèle comme CalculCycle.
void DemarreAvecDimensions(const ValeursDimensions& valeurs);
