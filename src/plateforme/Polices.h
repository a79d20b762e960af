// Polices de la maquette et leurs équivalents installés (fonts-liberation, de
// mêmes métriques). Toute police du programme passe par ici.
#pragma once

#include <QFont>
#include <QString>

// « MS Sans Serif » et « System » : Liberation Sans ; « times new roman » :
// Liberation Serif ; tout autre nom reste tel quel.
QString FamillePolice(const QString& nom);

// Police de la maquette donnée par la hauteur de ses caractères en pixels.
QFont PoliceEnPixels(const QString& nom, int pixels, bool gras = false);
