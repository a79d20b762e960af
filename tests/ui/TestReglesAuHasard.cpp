// Tout jeu de cotes que VerifieDimensions accepte se calcule et se dessine :
// jeux tirés au hasard, puis les coins les plus durs des règles.
#include "DimensionsAppliquees.h"
#include "FenetreAnalyse.h"
#include "Fenetres.h"
#include "KelPrinc.h"
#include "Langue.h"
#include "PageMarche.h"
#include "PageTour.h"
#include "PagesMarche.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>

namespace {

// Les fenêtres du démarrage, dans une langue à virgule : la trame de la vue
// reste celle du moteur par défaut, comme dans le programme, et les
// constantes polytropiques passent d'un jeu au suivant.
class ReglesAuHasard : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        langue_ = new AvecLangue(QLocale::French);
        CreeFenetres();
    }
    static void TearDownTestSuite() {
        DetruitFenetres();
        delete langue_;
    }
    static inline AvecLangue* langue_ = nullptr;
};

TEST_F(ReglesAuHasard, ToutJeuAccepteSeCalculeEtSeDessine) {
    constexpr int NbJeux = 2000;
    SuiteDeJeux suite(0x4B656C44696D);
    for (int n = 0; n < NbJeux; ++n) {
        const EssaiDeJeu essai = suite.Suivant();
        ASSERT_FALSE(essai.EnFaute())
            << "jeu " << n << " (" << NomsSortesDeJeu[static_cast<std::size_t>(essai.Sorte)]
            << ") : " << essai.Faute() << "\n"
            << DecritDimensions(essai.Valeurs);
    }
    const auto& tires = suite.Tires;
    const auto& acceptes = suite.Acceptes;
    for (int s = 0; s < NbSortesDeJeu; ++s)
        std::printf("%-17s : %4d acceptés sur %4d\n", NomsSortesDeJeu[s], acceptes[s], tires[s]);

    // Les règles laissent passer les moteurs voisins du moteur par défaut
    // (seul le coefficient polytropique, 1,28, refuse d'être plus que
    // multiplié par 1,56), et une bonne part des jeux posés sur leurs bornes
    // ou un peu dispersés.
    const auto part = [&](SorteDeJeu s) {
        const auto i = static_cast<std::size_t>(s);
        return static_cast<double>(acceptes[i]) / tires[i];
    };
    EXPECT_GT(part(SorteDeJeu::ProcheDuDefaut), 0.75);
    EXPECT_GT(part(SorteDeJeu::AuxBornes), 0.1);
    EXPECT_GT(part(SorteDeJeu::Melange), 0.1);
}

// La fenêtre d'analyse ouverte, l'analyse et ses graphiques suivent chaque
// jeu, y compris au milieu d'une application, quand la pression change avant
// que les valeurs de construction ne soient recalculées. Moins de jeux : chaque
// application refait aussi les trois graphiques.
TEST_F(ReglesAuHasard, ToutJeuAccepteSAnalyseFenetreOuverte) {
    Form1->Analyse1->trigger();
    ASSERT_TRUE(Form4->isVisible());
    constexpr int NbJeux = 150;
    SuiteDeJeux suite(0x416E616C797365);
    for (int n = 0; n < NbJeux; ++n) {
        const EssaiDeJeu essai = suite.Suivant();
        ASSERT_FALSE(essai.EnFaute())
            << "jeu " << n << " (" << NomsSortesDeJeu[static_cast<std::size_t>(essai.Sorte)]
            << ") : " << essai.Faute() << "\n"
            << DecritDimensions(essai.Valeurs);
    }
    Form4->close();
}

// --- Les coins les plus durs, acceptés tout juste

using Retouche = std::function<void(ValeursDimensions&)>;

ValeursDimensions JeuRetouche(const Retouche& retouche) {
    ValeursDimensions v = DimensionsParDefaut();
    retouche(v);
    return v;
}

double& Champ(ValeursDimensions& v, const double& parametre) {
    return v[IndiceDimension(parametre)];
}

