// Création des fenêtres au démarrage, dans leur ordre, et leur fin.
#pragma once

// Les tailles extérieures de la maquette (120 points par pouce) comptent une
// barre de titre de 30 pixels et des bords de 4 : la zone cliente en est
// retirée.
inline constexpr int BordFenetre = 4;
inline constexpr int BarreDeTitre = 30;

// La fenêtre principale (sa création lance Initialisation et le premier dessin),
// puis celle des dimensions et la boîte d'informations, cachées. L'analyse
// n'est créée qu'à sa première ouverture : ses graphiques ne coûtent rien au
// démarrage.
void CreeFenetres();

// Détruit les fenêtres (la principale possède les autres).
void DetruitFenetres();
