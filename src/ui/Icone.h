// Icône du programme : un petit moteur de 32 × 32 pixels, dessiné par notre
// canevas (la fenêtre principale et le thème d'icônes du bureau la partagent).
#pragma once

#include "Bitmap.h"

Bitmap DessineIcone();
