// Analyse d'un tour : événements de la distribution, plus grandes ouvertures,
// travail et couple, état partagé rendu tel quel, tables en CSV.
#include "Dimensions.h"
#include "KelAnalyse.h"
#include "KelDemarrage.h"
#include "Moteur.h"
#include "VariablesPartagees.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// Le moteur que montre le programme au démarrage.
class AnalyseDuDefaut : public MoteurParDefaut {
  protected:
    void SetUp() override { DemarreAvecDimensions(DimensionsParDefaut()); }
};

// Ouverture exacte d'une lumière à un angle, pour les vérifications.
double OuvertureExacte(Chambre chambre, bool admission, double angle) {
    Alpha = angle;
    CalculPositions();
    CalculOuvertures();
    if (admission) return chambre == Chambre::Haut ? OuvAdmHaut : OuvAdmBas;
    return chambre == Chambre::Haut ? OuvEchHaut : OuvEchBas;
}

bool EstAdmission(TypeEvenement type) {
    return type == TypeEvenement::OuvertureAdmission || type == TypeEvenement::FermetureAdmission;
}
bool EstOuverture(TypeEvenement type) {
    return type == TypeEvenement::OuvertureAdmission || type == TypeEvenement::OuvertureEchappement;
}

// --- Le moteur par défaut, calculé à la main
//
// Le tiroir : PosTiroir = r cos φ + √(L² − r² sin² φ) − L, avec r = 2 (demi-course),
// L = 32,5 (bielle de distribution), φ = α + 120 (calage). Il vaut P quand
// (L + P − r cos φ)² = L² − r² + r² cos² φ, soit cos φ = ((L + P)² − L² + r²) / (2 r (L + P)).
// Les bords, depuis l'axe de l'échappement : e = 1 (demi-largeur de
// l'échappement), a1 = e + 1,5 = 2,5 et a2 = a1 + 1,5 = 4 (lumière d'admission),
// demi-tiroir 5, demi-poche 2,5. D'où les seuils :
// - admission haute ouverte quand P < a2 − 5 = −1 ;
// - admission basse quand P > 5 − a2 = 1 ;
// - échappement haut quand P > a1 − 2,5 = 0 (le bord e + 2,5 n'est jamais atteint) ;
// - échappement bas quand P < 2,5 − a1 = 0.
// Le tiroir descend pour φ de 0 à 180° et remonte ensuite : un seuil franchi
// en descendant l'est à φ = arccos c, en remontant à φ = 360° − arccos c.
double AngleDuSeuil(double seuil, bool descend, double r = 2) {
    const double l = 32.5;
    const double c = ((l + seuil) * (l + seuil) - l * l + r * r) / (2 * r * (l + seuil));
    const double phi = std::acos(c) * 180 / std::numbers::pi;
    const double angle = (descend ? phi : 360 - phi) - 120;
    return angle <= 0 ? angle + 360 : angle;
}

struct EvenementAttendu {
    Chambre chambre;
    TypeEvenement type;
    double seuil;
    bool descend;
};

TEST_F(AnalyseDuDefaut, EvenementsCalculesALaMain) {
    using enum TypeEvenement;
    const EvenementAttendu attendus[] = {
        {Chambre::Haut, FermetureAdmission, -1, false},  // 121,563°
        {Chambre::Haut, OuvertureEchappement, 0, false}, // 151,763°
        {Chambre::Bas, FermetureEchappement, 0, false},  // 151,763°
        {Chambre::Bas, OuvertureAdmission, 1, false},    // 181,493°
        {Chambre::Bas, FermetureAdmission, 1, true},     // 298,507°
        {Chambre::Haut, FermetureEchappement, 0, true},  // 328,237°
        {Chambre::Bas, OuvertureEchappement, 0, true},   // 328,237°
        {Chambre::Haut, OuvertureAdmission, -1,
         true}, // 358,437° : ouverte à 0°, pas d'événement à 0°
    };
    const ChiffresTour c = AnalyseTour();
    EXPECT_TRUE(c.Permanentes.empty());
    ASSERT_EQ(c.Evenements.size(), std::size(attendus));
    for (const EvenementAttendu& a : attendus) {
        const double angle = AngleDuSeuil(a.seuil, a.descend);
        const auto trouve = std::find_if(c.Evenements.begin(), c.Evenements.end(), [&](auto& e) {
            return e.Cote == a.chambre && e.Type == a.type;
        });
        ASSERT_NE(trouve, c.Evenements.end()) << NomsEvenements[static_cast<int>(a.type)];
        EXPECT_NEAR(trouve->Angle, angle, 0.01) << NomsEvenements[static_cast<int>(a.type)];
    }
    for (std::size_t i = 1; i < c.Evenements.size(); ++i)
        EXPECT_LE(c.Evenements[i - 1].Angle, c.Evenements[i].Angle);
}

