#include "KelMarche.h"

#include "ErreursCalcul.h"
#include "KelRaide.h"
#include "KelTexte.h"
#include "KelVaria.h"
#include "ProprietesEau.h"
#include "Unites.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <numbers>
#include <thread>

// --- La copie des paramètres

MoteurMarche MoteurMarcheActuel(const ChiffresTour& analyse) {
    MoteurMarche m;
    m.Att = AttelageActuel();
    m.Gl = GlaceActuelle();
    m.DiamPiston = DiamPiston, m.DiamTige = DiamTige, m.CoursePiston = CoursePiston;
    m.EspMortHaut = EspMortHaut, m.EspMortBas = EspMortBas;
    m.VolMortHaut = VolMortHaut, m.VolMortBas = VolMortBas;
    m.PressionAdm = PressionAdm, m.PressionEch = PressionEch, m.PressionAtm = PressionAtm;
    m.CoefPoly = CoefPoly;
    m.PressionDepart = {PressionHaut[0], PressionBas[0]};
    for (const EvenementDistribution& e : analyse.Evenements) {
        m.AnglesEvenements.push_back(e.Angle);
        // La première coupure du tour, pour une distribution qui en ferait deux.
        auto& coupure = m.AngleCoupure[static_cast<std::size_t>(e.Cote)];
        if (e.Type == TypeEvenement::FermetureAdmission && !coupure) coupure = e.Angle;
    }
    return m;
}

// --- Vapeur d'admission

VapeurAdmission VapeurDAdmission(const MoteurMarche& m, const ConditionsMarche& c) {
    VapeurAdmission v;
    v.Pression = Fini((m.PressionAdm + m.PressionAtm) * PaParBar);
    // Saturation à la pression d'admission, plus la surchauffe (IAPWS-IF97 éq. 31).
    v.Temperature = Fini(TemperatureSaturation(v.Pression) + c.Surchauffe);
    // Vapeur : IAPWS-IF97 région 2, éq. 15.
    v.Densite = DensiteVapeur(v.Pression, v.Temperature);
    v.Enthalpie = EnthalpieVapeur(v.Pression, v.Temperature);
    // Eau d'alimentation, comprimée à la pression d'admission : IAPWS-IF97 région 1, éq. 7.
    v.EnthalpieEau = EnthalpieLiquide(v.Pression, c.TempEau + ZeroCelsius);
    return v;
}

namespace {

// --- L'état intégré d'une chambre, en masses réduites (divisées par la
// masse de vapeur d'admission qui emplit la plus grande chambre) : sa masse,
// puis ce qui est passé depuis le début du tour par chacune de ses lumières,
// compté comme les débits (vers la chambre à l'admission, hors d'elle à
// l'échappement), et son travail ∮p dV depuis le début du tour (divisé par la
// pression d'admission fois le plus grand volume) : intégré par CVODE avec le
// reste, il est exact à la tolérance près, sans dépendre des points relevés.
// Les deux chambres ne se voient pas l'une l'autre : chacune a son système,
// qui ne s'arrête qu'à ses propres ouvertures et fermetures.
enum : std::size_t { Masse, Entree, Sortie, Travail, TailleChambre };
using EtatChambre = std::array<double, TailleChambre>;
using EtatMoteur = std::array<EtatChambre, 2>; // haut, bas

// Tolérances de CVODE sur les masses réduites (de l'ordre de 1) : bien en
// deçà de l'écart d'un tour à l'autre qui arrête le calcul (10⁻⁹). Deux tours
// partis d'états différents ne font pas les mêmes pas, et leurs erreurs
// diffèrent : à 10⁻¹⁰, cette différence frôlait encore 10⁻⁹ à quelques
// vitesses (3 000 tr/min), qui demandaient un tour de plus.
constexpr double ToleranceAbsolue = 1e-12;
constexpr double ToleranceRelative = 5e-11;
// Pas le plus long, en degrés : les lumières s'ouvrent et se ferment aux
// bornes des segments, ce plafond ne sert que de garde.
constexpr double PasMaxi = 5;
// La loi de débit est remplacée par une droite quand les deux pressions
// diffèrent de moins de 0,1 % : sa pente y serait infinie à l'égalité.
constexpr double Lissage = 1e-3;

// --- Ce qu'un angle donne : volumes (m³) et aires des lumières (m²)
struct Geometrie {
    std::array<double, 2> Volume, DVolume, AireAdm, AireEch; // m³, m³ par degré, m²
};

// --- Le modèle d'un moteur à une vitesse, en unités SI
struct Modele {
    MoteurMarche M;
    const std::atomic<bool>* Annule = nullptr; // vu à chaque dérivée
    double N;                                  // tr/min
    double Omega;                              // degrés par seconde
    double Cd;                                 // coefficient de débit
    double n;                                  // exposant de la loi p / ρⁿ
    double Ps, RhoS;                           // admission
    double Pe, RhoE;                           // échappement
    double RapportCritique;                    // r* = (2 / (n + 1))^(n / (n − 1))
    double DensitesCritique;                   // r*^(1/n), rapport des densités au col
    double PsiLissage;                         // ψ au bord du lissage
    std::array<double, 2> AireMm2;             // mm², sections du piston comme les tables
    std::array<double, 2> VolumeMaxi;          // m³
    std::array<double, 2> MasseRef;            // kg, ρ_s × VolumeMaxi

