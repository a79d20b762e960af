#include "KelAnalyse.h"

#include "ErreursCalcul.h"
#include "KelCalc.h"
#include "KelTexte.h"
#include "Unites.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// --- L'état que la cinématique et les phases écrivent, gardé pour être
// remis tel quel : l'analyse place la manivelle à d'autres angles.

struct EtatCinematique {
    double Alpha, AlphaExc, Beta, BetaDist, PosPied, PosPiston, PosPiedDist, PosTiroir;
    double OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas;
    Etat EtatHaut, EtatBas;
    CouleurRVB CoulHaut, CoulBas;
};

EtatCinematique SauveCinematique() {
    return {Alpha,       AlphaExc,  Beta,       BetaDist,  PosPied,    PosPiston,
            PosPiedDist, PosTiroir, OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas,
            EtatHaut,    EtatBas,   CoulHaut,   CoulBas};
}

void RemetCinematique(const EtatCinematique& e) {
    Alpha = e.Alpha, AlphaExc = e.AlphaExc, Beta = e.Beta, BetaDist = e.BetaDist;
    PosPied = e.PosPied, PosPiston = e.PosPiston, PosPiedDist = e.PosPiedDist;
    PosTiroir = e.PosTiroir;
    OuvAdmHaut = e.OuvAdmHaut, OuvAdmBas = e.OuvAdmBas;
    OuvEchHaut = e.OuvEchHaut, OuvEchBas = e.OuvEchBas;
    EtatHaut = e.EtatHaut, EtatBas = e.EtatBas, CoulHaut = e.CoulHaut, CoulBas = e.CoulBas;
}

// Exécute le calcul, puis rend l'état tel qu'il était, même quand une faute
// du modèle interrompt le calcul.
template <typename Calcul> auto SansToucherEtat(Calcul calcul) {
    const EtatCinematique sauve = SauveCinematique();
    try {
        auto resultat = calcul();
        RemetCinematique(sauve);
        return resultat;
    } catch (...) {
        RemetCinematique(sauve);
        throw;
    }
}

// --- Les quatre lumières, dans l'ordre des colonnes : admission haute et
// basse, échappement haut et bas.

constexpr int NbLumieres = 4;

Chambre ChambreDe(int lumiere) {
    return lumiere % 2 == 0 ? Chambre::Haut : Chambre::Bas;
}
bool EstAdmission(int lumiere) {
    return lumiere < 2;
}

// Angle ramené dans [0, 360[. Le modèle n'est pas tout à fait périodique
// (Pi n'a que dix chiffres : α et α + 360 diffèrent de 5·10⁻⁸°) ; il est
// donc toujours évalué à l'angle même qui sera rendu.
double AngleDuTour(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360;
    return a;
}

// Ouverture exacte (mm²) d'une lumière à un angle quelconque de la manivelle.
double OuvertureA(int lumiere, double angle) {
    Alpha = AngleDuTour(angle);
    CalculPositions();
    CalculOuvertures();
    switch (lumiere) {
    case 0:
        return OuvAdmHaut;
    case 1:
        return OuvAdmBas;
    case 2:
        return OuvEchHaut;
    default:
        return OuvEchBas;
    }
}

double PositionTiroirA(double angle) {
    Alpha = AngleDuTour(angle);
    CalculPositions();
    return PosTiroir;
}

// Angle ramené dans ]0, 360] : une lumière qui change à 0° change en fin de tour.
double DansLeTour(double angle) {
    double a = std::fmod(angle, 360.0);
    if (a <= 0) a += 360;
    return a;
}

// --- Les deux demi-tours du tiroir. Entre ses points morts (excentrique à
// 0° et à 180°), la position du tiroir varie dans un seul sens ; chaque
// lumière n'est ouverte que pour un intervalle de positions du tiroir, donc
// sur un seul arc de chaque demi-tour. Les deux demi-tours commencent à ces
// points morts ; un angle du demi-tour est son début plus t, t dans [0, 180].

