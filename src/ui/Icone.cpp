#include "Icone.h"

Bitmap DessineIcone() {
    // Cylindre bleu sous sa culasse verte, chambre en admission, piston ;
    // sous lui, la bielle jusqu'au maneton d'un volant.
    Bitmap icone(32, 32, 0xD2D2D2);
    icone.Plume = {0x000000, 1};
    icone.Brosse = {0xA0AAF0, true};
    icone.Ellipse(8, 16, 25, 32); // volant de 17 pixels
    icone.Brosse = {0x0000C0, true};
    icone.Rectangle(8, 2, 24, 15);
    icone.Brosse = {0x00C000, true};
    icone.Rectangle(6, 0, 26, 3);
    icone.Brosse = {0xFF9696, true};
    icone.Rectangle(11, 2, 21, 8);
    icone.Brosse = {0xC8B45F, true};
    icone.Rectangle(11, 7, 21, 11);
    // Bielle : trait noir, puis le même en couleur, plus étroit.
    icone.Plume = {0x000000, 5};
    icone.DeplaceVers(16, 10);
    icone.TraceVers(20, 22);
    icone.Plume = {0xE1C87D, 3};
    icone.DeplaceVers(16, 10);
    icone.TraceVers(20, 22);
    icone.Plume = {0x000000, 1};
    icone.Brosse = {0x969696, true};
    icone.Ellipse(14, 22, 19, 27); // arbre
    icone.Brosse = {0xE1C87D, true};
    icone.Ellipse(17, 19, 24, 26); // tête de bielle sur le maneton
    return icone;
}
