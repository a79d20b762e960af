#include "ProprietesEau.h"

#include "KelTexte.h"
#include "Unites.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// --- Coefficients

struct Terme {
    int I, J;
    double n;
};
struct TermeGazParfait {
    int J;
    double n;
};

// IAPWS-IF97 tableau 34 : n1 à n10 des éq. 28 à 31 (ligne de saturation), rangés à leur indice.
constexpr std::array<double, 11> NSaturation = {0,
                                                0.11670521452767e4,
                                                -0.72421316703206e6,
                                                -0.17073846940092e2,
                                                0.12020824702470e5,
                                                -0.32325550322333e7,
                                                0.14915108613530e2,
                                                -0.48232657361591e4,
                                                0.40511340542057e6,
                                                -0.23855557567849,
                                                0.65017534844798e3};

// IAPWS-IF97 tableau 1 : n1 à n3 de l'éq. 5 (frontière des régions 2 et 3), rangés à leur indice.
constexpr std::array<double, 4> NFrontiere23 = {0, 0.34805185628969e3, -0.11671859879975e1,
                                                0.10192970039326e-2};

// IAPWS-IF97 tableau 2 : exposants I, J et coefficients n de l'éq. 7 (région 1).
constexpr std::array<Terme, 34> TermesRegion1 = {{
    {0, -2, 0.14632971213167},        {0, -1, -0.84548187169114},
    {0, 0, -0.37563603672040e1},      {0, 1, 0.33855169168385e1},
    {0, 2, -0.95791963387872},        {0, 3, 0.15772038513228},
    {0, 4, -0.16616417199501e-1},     {0, 5, 0.81214629983568e-3},
    {1, -9, 0.28319080123804e-3},     {1, -7, -0.60706301565874e-3},
    {1, -1, -0.18990068218419e-1},    {1, 0, -0.32529748770505e-1},
    {1, 1, -0.21841717175414e-1},     {1, 3, -0.52838357969930e-4},
    {2, -3, -0.47184321073267e-3},    {2, 0, -0.30001780793026e-3},
    {2, 1, 0.47661393906987e-4},      {2, 3, -0.44141845330846e-5},
    {2, 17, -0.72694996297594e-15},   {3, -4, -0.31679644845054e-4},
    {3, 0, -0.28270797985312e-5},     {3, 6, -0.85205128120103e-9},
    {4, -5, -0.22425281908000e-5},    {4, -2, -0.65171222895601e-6},
    {4, 10, -0.14341729937924e-12},   {5, -8, -0.40516996860117e-6},
    {8, -11, -0.12734301741641e-8},   {8, -6, -0.17424871230634e-9},
    {21, -29, -0.68762131295531e-18}, {23, -31, 0.14478307828521e-19},
    {29, -38, 0.26335781662795e-22},  {30, -39, -0.11947622640071e-22},
    {31, -40, 0.18228094581404e-23},  {32, -41, -0.93537087292458e-25},
}};

// IAPWS-IF97 tableau 10 : exposants J° et coefficients n° de l'éq. 16 (région 2, gaz parfait).
constexpr std::array<TermeGazParfait, 9> TermesRegion2GazParfait = {{
    {0, -0.96927686500217e1},
    {1, 0.10086655968018e2},
    {-5, -0.56087911283020e-2},
    {-4, 0.71452738081455e-1},
    {-3, -0.40710498223928},
    {-2, 0.14240819171444e1},
    {-1, -0.43839511319450e1},
    {2, -0.28408632460772},
    {3, 0.21268463753307e-1},
}};