struct DemiTour {
    double Debut; // angle de la manivelle au point mort du tiroir
    bool Descend; // le tiroir y va de sa position la plus haute à la plus basse
};

std::array<DemiTour, 2> DemiToursDuTiroir() {
    const double hautTiroir = std::fmod(-CalageExc, 360.0);
    return {{{hautTiroir, true}, {hautTiroir + 180, false}}};
}

// Positions du tiroir (mm) où une lumière est ouverte : ]Bas, Haut[. Lues sur
// les bords de la glace et du tiroir tels que CalculOuvertures les place ;
// elles ne servent qu'à trouver un angle où la lumière est ouverte, les
// angles rendus viennent des ouvertures elles-mêmes.
struct PositionsOuvertes {
    double Bas, Haut;
};

PositionsOuvertes PositionsOuvertesDe(int lumiere) {
    constexpr double infini = std::numeric_limits<double>::infinity();
    const double e = LargLumEch / 2;
    const double a1 = e + EspLumieres;
    const double a2 = a1 + LargLumAdm;
    switch (lumiere) {
    case 0: // bord haut du tiroir sous le bord haut de la lumière d'admission haute
        return {-infini, a2 - LongTiroir / 2};
    case 1:
        return {LongTiroir / 2 - a2, infini};
    case 2: // la poche couvre à la fois le transfert haut et l'échappement
        return {a1 - LongPoche / 2, e + LongPoche / 2};
    default:
        return {-e - LongPoche / 2, LongPoche / 2 - a1};
    }
}

// Bissection sur un prédicat faux en a, vrai en b (a et b dans n'importe quel
// ordre) : rend l'intervalle final, large d'au plus la précision.
template <typename Predicat>
std::pair<double, double> Bissection(double a, double b, double precision, Predicat vrai) {
    while (std::fabs(b - a) > precision) {
        const double m = (a + b) / 2;
        if (m == a || m == b) break;
        (vrai(m) ? b : a) = m;
    }
    return {a, b};
}

// Degrés. Les événements sont cherchés bien plus finement que le millième de
// degré : deux lumières qui changent au même bord du tiroir (l'échappement
// haut s'ouvre quand le bas se ferme) tombent alors au même angle affiché.
constexpr double PrecisionEvenement = 1e-6;
constexpr double PrecisionFine = 1e-9; // recherches internes

// Un point du demi-tour où la lumière est ouverte, s'il en est : là où le
// tiroir passe au milieu de ses positions ouvertes qu'il atteint.
std::optional<double> PointOuvert(int lumiere, const DemiTour& d) {
    const PositionsOuvertes ouvertes = PositionsOuvertesDe(lumiere);
    const double p0 = PositionTiroirA(d.Debut), p1 = PositionTiroirA(d.Debut + 180);
    const double bas = std::max(ouvertes.Bas, std::min(p0, p1));
    const double haut = std::min(ouvertes.Haut, std::max(p0, p1));
    if (bas <= haut) {
        const double cible = bas / 2 + haut / 2;
        // La position passe la cible une fois : prédicat « déjà passée ».
        const auto passee = [&](double t) {
            const double p = PositionTiroirA(d.Debut + t);
            return d.Descend ? p <= cible : p >= cible;
        };
        double t = 0;
        if (!passee(0)) t = Bissection(0.0, 180.0, PrecisionFine, passee).second;
        if (OuvertureA(lumiere, d.Debut + t) > 0) return t;
    }
    // Arrondis : les bouts du demi-tour peuvent être ouverts sans que le milieu le soit.
    if (OuvertureA(lumiere, d.Debut) > 0) return 0.0;
    if (OuvertureA(lumiere, d.Debut + 180) > 0) return 180.0;
    return std::nullopt;
}

// --- Ce qu'une lumière fait sur un demi-tour : les bords de son arc ouvert
// (t où elle s'ouvre et se ferme, s'ils sont dans le demi-tour), et les bords
// ouverts de cet arc, pour y chercher la plus grande ouverture.
struct ArcOuvert {
    double DebutOuvert, FinOuvert;      // t, la lumière ouverte sur [DebutOuvert, FinOuvert]
    std::optional<double> Ouvre, Ferme; // t des changements, au milieu de leur intervalle
};

