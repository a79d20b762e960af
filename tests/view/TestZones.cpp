// Rafraîchissements partiels : d'un angle à l'autre, seules les cases écrites
// la fois d'avant sont reprises du fond, et les contrôles ne recopient que ce
// qui a changé. Chaque image doit rester, au pixel près, celle d'un dessin
// complet sur des images neuves, et la zone annoncée couvrir tout ce qui a
// changé.
#include "Kelindic.h"
#include "Vue.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace {

// Premier pixel où deux images diffèrent, pour un message lisible ; vide si égales.
std::string PremiereDifference(const QImage& obtenue, const QImage& attendue) {
    if (obtenue.size() != attendue.size()) return "tailles différentes";
    for (int y = 0; y < attendue.height(); ++y)
        for (int x = 0; x < attendue.width(); ++x)
            if (obtenue.pixel(x, y) != attendue.pixel(x, y))
                return std::string("(") + std::to_string(x) + ", " + std::to_string(y) +
                       ") : " + Hex(obtenue.pixel(x, y) & 0xFFFFFFu) + " au lieu de " +
                       Hex(attendue.pixel(x, y) & 0xFFFFFFu);
    return {};
}

// Pixels qui diffèrent entre deux images montrées l'une après l'autre et que
// la zone annoncée ne couvre pas.
int HorsDeLaZone(const QImage& avant, const QImage& apres, const QRegion& zone) {
    if (avant.size() != apres.size()) return zone.boundingRect() == apres.rect() ? 0 : 1;
    int n = 0;
    for (int y = 0; y < apres.height(); ++y)
        for (int x = 0; x < apres.width(); ++x)
            n += avant.pixel(x, y) != apres.pixel(x, y) && !zone.contains(QPoint(x, y));
    return n;
}

// Une suite d'angles : un tour par pas de 10° comme la rotation, puis des sauts
// quelconques comme la barre de défilement.
std::vector<double> SuiteDAngles() {
    std::vector<double> angles;
    for (int a = 0; a <= 360; a += 10)
        angles.push_back(a);
    for (double a : {183.7, 12.5, 359.9, 0.1, 90.0, 90.0, 271.3})
        angles.push_back(a);
    return angles;
}

class ZonesDuMoteur : public VueParDefaut {
  protected:
    // Dessin complet de l'angle sur des images neuves, pour la géométrie en cours.
    static QImage DessinComplet(double angle) {
        CreeImagesMoteur();
        TraceFond();
        Rafraichit(angle);
        return ImageMoteur.Image().copy();
    }

    // Les angles à la suite sur les mêmes images, montrés chaque fois comme
    // la fenêtre le fait : chaque image est celle du dessin complet.
    static void VerifieLaSuite(const std::vector<double>& angles, ImageAffichee& montree) {
        std::vector<QImage> attendues;
        for (double a : angles)
            attendues.push_back(DessinComplet(a));
        CreeImagesMoteur();
        TraceFond();
        QImage precedente;
        for (std::size_t i = 0; i < angles.size(); ++i) {
            Rafraichit(angles[i]);
            montree.Montre(ImageMoteur);
            GardeImage garde(ImageMoteur, "angle-" + std::to_string(i));
            ASSERT_EQ(PremiereDifference(ImageMoteur.Image(), attendues[i]), "")
                << "angle " << angles[i] << " (pas " << i << ")";
            ASSERT_EQ(PremiereDifference(montree.Image().Image(), attendues[i]), "")
                << "copie montrée, angle " << angles[i];
            if (i > 0) {
                EXPECT_EQ(HorsDeLaZone(precedente, attendues[i], montree.ZoneChangee()), 0)
                    << "angle " << angles[i];
            }
            precedente = attendues[i];
        }
    }
};

TEST_F(ZonesDuMoteur, UnTourEtDesSautsDonnentLeDessinComplet) {
    ImageAffichee montree;
    VerifieLaSuite(SuiteDAngles(), montree);
}

TEST_F(ZonesDuMoteur, LaZoneChangeeResteBienPlusPetiteQueLImage) {
    ImageAffichee montree;
    Rafraichit(0);
    montree.Montre(ImageMoteur);
    Rafraichit(10);
    montree.Montre(ImageMoteur);
    long aire = 0;
    for (const QRect& r : montree.ZoneChangee())
        aire += static_cast<long>(r.width()) * r.height();
    EXPECT_GT(aire, 0);
    EXPECT_LT(aire, LargeurImage * HauteurImage / 4);
    // Le même angle une seconde fois : rien n'a changé.
    Rafraichit(10);
    montree.Montre(ImageMoteur);
    EXPECT_TRUE(montree.ZoneChangee().isEmpty());
}

struct CasReconstruction {
    const char* nom;
    std::function<void()> change;
};

class ReconstructionDuMoteur : public ZonesDuMoteur,
                               public ::testing::WithParamInterface<CasReconstruction> {};