// Toutes les longueurs à la même valeur, la tige du piston à sa moitié.
void Longueurs(ValeursDimensions& v, double longueur) {
    for (int i = 0; i < NbDimensions; ++i)
        if (TableDimensions[i].Regle != RegleDimension::VolumeMortHaut &&
            TableDimensions[i].Regle != RegleDimension::VolumeMortBas &&
            TableDimensions[i].Regle != RegleDimension::Calage &&
            TableDimensions[i].Regle != RegleDimension::PressionAdmission &&
            TableDimensions[i].Regle != RegleDimension::PressionEchappement &&
            TableDimensions[i].Regle != RegleDimension::CoefPolytropique)
            v[i] = longueur;
    Champ(v, DiamTige) = longueur / 2;
}

// Piston et course d'un mètre, chambres réduites à 1 mm³ au point mort,
// bielles à peine plus longues que leur manivelle : le plus grand rapport de
// volumes et le plus petit cos Beta.
void ChambresMinusculesBiellesAuBord(ValeursDimensions& v) {
    Champ(v, DiamPiston) = Champ(v, CoursePiston) = LongueurMaxi;
    Champ(v, LongBielle) = std::nextafter(LongueurMaxi / 2, LongueurMaxi);
    Champ(v, CourseTiroir) = LongueurMaxi;
    Champ(v, LongBielleDist) = std::nextafter(LongueurMaxi / 2, LongueurMaxi);
    Champ(v, EspMortHaut) = Champ(v, EspMortBas) = 0;
    Champ(v, VolMortHaut) = Champ(v, VolMortBas) = VolumeChambreMini;
    Champ(v, CoefPoly) = CoefPolyMaxi;
    Champ(v, PressionEch) = PressionEchappementMaxi;
}

// --- Jeux acceptés

struct CasAccepte {
    const char* nom;
    std::function<void(ValeursDimensions&)> retouche;
};

class JeuAccepte : public ReglesAuHasard, public ::testing::WithParamInterface<CasAccepte> {};

// Accepté par le dialogue, et calculé sans faute à toute pression et au dixième de degré.
TEST_P(JeuAccepte, SeCalculeSansFaute) {
    ValeursDimensions v = DimensionsParDefaut();
    GetParam().retouche(v);
    const auto refus = VerifieDimensions(v);
    ASSERT_FALSE(refus) << TableDimensions[refus->Ligne].Champ << " : " << refus->Attendu;
    const Application a = AppliqueParLeDialogue(v, AnglesDuTour());
    EXPECT_FALSE(a.Refuse);
    EXPECT_FALSE(a.Defaut) << *a.Defaut;
}

INSTANTIATE_TEST_SUITE_P(
    Jeux, JeuAccepte,
    ::testing::Values(
        CasAccepte{"MoteurParDefaut", [](ValeursDimensions&) {}},
        CasAccepte{"Calage100", [](ValeursDimensions& v) { Champ(v, CalageExc) = 100; }},
        CasAccepte{"TiroirSansCourse", [](ValeursDimensions& v) { Champ(v, CourseTiroir) = 0; }},
        CasAccepte{"PressionMoinsUn", [](ValeursDimensions& v) { Champ(v, PressionAdm) = -1; }},
        CasAccepte{"Pression3v25", [](ValeursDimensions& v) { Champ(v, PressionAdm) = 3.25; }},
        CasAccepte{"Pression10", [](ValeursDimensions& v) { Champ(v, PressionAdm) = 10; }},
        CasAccepte{"BielleDe200", [](ValeursDimensions& v) { Champ(v, LongBielle) = 200; }},
        CasAccepte{"AlesageDe50", [](ValeursDimensions& v) { Champ(v, DiamPiston) = 50; }},
        CasAccepte{"CourseDe40", [](ValeursDimensions& v) { Champ(v, CoursePiston) = 40; }},
        CasAccepte{"CalageMoins360", [](ValeursDimensions& v) { Champ(v, CalageExc) = -360; }},
        CasAccepte{"Calage360", [](ValeursDimensions& v) { Champ(v, CalageExc) = 360; }},
        CasAccepte{"CalageMoins90", [](ValeursDimensions& v) { Champ(v, CalageExc) = -90; }},
        CasAccepte{"EchappementAuVide", [](ValeursDimensions& v) { Champ(v, PressionEch) = -1; }},
        CasAccepte{"EchappementA8", [](ValeursDimensions& v) { Champ(v, PressionEch) = 8; }},
        CasAccepte{"SansEspacesMorts",
                   [](ValeursDimensions& v) {
                       Champ(v, EspMortHaut) = Champ(v, EspMortBas) = 0;
                       Champ(v, EspLumieres) = Champ(v, PosAxeTete) = 0;
                   }},
        CasAccepte{"ChambreHauteDeJuste1mm3",
                   [](ValeursDimensions& v) {
                       Champ(v, EspMortHaut) = 0;
                       Champ(v, VolMortHaut) = 1;
                   }},
        CasAccepte{"GrosMoteur",
                   [](ValeursDimensions& v) {
                       Champ(v, DiamPiston) = 120;
                       Champ(v, CoursePiston) = 150;
                       Champ(v, LongBielle) = 380;
                       Champ(v, CoefPoly) = 1.4;
                   }}),
    [](const ::testing::TestParamInfo<CasAccepte>& info) { return info.param.nom; });

