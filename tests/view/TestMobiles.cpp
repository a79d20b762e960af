#include "Vue.h"

#include <cmath>
#include <limits>

namespace {

// Repères du moteur par défaut (colonne 203 et ligne 371 portent les axes).
constexpr int ColonneChambre = 210;    // dans l'alésage, à droite de l'axe
constexpr int LigneChambreHaute = 37;  // germe de la chambre haute
constexpr int LigneChambreBasse = 120; // germes de la chambre basse
constexpr int GermeBasGauche = 188, GermeBasDroite = 218;
constexpr int CaviteX = 153, CaviteY = 78;
constexpr int TransfertHautX = 154, TransfertHautY = 50;
constexpr int BoiteX = 125, BoiteY = 60; // boîte, à droite de la tige du tiroir

TEST_F(VueParDefaut, ChambresDUneLigneAuxPointsMorts) {
    GardeImage garde(ImageMoteur);
    Rafraichit(0);
    EXPECT_EQ(Px(ColonneChambre, 36), CoulTrait); // dessous de la culasse haute
    EXPECT_EQ(Hex(Px(ColonneChambre, 37)), Hex(CoulAdmission));
    EXPECT_EQ(Px(ColonneChambre, 38), CoulTrait); // dessus du piston
    Rafraichit(180);
    EXPECT_EQ(Px(ColonneChambre, 119), CoulTrait); // dessous du piston
    EXPECT_EQ(Hex(Px(GermeBasGauche, 120)), Hex(CoulDetente));
    EXPECT_EQ(Hex(Px(GermeBasDroite, 120)), Hex(CoulDetente));
    EXPECT_EQ(Px(ColonneChambre, 121), CoulTrait); // dessus de la culasse basse
}

struct CasCouleurs {
    double angle;
    CouleurRVB haut, bas;
};

class CouleursDesChambres : public VueParDefaut,
                            public ::testing::WithParamInterface<CasCouleurs> {};

// Chaque chambre et son transfert prennent la couleur de sa phase ; une chambre
// en échappement finit à la couleur de l'échappement, comme la poche et la cavité.
TEST_P(CouleursDesChambres, SuiventLaVapeur) {
    const CasCouleurs& c = GetParam();
    GardeImage garde(ImageMoteur);
    Rafraichit(c.angle);
    EXPECT_EQ(Hex(Px(ColonneChambre, LigneChambreHaute)), Hex(c.haut)) << "chambre haute";
    EXPECT_EQ(Hex(Px(TransfertHautX, TransfertHautY)), Hex(c.haut)) << "transfert haut";
    EXPECT_EQ(Hex(Px(GermeBasGauche, LigneChambreBasse)), Hex(c.bas)) << "chambre basse, à gauche";
    EXPECT_EQ(Hex(Px(GermeBasDroite, LigneChambreBasse)), Hex(c.bas)) << "chambre basse, à droite";
    EXPECT_EQ(Hex(Px(CaviteX, CaviteY)), Hex(CoulEchappement)) << "cavité d'échappement";
}

INSTANTIATE_TEST_SUITE_P(Angles, CouleursDesChambres,
                         ::testing::Values(CasCouleurs{0, CoulAdmission, CoulEchappement},
                                           CasCouleurs{60, CoulAdmission, CoulEchappement},
                                           CasCouleurs{135, CoulDetente, CoulEchappement},
                                           CasCouleurs{170, CoulEchappement, CoulCompression},
                                           CasCouleurs{240, CoulEchappement, CoulAdmission},
                                           CasCouleurs{310, CoulEchappement, CoulDetente},
                                           CasCouleurs{340, CoulCompression, CoulEchappement}));

// Les remplissages suivent les passages dessinés : une lumière découverte joint
// la chambre à la boîte, ou par la poche à la cavité d'échappement.
TEST_F(VueParDefaut, PassagesOuvertsParLeTiroir) {
    GardeImage garde(ImageMoteur);
    Rafraichit(60); // tiroir au plus bas : lumière haute vers la boîte, basse vers la poche
    EXPECT_TRUE(Relies(ColonneChambre, LigneChambreHaute, BoiteX, BoiteY));
    EXPECT_TRUE(Relies(GermeBasGauche, LigneChambreBasse, CaviteX, CaviteY));
    EXPECT_TRUE(Relies(GermeBasGauche, LigneChambreBasse, PixelX(-DistAxeGlace - ProfPoche / 2),
                       PixelY(CentreCylindre + PosTiroir))); // la poche
    EXPECT_FALSE(Relies(ColonneChambre, LigneChambreHaute, CaviteX, CaviteY));
    // La tige isole la moitié droite de la chambre basse, remplie par son propre germe.
    EXPECT_FALSE(Relies(GermeBasDroite, LigneChambreBasse, CaviteX, CaviteY));
    EXPECT_EQ(Hex(Px(BoiteX, BoiteY)), Hex(CoulAdmission));

    Rafraichit(240); // tiroir au plus haut : l'inverse
    EXPECT_TRUE(Relies(ColonneChambre, LigneChambreHaute, CaviteX, CaviteY));
    EXPECT_TRUE(Relies(GermeBasGauche, LigneChambreBasse, BoiteX, 110));
    EXPECT_FALSE(Relies(ColonneChambre, LigneChambreHaute, BoiteX, 110));

    Rafraichit(135); // chambre haute fermée des deux côtés
    EXPECT_FALSE(Relies(ColonneChambre, LigneChambreHaute, BoiteX, BoiteY));
    EXPECT_FALSE(Relies(ColonneChambre, LigneChambreHaute, CaviteX, CaviteY));
}

// La partie de la boîte à gauche de la tige n'est jamais remplie.
TEST_F(VueParDefaut, BoiteAGaucheDeLaTige) {
    for (double angle = 0; angle <= 360; angle += 15) {
        Rafraichit(angle);
        ASSERT_EQ(Hex(Px(95, 78)), Hex(CoulAdmission)) << angle;
    }
}

// Bielle (17 pixels, 15 en couleur) et bras de manivelle (34 et 32) à 0°,
// verticaux sur la colonne 203.
TEST_F(VueParDefaut, LargeursDesTraits) {
    GardeImage garde(ImageMoteur);
    Rafraichit(0);
    // Sur une ligne de pixels : le fond, un pixel noir, la couleur, un pixel noir, le fond.
    struct Coupe {
        const char* nom;
        int ligne, noirGauche, noirDroite;
        CouleurRVB couleur;
    };
    const Coupe coupes[] = {
        {"bielle, dans l'alésage de la glissière", 275, 195, 211, CoulBielle},
        {"bras de manivelle", 360, 186, 219, CoulManivelle},
    };
    for (const Coupe& c : coupes) {
        EXPECT_EQ(Px(c.noirGauche - 1, c.ligne), CoulFond) << c.nom;
        EXPECT_EQ(Px(c.noirGauche, c.ligne), CoulTrait) << c.nom;
        EXPECT_EQ(Px(c.noirGauche + 1, c.ligne), c.couleur) << c.nom;
        EXPECT_EQ(Px(c.noirDroite - 1, c.ligne), c.couleur) << c.nom;
        EXPECT_EQ(Px(c.noirDroite, c.ligne), CoulTrait) << c.nom;
        EXPECT_EQ(Px(c.noirDroite + 1, c.ligne), CoulFond) << c.nom;
    }
}

// Piston, tige et coulisseau à 0° : le piston de 69,5 à 74,5 mm, la tige
// jusqu'à 43,5 mm, le coulisseau jusqu'à 33,5 mm.
TEST_F(VueParDefaut, PistonTigeEtCoulisseau) {
    GardeImage garde(ImageMoteur);
    Rafraichit(0);
    EXPECT_EQ(Px(ColonneChambre, PixelY(72)), CoulPiston);
    EXPECT_EQ(Px(PixelX(1), PixelY(55)), CoulTige);
    EXPECT_EQ(Px(PixelX(3), PixelY(40)), CoulCoulisseau);
    EXPECT_EQ(Px(PixelX(3), PixelY(33.5)), CoulTrait);
    EXPECT_EQ(Px(PixelX(3), PixelY(33.5) + 1), CoulFond);
}

// Distribution à 0° (tiroir à −1,046 mm, excentrique à 120°) : tiroir, bossage,
// tige, bielle d'excentrique, collier, poulie et arbre, chacun à sa couleur.
TEST_F(VueParDefaut, Distribution) {
    GardeImage garde(ImageMoteur);
    Rafraichit(0);
    const double yV = CentreCylindre + PosTiroir;
    const double xS = AxeTiroir - std::sin(Pi * AlphaExc / 180) * CourseTiroir / 2;
    const double yS = std::cos(Pi * AlphaExc / 180) * CourseTiroir / 2;
    const Sonde sondes[] = {
        {"corps du tiroir", PixelX(-16 - 2.25), PixelY(yV + 4), CoulTiroir},
        {"poche du tiroir", PixelX(-16.75), PixelY(yV), CoulEchappement},
        {"bossage", PixelX(-20), PixelY(yV), CoulTiroir},
        {"tige du tiroir", PixelX(-21.5), PixelY(50), CoulTige},
        {"bielle d'excentrique", PixelX(-21.5), PixelY(20), CoulBielle},
        {"collier", PixelX(xS + 6.6), PixelY(yS), CoulBielle},
        {"poulie", PixelX(xS + 4.5), PixelY(yS), CoulExcentrique},
        {"arbre d'excentrique", PixelX(-21.5), PixelY(0.8), CoulArbre},
        {"boîte au-dessus du tiroir", PixelX(-18), PixelY(yV + 6.5), CoulAdmission},
    };
    for (const Sonde& s : sondes)
        EXPECT_EQ(Hex(Px(s.x, s.y)), Hex(s.couleur)) << s.nom;
}

TEST_F(VueParDefaut, Axes) {
    GardeImage garde(ImageMoteur);
    Rafraichit(90);
    auto verifieColonne = [](int x) {
        int premiere = -1, derniere = -1;
        for (int y = 0; y < HauteurImage; ++y)
            if (Px(x, y) == CoulAxe) {
                if (premiere < 0) premiere = y;
                derniere = y;
            }
        EXPECT_EQ(premiere, 5) << x;
        EXPECT_GE(derniere, 430) << x;
        EXPECT_LE(derniere, 444) << x; // le pixel d'arrivée, ligne 445, est laissé
    };
    verifieColonne(203);
    verifieColonne(109);
    int premiere = -1, derniere = -1;
    for (int x = 0; x < LargeurImage; ++x)
        if (Px(x, 371) == CoulAxe) {
            if (premiere < 0) premiere = x;
            derniere = x;
        }
    EXPECT_EQ(premiere, 40);
    EXPECT_GE(derniere, 295);
    EXPECT_LE(derniere, 309);
    // Trait-point : des trous laissent voir ce qui est dessous.
    int trous = 0;
    for (int y = 5; y < 445; ++y)
        trous += Px(109, y) != CoulAxe;
    EXPECT_GT(trous, 50);
}

// Cotes absurdes : tracé complet sans blocage ni plantage, l'état du modèle
// restant fini ; une faute de calcul, s'il y en a, est une erreur propre.
TEST_F(VueParDefaut, CotesAbsurdes) {
    double* parametres[] = {&DiamPiston,    &CoursePiston,   &EpPiston,    &LongBielle,
                            &CourseTiroir,  &DistAxeGlace,   &EspMortHaut, &EpBoite,
                            &DiamArbre,     &LongTiroir,     &ProfPoche,   &DiamCulasse,
                            &LongGlissiere, &DiamExcentrique};
    const double valeurs[] = {1e300, -1e300, 0, -5, 1e-300, 3e9};
    int tracesComplets = 0;
    for (double* p : parametres)
        for (double v : valeurs) {
            ValeursParDefaut();
            *p = v;
            try {
                CalculGeometrie();
                TraceFond();
                Rafraichit(37.5);
                ++tracesComplets;
            } catch (const ErreurCalcul&) {
            }
            ASSERT_EQ(ImageMoteur.Largeur(), LargeurImage);
            for (double v :
                 {AxeTiroir, CentreCylindre, LongTigeDist, AlphaExc, Beta, BetaDist, PosPied,
                  PosPiston, PosPiedDist, PosTiroir, OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas})
                ASSERT_TRUE(std::isfinite(v)) << *p << " " << v;
        }
    EXPECT_GT(tracesComplets, 40);
}

} // namespace