// Course : depuis 0° pour un angle de la première moitié, depuis 180° pour la
// seconde ; le piston suit x = R cos α + √(L² − R² sin² α) (R = 6,5, L = 30).
TEST_F(AnalyseDuDefaut, CourseDepuisLeDernierPointMort) {
    const double r = 6.5, l = 30;
    const auto piston = [&](double degres) {
        const double a = degres * std::numbers::pi / 180;
        return r * std::cos(a) + std::sqrt(l * l - r * r * std::sin(a) * std::sin(a));
    };
    for (const EvenementDistribution& e : AnalyseTour().Evenements) {
        const double mort = e.Angle < 180 ? 0 : 180;
        const double attendue = std::fabs(piston(mort) - piston(e.Angle)) / 13 * 100;
        EXPECT_NEAR(e.Course, attendue, 1e-6) << e.Angle;
    }
}

// Avance : l'admission haute découvre déjà (4 − 5 + 1,046188) × 4 mm² à 0°, où
// P = √(32,5² − 3) − 1 − 32,5 ; la basse est couverte à 180°. Plus grandes
// ouvertures : les admissions au point mort du tiroir (P = ∓2, 1 mm × 4 mm),
// à φ = 180° et 360°, soit 60° et 240° ; les échappements en palier (6 mm²,
// lumière de transfert entière) dès que P passe 1,5 en montant, et −1,5 en
// descendant.
TEST_F(AnalyseDuDefaut, AvanceEtPlusGrandesOuvertures) {
    const ChiffresTour c = AnalyseTour();
    const double p0 = std::sqrt(32.5 * 32.5 - 3) - 1 - 32.5;
    // Le modèle tourne avec Pi à dix chiffres : 2·10⁻⁹ mm² d'écart.
    EXPECT_NEAR(c.Avance[0], (4 - 5 - p0) * 4, 1e-7);
    EXPECT_EQ(c.Avance[1], 0);
    EXPECT_NEAR(c.AdmissionMaxi[0], 4, 1e-9);
    EXPECT_NEAR(c.AdmissionMaxi[1], 4, 1e-9);
    EXPECT_NEAR(c.AngleAdmissionMaxi[0], 60, 1e-3);
    EXPECT_NEAR(c.AngleAdmissionMaxi[1], 240, 1e-3);
    EXPECT_EQ(c.EchappementMaxi[0], 6);
    EXPECT_EQ(c.EchappementMaxi[1], 6);
    EXPECT_NEAR(c.AngleEchappementMaxi[0], AngleDuSeuil(1.5, false), 1e-3);
    EXPECT_NEAR(c.AngleEchappementMaxi[1], AngleDuSeuil(-1.5, true), 1e-3);
}

// --- Moteurs hors du commun : le tiroir sans course, une poche qui couvre
// toujours l'échappement, un tiroir qui dépasse la poche et ouvre deux fois
// l'échappement de chaque chambre.
struct CasDistribution {
    const char* nom;
    void (*retouche)(ValeursDimensions&);
    int evenements;
    std::vector<LumierePermanente> permanentes;
};

double& ChampDe(ValeursDimensions& v, const double& parametre) {
    return v[static_cast<std::size_t>(IndiceDimension(parametre))];
}

class DistributionHorsDuCommun : public MoteurParDefaut,
                                 public ::testing::WithParamInterface<CasDistribution> {};