struct Coin {
    const char* nom;
    std::vector<Retouche> jeux; // appliqués l'un après l'autre, sans remise à zéro
};

class CoinsDesRegles : public ReglesAuHasard, public ::testing::WithParamInterface<Coin> {};

TEST_P(CoinsDesRegles, SeCalculeEtSeDessine) {
    for (const Retouche& retouche : GetParam().jeux) {
        const ValeursDimensions valeurs = JeuRetouche(retouche);
        ASSERT_FALSE(VerifieDimensions(valeurs)) << DecritDimensions(valeurs);
        const Application a = AppliqueParLeDialogue(valeurs, AnglesDuTour());
        ASSERT_FALSE(a.Refuse) << DecritDimensions(valeurs);
        ASSERT_FALSE(a.Defaut) << *a.Defaut << "\n" << DecritDimensions(valeurs);
    }
}

using Limites = std::numeric_limits<double>;

INSTANTIATE_TEST_SUITE_P(
    Coins, CoinsDesRegles,
    ::testing::Values(Coin{"PlusGrandMoteur", {[](ValeursDimensions& v) {
                               Longueurs(v, LongueurMaxi);
                               Champ(v, VolMortHaut) = Champ(v, VolMortBas) = VolumeMortMaxi;
                               Champ(v, CalageExc) = CalageMaxi;
                               Champ(v, PressionAdm) = std::numeric_limits<double>::max();
                               Champ(v, PressionEch) = PressionEchappementMaxi;
                               Champ(v, CoefPoly) = CoefPolyMaxi;
                           }}},
                      Coin{"PlusPetitMoteur", {[](ValeursDimensions& v) {
                               Longueurs(v, Limites::min());
                               Champ(v, EspMortHaut) = Champ(v, EspMortBas) = Champ(v, PosAxeTete) =
                                   0;
                               Champ(v, EspLumieres) = Champ(v, CourseTiroir) = 0;
                               Champ(v, VolMortHaut) = Champ(v, VolMortBas) = VolumeChambreMini;
                               Champ(v, CalageExc) = -CalageMaxi;
                               Champ(v, PressionAdm) = Champ(v, PressionEch) = PressionMini;
                               Champ(v, CoefPoly) = Limites::denorm_min();
                           }}},
                      Coin{"ChambresMinusculesBiellesAuBord", {ChambresMinusculesBiellesAuBord}},
                      // Une chambre qui ne s'ouvre jamais garde la constante polytropique du
                      // jeu précédent : celle d'une grande chambre à la plus forte pression,
                      // reprise dans une chambre de 1 mm³.
                      Coin{"ConstanteHeriteeDUnAutreMoteur",
                           {[](ValeursDimensions& v) {
                                Longueurs(v, LongueurMaxi);
                                Champ(v, VolMortHaut) = Champ(v, VolMortBas) = VolumeMortMaxi;
                                Champ(v, PressionAdm) = std::numeric_limits<double>::max();
                                Champ(v, PressionEch) = PressionEchappementMaxi;
                                Champ(v, CoefPoly) = CoefPolyMaxi;
                            },
                            [](ValeursDimensions& v) {
                                ChambresMinusculesBiellesAuBord(v);
                                Champ(v, CourseTiroir) = 0;
                            }}}),
    [](const ::testing::TestParamInfo<Coin>& info) { return info.param.nom; });

} // namespace