std::optional<ArcOuvert> ArcOuvertDe(int lumiere, const DemiTour& d) {
    const std::optional<double> milieu = PointOuvert(lumiere, d);
    if (!milieu) return std::nullopt;
    const auto ouverte = [&](double t) { return OuvertureA(lumiere, d.Debut + t) > 0; };
    ArcOuvert arc{*milieu, *milieu, std::nullopt, std::nullopt};
    if (ouverte(0)) {
        arc.DebutOuvert = 0;
    } else {
        const auto [ferme, ouvert] = Bissection(0.0, *milieu, PrecisionEvenement, ouverte);
        arc.DebutOuvert = ouvert;
        arc.Ouvre = ferme / 2 + ouvert / 2;
    }
    if (ouverte(180)) {
        arc.FinOuvert = 180;
    } else {
        const auto [ferme, ouvert] = Bissection(180.0, *milieu, PrecisionEvenement, ouverte);
        arc.FinOuvert = ouvert;
        arc.Ferme = ferme / 2 + ouvert / 2;
    }
    return arc;
}

// --- Plus grande ouverture d'une lumière sur un arc ouvert : l'ouverture y
// monte, reste peut-être en palier, puis descend (le tiroir va dans un seul
// sens) ; une recherche par tiers trouve son sommet, une bissection le
// début du palier.
struct Sommet {
    double Valeur;
    double Debut;    // t où le sommet est atteint pour la première fois
    bool DesLeDebut; // atteint dès t = 0 : le palier vient du demi-tour d'avant
};

Sommet SommetDe(int lumiere, const DemiTour& d, const ArcOuvert& arc) {
    const auto ouverture = [&](double t) { return OuvertureA(lumiere, d.Debut + t); };
    double a = arc.DebutOuvert, b = arc.FinOuvert;
    while (b - a > PrecisionFine) {
        const double m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
        if (m1 == a || m2 == b) break;
        const double o1 = ouverture(m1), o2 = ouverture(m2);
        if (o1 < o2)
            a = m1;
        else if (o1 > o2)
            b = m2;
        else
            a = m1, b = m2;
    }
    double t = a / 2 + b / 2;
    double valeur = ouverture(t);
    for (double bord : {arc.DebutOuvert, arc.FinOuvert, a, b}) {
        const double o = ouverture(bord);
        if (o > valeur) valeur = o, t = bord;
    }
    // Début du palier : premier t de la montée où l'ouverture atteint le sommet.
    if (ouverture(arc.DebutOuvert) >= valeur)
        return {valeur, arc.DebutOuvert, arc.DebutOuvert == 0};
    const auto atteint = [&](double u) { return ouverture(u) >= valeur; };
    const double debut = Bissection(arc.DebutOuvert, t, PrecisionFine, atteint).second;
    return {valeur, debut, false};
}

// --- Course du piston depuis son dernier point mort, en % de CoursePiston
double CourseDepuisPointMort(double angle) {
    Alpha = angle < 180 ? 0 : 180;
    CalculPositions();
    const double pointMort = PosPiston;
    Alpha = angle;
    CalculPositions();
    return std::fabs(pointMort - PosPiston) / CoursePiston * 100;
}

// --- Changements d'une lumière sur le tour, dans l'ordre des angles
struct Changement {
    double Angle; // ]0, 360]
    bool Ouvre;
};

// Un arc, ouvert ou fermé, plus court que ceci n'est pas rendu : c'est un
// bord qui affleure au point mort du tiroir, où les arrondis ferment la
// lumière un instant, sans effet sur la vapeur. Bien au-dessus de la
// précision des événements, assez pour que la lumière soit vue fermée d'un
// côté et ouverte de l'autre à deux millièmes de degré.
constexpr double ArcMini = 0.005; // degrés

