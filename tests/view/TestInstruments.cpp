// Barres de couple et diagrammes P-V, sondés au pixel ; le moteur par défaut
// sauf quand une table posée à la main montre mieux la règle.
#include "ErreursCalcul.h"
#include "Images.h"
#include "KelCalc.h"
#include "KelVaria.h"
#include "Kelindic.h"
#include "Langue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr CouleurRVB Gris = 0x808080, Lime = 0x00FF00, Rouge = 0xFF0000, Noir = 0x000000;

std::string Hex(CouleurRVB c) {
    char texte[16];
    std::snprintf(texte, sizeof texte, "%06X", c);
    return texte;
}

// Démarrage des instruments dans l'ordre de la fenêtre principale.
class Instruments : public ::testing::Test {
  protected:
    void SetUp() override {
        ValeursParDefaut();
        CreeImagesInstruments();
        RadioPVH.FixeCoche(true);
        CalculEchelleCouple();
        CalculCycle();
        TraceCyclesPV();
        AfficheCouples();
        AffichePointPV();
    }

    // Couples posés à l'angle courant, pour montrer une règle de dessin.
    static void PoseCouples(double haut, double bas) {
        CoupleHaut.fill(static_cast<float>(haut));
        CoupleBas.fill(static_cast<float>(bas));
        AfficheCouples();
    }
};

// Rangées colorées d'une barre, lues dans la colonne du milieu : la barre d'une
// hauteur h couvre h rangées, contour gris compris, et son intérieur h − 2.
struct Barre {
    int haut = -1, bas = -1; // première et dernière rangée de l'intérieur
    CouleurRVB couleur = Gris;
    int Rangees() const { return haut < 0 ? 0 : bas - haut + 1; }
};

Barre LitBarre(const Bitmap& image) {
    Barre b;
    for (int y = 0; y < image.Hauteur(); ++y) {
        const CouleurRVB c = image.Pixel(LargeurVu / 2, y);
        if (c == Gris) continue;
        if (b.haut < 0) b.haut = y, b.couleur = c;
        b.bas = y;
    }
    return b;
}

// --- Barres de couple

TEST_F(Instruments, EchelleDuMoteurParDefaut) {
    // T = 0,26483 N·m, pleine échelle 0,27 N·m sur 70 pixels.
    EXPECT_DOUBLE_EQ(EchelleCouple, 70 / 0.27);
    PoseCouples(0.135, 0);
    EXPECT_EQ(LitBarre(ImgVuH.Image()).Rangees(), 35 - 2);
}

TEST_F(Instruments, BarreHauteA90Degres) {
    Alpha = 90;
    AfficheCouples();
    const Bitmap& vu = ImgVuH.Image();
    GardeImage garde(vu);
    EXPECT_DOUBLE_EQ(CHaut, CoupleHaut[90]);
    EXPECT_NEAR(CHaut, 0.2588, 5e-5);
    // 67 rangées au-dessus du zéro : contour en 3 et 69, intérieur de 4 à 68.
    const Barre b = LitBarre(vu);
    EXPECT_EQ(Hex(b.couleur), Hex(Lime));
    EXPECT_EQ(b.haut, 4);
    EXPECT_EQ(b.bas, 68);
    EXPECT_EQ(vu.Pixel(0, 30), Gris); // contour gauche
    EXPECT_EQ(vu.Largeur(), LargeurVu);
    EXPECT_EQ(vu.Hauteur(), 2 * DemiHauteurVu);
}

TEST_F(Instruments, PressionNulleDonneSeptMillePixelsParNm) {
    PressionAdm = 0;
    CalculEchelleCouple();
    EXPECT_DOUBLE_EQ(EchelleCouple, 7000);
    // 0,05 N·m ferait 350 pixels : la barre est coupée au bord de l'image.
    PoseCouples(0.05, -0.05);
    const Barre haut = LitBarre(ImgVuH.Image()), bas = LitBarre(ImgVuB.Image());
    EXPECT_EQ(haut.haut, 0);
    EXPECT_EQ(haut.bas, DemiHauteurVu - 2);
    EXPECT_EQ(bas.haut, DemiHauteurVu + 1);
    EXPECT_EQ(bas.bas, 2 * DemiHauteurVu - 1);
    EXPECT_EQ(Hex(bas.couleur), Hex(Rouge));
}