    Geometrie GeometrieA(double angle) const {
        const Positions p = PositionsPour(M.Att, angle);
        const Ouvertures o = OuverturesPour(M.Gl, p.PosTiroir);
        Geometrie g;
        // Mêmes formules que les tables quasi statiques, en mm³ puis en m³.
        g.Volume[0] =
            ((M.CoursePiston / 2 + M.EspMortHaut - p.PosPiston) * AireMm2[0] + M.VolMortHaut) *
            M3ParMm3;
        g.Volume[1] =
            ((M.CoursePiston / 2 + M.EspMortBas + p.PosPiston) * AireMm2[1] + M.VolMortBas) *
            M3ParMm3;
        // dPosPiston/dα, dérivée des mêmes formules (α et β en radians par Pi) :
        // −r (sin α + cos α tan β), par degré.
        const double a = Pi * angle / 180, beta = Pi * p.Beta / 180;
        const double dPos =
            -(M.CoursePiston / 2) * (std::sin(a) + std::cos(a) * std::tan(beta)) * Pi / 180;
        g.DVolume = {-dPos * AireMm2[0] * M3ParMm3, dPos * AireMm2[1] * M3ParMm3};
        g.AireAdm = {o.AdmHaut * M2ParMm2, o.AdmBas * M2ParMm2};
        g.AireEch = {o.EchHaut * M2ParMm2, o.EchBas * M2ParMm2};
        return g;
    }

    // Orifice isentropique : Saint-Venant et Wantzel (1839) ; Shapiro (1953), vol. 1.
    // ṁ = Cd A √(2n/(n−1) pu ρu ψ(r)), r = pd / pu, l'exposant n de p / ρⁿ à la place de γ ;
    // ψ(r) = r^(2/n) − r^((n+1)/n), le rapport borné au rapport critique
    // r* = (2/(n+1))^(n/(n−1)), où le débit se bloque.
    // Sous la loi p / ρⁿ, r^(1/n) est le rapport q des densités (aval sur
    // amont) : ψ = q² − q r, sans aucune puissance à calculer.
    double Psi(double r, double q) const {
        if (r < RapportCritique) r = RapportCritique, q = DensitesCritique;
        return q * q - q * r;
    }

    // Débit (kg/s) d'une lumière d'aire A, de l'amont (pu, ρu) vers l'aval (pd ≤ pu, ρd).
    double DebitVers(double aire, double pu, double rhou, double pd, double rhod) const {
        if (aire <= 0 || pu <= 0 || rhou <= 0) return 0;
        const double base = Cd * aire * std::sqrt(2 * n / (n - 1) * pu * rhou);
        const double r = pd / pu;
        if (r <= 1 - Lissage) return base * std::sqrt(Psi(r, rhod / rhou));
        return base * std::sqrt(PsiLissage) * (1 - r) / Lissage;
    }

    // Débit signé de 1 vers 2 : la vapeur va de la plus forte pression à la plus faible.
    double Debit(double aire, double p1, double rho1, double p2, double rho2) const {
        return p1 >= p2 ? DebitVers(aire, p1, rho1, p2, rho2)
                        : -DebitVers(aire, p2, rho2, p1, rho1);
    }

    // Densité et pression d'une chambre pour sa masse réduite ; une masse
    // nulle ou négative (l'intégrateur peut frôler zéro) est une chambre vide.
    double Densite(int c, double x, const Geometrie& g) const {
        const std::size_t k = static_cast<std::size_t>(c);
        return std::max(x, 0.0) * MasseRef[k] / g.Volume[k];
    }
    // La loi polytropique des tables, p Vⁿ = constante, écrite pour une masse
    // donnée : p / ρⁿ = ps / ρsⁿ.
    double Pression(double rho) const { return rho > 0 ? Ps * std::pow(rho / RhoS, n) : 0; }

    struct Flux {
        double Adm, Ech; // kg/s, vers la chambre et hors d'elle
    };
    Flux FluxPour(int c, double p, double rho, const Geometrie& g) const {
        const std::size_t k = static_cast<std::size_t>(c);
        return {Debit(g.AireAdm[k], Ps, RhoS, p, rho), Debit(g.AireEch[k], p, rho, Pe, RhoE)};
    }
    Flux FluxChambre(int c, double x, const Geometrie& g) const {
        const double rho = Densite(c, x, g);
        return FluxPour(c, Pression(rho), rho, g);
    }

