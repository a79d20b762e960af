#include "Icone.h"

Bitmap DessineIcone() {
    // Cylindre bleu et sa culasse, piston, bielle et manivelle sur un volant.
    Bitmap icone(32, 32, 0xD2D2D2);
    icone.Plume = {0x000000, 1};
    icone.Brosse = {0x0000C0, true};
    icone.Rectangle(8, 1, 24, 15);
    icone.Brosse = {0x00C000, true};
    icone.Rectangle(6, 0, 26, 3);
    icone.Brosse = {0xFF9696, true};
    icone.Rectangle(11, 3, 21, 8);
    icone.Brosse = {0xC8B45F, true};
    icone.Rectangle(11, 8, 21, 12);
    icone.Brosse = {0xA0AAF0, true};
    icone.Ellipse(6, 16, 27, 32);
    icone.Plume = {0x000000, 3};
    icone.DeplaceVers(16, 11);
    icone.TraceVers(21, 24);
    icone.Plume = {0xE1C87D, 1};
    icone.DeplaceVers(16, 11);
    icone.TraceVers(21, 24);
    icone.Plume = {0x000000, 1};
    icone.Brosse = {0x969696, true};
    icone.Ellipse(13, 21, 20, 28);
    icone.Ellipse(19, 22, 24, 27);
    return icone;
}
