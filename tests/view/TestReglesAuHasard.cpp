// Tout jeu de cotes que VerifieDimensions accepte se calcule et se dessine :
// jeux tirés au hasard, puis les coins les plus durs des règles.
#include "DimensionsVue.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <limits>

namespace {

class ReglesAuHasard : public ::testing::Test {
  protected:
    // La trame reste celle du moteur de démarrage, comme dans le programme.
    static void SetUpTestSuite() {
        ValeursParDefaut();
        CreeImagesMoteur();
        CalculEchelle();
    }

    static std::optional<std::string> DefautDuJeu(const ValeursDimensions& valeurs,
                                                  const std::vector<double>& angles) {
        if (auto defaut = DefautDeCalcul(valeurs, angles)) return defaut;
        return DefautDuDessin();
    }
};

// Un jeu sur dix parcourt le tour entier au dixième de degré ; les autres,
// 360 dixièmes tirés au hasard et les quatre quarts de tour, où les sinus et
// cosinus valent ±1 (les degrés entiers passent tous par CalculCycle).
std::vector<double> AnglesDuJeu(TirageDimensions& tirage, int numero) {
    if (numero % 10 == 0) return AnglesDuTour();
    std::vector<double> angles = {90, 180, 270, 360};
    for (int k = 0; k < 360; ++k)
        angles.push_back(std::floor(tirage.Entre(0, 3601)) / 10);
    return angles;
}

TEST_F(ReglesAuHasard, ToutJeuAccepteSeCalculeEtSeDessine) {
    constexpr int NbJeux = 2000;
    TirageDimensions tirage(0x4B656C44696D);
    std::array<int, NbSortesDeJeu> tires{}, acceptes{};
    for (int n = 0; n < NbJeux; ++n) {
        const int sorte = n % NbSortesDeJeu;
        const ValeursDimensions valeurs = tirage.Tire(static_cast<SorteDeJeu>(sorte));
        ++tires[sorte];
        if (VerifieDimensions(valeurs)) continue;
        const auto defaut = DefautDuJeu(valeurs, AnglesDuJeu(tirage, acceptes[sorte]++));
        ASSERT_FALSE(defaut) << "jeu " << n << " (" << NomsSortesDeJeu[sorte] << ") : " << *defaut
                             << "\n"
                             << DecritDimensions(valeurs);
    }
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

struct Coin {
    const char* nom;
    std::vector<Retouche> jeux; // appliqués l'un après l'autre, sans remise à zéro
};

class CoinsDesRegles : public ReglesAuHasard, public ::testing::WithParamInterface<Coin> {};

TEST_P(CoinsDesRegles, SeCalculeEtSeDessine) {
    const auto debut = std::chrono::steady_clock::now();
    for (const Retouche& retouche : GetParam().jeux) {
        const ValeursDimensions valeurs = JeuRetouche(retouche);
        ASSERT_FALSE(VerifieDimensions(valeurs)) << DecritDimensions(valeurs);
        const auto defaut = DefautDuJeu(valeurs, AnglesDuTour());
        ASSERT_FALSE(defaut) << *defaut << "\n" << DecritDimensions(valeurs);
    }
    // Formes découpées à l'image : même un moteur démesuré se dessine vite.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(5));
}

using Limites = std::numeric_limits<double>;

INSTANTIATE_TEST_SUITE_P(
    Coins, CoinsDesRegles,
    ::testing::Values(Coin{"PlusGrandMoteur", {[](ValeursDimensions& v) {
                               Longueurs(v, LongueurMaxi);
                               Champ(v, VolMortHaut) = Champ(v, VolMortBas) = VolumeMortMaxi;
                               Champ(v, CalageExc) = CalageMaxi;
                               Champ(v, PressionAdm) = PressionAdmissionMaxi;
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
                                Champ(v, PressionAdm) = PressionAdmissionMaxi;
                                Champ(v, PressionEch) = PressionEchappementMaxi;
                                Champ(v, CoefPoly) = CoefPolyMaxi;
                            },
                            [](ValeursDimensions& v) {
                                ChambresMinusculesBiellesAuBord(v);
                                Champ(v, CourseTiroir) = 0;
                            }}}),
    [](const ::testing::TestParamInfo<Coin>& info) { return info.param.nom; });

} // namespace
