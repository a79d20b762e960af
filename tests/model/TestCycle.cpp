/*
 * Checks what CalculCycle leaves in the shared tables of volume, pressure and torque, one entry
 * per crank degree from 0 to 360, and in CoupleMoyen. Inputs and results are global variables, so
 * a test changes parameters after the fixture's reset, runs CalculCycle, then reads the tables.
 * Reference values cover ordinary engines. Other tests force closed chambers, impossible volumes
 * and overflow, to pin down what remains when the calculation stops partway. The last one checks
 * that the displayed angle and its state come back after a cycle.
 */
#include "Moteur.h"

#include "ErreursCalcul.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// One reference row: i is both the crank angle in degrees and the index into the tables.
struct CasCycle {
    int i;
    double pHaut, pBas, vHaut, vBas, cHaut, cBas;
};

class Cycle : public MoteurParDefaut, public ::testing::WithParamInterface<CasCycle> {};

// Pressions à 3 décimales, volumes à 1, couples à 4.
TEST_P(Cycle, MoteurParDefaut) {
    const CasCycle& c = GetParam();
    CalculCycle();
    // Tolerances are half a unit of the last digit given: 2.961 accepts about 2.9605 to 2.9615.
    EXPECT_NEAR(PressionHaut[c.i], c.pHaut, 5e-4);
    EXPECT_NEAR(PressionBas[c.i], c.pBas, 5e-4);
    EXPECT_NEAR(VolumeHaut[c.i], c.vHaut, 0.05);
    EXPECT_NEAR(VolumeBas[c.i], c.vBas, 0.05);
    EXPECT_NEAR(CoupleHaut[c.i], c.cHaut, 5e-5);
    EXPECT_NEAR(CoupleBas[c.i], c.cBas, 5e-5);
}

// Several rows sit just past a valve event, where an error of one degree shows. At 122 the upper
// admission has closed (121.563°) and pressure has slipped from 3 to 2.961. At 152 the upper
// exhaust is open and the lower one closed (both 151.763°), so the upper chamber reads 0 and the
// lower already 0.041.
INSTANTIATE_TEST_SUITE_P(
    Degres, Cycle,
    ::testing::Values(CasCycle{0, 3.000, 0.000, 98.4, 1728.5, 0.0000, 0.0000},
                      CasCycle{60, 3.000, 0.000, 600.5, 1253.1, 0.2489, 0.0000},
                      CasCycle{90, 3.000, 0.000, 1055.7, 822.1, 0.2588, 0.0000},
                      CasCycle{122, 2.961, 0.000, 1486.1, 414.6, 0.1913, 0.0000},
                      CasCycle{150, 2.257, 0.000, 1731.7, 182.1, 0.0790, 0.0000},
                      CasCycle{152, 0.000, 0.041, 1743.6, 170.9, 0.0000, -0.0013},
                      CasCycle{180, 0.000, 1.213, 1823.9, 94.8, 0.0000, 0.0000},
                      CasCycle{240, 0.000, 3.000, 1463.2, 436.3, 0.0000, 0.1888},
                      CasCycle{270, 0.000, 3.000, 1055.7, 822.1, 0.0000, 0.2450},
                      CasCycle{300, 0.000, 2.888, 600.5, 1253.1, 0.0000, 0.2268},
                      CasCycle{330, 0.100, 0.000, 237.4, 1596.8, -0.0051, 0.0000},
                      CasCycle{358, 2.370, 0.000, 99.0, 1727.9, -0.0087, 0.0000},
                      CasCycle{360, 3.000, 0.000, 98.4, 1728.5, 0.0000, 0.0000}));

