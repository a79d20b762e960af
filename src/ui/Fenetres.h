// Création des fenêtres : la principale au démarrage, les autres à leur
// premier usage, et leur fin.
#pragma once

// La fenêtre principale (sa création lance Initialisation et le premier
// dessin) ; les dimensions et la boîte d'informations ne sont que prévues, et
// l'analyse s'ouvre par son menu : rien de ce que la première image ne montre
// pas n'est construit avant elle.
void CreeFenetres();

// Détruit les fenêtres (la principale possède les autres).
void DetruitFenetres();
