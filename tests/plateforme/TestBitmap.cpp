#include "Bitmap.h"
#include "Images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

void PrintTo(const PointPixel& p, std::ostream* os) {
    *os << '(' << p.X << ", " << p.Y << ')';
}

namespace {

constexpr CouleurRVB Blanc = 0xFFFFFF;
constexpr CouleurRVB Rouge = 0xFF0000;
constexpr CouleurRVB Vert = 0x00FF00;
constexpr CouleurRVB Bleu = 0x0000FF;
constexpr CouleurRVB Gris = 0x808080;

// Pixels d'une couleur, dans l'ordre de balayage.
std::vector<PointPixel> PixelsDe(const Bitmap& b, CouleurRVB c) {
    std::vector<PointPixel> pixels;
    for (int y = 0; y < b.Hauteur(); ++y)
        for (int x = 0; x < b.Largeur(); ++x)
            if (b.Pixel(x, y) == c) pixels.push_back({x, y});
    return pixels;
}

std::vector<PointPixel> Tries(std::vector<PointPixel> pixels) {
    std::sort(pixels.begin(), pixels.end(),
              [](PointPixel a, PointPixel b) { return a.Y != b.Y ? a.Y < b.Y : a.X < b.X; });
    return pixels;
}

// Boîte (colonnes g … d, lignes h … b, bornes comprises) des pixels qui ne
// sont pas de la couleur du fond ; g > d si l'image est restée unie.
struct Boite {
    int g = INT_MAX, h = INT_MAX, d = INT_MIN, b = INT_MIN;
};

Boite BoiteDessinee(const Bitmap& image, CouleurRVB fond) {
    Boite boite;
    for (int y = 0; y < image.Hauteur(); ++y)
        for (int x = 0; x < image.Largeur(); ++x)
            if (image.Pixel(x, y) != fond) {
                boite.g = std::min(boite.g, x);
                boite.d = std::max(boite.d, x);
                boite.h = std::min(boite.h, y);
                boite.b = std::max(boite.b, y);
            }
    return boite;
}

// Tout dessin d'un test part d'une image blanche de 40 × 30, plume rouge d'un
// pixel, brosse bleue pleine.
class Canevas : public ::testing::Test {
  protected:
    Canevas() {
        image.Plume.Couleur = Rouge;
        image.Brosse.Couleur = Bleu;
    }

    void Ligne(int x0, int y0, int x1, int y1) {
        image.DeplaceVers(x0, y0);
        image.TraceVers(x1, y1);
    }