    // Dérivées par degré des quatre composantes de l'état d'une chambre.
    void Derivees(int c, const double* x, const Geometrie& g, double* dxdt) const {
        if (Annule && Annule->load(std::memory_order_relaxed)) throw ErreurAnnulee();
        const std::size_t k = static_cast<std::size_t>(c);
        const double echelle = 1 / (Omega * MasseRef[k]);
        const double rho = Densite(c, x[Masse], g);
        const double p = Pression(rho);
        const Flux f = FluxPour(c, p, rho, g);
        dxdt[Masse] = (f.Adm - f.Ech) * echelle;
        dxdt[Entree] = f.Adm * echelle;
        dxdt[Sortie] = f.Ech * echelle;
        dxdt[Travail] = p * g.DVolume[k] / (Ps * VolumeMaxi[k]);
    }
};

// --- Le jacobien d'une chambre, par différences centrées : tout ne dépend
// que de sa masse et de l'angle.
// Pas des différences, relatif à la masse réduite (de l'ordre de 1), avec un
// plancher pour qu'une chambre presque vide garde un pas que les débits sentent.
constexpr double PasJacobienRelatif = 1e-7;
constexpr double PasJacobienPlancher = 1e-3;
void JacobienDe(const Modele& mo, int c, const double* x, double angle, double* j) {
    std::fill(j, j + TailleChambre * TailleChambre, 0.0);
    const auto element = [&](std::size_t ligne, std::size_t colonne) -> double& {
        return j[ligne * TailleChambre + colonne];
    };
    const Geometrie g = mo.GeometrieA(angle);
    const std::size_t k = static_cast<std::size_t>(c);
    const double echelle = 1 / (mo.Omega * mo.MasseRef[k]);
    const double xc = x[Masse];
    const double h = PasJacobienRelatif * std::max(std::fabs(xc), PasJacobienPlancher);
    const Modele::Flux plus = mo.FluxChambre(c, xc + h, g);
    const Modele::Flux moins = mo.FluxChambre(c, xc - h, g);
    const double dAdm = (plus.Adm - moins.Adm) / (2 * h) * echelle;
    const double dEch = (plus.Ech - moins.Ech) / (2 * h) * echelle;
    element(Masse, Masse) = dAdm - dEch;
    element(Entree, Masse) = dAdm;
    element(Sortie, Masse) = dEch;
    const double dp =
        (mo.Pression(mo.Densite(c, xc + h, g)) - mo.Pression(mo.Densite(c, xc - h, g))) / (2 * h);
    element(Travail, Masse) = dp * g.DVolume[k] / (mo.Ps * mo.VolumeMaxi[k]);
}

Modele ModeleDe(const MoteurMarche& m, const ConditionsMarche& c, const VapeurAdmission& v) {
    if (!(m.CoefPoly > 1))
        throw ErreurMarche("La marche à vitesse suit la loi p / ρⁿ, qui demande un coefficient "
                           "polytropique plus grand que 1 (il vaut " +
                               TexteDouble(m.CoefPoly) + ")",
                           {CodeFaute::CoefPolyMarche, {TexteDouble(m.CoefPoly)}});
    if (!(c.Vitesse > 0) || !std::isfinite(c.Vitesse))
        throw ErreurMarche("La marche demande une vitesse positive", {CodeFaute::VitesseMarche});
    Modele mo;
    mo.M = m;
    mo.N = c.Vitesse;
    mo.Omega = DegSParTrMin * c.Vitesse;
    mo.Cd = c.CoefDebit;
    mo.n = m.CoefPoly;
    mo.Ps = v.Pression;
    mo.RhoS = v.Densite;
    mo.Pe = std::max(0.0, (m.PressionEch + m.PressionAtm) * PaParBar);
    mo.RhoE = mo.Pe > 0 ? mo.RhoS * std::pow(mo.Pe / mo.Ps, 1 / mo.n) : 0;
    mo.RapportCritique = std::pow(2 / (mo.n + 1), mo.n / (mo.n - 1));
    mo.DensitesCritique = std::pow(mo.RapportCritique, 1 / mo.n);
    mo.PsiLissage = mo.Psi(1 - Lissage, std::pow(1 - Lissage, 1 / mo.n));
    mo.AireMm2 = {Pi * m.DiamPiston * m.DiamPiston / 4,
                  (m.DiamPiston * m.DiamPiston - m.DiamTige * m.DiamTige) * Pi / 4};
    // Les plus grands volumes, aux points morts.
    const Geometrie haut = mo.GeometrieA(0), bas = mo.GeometrieA(180);
    for (std::size_t k = 0; k < 2; ++k) {
        mo.VolumeMaxi[k] = std::max(haut.Volume[k], bas.Volume[k]);
        mo.MasseRef[k] = Fini(mo.RhoS * mo.VolumeMaxi[k]);
        if (!(mo.MasseRef[k] > 0)) throw ErreurDivisionParZero();
    }
    return mo;
}

// --- Les angles relevés à chaque tour : les degrés entiers des tables, plus
// les événements de la distribution (où un segment d'intégration finit) et
// les coupures.
struct Releves {
    std::vector<double> Angles;
    std::vector<std::size_t> Bornes; // indices des fins de segments, 0 et le dernier compris
    std::vector<std::size_t> Degres; // indice de chaque degré entier, 0 à 360
    std::array<std::optional<std::size_t>, 2> Coupure;
};

Releves RelevesDe(const MoteurMarche& m) {
    std::vector<double> angles;
    for (int k = 0; k <= 360; ++k)
        angles.push_back(k);
    std::vector<double> bornes = {0, 360};
    for (double a : m.AnglesEvenements)
        if (a > 0 && a < 360) bornes.push_back(a);
    for (const auto& a : m.AngleCoupure)
        if (a && *a > 0 && *a < 360) angles.push_back(*a);
    angles.insert(angles.end(), bornes.begin(), bornes.end());
    std::sort(angles.begin(), angles.end());
    angles.erase(std::unique(angles.begin(), angles.end()), angles.end());

    Releves r;
    r.Angles = angles;
    const auto indice = [&](double a) {
        return static_cast<std::size_t>(std::lower_bound(angles.begin(), angles.end(), a) -
                                        angles.begin());
    };
    for (double b : bornes)
        r.Bornes.push_back(indice(b));
    std::sort(r.Bornes.begin(), r.Bornes.end());
    r.Bornes.erase(std::unique(r.Bornes.begin(), r.Bornes.end()), r.Bornes.end());
    for (int d = 0; d <= 360; ++d)
        r.Degres.push_back(indice(d));
    for (std::size_t k = 0; k < 2; ++k)
        if (m.AngleCoupure[k]) r.Coupure[k] = indice(std::min(*m.AngleCoupure[k], 360.0));
    return r;
}

// --- Les phases d'une chambre sur le tour : les segments entre deux
// événements mis bout à bout tant que ses deux lumières restent dans le même
// état (les événements de l'autre chambre ne la touchent pas).
struct Phase {
    std::size_t Debut, Fin; // indices des angles relevés
    bool Fermee;            // ses deux lumières fermées : sa masse ne change pas
};

std::vector<Phase> PhasesDe(const Modele& mo, const Releves& r, int c) {
    const std::size_t k = static_cast<std::size_t>(c);
    std::vector<Phase> phases;
    int etatPrecedent = -1;
    for (std::size_t s = 0; s + 1 < r.Bornes.size(); ++s) {
        const std::size_t debut = r.Bornes[s], fin = r.Bornes[s + 1];
        // Aucune lumière ne change entre deux bornes : le milieu dit l'état du segment.
        const Geometrie g = mo.GeometrieA((r.Angles[debut] + r.Angles[fin]) / 2);
        const int etat = (g.AireAdm[k] > 0 ? 1 : 0) + (g.AireEch[k] > 0 ? 2 : 0);
        if (etat == etatPrecedent)
            phases.back().Fin = fin;
        else
            phases.push_back({debut, fin, etat == 0});
        etatPrecedent = etat;
    }
    return phases;
}

// --- Ce qui ne change pas d'un tour à l'autre : les angles relevés, leur
// géométrie, les phases et l'intégrateur de chaque chambre
struct Tour {
    const Modele& Mo;
    const Releves& R;
    std::vector<Geometrie> Geometries;
    std::array<std::vector<Phase>, 2> Phases;
    std::array<std::unique_ptr<IntegrateurRaide>, 2> Integrateurs;

