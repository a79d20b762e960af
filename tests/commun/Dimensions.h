// Jeux de cotes tirés au hasard (graine fixe), et contrôles de l'état après
// leur application : aucune valeur non finie, aucune phase hors de 1 à 4.
#pragma once

#include "ErreursCalcul.h"
#include "KelCalc.h"
#include "KelDimensions.h"
#include "KelVaria.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

// --- Sortes de jeux tirés
enum class SorteDeJeu : std::uint8_t {
    ProcheDuDefaut, // chaque valeur par défaut multipliée par un facteur de 1/2 à 2
    AuxBornes,      // valeurs posées sur les bornes des règles, règles croisées comprises
    Melange,        // quelques valeurs éloignées de plusieurs ordres de grandeur, signe compris
    Absurde,        // quelques valeurs extrêmes : zéros signés, dénormaux, 1e308, -1e308
};
inline constexpr int NbSortesDeJeu = 4;
inline constexpr std::array<const char*, NbSortesDeJeu> NomsSortesDeJeu = {
    "proche du défaut", "aux bornes", "mélange", "absurde"};

// --- Tirage : std::mt19937_64 donne la même suite partout ; les réels en sont
// tirés à la main, les distributions de la bibliothèque variant d'une
// implémentation à l'autre.
class TirageDimensions {
  public:
    explicit TirageDimensions(std::uint64_t graine) : alea_(graine) {}

    ValeursDimensions Tire(SorteDeJeu sorte) {
        switch (sorte) {
        case SorteDeJeu::ProcheDuDefaut:
            return ProcheDuDefaut();
        case SorteDeJeu::AuxBornes:
            return AuxBornes();
        case SorteDeJeu::Melange:
            return Melange();
        case SorteDeJeu::Absurde:
            return Absurde();
        }
        return DimensionsParDefaut();
    }

    double Uniforme() { return static_cast<double>(alea_() >> 11) * 0x1p-53; } // [0, 1[
    double Entre(double a, double b) { return a + (b - a) * Uniforme(); }
    bool Pile(double probabilite) { return Uniforme() < probabilite; }
    template <typename T, std::size_t N> T UnDe(const std::array<T, N>& choix) {
        return choix[static_cast<std::size_t>(alea_() % N)];
    }

  private:
    using Limites = std::numeric_limits<double>;

    ValeursDimensions ProcheDuDefaut() {
        ValeursDimensions v = DimensionsParDefaut();
        for (double& x : v)
            x *= std::exp2(Entre(-1, 1));
        return v;
    }

    // Les fautes de calcul naissent quand plusieurs bornes se cumulent : grand
    // piston, chambre de 1 mm³, bielle au ras de la manivelle, coefficient
    // maximal, dans un moteur dont le tiroir ferme encore les lumières. Le
    // moteur par défaut est donc d'abord agrandi ou réduit tout entier (ou
    // toutes ses longueurs mises à 1000 mm), puis chaque ligne prend une valeur
    // au bord de sa règle : une fois sur sept, parfois du côté refusé, ou, pour
    // les jeux les plus durs, trois fois sur cinq et toujours du côté accepté.
    ValeursDimensions AuxBornes() {
        ValeursDimensions v = DimensionsParDefaut();
        const bool dur = Pile(0.5);
        const double forme = Uniforme();
        if (forme < (dur ? 0.5 : 0.15))
            Agrandit(v, AgrandissementMaxi());
        else if (forme < (dur ? 0.7 : 0.25))
            Agrandit(v, UnDe(PetitsFacteurs));
        else if (forme < (dur ? 0.85 : 0.35))
            LongueursAuMaximum(v);
        for (int i = 0; i < NbDimensions; ++i)
            if (Pile(dur ? 0.6 : 0.15))
                v[i] = ValeurAuBord(TableDimensions[i].Regle, v, dur || Pile(0.8));
        return v;
    }

    static bool EstUneLongueur(RegleDimension regle) {
        switch (regle) {
        case RegleDimension::Longueur:
        case RegleDimension::LongueurOuZero:
        case RegleDimension::TigePiston:
        case RegleDimension::BielleMotrice:
        case RegleDimension::CourseDuTiroir:
            return true;
        default:
            return false;
        }
    }

    // Le moteur par défaut à une autre échelle : longueurs multipliées par le
    // facteur, volumes morts par son cube.
    static void Agrandit(ValeursDimensions& v, double facteur) {
        for (int i = 0; i < NbDimensions; ++i) {
            const RegleDimension regle = TableDimensions[i].Regle;
            if (EstUneLongueur(regle)) v[i] *= facteur;
            if (regle == RegleDimension::VolumeMortHaut || regle == RegleDimension::VolumeMortBas)
                v[i] *= facteur * facteur * facteur;
        }
    }