TEST_F(Instruments, CoupleNulEnVertSansHauteurEtMillemeNegatifEnRouge) {
    PoseCouples(0, 0);
    EXPECT_TRUE(ImgVuT.Image().Image() == FondVu.Image());
    EXPECT_EQ(Hex(ImageVu.Brosse.Couleur), Hex(Lime));
    // −0,001 N·m : rien à l'échelle par défaut, 7 pixels rouges sous le zéro à 7000.
    PoseCouples(-0.001, 0);
    EXPECT_EQ(Hex(ImageVu.Brosse.Couleur), Hex(Rouge));
    PressionAdm = 0;
    CalculEchelleCouple();
    AfficheCouples();
    const Barre b = LitBarre(ImgVuH.Image());
    EXPECT_EQ(Hex(b.couleur), Hex(Rouge));
    EXPECT_EQ(b.haut, DemiHauteurVu + 1);
    EXPECT_EQ(b.bas, DemiHauteurVu + 5);
}

TEST_F(Instruments, TotalTireDeLaSommeDesCouples) {
    // Haut 25,93 → 26 pixels, bas −13,46 → −13, total 12,47 → 12 et non 26 − 13.
    PoseCouples(0.1, -0.0519);
    const Barre haut = LitBarre(ImgVuH.Image()), bas = LitBarre(ImgVuB.Image()),
                total = LitBarre(ImgVuT.Image());
    EXPECT_EQ(Hex(haut.couleur), Hex(Lime));
    EXPECT_EQ(Hex(bas.couleur), Hex(Rouge));
    EXPECT_EQ(Hex(total.couleur), Hex(Lime));
    EXPECT_EQ(haut.Rangees(), 26 - 2);
    EXPECT_EQ(bas.Rangees(), 13 - 2);
    EXPECT_EQ(total.Rangees(), 12 - 2);
    EXPECT_EQ(total.bas, DemiHauteurVu - 2);
}

struct CasAngle {
    double angle, attendu;
};

class LectureALAngle : public ::testing::TestWithParam<CasAngle> {};