    Bitmap image{40, 30};
    GardeImage garde{image};
};

// --- Pixels

TEST(Bitmap, NouvelleImageRempliesDeSonFond) {
    const Bitmap image(7, 5, 0x123456);
    EXPECT_EQ(image.Largeur(), 7);
    EXPECT_EQ(image.Hauteur(), 5);
    EXPECT_EQ(PixelsDe(image, 0x123456).size(), 35u);
    EXPECT_EQ(image.Image().pixel(6, 4), 0xFF123456u);

    const Bitmap vide;
    EXPECT_EQ(vide.Largeur(), 0);
    EXPECT_EQ(vide.Hauteur(), 0);
    EXPECT_EQ(vide.Pixel(0, 0), 0u);
}

TEST_F(Canevas, PixelsHorsImage) {
    image.FixePixel(39, 29, Vert);
    EXPECT_EQ(image.Pixel(39, 29), Vert);
    for (const auto& [x, y] : std::initializer_list<std::pair<int, int>>{
             {-1, 0}, {0, -1}, {40, 0}, {0, 30}, {INT_MIN, INT_MAX}}) {
        image.FixePixel(x, y, Vert);
        EXPECT_EQ(image.Pixel(x, y), 0u) << x << ", " << y;
    }
    EXPECT_EQ(PixelsDe(image, Vert).size(), 1u);
}

// --- Lignes d'un pixel

TEST_F(Canevas, LigneLaisseSonPixelDArrivee) {
    Ligne(2, 5, 8, 5);
    EXPECT_EQ(PixelsDe(image, Rouge),
              (std::vector<PointPixel>{{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}));
    EXPECT_EQ(image.Position(), (PointPixel{8, 5}));

    Ligne(20, 20, 20, 20);
    EXPECT_EQ(PixelsDe(image, Rouge).size(), 6u);
}

// Chaque segment peint max(|dx|, |dy|) pixels : le compte d'une ligne fermée
// dont les côtés ne se touchent qu'aux sommets prouve qu'il n'y a ni trou ni
// doublon aux raccords.
TEST_F(Canevas, LigneBriseeFermeeSansTrouNiDoublon) {
    for (const auto& sommets : {std::vector<PointPixel>{{2, 2}, {12, 2}, {12, 9}, {2, 9}, {2, 2}},
                                std::vector<PointPixel>{{2, 2}, {30, 2}, {16, 20}, {2, 2}}}) {
        image = Bitmap(40, 30);
        image.Plume.Couleur = Rouge;
        image.DeplaceVers(sommets[0].X, sommets[0].Y);
        std::size_t attendu = 0;
        for (std::size_t n = 1; n < sommets.size(); ++n) {
            image.TraceVers(sommets[n].X, sommets[n].Y);
            attendu += std::max(std::abs(sommets[n].X - sommets[n - 1].X),
                                std::abs(sommets[n].Y - sommets[n - 1].Y));
        }
        EXPECT_EQ(PixelsDe(image, Rouge).size(), attendu);
        for (const PointPixel& s : sommets)
            EXPECT_EQ(image.Pixel(s.X, s.Y), Rouge) << s.X << ", " << s.Y;
    }
}

struct CasArrondi {
    const char* nom;
    PointPixel depart, arrivee;
    std::vector<PointPixel> pixels;
};

class ArrondiDesLignes : public Canevas, public ::testing::WithParamInterface<CasArrondi> {};

// Les demis vont vers la plus petite coordonnée, quel que soit le sens.
TEST_P(ArrondiDesLignes, DemisVersLeBas) {
    const CasArrondi& c = GetParam();
    Ligne(c.depart.X, c.depart.Y, c.arrivee.X, c.arrivee.Y);
    EXPECT_EQ(PixelsDe(image, Rouge), Tries(c.pixels));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ArrondiDesLignes,
    ::testing::Values(CasArrondi{"versLaDroite", {0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
                      CasArrondi{"versLaGauche", {4, 2}, {0, 0}, {{4, 2}, {3, 1}, {2, 1}, {1, 0}}},
                      CasArrondi{"montante", {0, 2}, {4, 0}, {{0, 2}, {1, 1}, {2, 1}, {3, 0}}},
                      CasArrondi{"verticale", {0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
                      CasArrondi{"diagonale", {5, 1}, {2, 4}, {{5, 1}, {4, 2}, {3, 3}}}),
    [](const auto& info) { return std::string(info.param.nom); });

// Une ligne dont une extrémité est loin hors de l'image donne, dans l'image,
// les mêmes pixels que la même ligne entière tracée sur une grande image :
// les pixels ne dépendent que de la pente (k·db/longueur), pas de la longueur,
// et du départ.
struct CasDecoupage {
    const char* nom;
    int dx, dy; // direction ; l'extrémité lointaine est à 10^8 pas
};

class DecoupageDesLignes : public ::testing::TestWithParam<CasDecoupage> {};

TEST_P(DecoupageDesLignes, MemesPixelsQueLaLigneEntiere) {
    const CasDecoupage& c = GetParam();
    constexpr int Decalage = 200, Loin = 100'000'000;
    const PointPixel depart{20, 15};

    // Référence : fenêtre de 40 × 30 d'une image de 400 × 400 où la ligne,
    // sur 25 pas qui sortent de la fenêtre, est tracée en entier.
    Bitmap grande(400, 400);
    grande.DeplaceVers(depart.X + Decalage, depart.Y + Decalage);
    grande.TraceVers(depart.X + Decalage + 25 * c.dx, depart.Y + Decalage + 25 * c.dy);

    Bitmap aller(40, 30), retour(40, 30);
    GardeImage gardeAller(aller, "aller"), gardeRetour(retour, "retour");
    aller.DeplaceVers(depart.X, depart.Y);
    aller.TraceVers(depart.X + Loin * c.dx, depart.Y + Loin * c.dy);
    retour.DeplaceVers(depart.X + Loin * c.dx, depart.Y + Loin * c.dy);
    retour.TraceVers(depart.X, depart.Y);

    int peints = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const CouleurRVB attendu = grande.Pixel(x + Decalage, y + Decalage);
            peints += attendu != Blanc;
            EXPECT_EQ(aller.Pixel(x, y), attendu) << x << ", " << y;
            // En sens inverse, le départ devient l'arrivée, laissée.
            if (PointPixel{x, y} != depart) {
                EXPECT_EQ(retour.Pixel(x, y), attendu) << x << ", " << y;
            }
        }
    EXPECT_EQ(retour.Pixel(depart.X, depart.Y), Blanc);
    EXPECT_GE(peints, 10);
}

INSTANTIATE_TEST_SUITE_P(Cas, DecoupageDesLignes,
                         ::testing::Values(CasDecoupage{"est", 3, 1}, CasDecoupage{"ouest", -5, 2},
                                           CasDecoupage{"nord", 2, -7}, CasDecoupage{"sud", -1, 3},
                                           CasDecoupage{"diagonale", -1, -1},
                                           CasDecoupage{"demis", 2, 1}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Motif de période 18 : 9 peints, 3 sautés, 3 peints, 3 sautés.
constexpr char Motif[] = "XXXXXXXXX...XXX...";

TEST_F(Canevas, PointTraitLaisseVoirLeDessous) {
    image.Brosse.Couleur = Vert;
    image.Plume.Couleur = Vert;
    image.Rectangle(0, 0, 40, 30);
    image.Plume.Couleur = Rouge;
    image.Plume.Style = StylePlume::TraitPoint;
    // Le motif se compte depuis le départ, même hors de l'image, et repart à
    // chaque segment.
    Ligne(-10, 5, 39, 5);
    image.TraceVers(39, 29);
    for (int x = 0; x < 39; ++x)
        EXPECT_EQ(image.Pixel(x, 5), Motif[(x + 10) % 18] == 'X' ? Rouge : Vert) << x;
    for (int y = 5; y < 29; ++y)
        EXPECT_EQ(image.Pixel(39, y), Motif[(y - 5) % 18] == 'X' ? Rouge : Vert) << y;
}

// Traits horizontaux et verticaux dans les quatre sens, qui entrent ou sortent
// de l'image : le motif se compte en pas depuis le départ, l'arrivée est
// laissée, et une copie suivie de l'image reçoit chacun des pixels peints.
struct CasTraitDroit {
    const char* nom;
    PointPixel depart, arrivee;
    StylePlume style;
};

class TraitsDroits : public ::testing::TestWithParam<CasTraitDroit> {};

TEST_P(TraitsDroits, PixelsDuMotifEtCopieSuivie) {
    const CasTraitDroit& c = GetParam();
    Bitmap image(37, 29, Vert);
    GardeImage garde(image);
    Bitmap vue;
    vue.CopieDe(image);
    vue.CopieDe(image); // suivie : la prochaine copie ne reprend que les cases écrites
    image.Plume = {Rouge, 1, c.style};
    image.DeplaceVers(c.depart.X, c.depart.Y);
    image.TraceVers(c.arrivee.X, c.arrivee.Y);
    const int dx = (c.arrivee.X > c.depart.X) - (c.arrivee.X < c.depart.X);
    const int dy = (c.arrivee.Y > c.depart.Y) - (c.arrivee.Y < c.depart.Y);
    const int longueur =
        std::max(std::abs(c.arrivee.X - c.depart.X), std::abs(c.arrivee.Y - c.depart.Y));
    Bitmap attendue(37, 29, Vert);
    int peints = 0;
    for (int k = 0; k < longueur; ++k) {
        const int x = c.depart.X + k * dx, y = c.depart.Y + k * dy;
        if (x < 0 || x >= 37 || y < 0 || y >= 29) continue;
        if (c.style == StylePlume::TraitPoint && Motif[k % 18] != 'X') continue;
        attendue.FixePixel(x, y, Rouge);
        ++peints;
    }
    ASSERT_GE(peints, 5);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(image.Pixel(x, y), attendue.Pixel(x, y)) << x << ", " << y;
    vue.CopieDe(image);
    EXPECT_TRUE(vue.Image() == image.Image());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TraitsDroits,
    ::testing::Values(CasTraitDroit{"estPointTrait", {-20, 7}, {50, 7}, StylePlume::TraitPoint},
                      CasTraitDroit{"ouestPointTrait", {60, 3}, {-4, 3}, StylePlume::TraitPoint},
                      CasTraitDroit{"sudPointTrait", {11, -30}, {11, 40}, StylePlume::TraitPoint},
                      CasTraitDroit{"nordPointTrait", {36, 28}, {36, -9}, StylePlume::TraitPoint},
                      CasTraitDroit{"nordDansLImage", {5, 27}, {5, 2}, StylePlume::TraitPoint},
                      CasTraitDroit{"ouestContinu", {30, 20}, {-3, 20}, StylePlume::Continu},
                      CasTraitDroit{"sudContinu", {0, 4}, {0, 90}, StylePlume::Continu}),
    [](const auto& info) { return std::string(info.param.nom); });

// --- Lignes épaisses

struct CasEpaisseur {
    const char* nom;
    int epaisseur;
    bool verticale;
    int premier, dernier; // colonnes (ou lignes) couvertes autour de 30
};

class EpaisseurDesLignes : public ::testing::TestWithParam<CasEpaisseur> {};

TEST_P(EpaisseurDesLignes, BandeExacte) {
    const CasEpaisseur& c = GetParam();
    Bitmap image(60, 60);
    GardeImage garde(image);
    image.Plume.Epaisseur = c.epaisseur;
    image.Plume.Couleur = Rouge;
    image.DeplaceVers(c.verticale ? 30 : 5, c.verticale ? 5 : 30);
    image.TraceVers(c.verticale ? 30 : 55, c.verticale ? 55 : 30);
    for (int n = 0; n < 60; ++n) {
        const CouleurRVB attendu = n >= c.premier && n <= c.dernier ? Rouge : Blanc;
        EXPECT_EQ(c.verticale ? image.Pixel(n, 30) : image.Pixel(30, n), attendu) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, EpaisseurDesLignes,
                         ::testing::Values(CasEpaisseur{"verticale17", 17, true, 22, 38},
                                           CasEpaisseur{"verticale34", 34, true, 13, 46},
                                           CasEpaisseur{"horizontale17", 17, false, 22, 38},
                                           CasEpaisseur{"horizontale34", 34, false, 13, 46},
                                           CasEpaisseur{"deux", 2, true, 29, 30}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Canevas, LigneEpaisseABoutsRonds) {
    image.Plume.Epaisseur = 11;                 // rayon 5,5 : aucun pixel à distance exacte
    image.Plume.Style = StylePlume::TraitPoint; // sans effet sur un trait épais
    Ligne(12, 15, 24, 15);
    // Au-delà de chaque bout, le disque de rayon 5,5 autour du centre du bout.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const int bout = x < 12 ? 12 : x > 24 ? 24 : x;
            const int d2 = (x - bout) * (x - bout) + (y - 15) * (y - 15);
            EXPECT_EQ(image.Pixel(x, y), 4 * d2 < 121 ? Rouge : Blanc) << x << ", " << y;
        }
    EXPECT_EQ(image.Position(), (PointPixel{24, 15}));
}

// Direction (3, 4), longueur 20 : à mi-longueur, les pixels (16, 18) ± (4, −3)
// sont à exactement 5 = w/2 ; seul celui décalé vers la gauche est peint.
TEST_F(Canevas, LigneEpaisseObliqueADemiLargeurExacte) {
    image.Plume.Epaisseur = 10;
    Ligne(10, 10, 22, 26);
    EXPECT_EQ(image.Pixel(12, 21), Rouge);
    EXPECT_EQ(image.Pixel(20, 15), Blanc);
    EXPECT_EQ(image.Pixel(19, 15), Rouge);
    EXPECT_EQ(image.Pixel(22, 26), Rouge);
}

TEST_F(Canevas, LigneEpaisseDeLongueurNulleFaitUnDisque) {
    image.Plume.Epaisseur = 4; // rayon 2 : seuls les décalages vers la gauche ou le haut restent
    Ligne(10, 10, 10, 10);
    EXPECT_EQ(PixelsDe(image, Rouge), (std::vector<PointPixel>{{10, 8},
                                                               {9, 9},
                                                               {10, 9},
                                                               {11, 9},
                                                               {8, 10},
                                                               {9, 10},
                                                               {10, 10},
                                                               {11, 10},
                                                               {9, 11},
                                                               {10, 11},
                                                               {11, 11}}));
}

// --- Rectangles

TEST(Rectangle, CouvreSaBoiteSansSonBordDroitNiSonBordBas) {
    Bitmap image(300, 60);
    GardeImage garde(image);
    image.Plume.Couleur = Rouge;
    image.Brosse.Couleur = Bleu;
    image.Rectangle(145, 27, 262, 37);
    const Boite boite = BoiteDessinee(image, Blanc);
    EXPECT_EQ(boite.g, 145);
    EXPECT_EQ(boite.d, 261);
    EXPECT_EQ(boite.h, 27);
    EXPECT_EQ(boite.b, 36);
    EXPECT_EQ(PixelsDe(image, Rouge).size(), 2u * (117 + 10) - 4);
    EXPECT_EQ(PixelsDe(image, Bleu).size(), 115u * 8);
    EXPECT_EQ(image.Pixel(146, 28), Bleu);
    EXPECT_EQ(image.Pixel(261, 36), Rouge);
}

struct CasCoins {
    const char* nom;
    ReglagePlume plume;
    bool pleine;
};

class OrdreDesCoins : public ::testing::TestWithParam<CasCoins> {};

TEST_P(OrdreDesCoins, MemeImageQuelQueSoitLOrdre) {
    const CasCoins& c = GetParam();
    const auto dessine = [&](int x1, int y1, int x2, int y2) {
        Bitmap image(40, 30);
        image.Plume = c.plume;
        image.Brosse.Pleine = c.pleine;
        image.Rectangle(x1, y1, x2, y2);
        image.Ellipse(x1, y1, x2, y2);
        return image;
    };
    const Bitmap reference = dessine(6, 4, 31, 22);
    GardeImage garde(reference);
    EXPECT_NE(PixelsDe(reference, Blanc).size(), 1200u);
    for (const Bitmap& autre :
         {dessine(31, 4, 6, 22), dessine(6, 22, 31, 4), dessine(31, 22, 6, 4)})
        EXPECT_TRUE(autre.Image() == reference.Image());
}

INSTANTIATE_TEST_SUITE_P(
    Cas, OrdreDesCoins,
    ::testing::Values(CasCoins{"fine", {Rouge, 1, StylePlume::Continu}, true},
                      CasCoins{"pointTrait", {Rouge, 1, StylePlume::TraitPoint}, false},
                      CasCoins{"epaisse", {Rouge, 5, StylePlume::Continu}, true}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasPetitRectangle {
    const char* nom;
    int x1, y1, x2, y2;
    std::size_t rouges;
};

class PetitsRectangles : public Canevas, public ::testing::WithParamInterface<CasPetitRectangle> {};

// Les zones d'un ou deux pixels de large ou de haut sont tout anneau ; une
// zone vide ne dessine rien.
TEST_P(PetitsRectangles, ToutAnneauOuRien) {
    const CasPetitRectangle& c = GetParam();
    image.Rectangle(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(PixelsDe(image, Rouge).size(), c.rouges);
    EXPECT_EQ(PixelsDe(image, Bleu).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cas, PetitsRectangles,
                         ::testing::Values(CasPetitRectangle{"coin2x2", 0, 0, 2, 2, 4},
                                           CasPetitRectangle{"colonne", 5, 5, 6, 12, 7},
                                           CasPetitRectangle{"ligne", 5, 5, 12, 6, 7},
                                           CasPetitRectangle{"deuxColonnes", 5, 5, 7, 12, 14},
                                           CasPetitRectangle{"pixel", 9, 9, 10, 10, 1},
                                           CasPetitRectangle{"largeurNulle", 5, 5, 5, 20, 0},
                                           CasPetitRectangle{"hauteurNulle", 5, 5, 20, 5, 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Canevas, RectangleACoin2x2EnHautAGauche) {
    image.Rectangle(0, 0, 2, 2);
    EXPECT_EQ(PixelsDe(image, Rouge), (std::vector<PointPixel>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

TEST_F(Canevas, BrosseCreuseLaisseLInterieur) {
    image.FixePixel(10, 10, Vert);
    image.DeplaceVers(3, 4);
    image.Brosse.Pleine = false;
    image.Rectangle(5, 5, 20, 20);
    EXPECT_EQ(image.Pixel(10, 10), Vert);
    EXPECT_EQ(image.Pixel(6, 6), Blanc);
    EXPECT_EQ(PixelsDe(image, Rouge).size(), 4u * 15 - 4);

    image.Brosse.Pleine = true;
    image.Rectangle(5, 5, 20, 20);
    EXPECT_EQ(PixelsDe(image, Bleu).size(), 13u * 13);
    EXPECT_EQ(image.Position(), (PointPixel{3, 4}));
}

TEST_F(Canevas, AnneauPointTraitCompteDepuisLeCoinHautGauche) {
    image.Brosse.Pleine = false;
    image.Plume.Style = StylePlume::TraitPoint;
    image.Rectangle(2, 2, 12, 8);
    // Parcours de l'anneau dans le sens des aiguilles d'une montre.
    std::vector<PointPixel> anneau;
    for (int x = 2; x <= 11; ++x)
        anneau.push_back({x, 2});
    for (int y = 3; y <= 7; ++y)
        anneau.push_back({11, y});
    for (int x = 10; x >= 2; --x)
        anneau.push_back({x, 7});
    for (int y = 6; y >= 3; --y)
        anneau.push_back({2, y});
    for (std::size_t k = 0; k < anneau.size(); ++k)
        EXPECT_EQ(image.Pixel(anneau[k].X, anneau[k].Y), Motif[k % 18] == 'X' ? Rouge : Blanc) << k;
    EXPECT_EQ(PixelsDe(image, Rouge).size(), 21u);
}

TEST_F(Canevas, RectangleEpaisARaccordsRonds) {
    image.Plume.Epaisseur = 5;
    image.Rectangle(10, 8, 30, 22);
    // Les côtés passent par les coins de l'anneau : (10, 8) … (29, 21).
    EXPECT_EQ(image.Pixel(8, 15), Rouge); // deux pixels à l'extérieur du côté gauche
    EXPECT_EQ(image.Pixel(7, 15), Blanc);
    EXPECT_EQ(image.Pixel(31, 15), Rouge); // côté droit en colonne 29
    EXPECT_EQ(image.Pixel(32, 15), Blanc);
    EXPECT_EQ(image.Pixel(12, 10), Rouge);
    EXPECT_EQ(image.Pixel(13, 11), Bleu);
    // Coin arrondi : (8, 6) est à √8 > 2,5 du coin (10, 8).
    EXPECT_EQ(image.Pixel(8, 6), Blanc);
    EXPECT_EQ(image.Pixel(9, 6), Rouge);
    EXPECT_EQ(image.Pixel(31, 23), Blanc);
}

// --- Ellipses

TEST(Ellipse, InscriteDansSaBoite) {
    Bitmap image(260, 260);
    GardeImage garde(image);
    image.Plume.Couleur = Rouge;
    image.Brosse.Couleur = Bleu;
    image.Ellipse(192, 219, 214, 197);
    const Boite boite = BoiteDessinee(image, Blanc);
    EXPECT_EQ(boite.g, 192);
    EXPECT_EQ(boite.d, 213);
    EXPECT_EQ(boite.h, 197);
    EXPECT_EQ(boite.b, 218);
    EXPECT_EQ(image.Pixel(203, 208), Bleu);
    EXPECT_EQ(image.Pixel(192, 208), Rouge);
    EXPECT_EQ(image.Pixel(192, 197), Blanc);
}

TEST(Ellipse, ContourDUnPixelQuelleQueSoitLaPlume) {
    const auto dessine = [](ReglagePlume plume) {
        Bitmap image(40, 30);
        image.Plume = plume;
        image.Ellipse(3, 2, 35, 27);
        return image;
    };
    const Bitmap fine = dessine({Rouge, 1, StylePlume::Continu});
    GardeImage garde(fine);
    EXPECT_TRUE(dessine({Rouge, 9, StylePlume::TraitPoint}).Image() == fine.Image());
    EXPECT_EQ(fine.Pixel(3, 14), Rouge);
    EXPECT_EQ(fine.Pixel(4, 14), Blanc);
}

struct CasEllipse {
    const char* nom;
    int x1, y1, x2, y2;
};

class EllipsesFermees : public ::testing::TestWithParam<CasEllipse> {};

// Contour fermé pour un remplissage par pas horizontaux et verticaux :
// rempli du dehors, l'intérieur reste ; rempli du dedans, le dehors reste.
TEST_P(EllipsesFermees, RemplissageNeTraversePasLeContour) {
    const CasEllipse& c = GetParam();
    Bitmap image(40, 30);
    GardeImage garde(image);
    image.Plume.Couleur = Rouge;
    image.Brosse.Pleine = false;
    image.Ellipse(c.x1, c.y1, c.x2, c.y2);
    const Bitmap trace = [&] {
        Bitmap copie;
        copie.CopieDe(image);
        return copie;
    }();
    const int cx = (c.x1 + c.x2) / 2, cy = (c.y1 + c.y2) / 2;
    ASSERT_EQ(image.Pixel(cx, cy), Blanc);
    ASSERT_EQ(image.Pixel(39, 29), Blanc);

    image.Brosse = {Vert, true};
    image.RemplitJusquA(39, 29, Rouge);
    image.Brosse = {Bleu, true};
    image.RemplitJusquA(cx, cy, Rouge);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const CouleurRVB avant = trace.Pixel(x, y);
            const CouleurRVB apres = image.Pixel(x, y);
            if (avant == Rouge)
                EXPECT_EQ(apres, Rouge) << x << ", " << y;
            else
                EXPECT_TRUE(apres == Vert || apres == Bleu) << x << ", " << y;
        }
    EXPECT_EQ(image.Pixel(39, 29), Vert);
    EXPECT_EQ(image.Pixel(cx, cy), Bleu);
    EXPECT_GT(PixelsDe(image, Bleu).size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Cas, EllipsesFermees,
                         ::testing::Values(CasEllipse{"large", 4, 4, 36, 20},
                                           CasEllipse{"haute", 10, 1, 19, 29},
                                           CasEllipse{"aplatie", 1, 10, 38, 17},
                                           CasEllipse{"ronde", 8, 3, 31, 26},
                                           CasEllipse{"petite", 20, 20, 26, 25}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Chaque pixel est peint exactement quand son centre est dans l'ellipse :
// u²·B² + v²·A² ≤ A²·B², avec u = 2x + 1 − (g + d), v = 2y + 1 − (h + b),
// A = d − g, B = b − h ; boîtes entières, coupées par l'image, minuscules,
// et de part et d'autre de 2^14, où les calculs passent de 64 à 128 bits
// (chacune laisse des pixels dehors dans l'image).
class EllipsesExactes : public ::testing::TestWithParam<CasEllipse> {};

TEST_P(EllipsesExactes, PixelsDeLInegalite) {
    const CasEllipse& c = GetParam();
    const int g = c.x1, h = c.y1, d = c.x2, b = c.y2;
    Bitmap image(120, 90);
    GardeImage garde(image);
    image.Plume.Couleur = Rouge;
    image.Brosse = {Bleu, true};
    image.Ellipse(g, h, d, b);
    __extension__ typedef __int128 Grand;
    const Grand A = d - g, B = b - h;
    int ecarts = 0;
    for (int y = 0; y < image.Hauteur(); ++y)
        for (int x = 0; x < image.Largeur(); ++x) {
            const Grand u = 2 * Grand{x} + 1 - (g + d), v = 2 * Grand{y} + 1 - (h + b);
            const bool dedans = u * u * B * B + v * v * A * A <= A * A * B * B;
            if ((image.Pixel(x, y) != Blanc) != dedans && ++ecarts <= 5)
                ADD_FAILURE() << "pixel " << x << ", " << y << (dedans ? " laissé" : " peint");
        }
    EXPECT_EQ(ecarts, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EllipsesExactes,
    ::testing::Values(CasEllipse{"ronde", 10, 10, 50, 50}, CasEllipse{"haute", 30, 2, 41, 88},
                      CasEllipse{"aplatie", 2, 40, 118, 47}, CasEllipse{"impaire", 7, 9, 60, 44},
                      CasEllipse{"minuscule", 5, 5, 7, 6},
                      CasEllipse{"coupeeEnHaut", 20, -30, 90, 40},
                      CasEllipse{"largeDe2Puissance14", 60 - 16384, 45 - 8192, 60, 45 + 8192},
                      CasEllipse{"uneColonneDePlus", 60 - 16385, 45 - 8192, 60, 45 + 8192},
                      CasEllipse{"immense", -80000, 45 - 30000, 100, 45 + 30001}),
    [](const auto& info) { return std::string(info.param.nom); });

// Le contour est décidé par la formule : une ellipse coupée par le bord de
// l'image n'y gagne pas de contour, ses pixels sont ceux de la même ellipse
// tracée entière sur une plus grande image.
TEST(Ellipse, DecoupageNeChangeRien) {
    Bitmap grande(100, 100), petite(40, 30);
    GardeImage garde(petite);
    for (Bitmap* image : {&grande, &petite}) {
        image->Plume.Couleur = Rouge;
        image->Brosse.Couleur = Bleu;
    }
    grande.Ellipse(10, 20, 80, 75);
    petite.Ellipse(-20, -10, 50, 45);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(petite.Pixel(x, y), grande.Pixel(x + 30, y + 30)) << x << ", " << y;
    EXPECT_EQ(petite.Pixel(0, 29), Bleu);
}

// --- Remplissage

TEST_F(Canevas, RemplissageRetenuParUneDiagonale) {
    image = Bitmap(20, 20);
    image.Plume.Couleur = Rouge;
    image.Brosse.Couleur = Bleu;
    Ligne(0, 0, 20, 20);
    image.RemplitJusquA(15, 2, Rouge);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(image.Pixel(x, y), x > y ? Bleu : x == y ? Rouge : Blanc) << x << ", " << y;
}

struct CasSansRemplissage {
    const char* nom;
    int x, y;
    bool pleine;
};

class RemplissageSansEffet : public Canevas,
                             public ::testing::WithParamInterface<CasSansRemplissage> {};

TEST_P(RemplissageSansEffet, ImageInchangee) {
    const CasSansRemplissage& c = GetParam();
    image.Rectangle(5, 5, 15, 15);
    image.Brosse = {Vert, c.pleine};
    image.RemplitJusquA(c.x, c.y, Rouge);
    EXPECT_EQ(PixelsDe(image, Vert).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cas, RemplissageSansEffet,
                         ::testing::Values(CasSansRemplissage{"germeSurLeBord", 5, 9, true},
                                           CasSansRemplissage{"germeAGauche", -1, 9, true},
                                           CasSansRemplissage{"germeEnBas", 9, 30, true},
                                           CasSansRemplissage{"germeAbsurde", INT_MIN, INT_MAX,
                                                              true},
                                           CasSansRemplissage{"brosseCreuse", 9, 9, false}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Canevas, RemplissageSeTermineQuelleQueSoitSaCouleur) {
    image.Rectangle(5, 5, 15, 15);
    const QImage avant = image.Image();
    image.Brosse.Couleur = Bleu; // déjà la couleur de l'intérieur
    image.RemplitJusquA(9, 9, Rouge);
    EXPECT_TRUE(image.Image() == avant);

    image.Brosse.Couleur = Rouge; // la couleur du bord
    image.RemplitJusquA(9, 9, Rouge);
    EXPECT_EQ(PixelsDe(image, Rouge).size(), 100u);

    image.Brosse.Couleur = Blanc; // le dehors, déjà blanc, jusqu'à une couleur absente
    image.RemplitJusquA(0, 0, Vert);
    EXPECT_EQ(PixelsDe(image, Blanc).size(), 1200u);
}

// Obstacles tirés au hasard, et des pixels déjà à la couleur de remplissage
// semés entre eux : le remplissage par segments doit atteindre exactement les
// pixels qu'un parcours en largeur atteint par pas horizontaux et verticaux,
// en traversant ceux qui ont déjà sa couleur, et ne rien changer ailleurs.
class RemplissageAuHasard : public ::testing::TestWithParam<unsigned> {};

TEST_P(RemplissageAuHasard, AtteintExactementLesPixelsAccessibles) {
    constexpr int L = 64, H = 48;
    Bitmap image(L, H);
    GardeImage garde(image);
    std::minstd_rand hasard(GetParam());
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            const unsigned tirage = hasard() % 100;
            if (tirage < 38)
                image.FixePixel(x, y, Rouge);
            else if (tirage < 46)
                image.FixePixel(x, y, Bleu);
        }
    image.FixePixel(30, 20, Blanc);
    const Bitmap avant = [&] {
        Bitmap copie;
        copie.CopieDe(image);
        return copie;
    }();

    std::vector<bool> atteint(L * H, false);
    std::deque<PointPixel> file{{30, 20}};
    atteint[20 * L + 30] = true;
    while (!file.empty()) {
        const PointPixel p = file.front();
        file.pop_front();
        for (const PointPixel v : {PointPixel{p.X - 1, p.Y}, PointPixel{p.X + 1, p.Y},
                                   PointPixel{p.X, p.Y - 1}, PointPixel{p.X, p.Y + 1}}) {
            if (v.X < 0 || v.X >= L || v.Y < 0 || v.Y >= H) continue;
            if (atteint[v.Y * L + v.X] || image.Pixel(v.X, v.Y) == Rouge) continue;
            atteint[v.Y * L + v.X] = true;
            file.push_back(v);
        }
    }
    ASSERT_GT(std::count(atteint.begin(), atteint.end(), true), 30);

    image.Brosse.Couleur = Bleu;
    image.RemplitJusquA(30, 20, Rouge);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            ASSERT_EQ(image.Pixel(x, y), atteint[y * L + x] ? Bleu : avant.Pixel(x, y))
                << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Graines, RemplissageAuHasard,
                         ::testing::Values(12345u, 7u, 2024u, 31u, 4242u));

// Obstacles clairsemés sur des lignes de toutes largeurs : les longues suites
// de pixels libres sont lues par paquets, et l'obstacle qui arrête la lecture
// peut tomber à n'importe quelle place d'un paquet, ou dans les derniers
// pixels d'une ligne qui ne remplissent pas un paquet.
struct CasRemplissageClairseme {
    unsigned graine;
    int largeur, hauteur;
    unsigned obstacles; // sur 1000 pixels
};

class RemplissageClairseme : public ::testing::TestWithParam<CasRemplissageClairseme> {};

TEST_P(RemplissageClairseme, AtteintExactementLesPixelsAccessibles) {
    const auto [graine, L, H, obstacles] = GetParam();
    Bitmap image(L, H);
    GardeImage garde(image);
    std::minstd_rand hasard(graine);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            const unsigned tirage = hasard() % 1000;
            if (tirage < obstacles)
                image.FixePixel(x, y, Rouge);
            else if (tirage < obstacles + 20)
                image.FixePixel(x, y, Bleu);
        }
    const int gx = L / 2, gy = H / 2;
    image.FixePixel(gx, gy, Blanc);
    Bitmap avant;
    avant.CopieDe(image);

    std::vector<bool> atteint(static_cast<std::size_t>(L) * H, false);
    std::deque<PointPixel> file{{gx, gy}};
    atteint[gy * L + gx] = true;
    while (!file.empty()) {
        const PointPixel p = file.front();
        file.pop_front();
        for (const PointPixel v : {PointPixel{p.X - 1, p.Y}, PointPixel{p.X + 1, p.Y},
                                   PointPixel{p.X, p.Y - 1}, PointPixel{p.X, p.Y + 1}}) {
            if (v.X < 0 || v.X >= L || v.Y < 0 || v.Y >= H) continue;
            if (atteint[v.Y * L + v.X] || avant.Pixel(v.X, v.Y) == Rouge) continue;
            atteint[v.Y * L + v.X] = true;
            file.push_back(v);
        }
    }

    image.Brosse.Couleur = Bleu;
    image.RemplitJusquA(gx, gy, Rouge);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            ASSERT_EQ(image.Pixel(x, y), atteint[y * L + x] ? Bleu : avant.Pixel(x, y))
                << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Cas, RemplissageClairseme,
                         ::testing::Values(CasRemplissageClairseme{1u, 1, 40, 30},
                                           CasRemplissageClairseme{2u, 3, 30, 30},
                                           CasRemplissageClairseme{3u, 5, 30, 60},
                                           CasRemplissageClairseme{4u, 67, 41, 15},
                                           CasRemplissageClairseme{5u, 130, 23, 40},
                                           CasRemplissageClairseme{6u, 349, 17, 8},
                                           CasRemplissageClairseme{7u, 350, 12, 0}));

// --- Texte

class TexteDesPolices : public ::testing::TestWithParam<const char*> {};

TEST_P(TexteDesPolices, PeintDesPixelsPursPresDeSonCoin) {
    Bitmap image(120, 60);
    GardeImage garde(image);
    image.Police = {QString::fromLatin1(GetParam()), 12, Rouge};
    image.Brosse.Pleine = false;
    image.EcritTexte(10, 20, QStringLiteral("Kel"));
    // 12 points font 16 pixels : « Kel » tient dans 45 × 25.
    const auto rouges = PixelsDe(image, Rouge);
    EXPECT_GT(rouges.size(), 20u);
    EXPECT_EQ(rouges.size() + PixelsDe(image, Blanc).size(), 120u * 60);
    const Boite boite = BoiteDessinee(image, Blanc);
    EXPECT_GE(boite.g, 9);
    EXPECT_LE(boite.g, 13);
    EXPECT_GE(boite.h, 20);
    EXPECT_LE(boite.h, 26);
    EXPECT_LE(boite.d, 10 + 45);
    EXPECT_LE(boite.b, 20 + 25);
}

INSTANTIATE_TEST_SUITE_P(Polices, TexteDesPolices,
                         ::testing::Values("Liberation Sans", "times new roman"),
                         [](const auto& info) {
                             std::string nom = info.param;
                             std::replace(nom.begin(), nom.end(), ' ', '_');
                             return nom;
                         });

Bitmap EcritKel(const char* police) {
    Bitmap image(120, 60);
    image.Police = {QString::fromLatin1(police), 12, Rouge};
    image.EcritTexte(10, 20, QStringLiteral("Kel"));
    return image;
}

// Les alias de fontconfig font de « times new roman » la Liberation Serif.
TEST(Texte, AliasDesPolices) {
    const Bitmap times = EcritKel("times new roman");
    GardeImage garde(times);
    EXPECT_TRUE(times.Image() == EcritKel("Liberation Serif").Image());
    EXPECT_FALSE(times.Image() == EcritKel("Liberation Sans").Image());
}

TEST(Texte, BrossePleinePeintLeFond) {
    Bitmap image(120, 60);
    GardeImage garde(image);
    image.Police = {QStringLiteral("Liberation Sans"), 12, Rouge};
    image.Brosse.Couleur = Bleu;
    image.EcritTexte(10, 20, QStringLiteral("Kel"));
    EXPECT_GT(PixelsDe(image, Rouge).size(), 20u);
    EXPECT_GT(PixelsDe(image, Bleu).size(), 100u);
    const Boite boite = BoiteDessinee(image, Blanc);
    EXPECT_EQ(boite.g, 10);
    EXPECT_EQ(boite.h, 20);
    EXPECT_EQ(image.Pixel(10, 20), Bleu);
    EXPECT_EQ(PixelsDe(image, Rouge).size() + PixelsDe(image, Bleu).size() +
                  PixelsDe(image, Blanc).size(),
              120u * 60);
}

// --- Taille

TEST(Redimensionne, GardeLesPixelsCommunsEtBlanchitLeReste) {
    Bitmap image(4, 3, Gris);
    image.FixePixel(3, 2, Rouge);
    image.Plume.Couleur = Vert;
    image.Redimensionne(6, 2);
    ASSERT_EQ(image.Largeur(), 6);
    ASSERT_EQ(image.Hauteur(), 2);
    EXPECT_EQ(PixelsDe(image, Gris).size(), 8u);
    EXPECT_EQ(PixelsDe(image, Blanc).size(), 4u);
    EXPECT_EQ(image.Pixel(4, 0), Blanc);
    EXPECT_EQ(image.Plume.Couleur, Vert); // le canevas reste
    image.Redimensionne(6, 3);
    EXPECT_EQ(image.Pixel(3, 2), Blanc); // la rangée coupée ne revient pas
}

TEST(Redimensionne, AMemeTailleNeChangeRien) {
    Bitmap image(5, 5, Gris);
    Bitmap copie;
    copie.CopieDe(image);
    copie.Redimensionne(5, 5);
    EXPECT_TRUE(copie.Image() == image.Image());
    Bitmap vide;
    vide.Redimensionne(0, 7);
    EXPECT_EQ(vide.Largeur(), 0);
    vide.Redimensionne(3, 7);
    EXPECT_EQ(PixelsDe(vide, Blanc).size(), 21u);
}

// --- Copie

TEST(Copie, DimensionsEtPixelsSansLeCanevas) {
    Bitmap source(9, 7, Gris);
    source.FixePixel(3, 4, Rouge);
    Bitmap copie(2, 2);
    copie.Plume.Couleur = Vert;
    copie.DeplaceVers(1, 1);
    copie.CopieDe(source);
    EXPECT_EQ(copie.Largeur(), 9);
    EXPECT_EQ(copie.Hauteur(), 7);
    EXPECT_TRUE(copie.Image() == source.Image());
    EXPECT_EQ(copie.Plume.Couleur, Vert);
    EXPECT_EQ(copie.Position(), (PointPixel{1, 1}));

    // Chaque écriture détache l'image partagée, dans un sens comme dans l'autre.
    copie.FixePixel(0, 0, Bleu);
    copie.TraceVers(8, 1);
    copie.Rectangle(2, 2, 6, 6);
    EXPECT_EQ(PixelsDe(source, Gris).size(), 62u);
    EXPECT_EQ(source.Pixel(3, 4), Rouge);
    EXPECT_EQ(copie.Pixel(0, 0), Bleu);
    EXPECT_EQ(copie.Pixel(5, 1), Vert);
    EXPECT_EQ(copie.Pixel(3, 4), Blanc);

    source.RemplitJusquA(0, 6, Rouge);
    EXPECT_EQ(source.Pixel(8, 6), Blanc);
    EXPECT_EQ(copie.Pixel(8, 6), Gris);
}

// --- Coordonnées absurdes

struct CasExtreme {
    const char* nom;
    void (*dessine)(Bitmap&);
    std::size_t rouges, bleus;
};

class CoordonneesExtremes : public ::testing::TestWithParam<CasExtreme> {};

TEST_P(CoordonneesExtremes, RameneesDansLesBornes) {
    const CasExtreme& c = GetParam();
    Bitmap image(32, 24);
    GardeImage garde(image);
    image.Plume.Couleur = Rouge;
    image.Brosse.Couleur = Bleu;
    c.dessine(image);
    EXPECT_EQ(PixelsDe(image, Rouge).size(), c.rouges);
    EXPECT_EQ(PixelsDe(image, Bleu).size(), c.bleus);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, CoordonneesExtremes,
    ::testing::Values(
        CasExtreme{"ligne",
                   [](Bitmap& b) {
                       b.DeplaceVers(INT_MIN, 5);
                       b.TraceVers(INT_MAX, 5);
                   },
                   32, 0},
        CasExtreme{"colonne",
                   [](Bitmap& b) {
                       b.DeplaceVers(5, INT_MAX);
                       b.TraceVers(5, INT_MIN);
                   },
                   24, 0},
        CasExtreme{"diagonale",
                   [](Bitmap& b) {
                       b.DeplaceVers(INT_MIN, INT_MIN);
                       b.TraceVers(INT_MAX, INT_MAX);
                   },
                   24, 0},
        CasExtreme{"traitEpaisAbsurde",
                   [](Bitmap& b) {
                       b.Plume.Epaisseur = INT_MAX;
                       b.DeplaceVers(INT_MIN, INT_MAX);
                       b.TraceVers(INT_MAX, INT_MIN);
                   },
                   768, 0},
        CasExtreme{"rectangle", [](Bitmap& b) { b.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX); },
                   0, 768},
        CasExtreme{"rectanglePlat", [](Bitmap& b) { b.Rectangle(INT_MAX, 3, INT_MIN, 3); }, 0, 0},
        CasExtreme{"ellipse", [](Bitmap& b) { b.Ellipse(INT_MAX, INT_MIN, INT_MIN, INT_MAX); }, 0,
                   768},
        CasExtreme{"remplissage",
                   [](Bitmap& b) {
                       b.Rectangle(INT_MIN, 10, 20, INT_MAX);
                       b.RemplitJusquA(31, 0, Rouge);
                   },
                   20 + 13, 768 - 20 - 13}),
    [](const auto& info) { return std::string(info.param.nom); });

// Des milliers de formes aux coordonnées absurdes : chacune coûte au plus la
// taille de l'image. Un coût proportionnel aux coordonnées (2^31) ne finirait
// pas.
// Trait presque horizontal, immense et très épais : le bord de sa bande
// traverse l'image en biais, là où des réels perdraient des centaines de
// pixels de justesse. Ligne 0 entière, puis les cinq premiers pixels de la ligne 1.
TEST(CoordonneesAbsurdes, BordDUnTraitImmenseAuPixelPres) {
    Bitmap image(16, 8);
    GardeImage garde(image);
    image.Plume.Couleur = Rouge;
    image.Plume.Epaisseur = 17255801;
    image.DeplaceVers(1065847458, -8627900);
    image.TraceVers(-1065847449, -8627899);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(image.Pixel(x, y) == Rouge, y == 0 || (y == 1 && x < 5)) << x << ", " << y;
}

TEST(CoordonneesAbsurdes, MilliersDeFormesBornees) {
    constexpr int Valeurs[] = {INT_MIN, INT_MIN + 1, -(1 << 30) - 1, -(1 << 30),  -1,      0,
                               7,       1 << 30,     (1 << 30) + 1,  INT_MAX - 1, INT_MAX, 31};
    constexpr int Epaisseurs[] = {0, 1, 2, 34, INT_MAX, INT_MIN};
    Bitmap image(32, 24);
    GardeImage garde(image);
    std::minstd_rand hasard(2024);
    const auto tire = [&] { return Valeurs[hasard() % std::size(Valeurs)]; };
    for (int n = 0; n < 3000; ++n) {
        image.Plume = {static_cast<CouleurRVB>(hasard() & 0xFFFFFF),
                       Epaisseurs[hasard() % std::size(Epaisseurs)],
                       n % 2 ? StylePlume::TraitPoint : StylePlume::Continu};
        image.Brosse = {static_cast<CouleurRVB>(hasard() & 0xFFFFFF), n % 3 != 0};
        const int x = tire(), y = tire();
        image.TraceVers(x, y);
        ASSERT_EQ(image.Position(), (PointPixel{x, y}));
        image.Rectangle(tire(), tire(), tire(), tire());
        image.Ellipse(tire(), tire(), tire(), tire());
        image.RemplitJusquA(tire(), tire(), image.Pixel(0, 0));
        if (n % 100 == 0) image.EcritTexte(tire(), tire(), QStringLiteral("Kel"));
    }
    EXPECT_EQ(image.Largeur(), 32);
    EXPECT_EQ(image.Hauteur(), 24);
}

// ============================================================================
// Copies partielles : d'une copie à l'autre depuis la même source, seules les
// cases écrites entre-temps sont reprises ; la zone rendue couvre tout ce qui
// a changé.
// ============================================================================

// Copie la source et vérifie l'égalité et la zone ; rend la zone.
QRegion CopieEtVerifie(Bitmap& copie, const Bitmap& source) {
    const QImage avant = copie.Image().copy();
    const QRegion zone = copie.CopieDe(source);
    EXPECT_TRUE(copie.Image() == source.Image()) << "pixels de la copie";
    if (avant.size() != source.Image().size()) {
        EXPECT_EQ(zone, QRegion(source.Image().rect()));
        return zone;
    }
    int horsZone = 0;
    for (int y = 0; y < avant.height(); ++y)
        for (int x = 0; x < avant.width(); ++x)
            horsZone += avant.pixel(x, y) != source.Image().pixel(x, y) && !zone.contains({x, y});
    EXPECT_EQ(horsZone, 0) << "pixels changés hors de la zone rendue";
    return zone;
}

// Copie la source, puis la recopie après y avoir écrit un pixel : la seconde
// copie détache les deux images, si bien que la suite écrit dans chacune sans
// toucher l'autre, et que la copie suivante ne reprend que les cases écrites.
void CopieDetachee(Bitmap& copie, Bitmap& source, int x, int y, CouleurRVB couleur) {
    CopieEtVerifie(copie, source);
    source.FixePixel(x, y, couleur);
    CopieEtVerifie(copie, source);
}

struct CasCopie {
    const char* nom;
    std::function<void(Bitmap& source, Bitmap& copie)> entreDeux;
    bool zoneVide; // rien n'a changé
};

class CopiePartielle : public ::testing::TestWithParam<CasCopie> {};

TEST_P(CopiePartielle, RendLaSourceEtLaZoneChangee) {
    Bitmap source(37, 29, 0x102030);
    source.Brosse = {0xA0B0C0, true};
    source.Rectangle(3, 4, 12, 9);
    Bitmap copie;
    CopieDetachee(copie, source, 36, 28, 0x445566);
    GetParam().entreDeux(source, copie);
    const QRegion zone = CopieEtVerifie(copie, source);
    EXPECT_EQ(zone.isEmpty(), GetParam().zoneVide);
}

INSTANTIATE_TEST_SUITE_P(
    Ecritures, CopiePartielle,
    ::testing::Values(
        CasCopie{"rien", [](Bitmap&, Bitmap&) {}, true},
        CasCopie{"laSourceDessine",
                 [](Bitmap& s, Bitmap&) {
                     s.Plume = {0xFF0000, 5};
                     s.DeplaceVers(-4, 2);
                     s.TraceVers(40, 25);
                 },
                 false},
        CasCopie{"laCopieEstGribouillee",
                 [](Bitmap&, Bitmap& c) {
                     c.Brosse = {0x00FF00, true};
                     c.Ellipse(20, 10, 36, 28);
                 },
                 false},
        CasCopie{"lesDeuxEcrivent",
                 [](Bitmap& s, Bitmap& c) {
                     s.FixePixel(0, 0, 0x010101);
                     c.FixePixel(30, 20, 0x020202);
                     c.FixePixel(5, 5, 0xA0B0C0); // même couleur que la source
                 },
                 false},
        CasCopie{"memeCouleurRepeinte",
                 [](Bitmap& s, Bitmap&) {
                     s.Brosse = {0xA0B0C0, true};
                     s.Rectangle(3, 4, 12, 9);
                 },
                 true},
        CasCopie{"remplissage",
                 [](Bitmap& s, Bitmap&) {
                     s.Brosse = {0x777777, true};
                     s.RemplitJusquA(30, 2, 0xA0B0C0);
                 },
                 false},
        CasCopie{"texte", [](Bitmap& s, Bitmap&) { s.EcritTexte(2, 2, QStringLiteral("Haut")); },
                 false},
        CasCopie{"sourceRemplacee", [](Bitmap& s, Bitmap&) { s = Bitmap(37, 29, 0x102030); },
                 false},
        CasCopie{"sourceAgrandie", [](Bitmap& s, Bitmap&) { s.Redimensionne(50, 29); }, false},
        CasCopie{"copieDUneAutreSource",
                 [](Bitmap&, Bitmap& c) { c.CopieDe(Bitmap(37, 29, 0x999999)); }, false}),
    [](const ::testing::TestParamInfo<CasCopie>& info) { return info.param.nom; });

// Une source détruite puis une autre construite à la même adresse : la copie
// ne la prend pas pour l'ancienne.
TEST(CopiePartielleAdresse, UneNouvelleImageALaMemeAdresseEstRepriseEntiere) {
    std::optional<Bitmap> source;
    source.emplace(16, 16, 0x000000);
    Bitmap copie;
    CopieEtVerifie(copie, *source);
    const Bitmap* adresse = &*source;
    source.emplace(16, 16, 0xFFFFFF);
    ASSERT_EQ(&*source, adresse);
    EXPECT_EQ(CopieEtVerifie(copie, *source), QRegion(0, 0, 16, 16));
}

// Toute l'image repeinte de la même couleur, deux pixels changés à deux
// coins opposés d'une même ligne de cases : la zone rendue n'est que leurs
// deux cases, pas la bande qui va de l'une à l'autre.
TEST(CopiePartielleZone, SeulesLesCasesQuiDifferentSurUneLigne) {
    Bitmap source(64, 16, 0x102030);
    Bitmap copie;
    CopieDetachee(copie, source, 0, 0, 0x010101);
    source.Plume.Couleur = 0x102030;
    source.Brosse = {0x102030, true};
    source.Rectangle(0, 0, 64, 16);
    source.FixePixel(1, 1, 0xFF0000);
    source.FixePixel(62, 6, 0x00FF00);
    EXPECT_EQ(CopieEtVerifie(copie, source), QRegion(0, 0, 8, 8) + QRegion(56, 0, 8, 8));
}

// Plus de 64 cases par ligne : des suites écrites de part et d'autre de la
// 64e case et à cheval sur elle, dans la source comme dans la copie, jusqu'à
// la dernière case, étroite.
TEST(CopiePartielleLarge, SuitesAChevalSurLa64eCase) {
    Bitmap source(1037, 20, 0x102030);
    Bitmap copie;
    CopieDetachee(copie, source, 0, 0, 0x010101);
    source.Plume = {0xFF0000, 1};
    source.DeplaceVers(500, 3);
    source.TraceVers(530, 3);
    source.FixePixel(1036, 19, 0x00FF00);
    source.FixePixel(1030, 19, 0x102030); // réécrite à l'identique
    copie.FixePixel(511, 12, 0x0000FF);
    copie.FixePixel(512, 12, 0x0000FF);
    copie.FixePixel(1023, 5, 0x0000FF);
    const QRegion zone = CopieEtVerifie(copie, source);
    EXPECT_TRUE(zone.contains(QPoint(1036, 19)));
    EXPECT_FALSE(zone.contains(QPoint(700, 10)));
    EXPECT_TRUE(CopieEtVerifie(copie, source).isEmpty());
}

} // namespace