    Tour(const Modele& mo, const Releves& r) : Mo(mo), R(r) {
        Geometries.reserve(r.Angles.size());
        for (double a : r.Angles)
            Geometries.push_back(mo.GeometrieA(a));
        const ReglagesRaide reglages{ToleranceAbsolue, ToleranceRelative, PasMaxi};
        for (int c = 0; c < 2; ++c) {
            const std::size_t k = static_cast<std::size_t>(c);
            Phases[k] = PhasesDe(mo, r, c);
            const SystemeRaide systeme{
                TailleChambre,
                // Les itérations de Newton d'un pas demandent toutes le même
                // angle : sa géométrie n'est calculée qu'une fois.
                [&mo, c, dernier = std::optional<std::pair<double, Geometrie>>()](
                    const double* etat, double angle, double* dxdt) mutable {
                    if (!dernier || dernier->first != angle)
                        dernier.emplace(angle, mo.GeometrieA(angle));
                    mo.Derivees(c, etat, dernier->second, dxdt);
                },
                [&mo, c](const double* etat, double angle, double* j) {
                    JacobienDe(mo, c, etat, angle, j);
                }};
            Integrateurs[k] = std::make_unique<IntegrateurRaide>(systeme, reglages);
        }
    }

    // Une phase fermée : masse et comptes des lumières tenus, et le travail
    // de la détente ou de la compression p Vⁿ = constante, exact :
    // ∫p dV = (p₁V₁ − p₂V₂) / (n − 1).
    void PhaseFermee(int c, const Phase& ph, EtatChambre& x, std::vector<EtatMoteur>& etats) const {
        const std::size_t k = static_cast<std::size_t>(c);
        const auto pv = [&](std::size_t i) {
            const Geometrie& g = Geometries[i];
            return Mo.Pression(Mo.Densite(c, x[Masse], g)) * g.Volume[k];
        };
        const double travailDebut = x[Travail], pvDebut = pv(ph.Debut);
        const double echelle = (Mo.n - 1) * Mo.Ps * Mo.VolumeMaxi[k];
        for (std::size_t i = ph.Debut; i <= ph.Fin; ++i) {
            x[Travail] = travailDebut + (pvDebut - pv(i)) / echelle;
            etats[i][k] = x;
        }
    }

