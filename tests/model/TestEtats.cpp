#include "Moteur.h"

#include "ErreursCalcul.h"

#include <cmath>

namespace {

struct CasOuvertures {
    double alpha, posTiroir, admHaut, admBas, echHaut, echBas;
    Etat etatHaut, etatBas;
};

class Ouvertures : public MoteurParDefaut, public ::testing::WithParamInterface<CasOuvertures> {};

// Valeurs arrondies à trois décimales.
TEST_P(Ouvertures, MoteurParDefaut) {
    const CasOuvertures& c = GetParam();
    PlaceA(c.alpha);
    constexpr double tol = 5e-4;
    EXPECT_NEAR(PosTiroir, c.posTiroir, tol);
    EXPECT_NEAR(OuvAdmHaut, c.admHaut, tol);
    EXPECT_NEAR(OuvAdmBas, c.admBas, tol);
    EXPECT_NEAR(OuvEchHaut, c.echHaut, tol);
    EXPECT_NEAR(OuvEchBas, c.echBas, tol);
    EXPECT_EQ(EtatHaut, c.etatHaut);
    EXPECT_EQ(EtatBas, c.etatBas);
}

INSTANTIATE_TEST_SUITE_P(Angles, Ouvertures,
                         ::testing::Values(CasOuvertures{0, -1.046, 0.185, 0, 0, 4.185, 1, 3},
                                           CasOuvertures{60, -2.000, 4, 0, 0, 6, 1, 3},
                                           CasOuvertures{150, -0.062, 0, 0, 0, 0.246, 2, 3},
                                           CasOuvertures{240, 2.000, 0, 4, 6, 0, 3, 1}));

CouleurRVB CouleurDe(Etat e) {
    static constexpr CouleurRVB couleurs[] = {CoulAdmission, CoulDetente, CoulEchappement,
                                              CoulCompression};
    return couleurs[e - 1];
}

// Phases aux degrés entiers sur un tour, par plages [début, fin] incluses.
TEST_F(MoteurParDefaut, PhasesSurUnTour) {
    struct Plage {
        int debut, fin;
        Etat etat;
    };
    const Plage haut[] = {{0, 121, 1}, {122, 151, 2}, {152, 328, 3}, {329, 358, 4}, {359, 360, 1}};
    const Plage bas[] = {{0, 151, 3},   {152, 179, 4}, {180, 181, 2},
                         {182, 298, 1}, {299, 328, 2}, {329, 360, 3}};
    auto attendu = [](const auto& plages, int degre) {
        for (const Plage& p : plages)
            if (degre >= p.debut && degre <= p.fin) return p.etat;
        return Etat{0};
    };
    for (int degre = 0; degre <= 360; ++degre) {
        PlaceA(degre);
        EXPECT_EQ(EtatHaut, attendu(haut, degre)) << degre;
        EXPECT_EQ(EtatBas, attendu(bas, degre)) << degre;
        EXPECT_EQ(CoulHaut, CouleurDe(EtatHaut)) << degre;
        EXPECT_EQ(CoulBas, CouleurDe(EtatBas)) << degre;
    }
}

// Limites des phases au dixième de degré près : de part et d'autre de chaque limite.
TEST_F(MoteurParDefaut, LimitesDesPhasesAuDixieme) {
    struct Limite {
        double avant, apres;
        Etat* etat;
        Etat de, vers;
    };
    const Limite limites[] = {
        {121.55, 121.65, &EtatHaut, 1, 2}, {151.75, 151.85, &EtatHaut, 2, 3},
        {328.15, 328.25, &EtatHaut, 3, 4}, {358.35, 358.45, &EtatHaut, 4, 1},
        {181.45, 181.55, &EtatBas, 2, 1},  {298.45, 298.55, &EtatBas, 1, 2},
        {328.15, 328.25, &EtatBas, 2, 3},  {151.75, 151.85, &EtatBas, 3, 4},
    };
    for (const Limite& l : limites) {
        PlaceA(l.avant);
        EXPECT_EQ(*l.etat, l.de) << l.avant;
        PlaceA(l.apres);
        EXPECT_EQ(*l.etat, l.vers) << l.apres;
    }
}

struct CasTiroirCentre {
    double alpha;
    Etat etatHaut, etatBas;
};

class TiroirCentre : public MoteurParDefaut,
                     public ::testing::WithParamInterface<CasTiroirCentre> {};

// Tiroir au milieu : tout est fermé ; la phase ne dépend que du demi-tour, 180 et
// 360 comptant dans le second.
TEST_P(TiroirCentre, PhaseSelonLeDemiTour) {
    const CasTiroirCentre& c = GetParam();
    Alpha = c.alpha;
    PosTiroir = 0;
    CalculEtats();
    EXPECT_EQ(OuvAdmHaut, 0);
    EXPECT_EQ(OuvAdmBas, 0);
    EXPECT_EQ(OuvEchHaut, 0);
    EXPECT_EQ(OuvEchBas, 0);
    EXPECT_EQ(EtatHaut, c.etatHaut);
    EXPECT_EQ(EtatBas, c.etatBas);
    EXPECT_EQ(NomsEtats[EtatHaut - 1], c.etatHaut == 2 ? "DETENTE" : "COMPRESSION");
}

INSTANTIATE_TEST_SUITE_P(Angles, TiroirCentre,
                         ::testing::Values(CasTiroirCentre{0, 2, 4}, CasTiroirCentre{179.9, 2, 4},
                                           CasTiroirCentre{180, 4, 2}, CasTiroirCentre{360, 4, 2}));

TEST_F(MoteurParDefaut, BordDuTiroirSurLeBordDUneLumiereCompteFerme) {
    // Bord haut du tiroir (PosTiroir + 5) exactement sur le bord extérieur de la
    // lumière haute (4) : ouverture nulle, chambre fermée.
    Alpha = 100;
    PosTiroir = -1;
    CalculEtats();
    EXPECT_EQ(OuvAdmHaut, 0);
    EXPECT_EQ(EtatHaut, EtatDetente);
}

TEST_F(MoteurParDefaut, TiroirEtPocheCourtsMettentEnEchappement) {
    LongTiroir = 6;
    LongPoche = 6;
    Alpha = 30;
    PosTiroir = 0;
    CalculEtats();
    EXPECT_DOUBLE_EQ(OuvAdmHaut, 4);
    EXPECT_DOUBLE_EQ(OuvEchHaut, 2);
    EXPECT_EQ(EtatHaut, EtatEchappement);
    EXPECT_EQ(CoulHaut, 0xC0C0FFu);
}

TEST_F(MoteurParDefaut, PocheQuiDepasseLaLumiereDonneLOuvertureComplete) {
    // La poche (de -13 à 7) dépasse le bord lointain de la lumière basse (-4) :
    // seul le bord nommé compte, l'ouverture est la lumière entière.
    LongPoche = 20;
    PosTiroir = -3;
    CalculOuvertures();
    EXPECT_DOUBLE_EQ(OuvEchBas, 1.5 * 4);
}

TEST_F(MoteurParDefaut, LumiereDeLargeurNegativeGardeLaPhasePrecedente) {
    PlaceA(0);
    ASSERT_EQ(EtatHaut, EtatAdmission);
    LargLumAdm = -1;
    Alpha = 100;
    CalculEtats();
    EXPECT_LT(OuvAdmHaut, 0);
    EXPECT_EQ(EtatHaut, EtatAdmission);
    EXPECT_EQ(CoulHaut, CoulAdmission);
}

TEST_F(MoteurParDefaut, LumieresQuiDebordentSontUneFaute) {
    PlaceA(30);
    const Etat etat = EtatHaut;
    LargLumEch = 1.7e308;
    EspLumieres = 1.7e308;
    EXPECT_THROW(CalculEtats(), ErreurDebordement);
    EXPECT_EQ(EtatHaut, etat);
    EXPECT_TRUE(std::isfinite(OuvAdmHaut));
}

TEST(NomsDesEtats, DansLOrdreDesCodes) {
    EXPECT_EQ(NomsEtats[EtatAdmission - 1], "ADMISSION");
    EXPECT_EQ(NomsEtats[EtatDetente - 1], "DETENTE");
    EXPECT_EQ(NomsEtats[EtatEchappement - 1], "ECHAPPEMENT");
    EXPECT_EQ(NomsEtats[EtatCompression - 1], "COMPRESSION");
}

} // namespace
