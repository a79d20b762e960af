#include "Moteur.h"

#include "ErreursCalcul.h"

#include <cmath>

namespace {

struct CasPositions {
    double alpha, alphaExc, beta, betaDist, posPied, posPiston, posPiedDist, posTiroir;
};

class Positions : public MoteurParDefaut, public ::testing::WithParamInterface<CasPositions> {};

// Valeurs arrondies à quatre décimales.
TEST_P(Positions, MoteurParDefaut) {
    const CasPositions& c = GetParam();
    Alpha = c.alpha;
    CalculPositions();
    constexpr double tol = 5e-5;
    EXPECT_EQ(AlphaExc, c.alphaExc);
    EXPECT_NEAR(Beta, c.beta, tol);
    EXPECT_NEAR(BetaDist, c.betaDist, tol);
    EXPECT_NEAR(PosPied, c.posPied, tol);
    EXPECT_NEAR(PosPiston, c.posPiston, tol);
    EXPECT_NEAR(PosPiedDist, c.posPiedDist, tol);
    EXPECT_NEAR(PosTiroir, c.posTiroir, tol);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, Positions,
    ::testing::Values(CasPositions{0, 120, 0, 3.0550, 36.5, 6.5, 31.4538, -1.0462},
                      CasPositions{90, 210, 12.5133, -1.7632, 29.2874, -0.7126, 30.7526, -1.7474},
                      CasPositions{180, 300, 0, -3.0550, 23.5, -6.5, 33.4538, 0.9538},
                      CasPositions{270, 390, -12.5133, 1.7632, 29.2874, -0.7126, 34.2167, 1.7167}));

TEST_F(MoteurParDefaut, UnTourCompletRevientAuPointDeDepart) {
    Alpha = 0;
    CalculPositions();
    const double pied = PosPied, piedDist = PosPiedDist, tiroir = PosTiroir;
    Alpha = 360;
    CalculPositions();
    EXPECT_EQ(AlphaExc, 480);
    // Pi à dix chiffres : sin(2 Pi) n'est pas tout à fait nul.
    EXPECT_NEAR(PosPied, pied, 1e-8);
    EXPECT_NEAR(PosPiedDist, piedDist, 1e-8);
    EXPECT_NEAR(PosTiroir, tiroir, 1e-8);
}

TEST_F(MoteurParDefaut, CourseDuTiroirEtObliquiteDeLaBielle) {
    Alpha = 60;
    CalculPositions();
    EXPECT_NEAR(PosTiroir, -2, 1e-9);
    Alpha = 240;
    CalculPositions();
    EXPECT_NEAR(PosTiroir, 2, 1e-9);
    // La bielle décale le passage du piston à mi-course de part et d'autre de 90° et 270°.
    for (double angle : {83.78, 276.22}) {
        Alpha = angle;
        CalculPositions();
        EXPECT_NEAR(PosPiston, 0, 0.002) << angle;
    }
}

TEST_F(MoteurParDefaut, ExcentriqueEnPhaseAvecLaManivelle) {
    CalageExc = 0;
    for (double angle : {0.0, 37.5, 200.0}) {
        Alpha = angle;
        CalculPositions();
        EXPECT_EQ(AlphaExc, angle);
        EXPECT_NEAR(BetaDist, std::asin(std::sin(Pi * angle / 180) * 2 / 32.5) * 180 / Pi, 1e-12);
    }
}

TEST_F(MoteurParDefaut, BielleAussiLongueQueLaManivelle) {
    LongBielle = 6.5;
    Alpha = 90;
    CalculPositions();
    EXPECT_NEAR(Beta, 90, 1e-6);
    EXPECT_NEAR(PosPied, 0, 1e-6);
}

// Une bielle plus courte que la manivelle : le rapport est ramené à ±1, les
// positions restent finies à chaque angle.
TEST_F(MoteurParDefaut, BielleTropCourteDonneDesPositionsFinies) {
    LongBielle = 3;
    LongBielleDist = 1;
    for (int dixiemes = 0; dixiemes <= 3600; ++dixiemes) {
        Alpha = dixiemes / 10.0;
        ASSERT_NO_THROW(CalculPositions());
        for (double v : {Beta, BetaDist, PosPied, PosPiston, PosPiedDist, PosTiroir})
            ASSERT_TRUE(std::isfinite(v)) << Alpha;
        ASSERT_LE(std::fabs(Beta), 90.000001);
    }
    Alpha = 90;
    CalculPositions();
    EXPECT_NEAR(Beta, 90, 1e-6);
}

struct CasFaute {
    const char* nom;
    double alpha, coursePiston, longBielle, longBielleDist;
    const char* message;
};

class FautesCinematique : public MoteurParDefaut, public ::testing::WithParamInterface<CasFaute> {};

TEST_P(FautesCinematique, LeveeSansValeurFautiveDansLEtat) {
    const CasFaute& c = GetParam();
    PlaceA(10);
    const double beta = Beta, pied = PosPied;
    Alpha = c.alpha;
    CoursePiston = c.coursePiston;
    LongBielle = c.longBielle;
    LongBielleDist = c.longBielleDist;
    try {
        CalculPositions();
        FAIL() << "aucune erreur levée";
    } catch (const ErreurCalcul& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_TRUE(std::isfinite(Beta) && std::isfinite(PosPied));
    if (c.longBielle == 0) {
        EXPECT_EQ(Beta, beta);
        EXPECT_EQ(PosPied, pied);
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, FautesCinematique,
                         ::testing::Values(CasFaute{"bielleNulle", 30, 13, 0, 32.5,
                                                    "Division par zéro en virgule flottante"},
                                           CasFaute{"bielleNulleAuPointMort", 0, 13, 0, 32.5,
                                                    "Opération en virgule flottante incorrecte"},
                                           CasFaute{"bielleDistNulle", 30, 13, 30, 0,
                                                    "Division par zéro en virgule flottante"},
                                           CasFaute{"depassement", 30, 1e308, 1.7e308, 32.5,
                                                    "Débordement en virgule flottante"}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(AidesNumeriques, MaxiMini) {
    struct {
        double a, b, maxi, mini;
    } cas[] = {{2, 3, 3, 2}, {3, 2, 3, 2}, {-1, -1, -1, -1}, {-0.0, 0.0, 0.0, 0.0}};
    for (const auto& c : cas) {
        EXPECT_EQ(Maxi(c.a, c.b), c.maxi);
        EXPECT_EQ(Mini(c.a, c.b), c.mini);
    }
    // À égalité, c'est le second argument qui est rendu.
    EXPECT_FALSE(std::signbit(Maxi(-0.0, 0.0)));
    EXPECT_TRUE(std::signbit(Mini(0.0, -0.0)));
}

TEST(AidesNumeriques, ArcSin) {
    for (double x : {-1.0, -0.999999, -0.5, 0.0, 0.3, 0.7071, 1.0})
        EXPECT_NEAR(ArcSin(x), std::asin(x), 1e-13) << x;
}

} // namespace