    // Un tour d'une chambre de 0 à 360°, depuis sa masse (comptes remis à
    // zéro) ; l'état de chaque angle relevé est rangé dans etats.
    void Chambre(int c, EtatChambre& x, std::vector<EtatMoteur>& etats) {
        const std::size_t k = static_cast<std::size_t>(c);
        x = {x[Masse], 0, 0, 0};
        std::vector<double> v(x.begin(), x.end());
        for (const Phase& ph : Phases[k]) {
            if (ph.Fermee) {
                PhaseFermee(c, ph, x, etats);
                continue;
            }
            // Chaque phase ouverte s'arrête où une lumière de la chambre
            // s'ouvre ou se ferme : le pas ne saute jamais par-dessus une
            // ouverture brève.
            std::copy(x.begin(), x.end(), v.begin());
            const std::size_t nb = ph.Fin - ph.Debut + 1;
            Integrateurs[k]->Integre(
                v, &R.Angles[ph.Debut], nb, {0, nb - 1}, [&](std::size_t i, const double* etat) {
                    std::copy(etat, etat + TailleChambre, etats[ph.Debut + i][k].begin());
                });
            std::copy(v.begin(), v.end(), x.begin());
        }
        for (double composante : x)
            if (!std::isfinite(composante)) throw ErreurDebordement();
    }
};

double VersBarRelatifs(double pa, double pressionAtm) {
    return Fini(pa / PaParBar - pressionAtm);
}

// Couple d'une chambre (N·m) par la formule des tables : pression relative en
// bar, section en mm², rayon en mm.
double Couple(double angle, const Positions& p, double rayon, double pressionBar, double aireMm2) {
    const double sinus = std::sin((angle + p.Beta) * Pi / 180);
    const double cosBeta = std::cos(Pi * p.Beta / 180);
    return Quotient(sinus * ((rayon * pressionBar) * aireMm2), cosBeta) / BarMm3ParJoule;
}

} // namespace

