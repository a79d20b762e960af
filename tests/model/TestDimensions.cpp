#include "Dimensions.h"
#include "Moteur.h"

#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>

namespace {

using Limites = std::numeric_limits<double>;

double& Champ(ValeursDimensions& v, const double& parametre) {
    return v[IndiceDimension(parametre)];
}

bool MemesBits(const ValeursDimensions& a, const ValeursDimensions& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// --- La table

// L'ordre où le dialogue remplit et lit ses champs ; il diffère des numéros
// des champs dans le piston (Edit14 avant Edit13) et à la fin de chaque boîte.
TEST(TableDesDimensions, ChampsDansLOrdreDuDialogue) {
    std::string ordre;
    for (const LigneDimension& ligne : TableDimensions)
        ordre.append(ligne.Champ).append(" ");
    EXPECT_EQ(ordre, "Edit1 Edit2 Edit3 Edit4 Edit5 EDit6 Edit7 Edit8 Edit9 Edit10 Edit11 Edit12 "
                     "Edit14 Edit15 Edit13 Edit36 Edit16 Edit20 Edit17 Edit21 Edit18 Edit22 Edit25 "
                     "Edit28 Edit26 Edit29 Edit27 Edit30 Edit31 Edit32 Edit34 Edit33 Edit35 Edit19 "
                     "Edit23 Edit24 ");
}

// Chaque paramètre modifiable est tenu par un seul champ, et aucun autre.
TEST(TableDesDimensions, UnChampParParametre) {
    const std::set<const double*> parametres = {
        &DiamPiston,     &CoursePiston,  &EpPiston,    &DiamTige,     &LongTige,
        &LongCoulisseau, &PosAxeTete,    &LongBielle,  &CourseTiroir, &DiamExcentrique,
        &LongBielleDist, &DiamTigeDist,  &DiamArbre,   &DistAxeGlace, &EspMortHaut,
        &EspMortBas,     &DiamCulasse,   &EpCulasse,   &EpBoite,      &EpCouvercle,
        &DiamGlissiere,  &LongGlissiere, &LargLumAdm,  &LongLumAdm,   &LargLumEch,
        &LongLumEch,     &EspLumieres,   &VolMortHaut, &VolMortBas,   &CalageExc,
        &LongTiroir,     &LongPoche,     &ProfPoche,   &PressionAdm,  &PressionEch,
        &CoefPoly};
    ASSERT_EQ(parametres.size(), 36u);
    std::set<const double*> tenus;
    for (const LigneDimension& ligne : TableDimensions) {
        EXPECT_TRUE(parametres.count(ligne.Parametre)) << ligne.Champ;
        EXPECT_TRUE(tenus.insert(ligne.Parametre).second) << ligne.Champ << " en double";
    }
    // Les places où l'ordre s'écarte des numéros.
    EXPECT_EQ(TableDimensions[12].Parametre, &DiamTige);
    EXPECT_EQ(TableDimensions[14].Parametre, &LongCoulisseau);
    EXPECT_EQ(TableDimensions[15].Parametre, &PosAxeTete);
    EXPECT_EQ(TableDimensions[18].Parametre, &CourseTiroir);
    EXPECT_EQ(TableDimensions[33].Parametre, &PressionAdm);
}

// Chaque champ et son libellé tiennent dans leur boîte, chaque boîte dans une page.
TEST(TableDesDimensions, DispositionCoherente) {
    const auto cadre = [](std::string_view nom) -> const CadreDimensions* {
        for (const CadreDimensions& c : CadresDimensions)
            if (c.Nom == nom) return &c;
        return nullptr;
    };
    std::set<std::string_view> pages;
    for (const CadreDimensions& c : CadresDimensions) {
        EXPECT_NE(std::find(PagesDimensions.begin(), PagesDimensions.end(), c.Page),
                  PagesDimensions.end())
            << c.Nom;
        pages.insert(c.Page);
    }
    EXPECT_EQ(pages.size(), PagesDimensions.size());
    for (const LigneDimension& ligne : TableDimensions) {
        const CadreDimensions* c = cadre(ligne.Cadre);
        ASSERT_NE(c, nullptr) << ligne.Champ;
        EXPECT_LE(ligne.X + LargeurChamp, c->Largeur) << ligne.Champ;
        EXPECT_LE(ligne.Y + HauteurChamp, c->Hauteur) << ligne.Champ;
        EXPECT_LT(ligne.X + ligne.DecalageLibelle, c->Largeur) << ligne.Champ;
        EXPECT_FALSE(ligne.Libelle.empty()) << ligne.Champ;
    }
    for (const LibelleSeul& l : LibellesSeuls)
        EXPECT_NE(cadre(l.Cadre), nullptr) << l.Texte;
}

// --- Valeurs par défaut et rangement

TEST(ValeursDesDimensions, ValeursParDefautViennentDeLaTable) {
    ValeursDimensions brouillees;
    brouillees.fill(-7);
    RangeDimensions(brouillees);
    ValeursParDefaut();
    EXPECT_TRUE(MemesBits(DimensionsActuelles(), DimensionsParDefaut()));
    EXPECT_EQ(DiamPiston, 13);
    EXPECT_EQ(LongBielleDist, 32.5);
    EXPECT_EQ(CoefPoly, 1.28);
    EXPECT_EQ(PressionAtm, 1);
}

TEST(ValeursDesDimensions, RangeChaqueValeurDansSonParametre) {
    ValeursParDefaut();
    ValeursDimensions v;
    for (int i = 0; i < NbDimensions; ++i)
        v[i] = 100 + i;
    RangeDimensions(v);
    EXPECT_TRUE(MemesBits(DimensionsActuelles(), v));
    EXPECT_EQ(DistAxeGlace, 100);
    EXPECT_EQ(DiamTige, 112);
    EXPECT_EQ(LongCoulisseau, 114);
    EXPECT_EQ(CoefPoly, 135);
    EXPECT_EQ(PressionAtm, 1); // hors du dialogue
    ValeursParDefaut();
}

// --- Jeux refusés : une ligne par sorte de règle

struct CasRefuse {
    const char* nom;
    std::function<void(ValeursDimensions&)> retouche;
    const double* fautif; // paramètre de la ligne signalée
    const char* attendu;
};

constexpr const char* Longueur = "une longueur positive d'au plus 1000 mm";
constexpr const char* LongueurOuZero = "une longueur positive ou nulle d'au plus 1000 mm";
constexpr const char* Tige = "un diamètre positif, plus petit que celui du piston";
constexpr const char* Bielle =
    "une longueur d'au plus 1000 mm, plus grande que la moitié de la course du piston";
constexpr const char* Course = "une course positive ou nulle d'au plus 1000 mm, plus petite que "
                               "deux fois la longueur de la bielle de distribution";
constexpr const char* VolumeHaut = "un volume de 0 à 10⁹ mm³ qui, avec l'espace mort haut, laisse "
                                   "au moins 1 mm³ à la chambre haute";
constexpr const char* VolumeBas = "un volume de 0 à 10⁹ mm³ qui, avec l'espace mort bas, laisse au "
                                  "moins 1 mm³ à la chambre basse";
constexpr const char* Angle = "un angle de -360 à 360°";
constexpr const char* Echappement = "une pression relative de -1 à 8 bar";
constexpr const char* Coefficient = "un coefficient positif d'au plus 2";

class JeuRefuse : public ::testing::TestWithParam<CasRefuse> {};

TEST_P(JeuRefuse, SignaleLaLigneEtCeQuElleAttend) {
    const CasRefuse& c = GetParam();
    ValeursDimensions v = DimensionsParDefaut();
    c.retouche(v);
    const auto refus = VerifieDimensions(v);
    ASSERT_TRUE(refus);
    EXPECT_EQ(TableDimensions[refus->Ligne].Parametre, c.fautif)
        << "signalé : " << TableDimensions[refus->Ligne].Champ;
    EXPECT_EQ(refus->Attendu, c.attendu);
    EXPECT_EQ(refus->Attendu, TexteAttendu(TableDimensions[refus->Ligne].Regle));
}

INSTANTIATE_TEST_SUITE_P(
    Regles, JeuRefuse,
    ::testing::Values(
        CasRefuse{"LongueurNulle", [](auto& v) { Champ(v, DistAxeGlace) = 0; }, &DistAxeGlace,
                  Longueur},
        CasRefuse{"LongueurMoinsZero", [](auto& v) { Champ(v, CoursePiston) = -0.0; },
                  &CoursePiston, Longueur},
        CasRefuse{"LongueurNegative", [](auto& v) { Champ(v, LargLumAdm) = -1.5; }, &LargLumAdm,
                  Longueur},
        CasRefuse{"LongueurAuDelaDUnMetre",
                  [](auto& v) { Champ(v, DiamCulasse) = std::nextafter(1000.0, 2000.0); },
                  &DiamCulasse, Longueur},
        CasRefuse{"LongueurImmense", [](auto& v) { Champ(v, DiamArbre) = 1e308; }, &DiamArbre,
                  Longueur},
        CasRefuse{"EspaceMortNegatif", [](auto& v) { Champ(v, EspMortHaut) = -1e-300; },
                  &EspMortHaut, LongueurOuZero},
        CasRefuse{"PontAuDelaDUnMetre", [](auto& v) { Champ(v, EspLumieres) = 1001; }, &EspLumieres,
                  LongueurOuZero},
        CasRefuse{"TigeAussiLargeQueLePiston", [](auto& v) { Champ(v, DiamTige) = 13; }, &DiamTige,
                  Tige},
        CasRefuse{"PistonPlusFinQueSaTige", [](auto& v) { Champ(v, DiamPiston) = 2; }, &DiamTige,
                  Tige},
        CasRefuse{"TigeNulle", [](auto& v) { Champ(v, DiamTige) = 0; }, &DiamTige, Tige},
        CasRefuse{"BielleDuRayonDeLaManivelle", [](auto& v) { Champ(v, LongBielle) = 6.5; },
                  &LongBielle, Bielle},
        // La course seule est bonne : c'est la bielle, placée après elle, qui est trop courte.
        CasRefuse{"CourseTropLonguePourLaBielle", [](auto& v) { Champ(v, CoursePiston) = 60; },
                  &LongBielle, Bielle},
        CasRefuse{"BielleAuDelaDUnMetre", [](auto& v) { Champ(v, LongBielle) = 1000.5; },
                  &LongBielle, Bielle},
        CasRefuse{"CourseDuTiroirDeDeuxBielles", [](auto& v) { Champ(v, CourseTiroir) = 65; },
                  &CourseTiroir, Course},
        CasRefuse{"BielleDeDistributionTropCourte", [](auto& v) { Champ(v, LongBielleDist) = 1.9; },
                  &CourseTiroir, Course},
        CasRefuse{"CourseDuTiroirNegative", [](auto& v) { Champ(v, CourseTiroir) = -1; },
                  &CourseTiroir, Course},
        CasRefuse{"ChambreHauteVide",
                  [](auto& v) { Champ(v, EspMortHaut) = Champ(v, VolMortHaut) = 0; }, &VolMortHaut,
                  VolumeHaut},
        CasRefuse{"ChambreHauteSousUnMm3",
                  [](auto& v) {
                      Champ(v, EspMortHaut) = 0;
                      Champ(v, VolMortHaut) = std::nextafter(1.0, 0.0);
                  },
                  &VolMortHaut, VolumeHaut},
        CasRefuse{"VolumeMortNegatif", [](auto& v) { Champ(v, VolMortHaut) = -1; }, &VolMortHaut,
                  VolumeHaut},
        // Anneau presque nul entre la tige et le piston : l'espace mort bas n'y
        // met plus rien, seul compte le volume mort.
        CasRefuse{"ChambreBasseVideAutourDeLaTige",
                  [](auto& v) {
                      Champ(v, DiamTige) = std::nextafter(13.0, 0.0);
                      Champ(v, VolMortBas) = 0.5;
                  },
                  &VolMortBas, VolumeBas},
        CasRefuse{"VolumeMortAuDelaDe1e9", [](auto& v) { Champ(v, VolMortBas) = 1.5e9; },
                  &VolMortBas, VolumeBas},
        CasRefuse{"CalageAuDelaDUnTour", [](auto& v) { Champ(v, CalageExc) = 360.5; }, &CalageExc,
                  Angle},
        CasRefuse{"CalageImmense", [](auto& v) { Champ(v, CalageExc) = -1e308; }, &CalageExc,
                  Angle},
        CasRefuse{"EchappementAuDelaDe8", [](auto& v) { Champ(v, PressionEch) = 8.5; },
                  &PressionEch, Echappement},
        CasRefuse{"EchappementSousLeVide", [](auto& v) { Champ(v, PressionEch) = -2; },
                  &PressionEch, Echappement},
        CasRefuse{"CoefficientNul", [](auto& v) { Champ(v, CoefPoly) = 0; }, &CoefPoly,
                  Coefficient},
        CasRefuse{"CoefficientAuDelaDe2", [](auto& v) { Champ(v, CoefPoly) = 2.56; }, &CoefPoly,
                  Coefficient}),
    [](const ::testing::TestParamInfo<CasRefuse>& info) { return info.param.nom; });

// --- La première ligne fautive, dans l'ordre de la table

TEST(VerifieDimensions, SignaleLaPremiereLigneFautive) {
    ValeursDimensions v = DimensionsParDefaut();
    Champ(v, CoefPoly) = 0;   // 36e
    Champ(v, DiamArbre) = 0;  // 22e
    Champ(v, LongBielle) = 1; // 17e, plus courte que la demi-course
    auto refus = VerifieDimensions(v);
    ASSERT_TRUE(refus);
    EXPECT_EQ(TableDimensions[refus->Ligne].Parametre, &LongBielle);

    Champ(v, EpCulasse) = -2; // 5e
    refus = VerifieDimensions(v);
    ASSERT_TRUE(refus);
    EXPECT_EQ(TableDimensions[refus->Ligne].Parametre, &EpCulasse);
}

// Une ligne ne dépend que d'elle-même et de celles d'avant : quoi que
// contiennent les suivantes, la ligne signalée et son attente restent les mêmes.
TEST(VerifieDimensions, LesLignesSuivantesNeChangentPasLeRefus) {
    TirageDimensions tirage(7);
    const std::array<double, 8> valeurs = {
        0, -1, 1e308, -1e308, Limites::denorm_min(), 3, 1e-300, Limites::quiet_NaN()};
    int refus = 0;
    for (int n = 0; n < 4000; ++n) {
        ValeursDimensions v = tirage.Tire(static_cast<SorteDeJeu>(n % NbSortesDeJeu));
        const auto avant = VerifieDimensions(v);
        if (!avant || avant->Ligne == NbDimensions - 1) continue;
        ++refus;
        for (int j = avant->Ligne + 1; j < NbDimensions; ++j)
            if (tirage.Pile(0.5)) v[j] = tirage.UnDe(valeurs);
        const auto apres = VerifieDimensions(v);
        ASSERT_TRUE(apres) << n;
        EXPECT_EQ(apres->Ligne, avant->Ligne) << n;
        EXPECT_EQ(apres->Attendu, avant->Attendu) << n;
    }
    EXPECT_GT(refus, 1000);
}

// --- Le vérificateur lui-même

// Toute valeur à toute place : pas d'exception, une réponse sensée, et les
// paramètres du moteur ni lus ni écrits.
TEST(VerifieDimensions, SurToutReelSansToucherAuxParametres) {
    const std::array<double, 17> extremes = {0.0,
                                             -0.0,
                                             -1.0,
                                             1.0,
                                             Limites::denorm_min(),
                                             -Limites::denorm_min(),
                                             Limites::min(),
                                             1e-300,
                                             1e308,
                                             -1e308,
                                             Limites::max(),
                                             -Limites::max(),
                                             Limites::infinity(),
                                             -Limites::infinity(),
                                             Limites::quiet_NaN(),
                                             1000,
                                             1e9};
    // Paramètres brouillés : le vérificateur ne doit pas s'en servir.
    ValeursDimensions brouillees;
    brouillees.fill(0);
    RangeDimensions(brouillees);
    EXPECT_FALSE(VerifieDimensions(DimensionsParDefaut()));

    for (int i = 0; i < NbDimensions; ++i) {
        for (double x : extremes) {
            ValeursDimensions v = DimensionsParDefaut();
            v[i] = x;
            std::optional<Refus> refus;
            ASSERT_NO_THROW(refus = VerifieDimensions(v)) << TableDimensions[i].Champ << " " << x;
            if (!std::isfinite(x)) {
                ASSERT_TRUE(refus) << TableDimensions[i].Champ << " " << x;
            }
            // Seule cette ligne, ou une ligne suivante qui la lit, peut être fautive.
            if (refus) {
                EXPECT_GE(refus->Ligne, i) << TableDimensions[i].Champ << " " << x;
                EXPECT_LT(refus->Ligne, NbDimensions);
                EXPECT_FALSE(refus->Attendu.empty());
            }
        }
    }
    EXPECT_TRUE(MemesBits(DimensionsActuelles(), brouillees));
    ValeursParDefaut();
}

TEST(VerifieDimensions, MessageDeRefus) {
    EXPECT_EQ(MessageRefus("Course du piston", "-3,5", TexteAttendu(RegleDimension::Longueur)),
              "Course du piston : -3,5 ne convient pas. Attendu : une longueur positive d'au plus "
              "1000 mm.");
}

// --- Ce que les bornes protègent

// Une chambre qui ne s'ouvre jamais du tour garde la constante polytropique
// du calcul précédent, même d'un autre moteur : ici celle d'une grande
// chambre à 9 bar absolus, reprise dans une chambre de 1 mm³ dont la bielle
// est à peine plus longue que la manivelle. Avec le coefficient maximal, les
// tables restent en simple précision ; à 4, elles en sortent.
class ConstanteHeritee : public MoteurParDefaut {
  protected:
    static ValeursDimensions GrandeChambre(double coef) {
        ValeursDimensions v = DimensionsParDefaut();
        Champ(v, DiamPiston) = Champ(v, CoursePiston) = Champ(v, LongBielle) = LongueurMaxi;
        Champ(v, EspMortHaut) = Champ(v, EspMortBas) = LongueurMaxi;
        Champ(v, VolMortHaut) = Champ(v, VolMortBas) = VolumeMortMaxi;
        Champ(v, PressionEch) = PressionEchappementMaxi;
        Champ(v, CoefPoly) = coef;
        return v;
    }
    static ValeursDimensions ChambreMinuscule(double coef) {
        ValeursDimensions v = DimensionsParDefaut();
        Champ(v, DiamPiston) = Champ(v, CoursePiston) = LongueurMaxi;
        Champ(v, LongBielle) = std::nextafter(LongueurMaxi / 2, LongueurMaxi);
        Champ(v, CourseTiroir) = 0;
        Champ(v, EspMortHaut) = Champ(v, EspMortBas) = 0;
        Champ(v, VolMortHaut) = Champ(v, VolMortBas) = VolumeChambreMini;
        Champ(v, CoefPoly) = coef;
        return v;
    }
    static void Calcule(const ValeursDimensions& v) {
        RangeDimensions(v);
        PressionAdm = 8;
        CalculGeometrie();
        CalculCycle();
    }
};

TEST_F(ConstanteHeritee, ResteEnSimplePrecisionAuCoefficientMaximal) {
    ASSERT_FALSE(VerifieDimensions(GrandeChambre(CoefPolyMaxi)));
    ASSERT_FALSE(VerifieDimensions(ChambreMinuscule(CoefPolyMaxi)));
    Calcule(GrandeChambre(CoefPolyMaxi));
    const double kHaut = KHaut;
    Calcule(ChambreMinuscule(CoefPolyMaxi));
    EXPECT_EQ(KHaut, kHaut); // jamais ouverte
    EXPECT_GT(PressionHaut[0], 1e19);
    EXPECT_FALSE(DefautDuCycle());
}

TEST_F(ConstanteHeritee, DebordeAuDelaDeLaBorne) {
    Calcule(GrandeChambre(4));
    EXPECT_THROW(Calcule(ChambreMinuscule(4)), ErreurDebordement);
}

} // namespace