// Retire, deux à deux, les changements qui bordent un arc trop court ; rend
// l'état de la lumière autour du dernier arc retiré, s'il en est.
std::optional<bool> RetireArcsCourts(std::vector<Changement>& changements) {
    std::optional<bool> ouverteAutour;
    for (std::size_t i = 0; changements.size() >= 2 && i < changements.size();) {
        const std::size_t j = (i + 1) % changements.size();
        double arc = changements[j].Angle - changements[i].Angle;
        if (arc < 0) arc += 360;
        if (arc >= ArcMini) {
            ++i;
            continue;
        }
        ouverteAutour = !changements[i].Ouvre;
        changements.erase(changements.begin() + static_cast<std::ptrdiff_t>(std::max(i, j)));
        changements.erase(changements.begin() + static_cast<std::ptrdiff_t>(std::min(i, j)));
        i = 0;
    }
    return ouverteAutour;
}

// Plus grande ouverture : le plus haut sommet des deux demi-tours ; à
// égalité, le premier palier dans l'ordre des angles. Un palier atteint dès
// le point mort du tiroir vient de l'autre demi-tour, s'il y finit au sommet :
// c'est là qu'il commence (ou nulle part, s'il couvre tout le tour).
std::pair<double, double> PlusGrandeOuverture(int lumiere, const std::array<DemiTour, 2>& demiTours,
                                              const std::array<std::optional<ArcOuvert>, 2>& arcs,
                                              const std::array<std::optional<Sommet>, 2>& sommets) {
    double maxi = 0, angleMaxi = 0;
    for (int k = 0; k < 2; ++k) {
        if (!sommets[k] || sommets[k]->Valeur < maxi) continue;
        const Sommet& s = *sommets[k];
        const std::optional<Sommet>& avant = sommets[1 - k];
        const bool suite = s.DesLeDebut && avant && avant->Valeur == s.Valeur &&
                           arcs[1 - k]->FinOuvert == 180 &&
                           OuvertureA(lumiere, demiTours[1 - k].Debut + 180) >= s.Valeur;
        if (suite && !avant->DesLeDebut) continue;
        const double angle = suite ? 0 : AngleDuTour(demiTours[k].Debut + s.Debut);
        if (s.Valeur > maxi || angle < angleMaxi) angleMaxi = angle;
        maxi = s.Valeur;
    }
    return {maxi, angleMaxi};
}

TypeEvenement TypeDe(int lumiere, bool ouverture) {
    if (EstAdmission(lumiere))
        return ouverture ? TypeEvenement::OuvertureAdmission : TypeEvenement::FermetureAdmission;
    return ouverture ? TypeEvenement::OuvertureEchappement : TypeEvenement::FermetureEchappement;
}