Marche CalculMarche(const MoteurMarche& m, const ConditionsMarche& c,
                    const std::atomic<bool>* annule) {
    const VapeurAdmission vapeur = VapeurDAdmission(m, c);
    Modele mo = ModeleDe(m, c, vapeur);
    mo.Annule = annule;
    const Releves r = RelevesDe(m);

    Tour tour(mo, r);
    const std::vector<Geometrie>& geometries = tour.Geometries;

    // Départ : la pression des tables à 0°, au volume de 0°.
    EtatMoteur x{};
    for (int k = 0; k < 2; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const double p = (m.PressionDepart[i] + m.PressionAtm) * PaParBar;
        const double rho = p > 0 ? mo.RhoS * std::pow(p / mo.Ps, 1 / mo.n) : 0;
        x[i][Masse] = Fini(rho * geometries.front().Volume[i] / mo.MasseRef[i]);
    }

    std::vector<EtatMoteur> etats(r.Angles.size());
    int tours = 0;
    bool periodique = false;
    while (!periodique) {
        if (tours == MaxiTours) {
            throw ErreurMarche(
                "Pas de marche périodique à " + TexteDouble(c.Vitesse) + " tr/min après " +
                    std::to_string(MaxiTours) +
                    " tours : les masses des chambres changent encore d'un tour à l'autre",
                {CodeFaute::MarcheNonPeriodique,
                 {TexteDouble(c.Vitesse), std::to_string(MaxiTours)}});
        }
        const std::array<double, 2> depart = {x[0][Masse], x[1][Masse]};
        tour.Chambre(0, x[0], etats);
        tour.Chambre(1, x[1], etats);
        ++tours;
        periodique = std::fabs(x[0][Masse] - depart[0]) < ToleranceTour &&
                     std::fabs(x[1][Masse] - depart[1]) < ToleranceTour;
    }

    // --- Le dernier tour : pressions, travail, tables et chiffres
    Marche resultat;
    ChiffresMarche& ch = resultat.Chiffres;
    TablesMarche& t = resultat.Tables;
    ch.Vitesse = c.Vitesse;
    ch.Vapeur = vapeur;
    ch.Tours = tours;

    const auto pressionA = [&](int k, std::size_t i) {
        return mo.Pression(
            mo.Densite(k, etats[i][static_cast<std::size_t>(k)][Masse], geometries[i]));
    };
    const std::size_t dernier = r.Angles.size() - 1;
    for (int k = 0; k < 2; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        ch.Travail[i] = Fini(etats[dernier][i][Travail] * mo.Ps * mo.VolumeMaxi[i]);
    }
    ch.TravailTotal = Fini(ch.Travail[0] + ch.Travail[1]);
    ch.CoupleMoyen = ch.TravailTotal / (2 * std::numbers::pi);
    ch.Puissance = Fini(ch.TravailTotal * c.Vitesse / SecondesParMinute);

    const std::size_t fin = r.Angles.size() - 1;
    const double entree =
        (etats[fin][0][Entree] * mo.MasseRef[0]) + (etats[fin][1][Entree] * mo.MasseRef[1]);
    const double sortie =
        (etats[fin][0][Sortie] * mo.MasseRef[0]) + (etats[fin][1][Sortie] * mo.MasseRef[1]);
    ch.VapeurTour = Fini(entree);
    ch.DebitVapeur = Fini(entree * c.Vitesse * MinutesParHeure);
    const double debitKgS = entree * c.Vitesse / SecondesParMinute;
    // Bilan d'énergie de la chaudière en régime permanent (premier principe,
    // système ouvert) : ṁ (h vapeur − h eau d'alimentation).
    ch.ChaleurChaudiere = Fini(debitKgS * (vapeur.Enthalpie - vapeur.EnthalpieEau));
    if (ch.Puissance > 0) {
        ch.ConsommationSpecifique = Fini(ch.DebitVapeur / (ch.Puissance / WParKW));
        if (ch.ChaleurChaudiere > 0) ch.Rendement = Fini(ch.Puissance / ch.ChaleurChaudiere * 100);
    }
    const double echelleBilan = std::max(std::fabs(entree), std::fabs(sortie));
    ch.BilanMasse = echelleBilan > 0 ? Fini((entree - sortie) / echelleBilan) : 0;
    for (std::size_t k = 0; k < 2; ++k)
        if (r.Coupure[k])
            ch.PressionCoupure[k] =
                VersBarRelatifs(pressionA(static_cast<int>(k), *r.Coupure[k]), m.PressionAtm);

    const double rayon = m.CoursePiston / 2;
    for (int d = 0; d <= 360; ++d) {
        const std::size_t i = r.Degres[static_cast<std::size_t>(d)];
        const std::size_t j = static_cast<std::size_t>(d);
        const Geometrie& g = geometries[i];
        const Positions p = PositionsPour(m.Att, d);
        t.VolumeHaut[j] = g.Volume[0] * Mm3ParM3;
        t.VolumeBas[j] = g.Volume[1] * Mm3ParM3;
        t.PressionHaut[j] = VersBarRelatifs(pressionA(0, i), m.PressionAtm);
        t.PressionBas[j] = VersBarRelatifs(pressionA(1, i), m.PressionAtm);
        t.CoupleHaut[j] = Couple(d, p, rayon, t.PressionHaut[j], mo.AireMm2[0]);
        t.CoupleBas[j] = -Couple(d, p, rayon, t.PressionBas[j], mo.AireMm2[1]);
        t.CoupleTotal[j] = t.CoupleHaut[j] + t.CoupleBas[j];
        const Modele::Flux haut = mo.FluxChambre(0, etats[i][0][Masse], g);
        const Modele::Flux bas = mo.FluxChambre(1, etats[i][1][Masse], g);
        t.DebitAdmHaut[j] = haut.Adm * GParKg;
        t.DebitAdmBas[j] = bas.Adm * GParKg;
        t.DebitEchHaut[j] = haut.Ech * GParKg;
        t.DebitEchBas[j] = bas.Ech * GParKg;
    }
    return resultat;
}

// --- La courbe de marche

std::vector<double> VitessesCourbe(double mini, double maxi, int k) {
    std::vector<double> vitesses;
    for (int i = 0; i < k; ++i)
        vitesses.push_back(i == k - 1 ? maxi : mini + (maxi - mini) * i / (k - 1));
    return vitesses;
}

PointCourbe PointDe(const ChiffresMarche& c) {
    return {c.Vitesse,  c.Puissance, c.CoupleMoyen, c.DebitVapeur, c.ConsommationSpecifique,
            c.Rendement};
}

PointCourbe PointDeCourbe(const MoteurMarche& m, ConditionsMarche c, double vitesse,
                          const std::atomic<bool>* annule) {
    c.Vitesse = vitesse;
    return PointDe(CalculMarche(m, c, annule).Chiffres);
}

