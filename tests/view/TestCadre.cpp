#include "Vue.h"

#include <cmath>
#include <limits>

namespace {

TEST_F(VueParDefaut, CadreDuMoteurParDefaut) {
    EXPECT_DOUBLE_EQ(LimiteHaut, 82);
    EXPECT_DOUBLE_EQ(LimiteBas, 16.5);
    EXPECT_DOUBLE_EQ(LimiteGauche, 36.5);
    EXPECT_DOUBLE_EQ(LimiteDroite, 24);
    EXPECT_DOUBLE_EQ(Echelle, 440 / 98.5); // le rapport en hauteur est le plus petit
    EXPECT_EQ(X0, 203);
    EXPECT_EQ(Y0, 371);
}

// Le cadre reste celui du démarrage : d'autres cotes se tracent à la même échelle.
TEST_F(VueParDefaut, CadreGardeApresDeNouvellesCotes) {
    DistAxeGlace = 20;
    LongBielle = 40;
    CalculGeometrie();
    TraceFond();
    Rafraichit(0);
    EXPECT_EQ(X0, 203);
    EXPECT_EQ(Y0, 371);
    EXPECT_DOUBLE_EQ(Echelle, 440 / 98.5);
    // L'axe du tiroir suit la nouvelle position de la glace : colonne 203 + Round(-25 × Echelle).
    EXPECT_EQ(PixelX(-25), 91);
    int pixelsDAxe = 0;
    for (int y = 0; y < HauteurImage; ++y)
        pixelsDAxe += Px(91, y) == CoulAxe;
    EXPECT_GT(pixelsDAxe, 200);
}

TEST(ProjectionEnPixels, ArrondiAuPairPourLesMoities) {
    const double echelle = Echelle;
    const int x0 = X0, y0 = Y0;
    Echelle = 1;
    X0 = 100;
    Y0 = 100;
    struct {
        double mm;
        int colonne, ligne;
    } cas[] = {{2.5, 102, 98}, {-2.5, 98, 102}, {3.5, 104, 96}, {-3.5, 96, 104}, {0.49, 100, 100}};
    for (const auto& c : cas) {
        EXPECT_EQ(PixelX(c.mm), c.colonne) << c.mm;
        EXPECT_EQ(PixelY(c.mm), c.ligne) << c.mm;
    }
    // Valeurs absurdes : l'arrondi sature aux bornes des int, un NaN part très
    // loin à gauche ou en haut de l'image.
    EXPECT_EQ(PixelX(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(PixelY(1e300), 100 - std::numeric_limits<int>::max());
    EXPECT_EQ(PixelY(-1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(PixelX(std::nan("")), 100 + std::numeric_limits<int>::min());
    EXPECT_EQ(PixelY(std::nan("")), std::numeric_limits<int>::max());
    Echelle = echelle;
    X0 = x0;
    Y0 = y0;
}

class Primitives : public VueParDefaut {
  protected:
    void SetUp() override {
        VueParDefaut::SetUp();
        ImageMoteur = Bitmap(LargeurImage, HauteurImage, 0xFFFFFF);
        RegleCrayon(StyleTrait, CoulTrait, 1);
    }
};

// La culasse haute : colonnes 145 à 261, lignes 27 à 36, quel que soit l'ordre des coins.
TEST_F(Primitives, PaveCouvreSesDeuxBords) {
    const double coins[][4] = {
        {13, 77, -13, 75}, {-13, 75, 13, 77}, {13, 75, -13, 77}, {-13, 77, 13, 75}};
    for (const auto& c : coins) {
        ImageMoteur = Bitmap(LargeurImage, HauteurImage, 0xFFFFFF);
        GardeImage garde(ImageMoteur);
        Pave(CoulCulasse, c[0], c[1], c[2], c[3]);
        for (int x = 140; x < 267; ++x)
            for (int y = 22; y < 42; ++y) {
                const bool dedans = x >= 145 && x <= 261 && y >= 27 && y <= 36;
                const bool bord = dedans && (x == 145 || x == 261 || y == 27 || y == 36);
                const CouleurRVB attendu = !dedans ? 0xFFFFFF : bord ? CoulTrait : CoulCulasse;
                ASSERT_EQ(Px(x, y), attendu) << x << ", " << y;
            }
        EXPECT_FALSE(ImageMoteur.Brosse.Pleine); // la brosse redevient creuse
    }
}

// Le petit bout de bielle à 0° : ellipse de coins (192, 219) et (214, 197).
TEST_F(Primitives, DisqueInscritDansSaBoite) {
    GardeImage garde(ImageMoteur);
    Disque(CoulBielle, 0, 36.5, 2.5);
    int gauche = 1000, droite = -1, haut = 1000, bas = -1;
    for (int x = 0; x < LargeurImage; ++x)
        for (int y = 0; y < HauteurImage; ++y)
            if (Px(x, y) != 0xFFFFFF) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    EXPECT_EQ(gauche, 192);
    EXPECT_EQ(droite, 213);
    EXPECT_EQ(haut, 197);
    EXPECT_EQ(bas, 218);
    EXPECT_EQ(Px(203, 208), CoulBielle);
    EXPECT_EQ(Px(192, 208), CoulTrait);
    EXPECT_FALSE(ImageMoteur.Brosse.Pleine);
}

TEST_F(Primitives, RegleCrayonEtCarreDuCoin) {
    RegleCrayon(StyleTrait, CoulAxe, 3);
    EXPECT_EQ(Px(0, 0), 0xFFFFFFu); // le style plein ne dessine rien
    EXPECT_EQ(ImageMoteur.Plume.Couleur, CoulAxe);
    EXPECT_EQ(ImageMoteur.Plume.Epaisseur, 3);
    RegleCrayon(StyleTrait, CoulTrait, 1);
    RegleCrayon(StyleAxe, CoulAxe, 1);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(Px(x, y), CoulFond) << x << ", " << y;
    EXPECT_EQ(Px(2, 0), 0xFFFFFFu);
    EXPECT_EQ(Px(0, 2), 0xFFFFFFu);
    EXPECT_EQ(ImageMoteur.Plume.Style, StyleAxe);
    EXPECT_EQ(ImageMoteur.Plume.Couleur, CoulAxe);
}

TEST_F(Primitives, LignesEnCoordonneesDuMoteur) {
    // 10 mm = 44,67 pixels : de la colonne 203 à 248, puis de la ligne 371 à 326.
    Ligne(0, 0, 10, 0);
    LigneVers(10, 10);
    EXPECT_EQ(Px(203, 371), CoulTrait);
    EXPECT_EQ(Px(247, 371), CoulTrait);
    EXPECT_EQ(Px(248, 371), CoulTrait); // départ du second segment
    EXPECT_EQ(Px(249, 371), 0xFFFFFFu);
    EXPECT_EQ(Px(248, 327), CoulTrait);
    EXPECT_EQ(Px(248, 326), 0xFFFFFFu); // pixel d'arrivée laissé
    EXPECT_EQ(ImageMoteur.Position(), (PointPixel{248, 326}));
}

TEST_F(Primitives, RemplitDepuisUnGermeNoirNeChangeRien) {
    Pave(CoulCulasse, -5, -5, 5, 5);
    const QImage avant = ImageMoteur.Image();
    Remplit(CoulAdmission, CoulTrait, -5, 0); // bord gauche du pavé, noir
    EXPECT_EQ(ImageMoteur.Image(), avant);
    Remplit(CoulAdmission, CoulTrait, 0, 0);
    EXPECT_EQ(Px(203, 371), CoulAdmission);
    EXPECT_EQ(Px(100, 100), 0xFFFFFFu); // le contour du pavé a tenu
    EXPECT_FALSE(ImageMoteur.Brosse.Pleine);
}

// Coordonnées absurdes : rien ne pend ni ne plante, chaque forme coûte au plus
// la taille de l'image (des milliers de formes dont les coordonnées, tramées
// naïvement, demanderaient des milliards de pas).
TEST_F(Primitives, CoordonneesAbsurdes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double valeurs[] = {0, 1e300, -1e300, inf, -inf, nan, 5e8, -5e8, 3};
    for (int tour = 0; tour < 3; ++tour)
        for (double a : valeurs)
            for (double b : valeurs) {
                RegleCrayon(tour == 1 ? StyleAxe : StyleTrait, CoulTrait, tour == 2 ? 40 : 1);
                Ligne(a, b, b, a);
                LigneVers(-a, 3);
                Pave(CoulCulasse, a, b, -b, 3);
                Disque(CoulBielle, a, b, a);
                Disque(CoulBielle, 0, 0, b);
                Remplit(CoulAdmission, CoulTrait, a, b);
            }
    // Le canevas reste sain : un pavé ordinaire se trace comme d'habitude.
    ImageMoteur = Bitmap(LargeurImage, HauteurImage, 0xFFFFFF);
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Pave(CoulCulasse, 13, 77, -13, 75);
    EXPECT_EQ(Px(150, 30), CoulCulasse);
    EXPECT_EQ(Px(145, 30), CoulTrait);
}

} // namespace