TEST_P(LectureALAngle, EntierLuTelQuelAutreInterpole) {
    TableCycle t{};
    for (int i = 0; i < NbPointsCycle; ++i)
        t[i] = static_cast<float>(i % 7);
    t[360] = 10; // distincte de l'entrée 0 que l'angle 360 ne doit pas lire
    EXPECT_NEAR(ValeurALAngle(t, GetParam().angle), GetParam().attendu, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Angles, LectureALAngle,
                         ::testing::Values(CasAngle{12.0, 5}, CasAngle{12.3, 5 + 0.3 * (6 - 5)},
                                           CasAngle{13.5, 6 - 0.5 * 6}, CasAngle{0, 0},
                                           CasAngle{359.9, 2 + 0.9 * (10 - 2)}, CasAngle{360, 10}));

TEST(LectureALAngleHorsDuTour, EstUneOperationIncorrecte) {
    TableCycle t{};
    EXPECT_THROW(ValeurALAngle(t, 360.1), ErreurOperationIncorrecte);
    EXPECT_THROW(ValeurALAngle(t, -0.1), ErreurOperationIncorrecte);
    EXPECT_THROW(ValeurALAngle(t, std::nan("")), ErreurOperationIncorrecte);
}

TEST_F(Instruments, CouplesInterpolesEntreDeuxDegres) {
    Alpha = 12.3;
    AfficheCouples();
    EXPECT_DOUBLE_EQ(CHaut,
                     CoupleHaut[12] + (12.3 - 12) * (double{CoupleHaut[13]} - CoupleHaut[12]));
    EXPECT_DOUBLE_EQ(CBas, CoupleBas[12] + (12.3 - 12) * (double{CoupleBas[13]} - CoupleBas[12]));
}

struct CasMoyen {
    double couple;
    const char* legende;
};

class CoupleMoyenAffiche : public Instruments, public ::testing::WithParamInterface<CasMoyen> {};

TEST_P(CoupleMoyenAffiche, AuMillemeMoitieVersLePair) {
    AvecLangue fr(QLocale::French);
    CoupleMoyen = GetParam().couple;
    AfficheCouples();
    EXPECT_EQ(CMoy.Texte().toStdString(), GetParam().legende);
}

INSTANTIATE_TEST_SUITE_P(Valeurs, CoupleMoyenAffiche,
                         ::testing::Values(CasMoyen{0.1417, "0,142 Nm"},
                                           CasMoyen{0.0625, "0,062 Nm"}, CasMoyen{-0.0004, "0 Nm"},
                                           CasMoyen{-0.0215, "-0,022 Nm"}, CasMoyen{2, "2 Nm"}));

TEST_F(Instruments, CoupleMoyenDuMoteurParDefaut) {
    AvecLangue fr(QLocale::French);
    AfficheCouples();
    EXPECT_EQ(CMoy.Texte().toStdString(), "0,142 Nm");
}

// --- Diagrammes P-V

// Pixels d'une couleur sur une rangée ou une colonne, et bornes d'une couleur.
bool RangeeContient(const Bitmap& b, int y, CouleurRVB c) {
    for (int x = 0; x < b.Largeur(); ++x)
        if (b.Pixel(x, y) == c) return true;
    return false;
}

int ColonneMax(const Bitmap& b, CouleurRVB c) {
    int m = -1;
    for (int y = 0; y < b.Hauteur(); ++y)
        for (int x = 0; x < b.Largeur(); ++x)
            if (b.Pixel(x, y) == c) m = std::max(m, x);
    return m;
}

TEST_F(Instruments, EchellesEtCourbesDuMoteurParDefaut) {
    GardeImage garde(FondPVHaut, "haut"), gardeBas(FondPVBas, "bas");
    EXPECT_DOUBLE_EQ(EchellePVP, 24);
    EXPECT_NEAR(EchellePVV, 145 / 1823.886, 1e-6);
    // Échappement à 1 bar absolu en y = 106, admission à 4 bar en y = 34, rien au-dessus.
    EXPECT_TRUE(RangeeContient(FondPVHaut, 106, Rouge));
    EXPECT_TRUE(RangeeContient(FondPVHaut, 34, Rouge));
    for (int y = 0; y < 34; ++y)
        EXPECT_FALSE(RangeeContient(FondPVHaut, y, Rouge)) << y;
    // Le plus grand volume haut en x = 155 ; le bas, plus petit, s'arrête avant.
    EXPECT_EQ(ColonneMax(FondPVHaut, Rouge), 155);
    const int finBas = ColonneMax(FondPVBas, Rouge);
    EXPECT_GT(finBas, 140);
    EXPECT_LT(finBas, 155);
}

TEST_F(Instruments, FondAxesEtLegendes) {
    GardeImage garde(FondPVHaut);
    EXPECT_EQ(FondPVHaut.Largeur(), LargeurPV);
    EXPECT_EQ(FondPVHaut.Hauteur(), HauteurPV);
    EXPECT_EQ(Hex(FondPVHaut.Pixel(100, 120)), Hex(CoulFondPV));
    EXPECT_EQ(Hex(FondPVHaut.Pixel(164, 139)), Hex(CoulFondPV));
    // Axe des pressions de (10, 5) à l'origine, axe des volumes jusque sous le
    // « V », dont le fond, à la couleur du diagramme, le recouvre dès x = 153.
    EXPECT_EQ(FondPVHaut.Pixel(10, 4), CoulFondPV);
    for (int y = 5; y <= 130; ++y)
        EXPECT_EQ(FondPVHaut.Pixel(10, y), Noir) << y;
    for (int x = 10; x < 153; ++x)
        EXPECT_EQ(FondPVHaut.Pixel(x, 130), Noir) << x;
    // Les trois légendes tiennent dans leurs coins, sur le fond du diagramme.
    const auto noirs = [&](const Bitmap& b, int g, int h, int d, int bas) {
        int n = 0;
        for (int y = h; y <= bas; ++y)
            for (int x = g; x <= d; ++x)
                n += b.Pixel(x, y) == Noir;
        return n;
    };
    EXPECT_GT(noirs(FondPVHaut, 0, 0, 9, 16), 10) << "P";
    EXPECT_GT(noirs(FondPVHaut, 135, 0, 164, 16), 20) << "Haut";
    EXPECT_GT(noirs(FondPVHaut, 153, 131, 164, 139), 3) << "V";
    EXPECT_EQ(noirs(FondPVHaut, 135, 17, 164, 30), 0) << "sous « Haut »";
    EXPECT_NE(FondPVHaut.Image(), FondPVBas.Image());
    EXPECT_GT(noirs(FondPVBas, 135, 0, 164, 16), 15) << "Bas";
}

// Pixels où une image diffère d'une autre de même taille, en boîte.
struct Boite {
    int g = 1 << 30, h = 1 << 30, d = -1, b = -1;
};

Boite Differences(const Bitmap& a, const Bitmap& f) {
    Boite r;
    for (int y = 0; y < a.Hauteur(); ++y)
        for (int x = 0; x < a.Largeur(); ++x)
            if (a.Pixel(x, y) != f.Pixel(x, y))
                r = {std::min(r.g, x), std::min(r.h, y), std::max(r.d, x), std::max(r.b, y)};
    return r;
}

// Point attendu, de l'application écrite à part : pixels par mm³ et par bar.
PointPixel Attendu(double volume, double pression) {
    return {static_cast<int>(std::nearbyint(EchellePVV * volume)) + 10,
            HauteurPV - 10 - static_cast<int>(std::nearbyint((pression + 1) * EchellePVP))};
}

void VerifiePoint(const Bitmap& image, const Bitmap& fond, PointPixel p) {
    // Disque de 10 pixels : boîte des colonnes x − 5 à x + 4, contour rouge, cœur vert.
    const Boite b = Differences(image, fond);
    EXPECT_EQ(b.g, p.X - 5);
    EXPECT_EQ(b.d, p.X + 4);
    EXPECT_EQ(b.h, p.Y - 5);
    EXPECT_EQ(b.b, p.Y + 4);
    EXPECT_EQ(Hex(image.Pixel(p.X, p.Y)), Hex(Lime));
    EXPECT_EQ(Hex(image.Pixel(p.X - 5, p.Y)), Hex(Rouge));
}

TEST_F(Instruments, PointAuPremierEtAuDernierDegre) {
    GardeImage garde(ImagePVHaut);
    VerifiePoint(ImagePVHaut, FondPVHaut, Attendu(VolumeHaut[0], PressionHaut[0]));
    VerifiePoint(ImagePVBas, FondPVBas, Attendu(VolumeBas[0], PressionBas[0]));
    // L'entrée 360 écartée de l'entrée 0 : l'angle 360 la lit, elle.
    VolumeHaut[360] += 300;
    Alpha = 360;
    AffichePointPV();
    VerifiePoint(ImagePVHaut, FondPVHaut, Attendu(VolumeHaut[360], PressionHaut[360]));
}

TEST_F(Instruments, PointAMiChemin) {
    GardeImage garde(ImagePVHaut);
    Alpha = 90.5;
    AffichePointPV();
    VerifiePoint(ImagePVHaut, FondPVHaut,
                 Attendu((double{VolumeHaut[90]} + VolumeHaut[91]) / 2,
                         (double{PressionHaut[90]} + PressionHaut[91]) / 2));
}

TEST_F(Instruments, LeDiagrammeMontreSuitLeBoutonHaut) {
    EXPECT_TRUE(ImgCycle.Image().Image() == ImagePVHaut.Image());
    RadioPVH.FixeCoche(false);
    TraceCyclesPV();
    EXPECT_TRUE(ImgCycle.Image().Image() == ImagePVBas.Image());
    AffichePointPV();
    EXPECT_TRUE(ImgCycle.Image().Image() == ImagePVBas.Image());
    EXPECT_FALSE(ImgCycle.Image().Image() == FondPVBas.Image()); // le point y est
}

TEST_F(Instruments, NomsDesPhases) {
    EtatHaut = EtatDetente;
    EtatBas = EtatCompression;
    AffichePointPV();
    EXPECT_EQ(NoteEtatH.Texte().toStdString(), "Haut : DETENTE");
    EXPECT_EQ(NoteEtatB.Texte().toStdString(), "Bas  : COMPRESSION");
}

TEST(CreationDesImages, FondGrisEtDiagrammesVides) {
    CreeImagesInstruments();
    ASSERT_EQ(FondVu.Largeur(), LargeurVu);
    ASSERT_EQ(FondVu.Hauteur(), 2 * DemiHauteurVu);
    for (int y = 0; y < FondVu.Hauteur(); ++y)
        for (int x = 0; x < FondVu.Largeur(); ++x)
            ASSERT_EQ(FondVu.Pixel(x, y), Gris);
    EXPECT_TRUE(ImageVu.Image() == FondVu.Image());
    for (const Bitmap* b : {&FondPVHaut, &ImagePVHaut, &FondPVBas, &ImagePVBas})
        EXPECT_EQ(b->Largeur() * b->Hauteur(), 0);
}

// --- Fautes : levées avant toute écriture de l'échelle ou des images

TEST_F(Instruments, BielleNulleDansLEchelleDesCouples) {
    const double avant = EchelleCouple;
    LongBielle = 0;
    EXPECT_THROW(CalculEchelleCouple(), ErreurDivisionParZero);
    EXPECT_EQ(EchelleCouple, avant);
}

TEST_F(Instruments, PleineEchelleNulle) {
    // Course négative : T ≈ −0,01 N·m, n = −1, F = 0.
    const double avant = EchelleCouple;
    CoursePiston = -0.49;
    EXPECT_THROW(CalculEchelleCouple(), ErreurDivisionParZero);
    EXPECT_EQ(EchelleCouple, avant);
}

TEST_F(Instruments, VolumeMaximalNul) {
    const double avantV = EchellePVV, avantP = EchellePVP;
    const QImage avant = FondPVHaut.Image();
    DiamPiston = 0;
    VolMortHaut = 0;
    EXPECT_THROW(TraceCyclesPV(), ErreurDivisionParZero);
    EXPECT_EQ(EchellePVV, avantV);
    EXPECT_EQ(EchellePVP, avantP);
    EXPECT_TRUE(FondPVHaut.Image() == avant);
}

TEST_F(Instruments, EchelleQuiDebordeEstUnDebordement) {
    DiamPiston = 1e200;
    EXPECT_THROW(CalculEchelleCouple(), ErreurDebordement);
    // Volume maximal infime : l'abscisse d'un volume ordinaire déborde.
    ValeursParDefaut();
    DiamPiston = 0;
    VolMortHaut = 1e-300;
    VolumeHaut[5] = 1e10f;
    EXPECT_THROW(TraceCyclesPV(), ErreurDebordement);
}

TEST_F(Instruments, PointsAbsurdesCoupesAuBord) {
    // Pressions énormes et volumes négatifs : tout tombe hors de l'image, sans coût.
    PressionHaut.fill(3e38f);
    VolumeBas.fill(-3e38f);
    TraceCyclesPV();
    AffichePointPV();
    EXPECT_FALSE(RangeeContient(FondPVHaut, 60, Rouge));
    EXPECT_EQ(ColonneMax(FondPVBas, Rouge), -1);
    EXPECT_EQ(Differences(ImagePVBas, FondPVBas).d, -1);
}

} // namespace