CourbeMarche AcheveCourbe(const MoteurMarche& m, const ConditionsMarche& c,
                          std::vector<PointCourbe> points, const std::atomic<bool>* annule,
                          int fils) {
    CourbeMarche courbe;
    courbe.Points = std::move(points);
    if (courbe.Points.empty())
        throw ErreurMarche("Une courbe de marche demande des vitesses",
                           {CodeFaute::CourbeSansVitesse});
    const auto meilleur = std::max_element(
        courbe.Points.begin(), courbe.Points.end(),
        [](const PointCourbe& a, const PointCourbe& b) { return a.Puissance < b.Puissance; });
    courbe.PuissanceMaxi = meilleur->Puissance;
    courbe.VitessePuissanceMaxi = meilleur->Vitesse;
    if (courbe.Points.size() < 2) return courbe;

    // Dichotomie autour du meilleur point, entre ses voisins : à chaque
    // tour, les milieux des deux côtés du meilleur, puis les voisins du
    // nouveau meilleur. La puissance n'y a qu'un sommet quand la grille est
    // assez fine pour le voir. Les deux milieux sont indépendants : sur deux
    // fils, ils se calculent ensemble, et le résultat ne dépend pas du nombre
    // de fils.
    struct Essai {
        double Vitesse, Puissance;
    };
    const std::size_t i = static_cast<std::size_t>(meilleur - courbe.Points.begin());
    const PointCourbe& avant = courbe.Points[i == 0 ? 0 : i - 1];
    const PointCourbe& apres = courbe.Points[std::min(i + 1, courbe.Points.size() - 1)];
    Essai a{avant.Vitesse, avant.Puissance}, x{meilleur->Vitesse, meilleur->Puissance},
        b{apres.Vitesse, apres.Puissance};
    const auto puissance = [&](double v) {
        if (annule && annule->load()) throw ErreurAnnulee();
        return PointDeCourbe(m, c, v, annule).Puissance;
    };
    while (b.Vitesse - a.Vitesse > PrecisionVitesseMaxi) {
        Essai gauche{(a.Vitesse + x.Vitesse) / 2, 0}, droite{(x.Vitesse + b.Vitesse) / 2, 0};
        // Un côté vide (le meilleur à un bout) n'a pas de milieu à calculer.
        const bool calculeGauche = gauche.Vitesse > a.Vitesse;
        const bool calculeDroite = droite.Vitesse < b.Vitesse;
        std::exception_ptr fauteDroite;
        {
            std::jthread autre;
            const auto calculeLaDroite = [&] {
                try {
                    droite.Puissance = puissance(droite.Vitesse);
                } catch (...) {
                    fauteDroite = std::current_exception();
                }
            };
            if (calculeDroite) {
                if (fils > 1 && calculeGauche)
                    autre = std::jthread(calculeLaDroite);
                else
                    calculeLaDroite();
            }
            // La faute de la plus petite vitesse d'abord, quel que soit le fil.
            if (calculeGauche) gauche.Puissance = puissance(gauche.Vitesse);
        }
        if (fauteDroite) std::rethrow_exception(fauteDroite);
        // Le nouveau meilleur parmi les points distincts, à égalité le plus
        // lent, et ses voisins : l'intervalle se réduit de moitié au moins.
        std::vector<Essai> rang = {a};
        const std::array<std::pair<Essai, bool>, 4> suite = {
            {{gauche, calculeGauche}, {x, true}, {droite, calculeDroite}, {b, true}}};
        for (const auto& [e, calcule] : suite)
            if (calcule && e.Vitesse > rang.back().Vitesse) rang.push_back(e);
        std::size_t j = 0;
        for (std::size_t k = 1; k < rang.size(); ++k)
            if (rang[k].Puissance > rang[j].Puissance) j = k;
        a = rang[j == 0 ? 0 : j - 1], x = rang[j], b = rang[std::min(j + 1, rang.size() - 1)];
        if (x.Puissance > courbe.PuissanceMaxi) {
            courbe.PuissanceMaxi = x.Puissance;
            courbe.VitessePuissanceMaxi = x.Vitesse;
        }
    }
    return courbe;
}

