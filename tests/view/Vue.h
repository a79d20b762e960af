// Montage commun des tests de la vue : moteur par défaut, cadre du démarrage,
// pièces fixes tracées ; aides pour sonder les pixels.
#pragma once

#include "ErreursCalcul.h"
#include "Images.h"
#include "KelCalc.h"
#include "KelTrace.h"
#include "KelVaria.h"

#include <gtest/gtest.h>

#include <string>

class VueParDefaut : public ::testing::Test {
  protected:
    void SetUp() override {
        ValeursParDefaut();
        CreeImagesMoteur();
        CalculEchelle();
        TraceFond();
    }

    // Rafraîchissement complet pour un angle, dans l'ordre des fenêtres.
    static void Rafraichit(double angle) {
        Alpha = angle;
        CalculPositions();
        TraceMobiles();
        ColoreChambres();
        TraceAxes();
    }

    static CouleurRVB Px(int x, int y) { return ImageMoteur.Pixel(x, y); }

    // Vrai quand (x2, y2) est relié à (x1, y1) sans traverser de noir dans
    // l'image courante : on remplit une copie depuis le premier point.
    static bool Relies(int x1, int y1, int x2, int y2) {
        Bitmap copie;
        copie.CopieDe(ImageMoteur);
        constexpr CouleurRVB marque = 0x123456;
        copie.Brosse = {marque, true};
        copie.RemplitJusquA(x1, y1, CoulTrait);
        return copie.Pixel(x2, y2) == marque;
    }
};

// Colonne et ligne de sondes nommées, pour des messages lisibles.
struct Sonde {
    const char* nom;
    int x, y;
    CouleurRVB couleur;
};

inline std::string Hex(CouleurRVB c) {
    char texte[16];
    std::snprintf(texte, sizeof texte, "%06X", c);
    return texte;
}