// Une reconstruction redessine le fond : le rafraîchissement partiel repart
// de lui, et la copie montrée suit, sans reste de l'ancien moteur.
TEST_P(ReconstructionDuMoteur, LesAnglesSuivantsDonnentLeDessinComplet) {
    ImageAffichee montree;
    for (double a : {0.0, 40.0, 130.0}) {
        Rafraichit(a);
        montree.Montre(ImageMoteur);
    }
    GetParam().change();
    CalculGeometrie();
    VerifieLaSuite({0, 10, 20, 200, 355.5}, montree);
}

INSTANTIATE_TEST_SUITE_P(
    Cotes, ReconstructionDuMoteur,
    ::testing::Values(CasReconstruction{"courseDuTiroir", [] { CourseTiroir = 4; }},
                      CasReconstruction{"pistonPlusLarge", [] { DiamPiston = 16; }},
                      CasReconstruction{"bielleLongue", [] { LongBielle = 40; }},
                      CasReconstruction{"boitePlusEpaisse", [] { EpBoite = 9; }}),
    [](const ::testing::TestParamInfo<CasReconstruction>& info) { return info.param.nom; });

// --- Instruments : barres et diagramme montré, d'un angle et d'une pression à l'autre

struct EtatInstruments {
    double angle, pression;
    bool haut; // diagramme haut montré
};

struct ImagesInstruments {
    QImage vuH, vuB, vuT, cycle;
};

ImagesInstruments ImagesMontrees() {
    return {ImgVuH.Image().Image().copy(), ImgVuB.Image().Image().copy(),
            ImgVuT.Image().Image().copy(), ImgCycle.Image().Image().copy()};
}

// Tout recalculé et redessiné sur des images neuves.
ImagesInstruments InstrumentsComplets(const EtatInstruments& e) {
    ValeursParDefaut();
    PressionAdm = e.pression;
    Alpha = e.angle;
    CreeImagesInstruments();
    RadioPVH.FixeCoche(e.haut);
    CalculEchelleCouple();
    CalculCycle();
    TraceCyclesPV();
    AfficheCouples();
    AffichePointPV();
    return ImagesMontrees();
}

TEST(ZonesDesInstruments, AnglesPressionsEtDiagrammesDonnentLeDessinComplet) {
    std::vector<EtatInstruments> suite;
    for (int a = 0; a < 360; a += 10)
        suite.push_back({double(a), 3, true});
    for (EtatInstruments e : {EtatInstruments{45.5, 5, true}, EtatInstruments{55.5, 5, true},
                              EtatInstruments{55.5, 5, false}, EtatInstruments{65.5, 5, false},
                              EtatInstruments{300, 0, false}, EtatInstruments{310, 0, true},
                              EtatInstruments{320, 8, true}})
        suite.push_back(e);
    std::vector<ImagesInstruments> attendues;
    for (const EtatInstruments& e : suite)
        attendues.push_back(InstrumentsComplets(e));

    // La même suite par les chemins des gestionnaires, chacun dans l'ordre de
    // ses appels : la pression redessine tout, les boutons les diagrammes,
    // l'angle seulement les barres et le point.
    InstrumentsComplets(suite[0]);
    for (std::size_t i = 1; i < suite.size(); ++i) {
        const EtatInstruments& e = suite[i];
        if (e.pression != PressionAdm) {
            PressionAdm = e.pression;
            CalculEchelleCouple();
            CalculCycle();
            AfficheCouples();
            TraceCyclesPV();
            AffichePointPV();
        }
        if (e.haut != RadioPVH.Cochee()) {
            RadioPVH.FixeCoche(e.haut);
            TraceCyclesPV();
            AffichePointPV();
        }
        if (e.angle != Alpha) {
            Alpha = e.angle;
            AfficheCouples();
            AffichePointPV();
        }
        const ImagesInstruments obtenues = ImagesMontrees();
        const ImagesInstruments& a = attendues[i];
        EXPECT_EQ(PremiereDifference(obtenues.vuH, a.vuH), "") << "barre haute, pas " << i;
        EXPECT_EQ(PremiereDifference(obtenues.vuB, a.vuB), "") << "barre basse, pas " << i;
        EXPECT_EQ(PremiereDifference(obtenues.vuT, a.vuT), "") << "barre totale, pas " << i;
        ASSERT_EQ(PremiereDifference(obtenues.cycle, a.cycle), "") << "diagramme, pas " << i;
    }
}

// Une barre redessinée à l'identique n'annonce aucun changement : son
// contrôle n'a rien à repeindre.
TEST(ZonesDesInstruments, UneBarreInchangeeNAnnonceRien) {
    InstrumentsComplets({90, 3, true});
    const CouleurRVB vert = ImgVuH.Image().Pixel(LargeurVu / 2, DemiHauteurVu - 5);
    AfficheCouples();
    for (const ImageAffichee* vu : {&ImgVuH, &ImgVuB, &ImgVuT})
        EXPECT_TRUE(vu->ZoneChangee().isEmpty());
    Alpha = 180;
    AfficheCouples();
    EXPECT_FALSE(ImgVuH.ZoneChangee().isEmpty());
    EXPECT_NE(ImgVuH.Image().Pixel(LargeurVu / 2, DemiHauteurVu - 5), vert);
}

} // namespace