CourbeMarche CalculCourbe(const MoteurMarche& m, const ConditionsMarche& c, double mini,
                          double maxi, int k, int fils) {
    const std::vector<double> vitesses = VitessesCourbe(mini, maxi, k);
    std::vector<PointCourbe> points(vitesses.size());
    std::vector<std::exception_ptr> fautes(vitesses.size());
    std::atomic<std::size_t> suivant{0};
    const auto travaille = [&] {
        for (std::size_t i = suivant++; i < vitesses.size(); i = suivant++) {
            try {
                points[i] = PointDeCourbe(m, c, vitesses[i]);
            } catch (...) {
                fautes[i] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> autres;
        for (int f = 1; f < fils; ++f)
            autres.emplace_back(travaille);
        travaille();
    }
    // La faute de la plus petite vitesse, quel que soit le fil qui l'a vue.
    for (const std::exception_ptr& faute : fautes)
        if (faute) std::rethrow_exception(faute);
    return AcheveCourbe(m, c, std::move(points), nullptr, fils);
}

// --- Sorties

std::vector<GrandeurMarche> GrandeursMarche(const ChiffresMarche& c) {
    const VapeurAdmission& v = c.Vapeur;
    // Sans libellé, une grandeur n'est pas montrée dans la fenêtre ; la
    // calculatrice et les CSV les écrivent toutes.
    const auto g = [](std::string_view nom, std::string_view unite, std::optional<double> valeur,
                      std::string_view libelle = {}, int significatifs = 4,
                      std::string_view siRien = "sans objet") {
        return GrandeurMarche{std::string(nom), unite,        valeur, libelle,
                              significatifs,    std::nullopt, siRien};
    };
    return {
        g("vitesse", "tr/min", c.Vitesse),
        g("temperature_admission", "°C", v.Temperature - ZeroCelsius, "Vapeur d'admission (°C)"),
        g("densite_admission", "kg/m3", v.Densite, "Densité de la vapeur d'admission (kg/m³)"),
        g("enthalpie_admission", "kJ/kg", v.Enthalpie / JParKJ),
        g("enthalpie_eau", "kJ/kg", v.EnthalpieEau / JParKJ),
        g("travail_haut", "J", c.Travail[0]),
        g("travail_bas", "J", c.Travail[1]),
        g("travail_total", "J", c.TravailTotal, "Travail indiqué ∮p dV (J)"),
        g("couple_moyen", "N.m", c.CoupleMoyen, "Couple moyen (N·m)"),
        g("puissance", "W", c.Puissance, "Puissance indiquée (W)"),
        g("vapeur_tour", "mg", c.VapeurTour * MgParKg),
        g("debit_vapeur", "kg/h", c.DebitVapeur, "Débit de vapeur (kg/h)"),
        g("consommation_specifique", "kg/kWh", c.ConsommationSpecifique,
          "Consommation spécifique (kg/kWh)"),
        g("chaleur_chaudiere", "W", c.ChaleurChaudiere, "Chaleur de la chaudière (W)"),
        g("rendement", "%", c.Rendement, "Rendement indiqué (%)", 3),
        g("pression_coupure_haut", "bar", c.PressionCoupure[0], "Pression à la coupure, haut (bar)",
          4, "sans coupure"),
        g("pression_coupure_bas", "bar", c.PressionCoupure[1], "Pression à la coupure, bas (bar)",
          4, "sans coupure"),
        g("bilan_masse", "", c.BilanMasse),
        g("tours", "", static_cast<double>(c.Tours)),
    };
}

namespace {

std::string Nombre(std::optional<double> valeur, bool virguleDecimale) {
    if (!valeur) return {}; // sans objet
    std::string texte = TexteDouble(*valeur);
    if (virguleDecimale) std::replace(texte.begin(), texte.end(), '.', ',');
    return texte;
}

void Ligne(std::string& csv, std::initializer_list<std::string> champs, char separateur) {
    bool premier = true;
    for (const std::string& champ : champs) {
        if (!premier) csv += separateur;
        csv += champ;
        premier = false;
    }
    csv += '\n';
}

} // namespace

std::string TablesMarcheEnCsv(const TablesMarche& t, bool virguleDecimale) {
    const char s = virguleDecimale ? ';' : ',';
    std::string csv;
    Ligne(csv,
          {"angle", "pression_haut", "pression_bas", "couple_haut", "couple_bas", "couple_total",
           "debit_adm_haut", "debit_adm_bas", "debit_ech_haut", "debit_ech_bas"},
          s);
    const auto n = [&](double v) { return Nombre(v, virguleDecimale); };
    for (std::size_t i = 0; i < NbPointsCycle; ++i)
        Ligne(csv,
              {std::to_string(i), n(t.PressionHaut[i]), n(t.PressionBas[i]), n(t.CoupleHaut[i]),
               n(t.CoupleBas[i]), n(t.CoupleTotal[i]), n(t.DebitAdmHaut[i]), n(t.DebitAdmBas[i]),
               n(t.DebitEchHaut[i]), n(t.DebitEchBas[i])},
              s);
    return csv;
}

std::string CourbeEnCsv(const CourbeMarche& c, bool virguleDecimale) {
    const char s = virguleDecimale ? ';' : ',';
    std::string csv;
    Ligne(csv,
          {"vitesse", "puissance", "couple_moyen", "debit_vapeur", "consommation_specifique",
           "rendement"},
          s);
    for (const PointCourbe& p : c.Points)
        Ligne(csv,
              {Nombre(p.Vitesse, virguleDecimale), Nombre(p.Puissance, virguleDecimale),
               Nombre(p.CoupleMoyen, virguleDecimale), Nombre(p.DebitVapeur, virguleDecimale),
               Nombre(p.ConsommationSpecifique, virguleDecimale),
               Nombre(p.Rendement, virguleDecimale)},
              s);
    csv += "# puissance_maxi=" + Nombre(c.PuissanceMaxi, virguleDecimale) +
           " vitesse_puissance_maxi=" + Nombre(c.VitessePuissanceMaxi, virguleDecimale) + "\n";
    return csv;
}