    // Le plus grand facteur qui garde toute longueur du moteur par défaut sous le maximum.
    static double AgrandissementMaxi() {
        double plusLongue = 0;
        for (const LigneDimension& ligne : TableDimensions)
            if (EstUneLongueur(ligne.Regle)) plusLongue = std::max(plusLongue, ligne.Defaut);
        return LongueurMaxi / plusLongue;
    }

    // Toutes les longueurs à 1000 mm, la tige du piston à 500 pour rester plus fine que lui.
    static void LongueursAuMaximum(ValeursDimensions& v) {
        for (int i = 0; i < NbDimensions; ++i)
            if (EstUneLongueur(TableDimensions[i].Regle)) v[i] = LongueurMaxi;
        v[IndiceDimension(DiamTige)] = LongueurMaxi / 2;
    }

    ValeursDimensions Melange() {
        ValeursDimensions v = ProcheDuDefaut();
        for (double& x : v) {
            if (!Pile(0.1)) continue;
            const double signe = Pile(0.1) ? -1 : 1;
            x = signe * (x == 0 ? 1 : x) * std::pow(10.0, Entre(-8, 8));
        }
        return v;
    }

    ValeursDimensions Absurde() {
        ValeursDimensions v = DimensionsParDefaut();
        for (double& x : v)
            if (Pile(0.15)) x = UnDe(Extremes);
        return v;
    }

    // Une valeur sur le bord de la règle, du côté accepté ou tout juste
    // refusée ; les lignes d'avant sont déjà tirées, les règles croisées s'y
    // appuient.
    double ValeurAuBord(RegleDimension regle, const ValeursDimensions& v, bool dedans) {
        const auto valeur = [&](const double& parametre) { return v[IndiceDimension(parametre)]; };
        switch (regle) {
        case RegleDimension::Longueur:
            return dedans ? UnDe(std::array{LongueurMaxi, std::nextafter(LongueurMaxi, 0.0),
                                            UnDe(PetitesLongueurs)})
                          : UnDe(std::array{std::nextafter(LongueurMaxi, 2e3), 0.0, -0.0});
        case RegleDimension::LongueurOuZero:
            return dedans ? UnDe(std::array{0.0, -0.0, LongueurMaxi, Limites::denorm_min()})
                          : UnDe(std::array{-1e-300, std::nextafter(LongueurMaxi, 2e3)});
        case RegleDimension::TigePiston: {
            const double piston = valeur(DiamPiston);
            return dedans ? UnDe(std::array{std::nextafter(piston, 0.0), Limites::denorm_min()})
                          : piston;
        }
        case RegleDimension::BielleMotrice: {
            const double rayon = valeur(CoursePiston) / 2;
            return dedans ? UnDe(std::array{std::nextafter(rayon, 2e3), LongueurMaxi}) : rayon;
        }
        case RegleDimension::CourseDuTiroir: {
            const double deuxBielles = 2 * valeur(LongBielleDist);
            const double auRas = std::min(std::nextafter(deuxBielles, 0.0), LongueurMaxi);
            return dedans ? UnDe(std::array{0.0, -0.0, auRas}) : deuxBielles;
        }
        case RegleDimension::VolumeMortHaut: {
            const double piston = valeur(DiamPiston);
            const double reste =
                VolumeChambreMini - valeur(EspMortHaut) * (Pi * piston * piston / 4);
            return dedans ? UnDe(std::array{std::max(reste, 0.0), VolumeMortMaxi})
                          : std::nextafter(std::max(reste, 0.0), -1.0);
        }
        case RegleDimension::VolumeMortBas: {
            const double piston = valeur(DiamPiston), tige = valeur(DiamTige);
            const double reste =
                VolumeChambreMini - valeur(EspMortBas) * ((piston * piston - tige * tige) * Pi / 4);
            return dedans ? UnDe(std::array{std::max(reste, 0.0), VolumeMortMaxi})
                          : std::nextafter(std::max(reste, 0.0), -1.0);
        }
        case RegleDimension::Calage:
            return dedans ? UnDe(std::array{-CalageMaxi, CalageMaxi, -0.0})
                          : std::nextafter(CalageMaxi, 1e3);
        case RegleDimension::PressionAdmission: // tout nombre est ramené entre 0 et 8 bar
            return UnDe(std::array{PressionMini, -1e300, 1e300, 10.0, 3.25, 8.0, 0.0});
        case RegleDimension::PressionEchappement:
            return dedans ? UnDe(std::array{PressionMini, PressionEchappementMaxi})
                          : std::nextafter(PressionEchappementMaxi, 9.0);
        case RegleDimension::CoefPolytropique:
            return dedans ? UnDe(std::array{CoefPolyMaxi, Limites::denorm_min(), 1e-300})
                          : UnDe(std::array{0.0, std::nextafter(CoefPolyMaxi, 3.0)});
        }
        return 0;
    }