TEST_P(DistributionHorsDuCommun, RendCeQuiEstLa) {
    ValeursDimensions v = DimensionsParDefaut();
    GetParam().retouche(v);
    ASSERT_FALSE(VerifieDimensions(v));
    DemarreAvecDimensions(v);
    const ChiffresTour c = AnalyseTour();
    EXPECT_EQ(static_cast<int>(c.Evenements.size()), GetParam().evenements);
    ASSERT_EQ(c.Permanentes.size(), GetParam().permanentes.size());
    for (std::size_t i = 0; i < c.Permanentes.size(); ++i) {
        EXPECT_EQ(c.Permanentes[i].Cote, GetParam().permanentes[i].Cote) << i;
        EXPECT_EQ(c.Permanentes[i].Admission, GetParam().permanentes[i].Admission) << i;
        EXPECT_EQ(c.Permanentes[i].Etat, GetParam().permanentes[i].Etat) << i;
    }
    // Chaque lumière alterne : une ouverture, puis une fermeture, dans l'ordre du tour.
    for (Chambre chambre : {Chambre::Haut, Chambre::Bas})
        for (bool admission : {true, false}) {
            std::vector<bool> suite;
            for (const EvenementDistribution& e : c.Evenements)
                if (e.Cote == chambre && EstAdmission(e.Type) == admission)
                    suite.push_back(EstOuverture(e.Type));
            for (std::size_t i = 1; i < suite.size(); ++i)
                EXPECT_NE(suite[i], suite[i - 1]);
            if (!suite.empty()) {
                EXPECT_NE(suite.front(), suite.back());
            }
        }
}

using enum Permanence;
INSTANTIATE_TEST_SUITE_P(
    Cas, DistributionHorsDuCommun,
    ::testing::Values(CasDistribution{"TiroirSansCourse",
                                      [](ValeursDimensions& v) { ChampDe(v, CourseTiroir) = 0; },
                                      0,
                                      {{Chambre::Haut, true, Jamais},
                                       {Chambre::Haut, false, Jamais},
                                       {Chambre::Bas, true, Jamais},
                                       {Chambre::Bas, false, Jamais}}},
                      CasDistribution{"TiroirSansCourseDecale",
                                      [](ValeursDimensions& v) {
                                          ChampDe(v, CourseTiroir) = 0;
                                          ChampDe(v, LongTiroir) =
                                              6; // admissions découvertes au repos
                                      },
                                      0,
                                      {{Chambre::Haut, true, Toujours},
                                       {Chambre::Haut, false, Jamais},
                                       {Chambre::Bas, true, Toujours},
                                       {Chambre::Bas, false, Jamais}}},
                      CasDistribution{
                          "PocheToujoursOuverte",
                          [](ValeursDimensions& v) { ChampDe(v, LongPoche) = 20; },
                          4,
                          {{Chambre::Haut, false, Toujours}, {Chambre::Bas, false, Toujours}}},
                      CasDistribution{"TiroirQuiDepasseLaPoche",
                                      [](ValeursDimensions& v) { ChampDe(v, CourseTiroir) = 9; },
                                      12,
                                      {}}),
    [](const ::testing::TestParamInfo<CasDistribution>& info) { return info.param.nom; });

// Plus grandes ouvertures hors du commun. Un tiroir immobile qui découvre
// les admissions : ouvertes au sommet sur tout le tour, angle 0. Un tiroir de
// 9 mm de course (r = 4,5) passe deux fois par tour sur le palier de
// l'échappement haut (6 mm² pour P de 1,5 à 2 mm) : en montant à P = 1,5, en
// redescendant à P = 2 ; le premier des deux dans l'ordre du tour l'emporte.
TEST_F(MoteurParDefaut, PlusGrandesOuverturesHorsDuCommun) {
    ValeursDimensions v = DimensionsParDefaut();
    ChampDe(v, CourseTiroir) = 0;
    ChampDe(v, LongTiroir) = 6;
    DemarreAvecDimensions(v);
    ChiffresTour c = AnalyseTour();
    EXPECT_EQ(c.AdmissionMaxi[0], 4);
    EXPECT_EQ(c.AngleAdmissionMaxi[0], 0);
    EXPECT_EQ(c.AdmissionMaxi[1], 4);
    EXPECT_EQ(c.AngleAdmissionMaxi[1], 0);
    EXPECT_EQ(c.EchappementMaxi[0], 0);
    EXPECT_EQ(c.AngleEchappementMaxi[0], 0);

    v = DimensionsParDefaut();
    ChampDe(v, CourseTiroir) = 9;
    DemarreAvecDimensions(v);
    c = AnalyseTour();
    EXPECT_EQ(c.EchappementMaxi[0], 6);
    const double montee = AngleDuSeuil(1.5, false, 4.5), descente = AngleDuSeuil(2, true, 4.5);
    EXPECT_NEAR(c.AngleEchappementMaxi[0], std::min(montee, descente), 1e-3)
        << montee << " " << descente;
}

