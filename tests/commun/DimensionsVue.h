// Dessin d'un jeu de cotes déjà rangé, dans l'ordre où le dialogue redessine
// la coupe : à la trame du démarrage (CalculEchelle fait une fois pour le
// moteur par défaut), pièces fixes, pièces mobiles à 0°, chambres, axes.
#pragma once

#include "Dimensions.h"
#include "KelTrace.h"

inline std::optional<std::string> DefautDuDessin() {
    try {
        Alpha = 0;
        AlphaExc = Alpha + CalageExc;
        CalculGeometrie();
        CalculPositions();
        TraceFond();
        TraceMobiles();
        ColoreChambres();
        TraceAxes();
    } catch (const ErreurCalcul& erreur) {
        return std::string("dessin : ") + erreur.what();
    }
    return DefautDeLEtat();
}