// --- Distribution : événements, lumières permanentes, avance, plus grandes ouvertures
void AnalyseDistribution(ChiffresTour& c) {
    const std::array<DemiTour, 2> demiTours = DemiToursDuTiroir();
    std::array<std::optional<bool>, NbLumieres> permanente;
    for (int lumiere = 0; lumiere < NbLumieres; ++lumiere) {
        std::array<std::optional<ArcOuvert>, 2> arcs;
        std::array<std::optional<Sommet>, 2> sommets;
        std::vector<Changement> changements;
        for (int k = 0; k < 2; ++k) {
            const DemiTour& d = demiTours[static_cast<std::size_t>(k)];
            arcs[k] = ArcOuvertDe(lumiere, d);
            if (!arcs[k]) continue;
            if (arcs[k]->Ouvre)
                changements.push_back({DansLeTour(d.Debut + *arcs[k]->Ouvre), true});
            if (arcs[k]->Ferme)
                changements.push_back({DansLeTour(d.Debut + *arcs[k]->Ferme), false});
            sommets[k] = SommetDe(lumiere, d, *arcs[k]);
        }
        std::sort(changements.begin(), changements.end(),
                  [](const Changement& a, const Changement& b) { return a.Angle < b.Angle; });
        const std::optional<bool> autour = RetireArcsCourts(changements);
        if (changements.empty())
            permanente[static_cast<std::size_t>(lumiere)] =
                autour ? *autour : OuvertureA(lumiere, 0) > 0;
        for (const Changement& ch : changements)
            c.Evenements.push_back({ChambreDe(lumiere), TypeDe(lumiere, ch.Ouvre), ch.Angle,
                                    CourseDepuisPointMort(ch.Angle)});

        const auto [maxi, angle] = PlusGrandeOuverture(lumiere, demiTours, arcs, sommets);
        const int chambre = static_cast<int>(ChambreDe(lumiere));
        (EstAdmission(lumiere) ? c.AdmissionMaxi : c.EchappementMaxi)[chambre] = maxi;
        (EstAdmission(lumiere) ? c.AngleAdmissionMaxi : c.AngleEchappementMaxi)[chambre] = angle;
    }

    std::stable_sort(c.Evenements.begin(), c.Evenements.end(),
                     [](const EvenementDistribution& a, const EvenementDistribution& b) {
                         return a.Angle < b.Angle;
                     });

    // Haut avant Bas, admission avant échappement.
    for (int lumiere : {0, 2, 1, 3})
        if (const std::optional<bool> ouverte = permanente[static_cast<std::size_t>(lumiere)])
            c.Permanentes.push_back({ChambreDe(lumiere), EstAdmission(lumiere),
                                     *ouverte ? Permanence::Toujours : Permanence::Jamais});

    // Avance : ouverture d'admission au point mort de la chambre.
    c.Avance[0] = OuvertureA(0, 0);
    c.Avance[1] = OuvertureA(1, 180);
}

// --- Travail ∮p dV par les trapèzes des 360 pas ; bar × mm³ = 10⁻⁴ J
double TravailChambre(const TableCycle& pression, const TableCycle& volume) {
    double somme = 0;
    for (int i = 0; i < NbPointsCycle - 1; ++i)
        somme += (static_cast<double>(pression[i]) + pression[i + 1]) / 2 *
                 (static_cast<double>(volume[i + 1]) - volume[i]);
    return somme * JParBarMm3;
}

// Pression moyenne (bar) d'un travail (J) sur une cylindrée (mm³). Une
// cylindrée nulle (cotes si petites que l'aire s'annule en double) ne
// travaille pas : sa pression moyenne est nulle.
double PressionMoyenne(double travail, double cylindree) {
    if (cylindree == 0) return 0;
    return travail * BarMm3ParJoule / cylindree;
}

void AnalyseTravail(ChiffresTour& c) {
    c.Travail[0] = TravailChambre(PressionHaut, VolumeHaut);
    c.Travail[1] = TravailChambre(PressionBas, VolumeBas);
    c.TravailTotal = c.Travail[0] + c.Travail[1];
    // Le couple moyen des 360 degrés, intégré sur un tour de 2π radians.
    c.TravailCouple = 2 * std::numbers::pi * CoupleMoyen;
    if (std::fabs(c.TravailCouple) > SeuilTravail)
        c.EcartTravail = (c.TravailTotal - c.TravailCouple) / std::fabs(c.TravailCouple) * 100;

    // Les aires de CalculCycle, avec sa constante Pi : les cylindrées sont
    // alors celles que parcourent les volumes des tables.
    const double aireHaut = Pi * DiamPiston * DiamPiston / 4;
    const double aireBas = (DiamPiston * DiamPiston - DiamTige * DiamTige) * Pi / 4;
    const double cylHaut = aireHaut * CoursePiston, cylBas = aireBas * CoursePiston;
    c.Pme[0] = PressionMoyenne(c.Travail[0], cylHaut);
    c.Pme[1] = PressionMoyenne(c.Travail[1], cylBas);
    c.PmeMoteur = PressionMoyenne(c.TravailTotal, cylHaut + cylBas);
}

