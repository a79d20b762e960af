// L'intégrateur raide sur un problème dont la solution est connue :
// x' = λ (x − sin t) + cos t, de solution sin t + (x₀ − sin t₀) e^(λ (t − t₀)),
// très raide pour λ = −10⁴ ; et le même intégrateur gardé d'une intégration
// à l'autre, qui doit repartir à neuf comme un intégrateur neuf.
#include "KelRaide.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr double Lambda = -1e4;

double Exacte(double x0, double t0, double t) {
    return std::sin(t) + (x0 - std::sin(t0)) * std::exp(Lambda * (t - t0));
}

// Deux composantes : la raide, et son intégrale (une quadrature, comme les
// comptes des lumières de la marche). faute, si elle est donnée, fait lever
// les dérivées au-delà de cet instant.
SystemeRaide Systeme(const double* faute = nullptr) {
    return {2,
            [faute](const double* x, double t, double* d) {
                if (faute && t > *faute) throw std::domain_error("au-delà");
                d[0] = Lambda * (x[0] - std::sin(t)) + std::cos(t);
                d[1] = x[0];
            },
            [](const double*, double, double* j) {
                j[0] = Lambda, j[1] = 0;
                j[2] = 1, j[3] = 0;
            }};
}

const ReglagesRaide Reglages{1e-12, 1e-10, 0.5};

struct Releve {
    std::vector<std::size_t> Indices;
    std::vector<double> Valeurs;
};

Releve Integre(IntegrateurRaide& integrateur, double x0, const std::vector<double>& instants,
               const std::vector<std::size_t>& bornes) {
    Releve r;
    std::vector<double> x = {x0, 0};
    integrateur.Integre(x, instants.data(), instants.size(), bornes,
                        [&](std::size_t i, const double* etat) {
                            r.Indices.push_back(i);
                            r.Valeurs.push_back(etat[0]);
                        });
    r.Valeurs.push_back(x[1]);
    return r;
}

const std::vector<double> Instants = {0, 0.25, 0.5, 1, 1.5, 2, 3};
const std::vector<std::size_t> Bornes = {0, 3, 6};

} // namespace

TEST(Raide, SuitLaSolutionExacteDUnProblemeRaideEtReleveChaqueInstant) {
    IntegrateurRaide integrateur(Systeme(), Reglages);
    const double x0 = 2;
    const Releve r = Integre(integrateur, x0, Instants, Bornes);
    ASSERT_EQ(r.Indices.size(), Instants.size());
    for (std::size_t i = 0; i < Instants.size(); ++i) {
        EXPECT_EQ(r.Indices[i], i);
        EXPECT_NEAR(r.Valeurs[i], Exacte(x0, 0, Instants[i]), 1e-8) << "t = " << Instants[i];
    }
    // ∫x dt de 0 à 3 : 1 − cos 3, plus la part du transitoire, (x₀ − 0) / −λ.
    EXPECT_NEAR(r.Valeurs.back(), 1 - std::cos(3.0) + x0 / -Lambda, 1e-8);
}

TEST(Raide, UnIntegrateurGardeRepartANeufCommeUnNeuf) {
    // Le même intégrateur pour deux départs, puis un intégrateur neuf pour
    // le second : l'historique des pas du premier ne doit rien changer.
    IntegrateurRaide garde(Systeme(), Reglages);
    Integre(garde, 2, Instants, Bornes);
    const Releve deuxieme = Integre(garde, -1, Instants, Bornes);
    IntegrateurRaide neuf(Systeme(), Reglages);
    const Releve attendu = Integre(neuf, -1, Instants, Bornes);
    EXPECT_EQ(deuxieme.Valeurs, attendu.Valeurs);
}

TEST(Raide, UneFauteDuSystemeRessortEtNeGenePasLaSuite) {
    const double faute = 1.2;
    IntegrateurRaide integrateur(Systeme(&faute), Reglages);
    EXPECT_THROW(Integre(integrateur, 2, Instants, Bornes), std::domain_error);
    // Avant l'instant fautif, l'intégrateur sert encore, comme un neuf.
    const std::vector<double> courts = {0, 0.5, 1};
    const Releve apres = Integre(integrateur, 2, courts, {0, 2});
    IntegrateurRaide neuf(Systeme(&faute), Reglages);
    EXPECT_EQ(apres.Valeurs, Integre(neuf, 2, courts, {0, 2}).Valeurs);
}

TEST(Raide, RefuseDesBornesOuUnEtatQuiNeConviennentPas) {
    IntegrateurRaide integrateur(Systeme(), Reglages);
    const auto rien = [](std::size_t, const double*) {};
    std::vector<double> x = {0, 0};
    struct Cas {
        std::vector<std::size_t> Bornes;
        std::size_t Nb;
    };
    for (const Cas& c : {Cas{{0, 6}, 1}, Cas{{1, 6}, 7}, Cas{{0, 5}, 7}, Cas{{0}, 7}})
        EXPECT_THROW(integrateur.Integre(x, Instants.data(), c.Nb, c.Bornes, rien),
                     ErreurIntegration);
    std::vector<double> troisComposantes = {0, 0, 0};
    EXPECT_THROW(
        integrateur.Integre(troisComposantes, Instants.data(), Instants.size(), Bornes, rien),
        ErreurIntegration);
}