// --- Moteurs tirés au hasard et acceptés par les règles

struct MoteurTire {
    SorteDeJeu sorte;
    ValeursDimensions valeurs;
};

std::vector<MoteurTire> MoteursAcceptes(int nombre) {
    TirageDimensions tirage(0x416E616C797365);
    std::vector<MoteurTire> moteurs;
    for (int n = 0; static_cast<int>(moteurs.size()) < nombre; ++n) {
        const auto sorte = static_cast<SorteDeJeu>(n % NbSortesDeJeu);
        const ValeursDimensions v = tirage.Tire(sorte);
        if (!VerifieDimensions(v)) moteurs.push_back({sorte, v});
    }
    return moteurs;
}

class AnalyseAuHasard : public MoteurParDefaut {
  protected:
    static void SetUpTestSuite() { moteurs_ = MoteursAcceptes(200); }
    static inline std::vector<MoteurTire> moteurs_;
};

// À chaque événement, la lumière est fermée juste d'un côté et ouverte juste
// de l'autre ; et le tour parcouru au cinquantième de degré ne montre aucun
// changement que l'analyse n'aurait pas rendu, ni d'ouverture plus grande
// que la plus grande rendue.
TEST_F(AnalyseAuHasard, ChaqueEvenementEstUnChangementDOuverture) {
    constexpr double Ecart = 0.002;
    for (const auto& [sorte, v] : moteurs_) {
        DemarreAvecDimensions(v);
        const ChiffresTour c = AnalyseTour();
        for (const EvenementDistribution& e : c.Evenements) {
            const bool admission = EstAdmission(e.Type);
            const double avant = OuvertureExacte(e.Cote, admission, e.Angle - Ecart);
            const double apres = OuvertureExacte(e.Cote, admission, e.Angle + Ecart);
            if (EstOuverture(e.Type)) {
                ASSERT_EQ(avant, 0) << e.Angle << "\n" << DecritDimensions(v);
                ASSERT_GT(apres, 0) << e.Angle << "\n" << DecritDimensions(v);
            } else {
                ASSERT_GT(avant, 0) << e.Angle << "\n" << DecritDimensions(v);
                ASSERT_EQ(apres, 0) << e.Angle << "\n" << DecritDimensions(v);
            }
            ASSERT_GT(e.Angle, 0);
            ASSERT_LE(e.Angle, 360);
            ASSERT_TRUE(e.Course >= 0 && e.Course <= 100 + 1e-9) << e.Course;
        }
        for (Chambre chambre : {Chambre::Haut, Chambre::Bas})
            for (bool admission : {true, false}) {
                std::vector<bool> ouverte;
                double maxiParcouru = 0;
                for (int pas = 0; pas <= 18000; ++pas) {
                    const double o = OuvertureExacte(chambre, admission, pas / 50.0);
                    ouverte.push_back(o > 0);
                    maxiParcouru = std::max(maxiParcouru, o);
                }
                // La plus grande ouverture du tour continu : au moins celle du
                // parcours, et atteinte à l'angle rendu.
                const int k = static_cast<int>(chambre);
                const double maxi = admission ? c.AdmissionMaxi[k] : c.EchappementMaxi[k];
                const double angle =
                    admission ? c.AngleAdmissionMaxi[k] : c.AngleEchappementMaxi[k];
                // (aux arrondis près : une ouverture de 10⁻³⁰⁵ mm² n'a que le bruit de ses derniers
                // chiffres)
                ASSERT_GE(maxi, maxiParcouru * (1 - 1e-12)) << DecritDimensions(v);
                ASSERT_NEAR(OuvertureExacte(chambre, admission, angle), maxi, 1e-9 * maxi)
                    << DecritDimensions(v);
                for (int pas = 1; pas <= 18000; ++pas) {
                    if (ouverte[pas] == ouverte[pas - 1]) continue;
                    // Un état d'un seul point du parcours est plus court que son pas.
                    const bool seul = (pas < 18000 && ouverte[pas + 1] != ouverte[pas]) ||
                                      (pas > 1 && ouverte[pas - 2] != ouverte[pas - 1]);
                    if (seul) continue;
                    const auto rendu =
                        std::any_of(c.Evenements.begin(), c.Evenements.end(), [&](const auto& e) {
                            return e.Cote == chambre && EstAdmission(e.Type) == admission &&
                                   EstOuverture(e.Type) == ouverte[pas] &&
                                   e.Angle >= (pas - 1) / 50.0 - 1e-6 &&
                                   e.Angle <= pas / 50.0 + 1e-6;
                        });
                    ASSERT_TRUE(rendu)
                        << "changement entre " << (pas - 1) / 50.0 << " et " << pas / 50.0 << "°\n"
                        << DecritDimensions(v);
                }
            }
    }
}