void AnalyseCouple(ChiffresTour& c) {
    c.CoupleMaxi = c.CoupleMini = CoupleHaut[0] + CoupleBas[0];
    c.AngleCoupleMaxi = c.AngleCoupleMini = 0;
    for (int i = 1; i < 360; ++i) {
        const float total = CoupleHaut[i] + CoupleBas[i];
        if (total > c.CoupleMaxi) c.CoupleMaxi = total, c.AngleCoupleMaxi = i;
        if (total < c.CoupleMini) c.CoupleMini = total, c.AngleCoupleMini = i;
    }
    if (CoupleMoyen > SeuilCoupleMoyen) c.Fluctuation = (c.CoupleMaxi - c.CoupleMini) / CoupleMoyen;
}

// --- CSV : RFC 4180, un champ entre guillemets dès qu'il contient le
// séparateur, un guillemet ou une fin de ligne.
void AjouteChamp(std::string& ligne, std::string_view champ, char separateur) {
    if (champ.find_first_of(std::string{separateur, '"', '\r', '\n'}) == std::string_view::npos) {
        ligne += champ;
        return;
    }
    ligne += '"';
    for (char ch : champ) {
        if (ch == '"') ligne += '"';
        ligne += ch;
    }
    ligne += '"';
}

std::string AvecVirgule(std::string texte, bool virguleDecimale) {
    if (virguleDecimale) std::replace(texte.begin(), texte.end(), '.', ',');
    return texte;
}

constexpr std::array<std::string_view, 14> EnTetesCsv = {
    "Angle (°)",         "VolumeHaut (mm³)", "VolumeBas (mm³)",  "PressionHaut (bar)",
    "PressionBas (bar)", "CoupleHaut (N·m)", "CoupleBas (N·m)",  "CoupleTotal (N·m)",
    "OuvAdmHaut (mm²)",  "OuvAdmBas (mm²)",  "OuvEchHaut (mm²)", "OuvEchBas (mm²)",
    "EtatHaut",          "EtatBas"};

} // namespace

ChiffresTour AnalyseTour() {
    ChiffresTour c{};
    SansToucherEtat([&] {
        AnalyseDistribution(c);
        return 0;
    });
    AnalyseTravail(c);
    AnalyseCouple(c);
    return c;
}

double PuissanceIndiquee(double travailTotal, double vitesseTrMin) {
    // La vitesse vient d'une saisie : une valeur démesurée déborde ici, pas à l'affichage.
    return Fini(travailTotal * vitesseTrMin / SecondesParMinute);
}

std::vector<GrandeurTour> GrandeursTour(const ChiffresTour& c, double coupleMoyen, double vitesse) {
    std::vector<GrandeurTour> g;
    const auto ligne = [&](std::string nom, std::optional<double> valeur, std::string_view unite,
                           std::string_view libelle, int significatifs = 4,
                           std::optional<int> decimalesAngle = std::nullopt) {
        g.push_back({std::move(nom), unite, valeur, libelle, significatifs, decimalesAngle});
    };
    constexpr std::string_view aLAngle = "  à l'angle";
    // Les libellés de chaque chambre, haut puis bas.
    constexpr std::string_view avances[2] = {"Avance à l'admission, haut (mm²)",
                                             "Avance à l'admission, bas (mm²)"};
    constexpr std::string_view admissions[2] = {"Admission maxi, haut (mm²)",
                                                "Admission maxi, bas (mm²)"};
    constexpr std::string_view echappements[2] = {"Échappement maxi, haut (mm²)",
                                                  "Échappement maxi, bas (mm²)"};
    for (int k = 0; k < 2; ++k) {
        const std::string chambre(NomsChambres[static_cast<std::size_t>(k)]);
        ligne("avance_" + chambre, c.Avance[k], "mm2", avances[k]);
        ligne("admission_maxi_" + chambre, c.AdmissionMaxi[k], "mm2", admissions[k]);
        ligne("angle_admission_maxi_" + chambre, c.AngleAdmissionMaxi[k], "deg", aLAngle, 4, 1);
        ligne("echappement_maxi_" + chambre, c.EchappementMaxi[k], "mm2", echappements[k]);
        ligne("angle_echappement_maxi_" + chambre, c.AngleEchappementMaxi[k], "deg", aLAngle, 4, 1);
    }
    ligne("travail_haut", c.Travail[0], "J", "Travail indiqué ∮p dV, haut (J)");
    ligne("travail_bas", c.Travail[1], "J", "Travail indiqué ∮p dV, bas (J)");
    ligne("travail_total", c.TravailTotal, "J", "Travail indiqué ∮p dV, moteur (J)");
    ligne("travail_couple", c.TravailCouple, "J", "Travail au vilebrequin 2π × couple moyen (J)");
    ligne("ecart_travail", c.EcartTravail, "%", "Écart des deux travaux (%)", 2);
    ligne("pme_haut", c.Pme[0], "bar", "Pression moyenne effective, haut (bar)");
    ligne("pme_bas", c.Pme[1], "bar", "Pression moyenne effective, bas (bar)");
    ligne("pme_moteur", c.PmeMoteur, "bar", "Pression moyenne effective, moteur (bar)");
    // La vitesse et le couple moyen se lisent ailleurs dans la fenêtre.
    ligne("vitesse", vitesse, "tr/min", {});
    ligne("puissance", PuissanceIndiquee(c.TravailTotal, vitesse), "W", "Puissance indiquée (W)");
    ligne("couple_moyen", coupleMoyen, "N.m", {});
    ligne("couple_maxi", c.CoupleMaxi, "N.m", "Couple total maxi (N·m)");
    ligne("angle_couple_maxi", c.AngleCoupleMaxi, "deg", aLAngle, 4, 0);
    ligne("couple_mini", c.CoupleMini, "N.m", "Couple total mini (N·m)");
    ligne("angle_couple_mini", c.AngleCoupleMini, "deg", aLAngle, 4, 0);
    ligne("fluctuation", c.Fluctuation, "", "Coefficient de fluctuation", 3);
    return g;
}