// IAPWS-IF97 tableau 11 : exposants I, J et coefficients n de l'éq. 17 (région 2, résiduelle).
constexpr std::array<Terme, 43> TermesRegion2Residuels = {{
    {1, 0, -0.17731742473213e-2},   {1, 1, -0.17834862292358e-1},
    {1, 2, -0.45996013696365e-1},   {1, 3, -0.57581259083432e-1},
    {1, 6, -0.50325278727930e-1},   {2, 1, -0.33032641670203e-4},
    {2, 2, -0.18948987516315e-3},   {2, 4, -0.39392777243355e-2},
    {2, 7, -0.43797295650573e-1},   {2, 36, -0.26674547914087e-4},
    {3, 0, 0.20481737692309e-7},    {3, 1, 0.43870667284435e-6},
    {3, 3, -0.32277677238570e-4},   {3, 6, -0.15033924542148e-2},
    {3, 35, -0.40668253562649e-1},  {4, 1, -0.78847309559367e-9},
    {4, 2, 0.12790717852285e-7},    {4, 3, 0.48225372718507e-6},
    {5, 7, 0.22922076337661e-5},    {6, 3, -0.16714766451061e-10},
    {6, 16, -0.21171472321355e-2},  {6, 35, -0.23895741934104e2},
    {7, 0, -0.59059564324270e-17},  {7, 11, -0.12621808899101e-5},
    {7, 25, -0.38946842435739e-1},  {8, 8, 0.11256211360459e-10},
    {8, 36, -0.82311340897998e1},   {9, 13, 0.19809712802088e-7},
    {10, 4, 0.10406965210174e-18},  {10, 10, -0.10234747095929e-12},
    {10, 14, -0.10018179379511e-8}, {16, 29, -0.80882908646985e-10},
    {16, 50, 0.10693031879409},     {18, 57, -0.33662250574171},
    {20, 20, 0.89185845355421e-24}, {20, 35, 0.30629316876232e-12},
    {20, 48, -0.42002467698208e-5}, {21, 21, -0.59056029685639e-25},
    {22, 53, 0.37826947613457e-5},  {23, 39, -0.12768608934681e-14},
    {24, 26, 0.73087610595061e-28}, {24, 40, 0.55414715350778e-16},
    {24, 58, -0.94369707241210e-6},
}};

// Grandeurs de réduction (IAPWS-IF97 éq. 7 et 15 ; éq. 30 et 31 : p* = 1 MPa, T* = 1 K).
constexpr double PressionReduction1 = 16.53e6, TemperatureReduction1 = 1386; // Pa, K
constexpr double PressionReduction2 = 1e6, TemperatureReduction2 = 540;      // Pa, K
constexpr double PressionReduction4 = 1e6;                                   // Pa

// --- Domaines

std::string Etat(double p, double T) {
    return TexteDouble(p / PaParMPa) + " MPa, " + TexteDouble(T) + " K";
}

struct Domaine {
    CodeFaute Code;
    std::string_view Nom;
};

[[noreturn]] void HorsDomaine(const Domaine& domaine, int region, const std::string& etat) {
    throw ErreurDomaineEau("Hors du domaine " + std::string(domaine.Nom) + " (IAPWS-IF97, région " +
                               std::to_string(region) + ") : " + etat,
                           {domaine.Code, {std::to_string(region), etat}});
}

constexpr Domaine DomaineSaturation{CodeFaute::HorsSaturation, "de la ligne de saturation"};
constexpr Domaine DomaineLiquide{CodeFaute::HorsEauLiquide, "des propriétés de l'eau liquide"};
constexpr Domaine DomaineVapeur{CodeFaute::HorsVapeur, "des propriétés de la vapeur"};

// Les comparaisons sont écrites pour qu'un NaN soit hors de tout domaine.
bool Entre(double x, double mini, double maxi) {
    return x >= mini && x <= maxi;
}

// --- Dérivées de l'énergie de Gibbs adimensionnelle γ(π, τ) : ce que demandent
// les relations du tableau 3 (région 1) et du tableau 12 (région 2).
struct DeriveesGibbs {
    double G, Pi, PiPi, Tau, TauTau, PiTau;
};