// Le premier principe : le travail des pressions sur le piston est celui du
// couple sur le vilebrequin. Sur des moteurs voisins du défaut : aux bornes
// des règles, les tables d'un tour ne résolvent plus le cycle (une bielle à
// peine plus longue que la manivelle donne un couple presque infini entre
// deux degrés ; un volume mort de 10⁹ mm³ efface en simple précision la
// variation de volume), et les deux nombres n'ont plus de raison de
// s'accorder : c'est ce que l'écart affiché signale. Une chambre qui ne
// s'ouvre jamais fait un cycle réversible sans travail : les deux nombres y
// sont alors nuls devant le travail brut ∮|p dV|.
TEST_F(MoteurParDefaut, TravailDesPressionsEgalTravailDuCouple) {
    TirageDimensions tirage(0x5472617661696C);
    int compares = 0;
    for (int n = 0; n < 200; ++n) {
        const ValeursDimensions v = tirage.Tire(SorteDeJeu::ProcheDuDefaut);
        if (VerifieDimensions(v)) continue;
        DemarreAvecDimensions(v);
        const ChiffresTour c = AnalyseTour();
        double brut = 0;
        for (const auto& [p, vol] :
             {std::pair{&PressionHaut, &VolumeHaut}, {&PressionBas, &VolumeBas}})
            for (int i = 0; i < 360; ++i)
                brut += std::fabs((double((*p)[i]) + (*p)[i + 1]) / 2 *
                                  (double((*vol)[i + 1]) - (*vol)[i])) *
                        1e-4;
        if (std::fabs(c.TravailTotal) <= 1e-6 * brut) {
            EXPECT_LE(std::fabs(c.TravailCouple), 1e-6 * brut) << DecritDimensions(v);
            continue;
        }
        ++compares;
        ASSERT_TRUE(c.EcartTravail);
        EXPECT_LE(std::fabs(*c.EcartTravail), 0.1)
            << c.TravailTotal << " J contre " << c.TravailCouple << " J\n"
            << DecritDimensions(v);
    }
    EXPECT_GT(compares, 100);
}

// --- Travail, pression moyenne, couple : des tables posées à la main
//
// Chambre haute : le volume monte de 100 à 280 mm³ en 180 pas puis redescend ;
// la pression vaut 5 bar de 0 à 180°, 1 bar ensuite, 5 à 360°. Trapèzes :
// 180 × 5 − 3 − 178 × 1 − 3 = 716 bar·mm³.
TEST_F(MoteurParDefaut, TravailDesTrapezes) {
    for (int i = 0; i < NbPointsCycle; ++i) {
        VolumeHaut[i] = static_cast<float>(i <= 180 ? 100 + i : 460 - i);
        PressionHaut[i] = i <= 180 || i == 360 ? 5.0f : 1.0f;
        VolumeBas[i] = 50;
        PressionBas[i] = 2;
    }
    CoupleMoyen = 0.1;
    const ChiffresTour c = AnalyseTour();
    EXPECT_DOUBLE_EQ(c.Travail[0], 716e-4);
    EXPECT_EQ(c.Travail[1], 0);
    EXPECT_DOUBLE_EQ(c.TravailTotal, 716e-4);
    EXPECT_DOUBLE_EQ(c.TravailCouple, 0.2 * std::numbers::pi);
    EXPECT_DOUBLE_EQ(*c.EcartTravail,
                     (716e-4 - 0.2 * std::numbers::pi) / (0.2 * std::numbers::pi) * 100);
    // Cylindrées du moteur par défaut : π × 13²/4 × 13 et π × (13² − 3²)/4 × 13 mm³.
    const double haut = Pi * 169 / 4 * 13, bas = Pi * 160 / 4 * 13;
    EXPECT_DOUBLE_EQ(c.Pme[0], 716 / haut);
    EXPECT_EQ(c.Pme[1], 0);
    EXPECT_DOUBLE_EQ(c.PmeMoteur, 716 / (haut + bas));
    EXPECT_DOUBLE_EQ(PuissanceIndiquee(c.TravailTotal, VitesseParDefaut), 716e-4 * 25);
}