TEST_F(MoteurParDefaut, ExtremesEtCoupleMoyen) {
    CalculCycle();
    const auto [vhMin, vhMax] = std::minmax_element(VolumeHaut.begin(), VolumeHaut.end());
    const auto [vbMin, vbMax] = std::minmax_element(VolumeBas.begin(), VolumeBas.end());
    EXPECT_NEAR(*vhMin, 98.4, 0.05);
    EXPECT_NEAR(*vhMax, 1823.9, 0.05);
    EXPECT_NEAR(*vbMin, 94.8, 0.05);
    EXPECT_NEAR(*vbMax, 1728.5, 0.05);
    const auto chMax = std::max_element(CoupleHaut.begin(), CoupleHaut.end());
    const auto cbMax = std::max_element(CoupleBas.begin(), CoupleBas.end());
    EXPECT_NEAR(*chMax, 0.2648, 5e-5);
    // The iterator difference is the degree of the peak. The lower chamber peaks at 282 = 360 −
    // 78, the mirror image of the upper one.
    EXPECT_EQ(chMax - CoupleHaut.begin(), 78);
    EXPECT_NEAR(*cbMax, 0.2507, 5e-5);
    EXPECT_EQ(cbMax - CoupleBas.begin(), 282);

    // La moyenne porte sur les degrés 0 à 359 ; l'entrée 360 répète le degré 0.
    const double haut = std::accumulate(CoupleHaut.begin(), CoupleHaut.end() - 1, 0.0) / 360;
    const double bas = std::accumulate(CoupleBas.begin(), CoupleBas.end() - 1, 0.0) / 360;
    EXPECT_NEAR(haut, 0.0747, 5e-5);
    EXPECT_NEAR(bas, 0.0670, 5e-5);
    EXPECT_NEAR(CoupleMoyen, 0.1417, 5e-5);
    // Au bit près : somme en double des valeurs simple précision, haut puis
    // bas à chaque degré, de 0 à 359, divisée par 360.
    double somme = 0;
    // The additions run left to right in double. Writing somme += CoupleHaut[i] + CoupleBas[i]
    // would first round the pair to single precision and could break the exact equality below.
    for (int i = 0; i < 360; ++i)
        somme = somme + CoupleHaut[i] + CoupleBas[i];
    EXPECT_EQ(CoupleMoyen, somme / 360);

    EXPECT_EQ(PressionHaut[360], PressionHaut[0]);
    EXPECT_EQ(PressionBas[360], PressionBas[0]);
    EXPECT_EQ(VolumeHaut[360], VolumeHaut[0]);
    EXPECT_EQ(VolumeBas[360], VolumeBas[0]);
    // Torque vanishes at the dead centre, so only a rounding residue remains there; hence a
    // tolerance where pressures and volumes must match exactly.
    EXPECT_NEAR(CoupleHaut[360], CoupleHaut[0], 1e-9);
    EXPECT_NEAR(CoupleBas[360], CoupleBas[0], 1e-9);
}

class CoupleSelonPression : public MoteurParDefaut,
                            public ::testing::WithParamInterface<std::pair<double, double>> {};

TEST_P(CoupleSelonPression, CoupleMoyen) {
    PressionAdm = GetParam().first;
    CalculCycle();
    EXPECT_NEAR(CoupleMoyen, GetParam().second, 5e-5);
}

// The mean torque grows linearly, by about 0.0485 N·m per bar: from 1 to 3 bar, 0.0447 + 2 ×
// 0.0485 = 0.1417. With no admission pressure it is slightly negative.
INSTANTIATE_TEST_SUITE_P(Pressions, CoupleSelonPression,
                         ::testing::Values(std::pair{0.0, -0.0038}, std::pair{1.0, 0.0447},
                                           std::pair{3.0, 0.1417}, std::pair{5.0, 0.2388},
                                           std::pair{8.0, 0.3843}));

TEST_F(MoteurParDefaut, AdmissionEtEchappementALaPressionDeConsigne) {
    PressionAdm = 4.3;
    PressionEch = 0.2;
    CalculCycle();
    // The tables are already filled; PlaceA only recomputes the states, to tell which degrees must
    // hold a set pressure. Degrees with a closed chamber are not checked.
    for (int i = 0; i <= 360; ++i) {
        PlaceA(i);
        if (EtatHaut == EtatAdmission) {
            EXPECT_FLOAT_EQ(PressionHaut[i], 4.3f) << i;
        }
        if (EtatHaut == EtatEchappement) {
            EXPECT_FLOAT_EQ(PressionHaut[i], 0.2f) << i;
        }
        if (EtatBas == EtatAdmission) {
            EXPECT_FLOAT_EQ(PressionBas[i], 4.3f) << i;
        }
        if (EtatBas == EtatEchappement) {
            EXPECT_FLOAT_EQ(PressionBas[i], 0.2f) << i;
        }
    }
}