// Somme des termes n a^I b^J et de leurs dérivées par a et b. Chaque terme
// est calculé une fois ; ses dérivées en divisent la valeur par a ou b, qui
// restent strictement positifs dans le domaine des deux régions.
DeriveesGibbs SommeTermes(const Terme* debut, const Terme* fin, double a, double b) {
    DeriveesGibbs d{};
    for (const Terme* t = debut; t != fin; ++t) {
        const double terme = t->n * std::pow(a, t->I) * std::pow(b, t->J);
        const double i = t->I, j = t->J;
        d.G += terme;
        d.Pi += terme * i / a;
        d.PiPi += terme * i * (i - 1) / (a * a);
        d.Tau += terme * j / b;
        d.TauTau += terme * j * (j - 1) / (b * b);
        d.PiTau += terme * i * j / (a * b);
    }
    return d;
}

double VitesseDuCarre(double carre) {
    Fini(carre);
    if (carre < 0) throw ErreurOperationIncorrecte();
    return std::sqrt(carre);
}

ProprietesThermo Verifiees(const ProprietesThermo& p) {
    Fini(p.Volume), Fini(p.Enthalpie), Fini(p.EnergieInterne), Fini(p.Entropie);
    Fini(p.CapaciteIsobare), Fini(p.VitesseSon);
    return p;
}

} // namespace

// --- Région 4

// IAPWS-IF97 éq. 29b et 30 : p_s(T), par la racine de l'équation quadratique en β = (p/p*)^¼.
double PressionSaturation(double temperatureK) {
    if (!Entre(temperatureK, TemperatureMiniEau, TemperatureCritique))
        HorsDomaine(DomaineSaturation, 4, TexteDouble(temperatureK) + " K");
    const auto& n = NSaturation;
    const double T = temperatureK;
    const double theta = T + n[9] / (T - n[10]);
    const double A = theta * theta + n[1] * theta + n[2];
    const double B = n[3] * theta * theta + n[4] * theta + n[5];
    const double C = n[6] * theta * theta + n[7] * theta + n[8];
    const double rapport = 2 * C / (-B + std::sqrt(B * B - 4 * A * C));
    const double carre = rapport * rapport;
    return Fini(carre * carre * PressionReduction4);
}

double PressionSaturationMini() {
    static const double mini = PressionSaturation(TemperatureMiniEau);
    return mini;
}

// IAPWS-IF97 éq. 29a et 31 : T_s(p), racine de la même équation quadratique, en θ.
double TemperatureSaturation(double pressionPa) {
    if (!Entre(pressionPa, PressionSaturationMini(), PressionCritique))
        HorsDomaine(DomaineSaturation, 4, TexteDouble(pressionPa / PaParMPa) + " MPa");
    const auto& n = NSaturation;
    const double beta = std::sqrt(std::sqrt(pressionPa / PressionReduction4));
    const double E = beta * beta + n[3] * beta + n[6];
    const double F = n[1] * beta * beta + n[4] * beta + n[7];
    const double G = n[2] * beta * beta + n[5] * beta + n[8];
    const double D = 2 * G / (-F - std::sqrt(F * F - 4 * E * G));
    const double somme = n[10] + D;
    return Fini((somme - std::sqrt(somme * somme - 4 * (n[9] + n[10] * D))) / 2);
}

// IAPWS-IF97 éq. 5 : p_B23(T), frontière des régions 2 et 3, en MPa puis en Pa.
double PressionFrontiere23(double temperatureK) {
    const auto& n = NFrontiere23;
    const double T = temperatureK;
    return (n[1] + n[2] * T + n[3] * T * T) * PaParMPa;
}

// --- Région 1