// Une vitesse démesurée déborde dans le calcul de la puissance, comme toute
// faute du modèle, au lieu de rendre l'infini.
TEST(Puissance, DebordementLeve) {
    EXPECT_DOUBLE_EQ(PuissanceIndiquee(2, 1500), 50);
    EXPECT_THROW(PuissanceIndiquee(1e10, 1e300), ErreurDebordement);
    EXPECT_THROW(PuissanceIndiquee(-1e10, 1e300), ErreurDebordement);
}

// Extrêmes du couple total, entrées 0 à 359 : l'entrée 360 n'en est pas, et
// à égalité le premier angle l'emporte.
TEST_F(MoteurParDefaut, ExtremesDuCoupleTotal) {
    for (int i = 0; i < NbPointsCycle; ++i) {
        CoupleHaut[i] = 0.5f;
        CoupleBas[i] = 0.25f;
    }
    CoupleBas[40] = CoupleBas[41] = 1.25f; // total 1,75 deux fois
    CoupleHaut[300] = -2;                  // total −1,75
    CoupleHaut[360] = 100;
    CoupleBas[0] = -100; // l'entrée 0 compte
    CoupleMoyen = 0.5;
    const ChiffresTour c = AnalyseTour();
    EXPECT_EQ(c.CoupleMaxi, 1.75);
    EXPECT_EQ(c.AngleCoupleMaxi, 40);
    EXPECT_EQ(c.CoupleMini, 0.5f - 100);
    EXPECT_EQ(c.AngleCoupleMini, 0);
    EXPECT_DOUBLE_EQ(*c.Fluctuation, (1.75 - (0.5f - 100)) / 0.5);
}

struct CasSansObjet {
    double coupleMoyen;
    bool fluctuation, ecart;
};

class SansObjet : public MoteurParDefaut, public ::testing::WithParamInterface<CasSansObjet> {};

TEST_P(SansObjet, AuxSeuils) {
    CoupleMoyen = GetParam().coupleMoyen;
    const ChiffresTour c = AnalyseTour();
    EXPECT_EQ(c.Fluctuation.has_value(), GetParam().fluctuation);
    EXPECT_EQ(c.EcartTravail.has_value(), GetParam().ecart);
}

// Seuils : couple moyen au plus 10⁻⁹ N·m, |2π × couple moyen| au plus 10⁻⁹ J.
INSTANTIATE_TEST_SUITE_P(
    Seuils, SansObjet,
    ::testing::Values(CasSansObjet{1e-9, false, true}, CasSansObjet{2e-9, true, true},
                      CasSansObjet{1e-10, false, false}, CasSansObjet{-1e-10, false, false},
                      CasSansObjet{0, false, false}, CasSansObjet{-1, false, true}));

// --- L'état partagé, octet pour octet

TEST_F(AnalyseDuDefaut, EtatPartageRenduOctetPourOctet) {
    DerangeEtatPartage();
    const std::vector<Variable> variables = VariablesPartagees();
    const auto avant = Octets(variables);
    (void)AnalyseTour();
    (void)DistributionDuTour();
    (void)TablesEnCsv(true);
    (void)TablesEnCsv(false);
    const auto apres = Octets(variables);
    for (std::size_t i = 0; i < variables.size(); ++i)
        EXPECT_EQ(avant[i], apres[i]) << variables[i].nom;
}

// --- Tables en CSV, relues