// Chambre haute fermée à 0° : le premier tour lui laisse la constante de la
// compression commencée avant 360°.
TEST_F(MoteurParDefaut, CalageDeCentDegres) {
    // The default setting is 120°, so 100° delays the events by 20°: the upper exhaust closes at
    // 348.237° instead of 328.237° and admission opens at 18.437° instead of 358.437°. The chamber
    // is therefore closed across 0°.
    CalageExc = 100;
    CalculCycle();
    PlaceA(0);
    EXPECT_EQ(EtatHaut, EtatDetente);
    PlaceA(360);
    EXPECT_EQ(EtatHaut, EtatCompression);
    EXPECT_NEAR(PressionHaut[0], 0.307, 5e-4);
    EXPECT_NEAR(PressionHaut[360], 0.307, 5e-4);
    EXPECT_NEAR(CoupleMoyen, 0.1524, 5e-5);
}

TEST_F(MoteurParDefaut, SeulLesVolumesNeDependentPasDeLaPression) {
    CalculCycle();
    const TableCycle volHaut = VolumeHaut, volBas = VolumeBas, pression = PressionHaut;
    PressionAdm = 6.5;
    CalculCycle();
    EXPECT_EQ(VolumeHaut, volHaut);
    EXPECT_EQ(VolumeBas, volBas);
    EXPECT_NE(PressionHaut, pression);
}

TEST_F(MoteurParDefaut, DimensionsDeLaVueSeuleNeChangentPasLesTables) {
    CalculCycle();
    // std::tuple stores copies here. With std::tie, the tables would later be compared with
    // themselves.
    const auto avant = std::tuple{VolumeHaut, VolumeBas, PressionHaut, PressionBas,
                                  CoupleHaut, CoupleBas, CoupleMoyen};
    DiamCulasse = 40;
    EpBoite = 3;
    DiamArbre = 9;
    ProfPoche = 0.2;
    CalculGeometrie();
    CalculCycle();
    EXPECT_EQ(avant, (std::tuple{VolumeHaut, VolumeBas, PressionHaut, PressionBas, CoupleHaut,
                                 CoupleBas, CoupleMoyen}));
}

// Tiroir immobile au milieu : aucune lumière ne s'ouvre, chaque chambre garde
// la constante polytropique de l'appel précédent.
TEST_F(MoteurParDefaut, TiroirSansCourse) {
    CourseTiroir = 0;
    CalculCycle();
    for (int i = 0; i <= 360; ++i) {
        // Pressures are relative: a zero constant means zero absolute pressure, hence −1 bar.
        ASSERT_EQ(PressionHaut[i], -1.0f) << i;
        ASSERT_EQ(PressionBas[i], -1.0f) << i;
    }

    // A normal cycle first leaves a non-zero constant for the motionless valve to inherit.
    ValeursParDefaut();
    CalculCycle();
    const double kHaut = KHaut;
    ASSERT_GT(kHaut, 0);
    CourseTiroir = 0;
    CalculCycle();
    EXPECT_EQ(KHaut, kHaut);
    for (int i = 0; i <= 360; i += 30) {
        const double v = VolumeHaut[i] / 1e6;
        // Adding 1 bar gives the absolute pressure and 1e5 turns it into pascals. The product with
        // v^CoefPoly must give back KHaut, within single precision.
        EXPECT_NEAR((PressionHaut[i] + 1) * 1e5 * std::pow(v, CoefPoly) / kHaut, 1, 1e-5) << i;
    }
}

TEST_F(MoteurParDefaut, PuissanceParExponentielle) {
    // exp(y ln x) pour tout exposant, sans chemin particulier pour les entiers :
    // 2³ n'y fait pas tout à fait 8.
    EXPECT_NE(Puissance(2, 3), 8);
    EXPECT_NEAR(Puissance(2, 3), 8, 1e-14);
    EXPECT_NEAR(Puissance(1e-4, 1.28) / std::pow(1e-4, 1.28), 1, 1e-14);
    // ln 1 is 0, so even a huge exponent gives exactly 1.
    EXPECT_EQ(Puissance(1, 1e300), 1);
    EXPECT_THROW(Puissance(0, 1.28), ErreurDivisionParZero);
    EXPECT_THROW(Puissance(-1e-3, 1.28), ErreurOperationIncorrecte);
    EXPECT_THROW(Puissance(1e300, 2), ErreurDebordement);
    EXPECT_EQ(Puissance(1e-300, 2), 0); // le dépassement inférieur est silencieux
}