// IAPWS-IF97 éq. 7 et tableau 3 : γ = Σ n (7,1 − π)^I (τ − 1,222)^J, π = p/16,53 MPa, τ = 1386 K/T.
ProprietesThermo ProprietesRegion1(double p, double T) {
    const bool dansDomaine =
        Entre(T, TemperatureMiniEau, TemperatureRegion3) &&
        Entre(p, PressionSaturation(T) * (1 - ToleranceSaturation), PressionMaxiEau);
    if (!dansDomaine) HorsDomaine(DomaineLiquide, 1, Etat(p, T));

    const double pi = p / PressionReduction1, tau = TemperatureReduction1 / T;
    const DeriveesGibbs s = SommeTermes(
        TermesRegion1.data(), TermesRegion1.data() + TermesRegion1.size(), 7.1 - pi, tau - 1.222);
    // Les dérivées par π changent de signe avec a = 7,1 − π.
    const double g = s.G, gPi = -s.Pi, gPiPi = s.PiPi, gTau = s.Tau, gTauTau = s.TauTau,
                 gPiTau = -s.PiTau;

    const double RT = ConstanteGazEau * T;
    const double ecart = gPi - tau * gPiTau;
    ProprietesThermo r;
    r.Volume = pi * gPi * RT / p;
    r.Enthalpie = RT * tau * gTau;
    r.EnergieInterne = RT * (tau * gTau - pi * gPi);
    r.Entropie = ConstanteGazEau * (tau * gTau - g);
    r.CapaciteIsobare = -ConstanteGazEau * tau * tau * gTauTau;
    r.VitesseSon = VitesseDuCarre(RT * gPi * gPi / (ecart * ecart / (tau * tau * gTauTau) - gPiPi));
    return Verifiees(r);
}

// --- Région 2

namespace {

bool DansRegion2(double p, double T) {
    if (!Entre(T, TemperatureMiniEau, TemperatureMaxiRegion2) || !(p > 0)) return false;
    if (T <= TemperatureRegion3) return p <= PressionSaturation(T) * (1 + ToleranceSaturation);
    if (T <= TemperatureMaxiFrontiere23) return p <= PressionFrontiere23(T);
    return p <= PressionMaxiEau;
}

} // namespace

// IAPWS-IF97 éq. 15 à 17 et tableau 12 : γ = γ° + γʳ, γ° = ln π + Σ n° τ^J°,
// γʳ = Σ n π^I (τ − 0,5)^J, π = p/1 MPa, τ = 540 K/T.
ProprietesThermo ProprietesRegion2(double p, double T) {
    if (!DansRegion2(p, T)) HorsDomaine(DomaineVapeur, 2, Etat(p, T));

    const double pi = p / PressionReduction2, tau = TemperatureReduction2 / T;
    double g0 = std::log(pi), g0Tau = 0, g0TauTau = 0;
    for (const TermeGazParfait& t : TermesRegion2GazParfait) {
        const double terme = t.n * std::pow(tau, t.J);
        const double j = t.J;
        g0 += terme;
        g0Tau += terme * j / tau;
        g0TauTau += terme * j * (j - 1) / (tau * tau);
    }
    const double g0Pi = 1 / pi;
    const DeriveesGibbs r2 =
        SommeTermes(TermesRegion2Residuels.data(),
                    TermesRegion2Residuels.data() + TermesRegion2Residuels.size(), pi, tau - 0.5);

    const double RT = ConstanteGazEau * T;
    const double gTau = g0Tau + r2.Tau, gTauTau = g0TauTau + r2.TauTau;
    const double piGrPi = pi * r2.Pi;
    const double ecart = 1 + piGrPi - tau * pi * r2.PiTau;
    ProprietesThermo r;
    r.Volume = pi * (g0Pi + r2.Pi) * RT / p;
    r.Enthalpie = RT * tau * gTau;
    r.EnergieInterne = RT * (tau * gTau - pi * (g0Pi + r2.Pi));
    r.Entropie = ConstanteGazEau * (tau * gTau - (g0 + r2.G));
    r.CapaciteIsobare = -ConstanteGazEau * tau * tau * gTauTau;
    r.VitesseSon =
        VitesseDuCarre(RT * (1 + 2 * piGrPi + piGrPi * piGrPi) /
                       ((1 - pi * pi * r2.PiPi) + ecart * ecart / (tau * tau * gTauTau)));
    return Verifiees(r);
}

// --- Raccourcis

double DensiteVapeur(double p, double T) {
    return Quotient(1, ProprietesRegion2(p, T).Volume);
}

double EnthalpieVapeur(double p, double T) {
    return ProprietesRegion2(p, T).Enthalpie;
}

double EnthalpieLiquide(double p, double T) {
    return ProprietesRegion1(p, T).Enthalpie;
}
