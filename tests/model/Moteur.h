// Montage commun des tests du modèle : le moteur par défaut, tout l'état remis à zéro.
#pragma once

#include "KelCalc.h"
#include "KelVaria.h"

#include <gtest/gtest.h>

class MoteurParDefaut : public ::testing::Test {
  protected:
    void SetUp() override { ValeursParDefaut(); }

    // Place la manivelle à l'angle donné et calcule cinématique et phases.
    static void PlaceA(double angle) {
        Alpha = angle;
        CalculPositions();
        CalculEtats();
    }
};