    static constexpr std::array PetitesLongueurs = {Limites::denorm_min(), Limites::min(), 1e-300,
                                                    1e-6};
    static constexpr std::array PetitsFacteurs = {1e-3, 1e-100, 1e-300};
    static constexpr std::array Extremes = {0.0,
                                            -0.0,
                                            -1.0,
                                            Limites::denorm_min(),
                                            -Limites::denorm_min(),
                                            Limites::min(),
                                            1e-300,
                                            1e30,
                                            -1e30,
                                            1e308,
                                            -1e308,
                                            Limites::max(),
                                            -Limites::max(),
                                            3.5e38,
                                            1e10};

    std::mt19937_64 alea_;
};

// --- Contrôles de l'état

// Le jeu en clair, pour le message d'un échec : de quoi le rejouer à la main.
inline std::string DecritDimensions(const ValeursDimensions& v) {
    std::string texte;
    char tampon[64];
    for (int i = 0; i < NbDimensions; ++i) {
        std::snprintf(tampon, sizeof tampon, "%s=%.17g ", TableDimensions[i].Champ.data(), v[i]);
        texte += tampon;
    }
    return texte;
}

// Premier défaut de l'état que touchent cinématique et phases : un réel non
// fini, une phase hors de 1 à 4.
inline std::optional<std::string> DefautDeLEtat() {
    struct Nomme {
        const char* nom;
        const double* valeur;
    };
    const Nomme scalaires[] = {{"PressionAtm", &PressionAtm},
                               {"AxeTiroir", &AxeTiroir},
                               {"CentreCylindre", &CentreCylindre},
                               {"LongTigeDist", &LongTigeDist},
                               {"Alpha", &Alpha},
                               {"AlphaExc", &AlphaExc},
                               {"Beta", &Beta},
                               {"BetaDist", &BetaDist},
                               {"PosPied", &PosPied},
                               {"PosPiston", &PosPiston},
                               {"PosPiedDist", &PosPiedDist},
                               {"PosTiroir", &PosTiroir},
                               {"OuvAdmHaut", &OuvAdmHaut},
                               {"OuvAdmBas", &OuvAdmBas},
                               {"OuvEchHaut", &OuvEchHaut},
                               {"OuvEchBas", &OuvEchBas}};
    for (const Nomme& s : scalaires)
        if (!std::isfinite(*s.valeur)) return std::string(s.nom) + " non fini";
    for (const LigneDimension& ligne : TableDimensions)
        if (!std::isfinite(*ligne.Parametre)) return std::string(ligne.Champ) + " non fini";
    if (EtatHaut < EtatAdmission || EtatHaut > EtatCompression) return "EtatHaut hors de 1 à 4";
    if (EtatBas < EtatAdmission || EtatBas > EtatCompression) return "EtatBas hors de 1 à 4";
    return std::nullopt;
}

// Premier défaut des tables d'un tour et des grandeurs de travail du cycle.
inline std::optional<std::string> DefautDuCycle() {
    const std::pair<const char*, const double*> scalaires[] = {{"VHaut", &VHaut},
                                                               {"VBas", &VBas},
                                                               {"PHaut", &PHaut},
                                                               {"PBas", &PBas},
                                                               {"KHaut", &KHaut},
                                                               {"KBas", &KBas},
                                                               {"CoupleMoyen", &CoupleMoyen}};
    for (const auto& [nom, valeur] : scalaires)
        if (!std::isfinite(*valeur)) return std::string(nom) + " non fini";
    const std::pair<const char*, const TableCycle*> tables[] = {
        {"VolumeHaut", &VolumeHaut},   {"VolumeBas", &VolumeBas},   {"PressionHaut", &PressionHaut},
        {"PressionBas", &PressionBas}, {"CoupleHaut", &CoupleHaut}, {"CoupleBas", &CoupleBas}};
    for (const auto& [nom, table] : tables)
        for (int i = 0; i < NbPointsCycle; ++i)
            if (!std::isfinite((*table)[i]))
                return std::string(nom) + "[" + std::to_string(i) + "] non fini";
    return DefautDeLEtat();
}

// Angles d'un tour au dixième de degré, 0 et 360 compris.
inline std::vector<double> AnglesDuTour() {
    std::vector<double> angles;
    for (int dixiemes = 0; dixiemes <= 3600; ++dixiemes)
        angles.push_back(dixiemes / 10.0);
    return angles;
}
