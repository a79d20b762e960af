// La référence : calculée par le même code que le moteur courant, sans rien
// changer de l'état partagé ; ses écarts, chiffres et événements appariés.
#include "Dimensions.h"
#include "KelDemarrage.h"
#include "KelReference.h"
#include "Moteur.h"
#include "VariablesPartagees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace {

double& ChampDe(ValeursDimensions& v, const double& parametre) {
    return v[static_cast<std::size_t>(IndiceDimension(parametre))];
}

ValeursDimensions DetenteLongue() {
    ValeursDimensions v = DimensionsParDefaut();
    ChampDe(v, LongTiroir) = 13;
    ChampDe(v, CourseTiroir) = 6;
    ChampDe(v, CalageExc) = 140;
    return v;
}

template <typename T> bool MemesOctets(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class Reference : public MoteurParDefaut {};

// Un autre moteur appliqué, puis un état que le calcul ne saurait pas refaire.
TEST_F(Reference, EtatPartageRenduOctetPourOctet) {
    ValeursDimensions courant = DimensionsParDefaut();
    ChampDe(courant, CoursePiston) = 15;
    DemarreAvecDimensions(courant);
    DerangeEtatPartage();
    KBas = 42;
    DimPrete = true;
    Vitesse = 7;
    const std::vector<Variable> variables = VariablesPartagees();
    const auto avant = Octets(variables);
    const TourMoteur tour = TourDuMoteur(DetenteLongue());
    const auto apres = Octets(variables);
    for (std::size_t i = 0; i < variables.size(); ++i)
        EXPECT_EQ(avant[i], apres[i]) << variables[i].nom;
    EXPECT_NE(tour.Chiffres.TravailTotal, AnalyseTour().TravailTotal);
}

// --- La référence égale le même moteur ouvert comme moteur courant
struct CasMoteur {
    const char* nom;
    ValeursDimensions (*valeurs)();
};

class MemeMoteurOuvert : public MoteurParDefaut, public ::testing::WithParamInterface<CasMoteur> {};

TEST_P(MemeMoteurOuvert, MemesTablesMemesChiffresMemeMarche) {
    const ValeursDimensions v = GetParam().valeurs();
    // La référence se calcule à côté d'un autre moteur courant.
    DemarreAvecDimensions(DetenteLongue());
    const TourMoteur t = TourDuMoteur(v);

    DemarreAvecDimensions(v);
    EXPECT_TRUE(MemesDimensions(t.Cotes, DimensionsActuelles()));
    EXPECT_TRUE(MemesOctets(t.VolumeHaut, VolumeHaut));
    EXPECT_TRUE(MemesOctets(t.VolumeBas, VolumeBas));
    EXPECT_TRUE(MemesOctets(t.PressionHaut, PressionHaut));
    EXPECT_TRUE(MemesOctets(t.PressionBas, PressionBas));
    EXPECT_TRUE(MemesOctets(t.CoupleHaut, CoupleHaut));
    EXPECT_TRUE(MemesOctets(t.CoupleBas, CoupleBas));
    EXPECT_EQ(t.CoupleMoyen, CoupleMoyen);
    const DistributionTour distribution = DistributionDuTour();
    for (std::size_t i = 0; i < distribution.size(); ++i) {
        const DistributionDegre &a = t.Distribution[i], &b = distribution[i];
        EXPECT_TRUE(
            MemesOctets(a.OuvAdmHaut, b.OuvAdmHaut) && MemesOctets(a.OuvAdmBas, b.OuvAdmBas) &&
            MemesOctets(a.OuvEchHaut, b.OuvEchHaut) && MemesOctets(a.OuvEchBas, b.OuvEchBas) &&
            a.EtatHaut == b.EtatHaut && a.EtatBas == b.EtatBas)
            << i;
    }
    const ChiffresTour c = AnalyseTour();
    const auto grandeurs = GrandeursTour(c, CoupleMoyen, 1500);
    const auto siennes = GrandeursTour(t.Chiffres, t.CoupleMoyen, 1500);
    ASSERT_EQ(grandeurs.size(), siennes.size());
    for (std::size_t i = 0; i < grandeurs.size(); ++i)
        EXPECT_EQ(grandeurs[i].Valeur, siennes[i].Valeur) << grandeurs[i].Nom;
    ASSERT_EQ(c.Evenements.size(), t.Chiffres.Evenements.size());
    for (std::size_t i = 0; i < c.Evenements.size(); ++i)
        EXPECT_EQ(c.Evenements[i].Angle, t.Chiffres.Evenements[i].Angle) << i;
    EXPECT_EQ(c.Permanentes.size(), t.Chiffres.Permanentes.size());

    ConditionsMarche conditions;
    conditions.Vitesse = 2500;
    const ChiffresMarche courant = CalculMarche(MoteurMarcheActuel(c), conditions).Chiffres;
    const ChiffresMarche sien = CalculMarche(t.Marche, conditions).Chiffres;
    EXPECT_EQ(courant.Puissance, sien.Puissance);
    EXPECT_EQ(courant.DebitVapeur, sien.DebitVapeur);
    EXPECT_EQ(courant.PressionCoupure, sien.PressionCoupure);
}

INSTANTIATE_TEST_SUITE_P(
    Moteurs, MemeMoteurOuvert,
    ::testing::Values(CasMoteur{"defaut", DimensionsParDefaut},
                      // La pression passe par la barre : au dixième, bornée à 8 bar.
                      CasMoteur{"pression_ramenee",
                                [] {
                                    ValeursDimensions v = DimensionsParDefaut();
                                    ChampDe(v, PressionAdm) = 9.37;
                                    return v;
                                }},
                      CasMoteur{"tiroir_immobile",
                                [] {
                                    ValeursDimensions v = DimensionsParDefaut();
                                    ChampDe(v, CourseTiroir) = 0;
                                    return v;
                                }},
                      CasMoteur{"au_hasard",
                                [] {
                                    TirageDimensions tirage(0x52656621);
                                    for (;;) {
                                        const ValeursDimensions v =
                                            tirage.Tire(SorteDeJeu::ProcheDuDefaut);
                                        if (!VerifieDimensions(v)) return v;
                                    }
                                }}),
    [](const ::testing::TestParamInfo<CasMoteur>& info) { return info.param.nom; });

// --- Écarts

struct CasAngles {
    double angle, reference, ecart;
};
class EcartSurLeCercle : public ::testing::TestWithParam<CasAngles> {};

TEST_P(EcartSurLeCercle, DansMoinsCentQuatreVingtsCentQuatreVingts) {
    EXPECT_DOUBLE_EQ(EcartAngulaire(GetParam().angle, GetParam().reference), GetParam().ecart);
}

INSTANTIATE_TEST_SUITE_P(Angles, EcartSurLeCercle,
                         ::testing::Values(CasAngles{10, 350, 20}, CasAngles{350, 10, -20},
                                           CasAngles{0, 180, 180}, CasAngles{180, 0, 180},
                                           CasAngles{90, 270.5, 179.5},
                                           CasAngles{90, 269.5, -179.5}, CasAngles{90, 90, 0},
                                           CasAngles{360, 0.25, -0.25},
                                           CasAngles{121.5, 1.5, 120}));

struct CasEcart {
    std::optional<double> valeur, reference;
    std::optional<double> difference, pourcentage; // rien : pas d'écart, ou pas de %
};
class EcartDeChiffres : public ::testing::TestWithParam<CasEcart> {};

TEST_P(EcartDeChiffres, DifferenceEtPourcentage) {
    const CasEcart& cas = GetParam();
    const std::optional<EcartChiffre> e = Ecart(cas.valeur, cas.reference);
    ASSERT_EQ(e.has_value(), cas.difference.has_value());
    if (!e) return;
    EXPECT_DOUBLE_EQ(e->Difference, *cas.difference);
    ASSERT_EQ(e->Pourcentage.has_value(), cas.pourcentage.has_value());
    if (e->Pourcentage) {
        EXPECT_DOUBLE_EQ(*e->Pourcentage, *cas.pourcentage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chiffres, EcartDeChiffres,
    ::testing::Values(CasEcart{2, 1, 1, 100}, CasEcart{1, 2, -1, -50},
                      // Une référence négative : le % garde le signe de la différence.
                      CasEcart{-1, -2, 1, 50}, CasEcart{3, 0, 3, std::nullopt},
                      CasEcart{0, 0, 0, std::nullopt}, CasEcart{std::nullopt, 1, {}, {}},
                      CasEcart{1, std::nullopt, {}, {}}));

// --- Événements appariés

TEST_F(Reference, UnMoteurAvecLuiMemeToutEstApparieSansEcart) {
    for (const ValeursDimensions& v : {DimensionsParDefaut(), DetenteLongue()}) {
        DemarreAvecDimensions(v);
        const ChiffresTour c = AnalyseTour();
        const EvenementsCompares compares = CompareEvenements(c, c);
        ASSERT_EQ(compares.Evenements.size(), c.Evenements.size());
        for (std::size_t i = 0; i < c.Evenements.size(); ++i) {
            const PaireEvenements& p = compares.Evenements[i];
            ASSERT_TRUE(p.Courant && p.Reference && p.Ecart);
            EXPECT_EQ(p.Courant->Angle, c.Evenements[i].Angle);
            EXPECT_EQ(*p.Ecart, 0);
        }
    }
}

EvenementDistribution Evenement(Chambre cote, TypeEvenement type, double angle) {
    return {cote, type, angle, 0};
}

// Même chambre et même sorte, le k-ième avec le k-ième ; les seuls gardent
// leur ligne, rangée à leur angle.
TEST(Appariement, LesSeulsGardentLeurLigneALeurAngle) {
    ChiffresTour courant{}, reference{};
    courant.Evenements = {Evenement(Chambre::Haut, TypeEvenement::OuvertureAdmission, 10),
                          Evenement(Chambre::Bas, TypeEvenement::FermetureAdmission, 100),
                          Evenement(Chambre::Haut, TypeEvenement::OuvertureAdmission, 200)};
    reference.Evenements = {Evenement(Chambre::Bas, TypeEvenement::OuvertureEchappement, 50),
                            Evenement(Chambre::Haut, TypeEvenement::OuvertureAdmission, 350)};
    courant.Permanentes = {{Chambre::Haut, true, Permanence::Jamais},
                           {Chambre::Bas, false, Permanence::Toujours}};
    reference.Permanentes = {{Chambre::Bas, false, Permanence::Jamais}};

    const EvenementsCompares c = CompareEvenements(courant, reference);
    ASSERT_EQ(c.Evenements.size(), 4u);
    const auto angle = [](const std::optional<EvenementDistribution>& e) {
        return e ? std::optional<double>(e->Angle) : std::nullopt;
    };
    struct Attendu {
        std::optional<double> courant, reference, ecart;
    };
    const Attendu attendus[] = {{10, 350, 20}, {{}, 50, {}}, {100, {}, {}}, {200, {}, {}}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(angle(c.Evenements[i].Courant), attendus[i].courant) << i;
        EXPECT_EQ(angle(c.Evenements[i].Reference), attendus[i].reference) << i;
        EXPECT_EQ(c.Evenements[i].Ecart, attendus[i].ecart) << i;
    }
    EXPECT_EQ(c.Evenements[1].Cote, Chambre::Bas);
    EXPECT_EQ(c.Evenements[1].Type, TypeEvenement::OuvertureEchappement);

    ASSERT_EQ(c.Permanentes.size(), 2u);
    EXPECT_EQ(c.Permanentes[0].Cote, Chambre::Haut);
    EXPECT_EQ(c.Permanentes[0].Courant, Permanence::Jamais);
    EXPECT_EQ(c.Permanentes[0].Reference, std::nullopt);
    EXPECT_EQ(c.Permanentes[1].Cote, Chambre::Bas);
    EXPECT_FALSE(c.Permanentes[1].Admission);
    EXPECT_EQ(c.Permanentes[1].Courant, Permanence::Toujours);
    EXPECT_EQ(c.Permanentes[1].Reference, Permanence::Jamais);
}

} // namespace
