// Le moteur que DemarreAvecDimensions calcule sans fenêtre est celui que le
// programme montre après son démarrage et « Construire » sur le même jeu :
// mêmes tables, même couple moyen, mêmes constantes polytropiques, au bit près.
#include "DimensionsAppliquees.h"
#include "KelDemarrage.h"
#include "MontageFenetres.h"

#include <cstring>

namespace {

struct CasDemarrage {
    const char* nom;
    void (*retouche)(ValeursDimensions&);
};

class DemarrageSansFenetre : public FenetresDemarrees,
                             public ::testing::WithParamInterface<CasDemarrage> {};

struct Etat {
    TableCycle tables[6];
    double coupleMoyen, kHaut, kBas, pressionAdm;
};

Etat EtatDuModele() {
    return {{VolumeHaut, VolumeBas, PressionHaut, PressionBas, CoupleHaut, CoupleBas},
            CoupleMoyen,
            KHaut,
            KBas,
            PressionAdm};
}

TEST_P(DemarrageSansFenetre, MemesTablesQueLeProgramme) {
    ValeursDimensions v = DimensionsParDefaut();
    GetParam().retouche(v);
    ASSERT_FALSE(VerifieDimensions(v));
    for (int i = 0; i < NbDimensions; ++i)
        Form2->Champs[static_cast<std::size_t>(i)]->FixeTexte(TexteExact(v[i]));
    Form2->AppliqueDimensions();
    const Etat programme = EtatDuModele();

    DemarreAvecDimensions(v);
    const Etat calcule = EtatDuModele();
    EXPECT_EQ(std::memcmp(&programme, &calcule, sizeof programme), 0);
}

double& ChampDe(ValeursDimensions& v, const double& parametre) {
    return v[static_cast<std::size_t>(IndiceDimension(parametre))];
}

INSTANTIATE_TEST_SUITE_P(
    Jeux, DemarrageSansFenetre,
    ::testing::Values(
        CasDemarrage{"MoteurParDefaut", [](ValeursDimensions&) {}},
        // Aucune lumière ne s'ouvre : les chambres gardent les constantes du démarrage.
        CasDemarrage{"TiroirSansCourse",
                     [](ValeursDimensions& v) {
                         ChampDe(v, CourseTiroir) = 0;
                         ChampDe(v, PressionAdm) = 6.5;
                     }},
        CasDemarrage{"PressionHorsDeLaBarre",
                     [](ValeursDimensions& v) { ChampDe(v, PressionAdm) = 12.25; }},
        CasDemarrage{"AuHasard",
                     [](ValeursDimensions& v) {
                         TirageDimensions tirage(0x44656D61);
                         do
                             v = tirage.Tire(SorteDeJeu::ProcheDuDefaut);
                         while (VerifieDimensions(v));
                     }}),
    [](const ::testing::TestParamInfo<CasDemarrage>& info) { return info.param.nom; });

} // namespace
