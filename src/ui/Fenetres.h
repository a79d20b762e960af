// Création des trois fenêtres au démarrage, dans leur ordre, et leur fin.
#pragma once

// La fenêtre principale (sa création lance Initialisation et le premier dessin),
// puis celle des dimensions et la boîte d'informations, cachées.
void CreeFenetres();

// Détruit les trois fenêtres (la principale possède les deux autres).
void DetruitFenetres();