// Volume nul au point mort haut : le premier tour s'arrête au degré 0 et les
// tables gardent leur contenu.
TEST_F(MoteurParDefaut, VolumeNulArreteLeCycle) {
    CalculCycle();
    const TableCycle pression = PressionHaut, couple = CoupleBas;
    const double moyen = CoupleMoyen;
    EspMortHaut = 0;
    VolMortHaut = 0;
    // An angle other than 0 proves that the failed cycle leaves Alpha on the faulty degree instead
    // of restoring it.
    Alpha = 123.4;
    try {
        CalculCycle();
        FAIL() << "aucune erreur levée";
    } catch (const ErreurCalcul& e) {
        EXPECT_STREQ(e.what(), "Division par zéro en virgule flottante");
    }
    EXPECT_EQ(Alpha, 0);
    EXPECT_EQ(PressionHaut, pression);
    EXPECT_EQ(CoupleBas, couple);
    EXPECT_EQ(CoupleMoyen, moyen);
}

TEST_F(MoteurParDefaut, VolumeNegatifEstUneOperationIncorrecte) {
    // The lower chamber is smallest near 180°, so the negative clearance makes its volume negative
    // around there, hence the bounds on Alpha.
    EspMortBas = -1;
    VolMortBas = 0;
    try {
        CalculCycle();
        FAIL() << "aucune erreur levée";
    } catch (const ErreurCalcul& e) {
        EXPECT_STREQ(e.what(), "Opération en virgule flottante incorrecte");
    }
    EXPECT_GT(Alpha, 90);
    EXPECT_LT(Alpha, 270);
}

// Un couple qui dépasse la simple précision au second tour : les entrées des
// degrés déjà faits sont neuves, le couple du degré fautif et tout ce qui suit
// gardent les valeurs précédentes.
TEST_F(MoteurParDefaut, CoupleQuiDebordeLaSimplePrecision) {
    CalculCycle();
    const TableCycle pression = PressionHaut, couple = CoupleHaut;
    // 1e36 still fits in single precision (maximum about 3.4e38), but the torque at 90° would be
    // 1e36 × 0.1 × 785 398 mm² × 0.0065 m ≈ 5.1e38. Near 0° the lever arm is short enough for it
    // to fit.
    PressionAdm = 1e36;
    DiamPiston = 1000;
    EXPECT_THROW(CalculCycle(), ErreurDebordement);
    const int degre = static_cast<int>(Alpha);
    ASSERT_EQ(Alpha, degre);
    ASSERT_GT(degre, 0);
    ASSERT_LT(degre, 90);
    // Degree 0 is skipped because its torque is zero in both cycles.
    for (int i = 1; i < degre; ++i) {
        EXPECT_NE(CoupleHaut[i], couple[i]) << i;
        EXPECT_TRUE(std::isfinite(CoupleHaut[i])) << i;
    }
    for (int i = degre; i <= 360; ++i)
        EXPECT_EQ(CoupleHaut[i], couple[i]) << i;
    // Starts one degree later than the torque check: the pressure of the faulty degree itself is
    // not checked.
    for (int i = degre + 1; i <= 360; ++i)
        EXPECT_EQ(PressionHaut[i], pression[i]) << i;
}

// Après le cycle, l'état de l'angle affiché est rétabli, au dixième de degré près.
TEST_F(MoteurParDefaut, EtatRetabliApresLeCycle) {
    // Counting whole tenths avoids accumulating rounding errors. Fractional angles also reveal a
    // state left over from one of the cycle's whole degrees.
    for (int dixiemes = 0; dixiemes <= 3600; ++dixiemes) {
        const double angle = dixiemes / 10.0;
        PlaceA(angle);
        const auto attendu = std::tuple{Alpha,     Beta,     BetaDist, PosPied,  PosPiston,
                                        PosTiroir, EtatHaut, EtatBas,  CoulHaut, CoulBas};
        CalculCycle();
        ASSERT_EQ(attendu, (std::tuple{Alpha, Beta, BetaDist, PosPied, PosPiston, PosTiroir,
                                       EtatHaut, EtatBas, CoulHaut, CoulBas}))
            << angle;
    }
}

} // namespace