std::vector<std::vector<std::string>> LitCsv(const std::string& texte, char separateur) {
    std::vector<std::vector<std::string>> lignes;
    std::istringstream flux(texte);
    std::string ligne;
    while (std::getline(flux, ligne)) {
        std::vector<std::string> champs(1);
        for (char ch : ligne)
            if (ch == separateur)
                champs.emplace_back();
            else
                champs.back() += ch;
        lignes.push_back(champs);
    }
    return lignes;
}

template <typename Reel> Reel Relit(std::string texte, bool virgule) {
    if (virgule) std::replace(texte.begin(), texte.end(), ',', '.');
    Reel valeur{};
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    EXPECT_TRUE(erreur == std::errc() && fin == texte.data() + texte.size()) << texte;
    return valeur;
}

class CsvRelu : public AnalyseDuDefaut, public ::testing::WithParamInterface<bool> {};

TEST_P(CsvRelu, EgalAuxTables) {
    const bool virgule = GetParam();
    // Un moteur tiré au hasard en plus du moteur par défaut : d'autres ordres de grandeur.
    for (const ValeursDimensions& v : {DimensionsParDefaut(), MoteursAcceptes(7).back().valeurs}) {
        DemarreAvecDimensions(v);
        const std::string csv = TablesEnCsv(virgule);
        const auto lignes = LitCsv(csv, virgule ? ';' : ',');
        ASSERT_EQ(lignes.size(), 362u);
        EXPECT_EQ(lignes[0][0], "Angle (°)");
        EXPECT_EQ(lignes[0][1], "VolumeHaut (mm³)");
        EXPECT_EQ(lignes[0][13], "EtatBas");
        const DistributionTour d = DistributionDuTour();
        const TableCycle* tables[] = {&VolumeHaut,  &VolumeBas,  &PressionHaut,
                                      &PressionBas, &CoupleHaut, &CoupleBas};
        for (int i = 0; i < NbPointsCycle; ++i) {
            const std::vector<std::string>& l = lignes[static_cast<std::size_t>(i) + 1];
            ASSERT_EQ(l.size(), 14u) << i;
            EXPECT_EQ(l[0], std::to_string(i));
            for (int t = 0; t < 6; ++t) {
                const float lu = Relit<float>(l[static_cast<std::size_t>(t) + 1], virgule);
                EXPECT_EQ(std::memcmp(&lu, &(*tables[t])[i], sizeof lu), 0) << i << " " << t;
            }
            const float total = CoupleHaut[i] + CoupleBas[i];
            EXPECT_EQ(Relit<float>(l[7], virgule), total);
            const DistributionDegre& g = d[static_cast<std::size_t>(i)];
            EXPECT_EQ(Relit<double>(l[8], virgule), g.OuvAdmHaut);
            EXPECT_EQ(Relit<double>(l[9], virgule), g.OuvAdmBas);
            EXPECT_EQ(Relit<double>(l[10], virgule), g.OuvEchHaut);
            EXPECT_EQ(Relit<double>(l[11], virgule), g.OuvEchBas);
            EXPECT_EQ(l[12], NomsEtats[g.EtatHaut - 1]);
            EXPECT_EQ(l[13], NomsEtats[g.EtatBas - 1]);
        }
        EXPECT_EQ(csv.find(virgule ? '.' : ';'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Decimales, CsvRelu, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Virgule" : "Point";
                         });

// La distribution de chaque degré est celle que CalculEtats donne à cet angle.
TEST_F(AnalyseDuDefaut, DistributionDeChaqueDegre) {
    const DistributionTour d = DistributionDuTour();
    for (int i : {0, 90, 151, 152, 181, 182, 359, 360}) {
        PlaceA(i);
        const DistributionDegre& g = d[static_cast<std::size_t>(i)];
        EXPECT_EQ(g.OuvAdmHaut, OuvAdmHaut);
        EXPECT_EQ(g.OuvEchBas, OuvEchBas);
        EXPECT_EQ(g.EtatHaut, EtatHaut) << i;
        EXPECT_EQ(g.EtatBas, EtatBas) << i;
    }
    EXPECT_EQ(d[0].EtatHaut, EtatAdmission);
    EXPECT_EQ(d[152].EtatHaut, EtatEchappement);
}

} // namespace