DistributionTour DistributionDuTour() {
    return SansToucherEtat([] {
        DistributionTour tour;
        for (int i = 0; i < NbPointsCycle; ++i) {
            Alpha = i;
            CalculPositions();
            CalculEtats();
            tour[static_cast<std::size_t>(i)] = {OuvAdmHaut, OuvAdmBas, OuvEchHaut,
                                                 OuvEchBas,  EtatHaut,  EtatBas};
        }
        return tour;
    });
}

std::string TablesEnCsv(bool virguleDecimale) {
    const char separateur = virguleDecimale ? ';' : ',';
    const DistributionTour distribution = DistributionDuTour();
    std::string csv;
    csv.reserve(NbPointsCycle * 200);
    const auto finDeLigne = [&](std::string& ligne) {
        ligne.back() = '\n'; // le dernier séparateur
        csv += ligne;
        ligne.clear();
    };
    std::string ligne;
    for (std::string_view titre : EnTetesCsv) {
        AjouteChamp(ligne, titre, separateur);
        ligne += separateur;
    }
    finDeLigne(ligne);
    for (int i = 0; i < NbPointsCycle; ++i) {
        const DistributionDegre& d = distribution[static_cast<std::size_t>(i)];
        const float total = CoupleHaut[i] + CoupleBas[i];
        const std::string champs[] = {
            std::to_string(i),
            TexteFloat(VolumeHaut[i]),
            TexteFloat(VolumeBas[i]),
            TexteFloat(PressionHaut[i]),
            TexteFloat(PressionBas[i]),
            TexteFloat(CoupleHaut[i]),
            TexteFloat(CoupleBas[i]),
            TexteFloat(total),
            TexteDouble(d.OuvAdmHaut),
            TexteDouble(d.OuvAdmBas),
            TexteDouble(d.OuvEchHaut),
            TexteDouble(d.OuvEchBas),
            std::string(NomsEtats[static_cast<std::size_t>(d.EtatHaut - 1)]),
            std::string(NomsEtats[static_cast<std::size_t>(d.EtatBas - 1)])};
        for (const std::string& champ : champs) {
            AjouteChamp(ligne, AvecVirgule(champ, virguleDecimale), separateur);
            ligne += separateur;
        }
        finDeLigne(ligne);
    }
    return csv;
}
