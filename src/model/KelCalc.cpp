#include "KelCalc.h"

#include "ErreursCalcul.h"
#include "KelVaria.h"
#include "Unites.h"

#include <cmath>
#include <numbers>

// --- Aides numériques

// Les bornes rendent le vrai π/2 : Pi, à dix chiffres, ne sert qu'aux
// conversions entre degrés et radians.
double ArcSin(double x) {
    if (x == 1) return std::numbers::pi / 2;
    if (x == -1) return -std::numbers::pi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

double Maxi(double a, double b) {
    return a > b ? a : b;
}

double Mini(double a, double b) {
    return a < b ? a : b;
}

double Puissance(double x, double y) {
    // Le logarithme d'une base nulle ou négative est la faute du processeur.
    if (x == 0) throw ErreurDivisionParZero();
    if (x < 0) throw ErreurOperationIncorrecte();
    return Fini(std::exp(y * std::log(x)));
}

// --- Cinématique

namespace {

// Sinus de l'obliquité d'une bielle ; ramené à ±1 quand la bielle est plus
// courte que la manivelle, pour que les positions restent finies à tout angle.
double RapportBielle(double angle, double rayon, double bielle) {
    const double x = Quotient(std::sin(Pi * angle / 180) * rayon, bielle);
    return Maxi(-1, Mini(x, 1));
}

} // namespace

Positions PositionsPour(const Attelage& a, double alpha) {
    // Deux systèmes bielle-manivelle sur le même vilebrequin : l'attelage
    // moteur (rayon CoursePiston/2) et la distribution (excentrique de rayon
    // CourseTiroir/2, en avance de CalageExc).
    Positions p;
    p.AlphaExc = Fini(alpha + a.CalageExc);
    p.Beta = Fini(ArcSin(RapportBielle(alpha, a.CoursePiston / 2, a.LongBielle)) * 180 / Pi);
    p.BetaDist =
        Fini(ArcSin(RapportBielle(p.AlphaExc, a.CourseTiroir / 2, a.LongBielleDist)) * 180 / Pi);
    p.PosPied = Fini(std::cos(Pi * p.Beta / 180) * a.LongBielle +
                     std::cos(Pi * alpha / 180) * (a.CoursePiston / 2));
    p.PosPiston = Fini(p.PosPied - a.LongBielle);
    p.PosPiedDist = Fini(std::cos(Pi * p.BetaDist / 180) * a.LongBielleDist +
                         std::cos(Pi * p.AlphaExc / 180) * (a.CourseTiroir / 2));
    p.PosTiroir = Fini(p.PosPiedDist - a.LongBielleDist);
    return p;
}

Attelage AttelageActuel() {
    return {CoursePiston, LongBielle, CourseTiroir, LongBielleDist, CalageExc};
}

void CalculPositions() {
    const Positions p = PositionsPour(AttelageActuel(), Alpha);
    AlphaExc = p.AlphaExc;
    Beta = p.Beta;
    BetaDist = p.BetaDist;
    PosPied = p.PosPied;
    PosPiston = p.PosPiston;
    PosPiedDist = p.PosPiedDist;
    PosTiroir = p.PosTiroir;
}

// --- Ouvertures et phases

Ouvertures OuverturesPour(const Glace& g, double posTiroir) {
    // Positions le long de la glace, depuis l'axe de la lumière d'échappement,
    // positives vers le haut du cylindre.
    const double e = g.LargLumEch / 2;
    const double a1 = Fini(e + g.EspLumieres);
    const double a2 = Fini(a1 + g.LargLumAdm);
    const double tPlus = Fini(posTiroir + g.LongTiroir / 2);
    const double tMoins = Fini(posTiroir - g.LongTiroir / 2);
    const double pPlus = Fini(posTiroir + g.LongPoche / 2);
    const double pMoins = Fini(posTiroir - g.LongPoche / 2);

    // Chaque ouverture ne regarde qu'un bord : le découvrement, borné à la
    // largeur de la lumière, fois sa longueur.
    Ouvertures o;
    o.AdmHaut = Fini(Mini(Maxi(a2 - tPlus, 0), g.LargLumAdm) * g.LongLumAdm);
    o.AdmBas = Fini(Mini(Maxi(tMoins + a2, 0), g.LargLumAdm) * g.LongLumAdm);
    o.EchHaut = Fini(Mini(Mini(Maxi(pPlus - a1, 0), g.LargLumAdm) * g.LongLumAdm,
                          Mini(Maxi(e - pMoins, 0), g.LargLumEch) * g.LongLumEch));
    o.EchBas = Fini(Mini(Mini(Maxi(-a1 - pMoins, 0), g.LargLumAdm) * g.LongLumAdm,
                         Mini(Maxi(pPlus + e, 0), g.LargLumEch) * g.LongLumEch));
    return o;
}

Glace GlaceActuelle() {
    return {LargLumAdm, LongLumAdm, LargLumEch, LongLumEch, EspLumieres, LongTiroir, LongPoche};
}

void CalculOuvertures() {
    const Ouvertures o = OuverturesPour(GlaceActuelle(), PosTiroir);
    OuvAdmHaut = o.AdmHaut;
    OuvAdmBas = o.AdmBas;
    OuvEchHaut = o.EchHaut;
    OuvEchBas = o.EchBas;
}

void CalculEtats() {
    CalculOuvertures();
    // Chaque règle écrase la précédente : l'échappement l'emporte sur
    // l'admission ; une chambre fermée détend ou comprime selon le demi-tour.
    // L'une des règles s'applique toujours à chaque chambre : sa phase est définie.
    if (OuvAdmHaut > 0) EtatHaut = EtatAdmission;
    if (OuvAdmBas > 0) EtatBas = EtatAdmission;
    if (OuvEchHaut > 0) EtatHaut = EtatEchappement;
    if (OuvEchBas > 0) EtatBas = EtatEchappement;
    if (Alpha < 180 && OuvEchHaut == 0 && OuvAdmHaut == 0) EtatHaut = EtatDetente;
    if (Alpha >= 180 && OuvEchHaut == 0 && OuvAdmHaut == 0) EtatHaut = EtatCompression;
    if (Alpha < 180 && OuvEchBas == 0 && OuvAdmBas == 0) EtatBas = EtatCompression;
    if (Alpha >= 180 && OuvEchBas == 0 && OuvAdmBas == 0) EtatBas = EtatDetente;
    CoulHaut = CouleursEtats[EtatHaut - 1];
    CoulBas = CouleursEtats[EtatBas - 1];
}

// --- Tables d'un tour

namespace {

// Loi polytropique P·Vⁿ = K, P en Pa et V en litres (Rogers et Mayhew,
// Engineering Thermodynamics: Work and Heat Transfer, 4ᵉ éd., 1992, processus polytropique).
// Tant qu'une lumière est ouverte, la chambre est à la pression d'alimentation
// ou d'échappement et sa constante K est reprise à chaque degré ; fermée, elle
// suit la courbe de la dernière constante.
void PressionChambre(Etat etat, double volume, double& pression, double& constante) {
    const double n = CoefPoly;
    switch (etat) {
    case EtatAdmission:
        pression = Fini(PressionAdm + PressionAtm);
        constante = Fini(Puissance(volume / Mm3ParLitre, n) * (pression * PaParBar));
        break;
    case EtatDetente:
    case EtatCompression:
        pression = Fini(Quotient(constante, Puissance(volume / Mm3ParLitre, n)) / PaParBar);
        break;
    case EtatEchappement:
        pression = Fini(PressionEch + PressionAtm);
        constante = Fini(Puissance(volume / Mm3ParLitre, n) * (pression * PaParBar));
        break;
    default:
        break;
    }
}

void PasDuCycle(int i, double aireHaut, double aireBas) {
    Alpha = i;
    CalculPositions();
    CalculEtats();
    VHaut = Fini((CoursePiston / 2 + EspMortHaut - PosPiston) * aireHaut + VolMortHaut);
    VBas = Fini((CoursePiston / 2 + EspMortBas + PosPiston) * aireBas + VolMortBas);
    PressionChambre(EtatHaut, VHaut, PHaut, KHaut);
    PressionChambre(EtatBas, VBas, PBas, KBas);
}

} // namespace

void CalculCycle() {
    const double alphaSauve = Alpha;
    const double aireHaut = Fini(Pi * DiamPiston * DiamPiston / 4);
    const double aireBas = Fini((DiamPiston * DiamPiston - DiamTige * DiamTige) * Pi / 4);

    // Premier tour : seulement pour laisser dans KHaut et KBas les constantes du
    // dernier degré ouvert, qu'une chambre fermée à 0° prolonge au second tour.
    for (int i = 0; i < 360; ++i)
        PasDuCycle(i, aireHaut, aireBas);

    CoupleMoyen = 0;
    const double r = CoursePiston / 2;
    for (int i = 0; i <= 360; ++i) {
        PasDuCycle(i, aireHaut, aireBas);
        PHaut = Fini(PHaut - PressionAtm);
        PBas = Fini(PBas - PressionAtm);
        PressionHaut[i] = EnSimple(PHaut);
        PressionBas[i] = EnSimple(PBas);
        VolumeHaut[i] = EnSimple(VHaut);
        VolumeBas[i] = EnSimple(VBas);
        // Statique de l'embiellage : la poussée F sur le piston passe par la
        // bielle (F / cos β) et agit au bras r sin(α + β) ; couple F r sin(α + β) / cos β.
        // bar × mm² × mm = 10⁻⁴ N·m, d'où la division par BarMm3ParJoule.
        const double sinus = std::sin((Alpha + Beta) * Pi / 180);
        const double cosBeta = std::cos(Pi * Beta / 180);
        CoupleHaut[i] =
            EnSimple(Quotient(sinus * ((r * PHaut) * aireHaut), cosBeta) / BarMm3ParJoule);
        CoupleBas[i] =
            EnSimple(-Quotient(sinus * ((r * PBas) * aireBas), cosBeta) / BarMm3ParJoule);
        if (Alpha < 360) CoupleMoyen = Fini(CoupleMoyen + CoupleHaut[i] + CoupleBas[i]);
    }
    // L'entrée 360 répète le degré 0 : elle reste hors de la moyenne.
    CoupleMoyen = CoupleMoyen / 360;

    Alpha = alphaSauve;
    CalculPositions();
    CalculEtats();
}
