/*
 * Checks the lengths CalculGeometrie derives from the engine's dimensions, the starting state, and
 * what survives an overflow. Dimensions and results are shared variables, so a case writes its
 * inputs through pointers, recalculates, then reads the results back.
 */
#include "Moteur.h"

#include "ErreursCalcul.h"

namespace {

struct CasGeometrie {
    const char* nom;
    // Null leaves the dimension as the fixture set it, and the paired value is then ignored.
    double* parametre1;
    double valeur1;
    double* parametre2;
    double valeur2;
    double axeTiroir, centreCylindre, longTigeDist;
};

class Geometrie : public MoteurParDefaut, public ::testing::WithParamInterface<CasGeometrie> {};

TEST_P(Geometrie, ValeursDeduites) {
    const CasGeometrie& c = GetParam();
    if (c.parametre1) *c.parametre1 = c.valeur1;
    if (c.parametre2) *c.parametre2 = c.valeur2;
    CalculGeometrie();
    EXPECT_DOUBLE_EQ(AxeTiroir, c.axeTiroir);
    EXPECT_DOUBLE_EQ(CentreCylindre, c.centreCylindre);
    EXPECT_DOUBLE_EQ(LongTigeDist, c.longTigeDist);
}

// The last case changes two dimensions together: AxeTiroir goes from -21 to -23 while the other
// two results keep their default values.
INSTANTIATE_TEST_SUITE_P(
    Cas, Geometrie,
    ::testing::Values(CasGeometrie{"defaut", nullptr, 0, nullptr, 0, -21, 65.5, 46.5},
                      CasGeometrie{"espMortHaut", &EspMortHaut, 1, nullptr, 0, -21, 65.75, 47.25},
                      CasGeometrie{"espMortBas", &EspMortBas, 1, nullptr, 0, -21, 65.25, 46.25},
                      CasGeometrie{"glaceEtBoite", &DistAxeGlace, 20, &EpBoite, 6, -23, 65.5,
                                   46.5}),
    [](const auto& info) { return std::string(info.param.nom); });

// Calculates nothing itself, so it reads what the fixture leaves in place.
TEST_F(MoteurParDefaut, EtatInitial) {
    EXPECT_EQ(Alpha, 0);
    EXPECT_EQ(AlphaExc, 120);
    EXPECT_EQ(PosPiston, 0);
    EXPECT_EQ(PosTiroir, 0);
    EXPECT_EQ(Vitesse, 1);
    EXPECT_EQ(PressionAtm, 1);
    EXPECT_EQ(EtatHaut, 0);
    EXPECT_EQ(CoupleMoyen, 0);
}

// Une somme qui dépasse les réels double est un débordement, même quand la
// suite du calcul tomberait sur ∞ − ∞ ; les valeurs précédentes restent.
TEST_F(MoteurParDefaut, GeometrieQuiDebordeLaisseLesValeursPrecedentes) {
    for (double* p : {&LongTige, &EspMortHaut}) {
        // Clears the huge value the previous pass left in the other dimension.
        ValeursParDefaut();
        *p = 1.7e308;
        // Each 1.7e308 still fits in a double, whose limit is about 1.8e308, but their sum does
        // not.
        LongBielle = 1.7e308;
        EXPECT_THROW(CalculGeometrie(), ErreurDebordement);
        EXPECT_EQ(CentreCylindre, 65.5);
        EXPECT_EQ(LongTigeDist, 46.5);
    }
}

} // namespace
