#include "KelDimensions.h"

#include "KelVaria.h"

#include <cstddef>
#include <cstring>
#include <limits>

using enum RegleDimension;

// --- La table des champs

// L'ordre est celui où le dialogue remplit et lit ses champs ; les libellés
// sont ceux de l'écran, fautes comprises (« Longeur »).
constexpr std::array<LigneDimension, NbDimensions> TableDimensions = {{
    {"Edit1", "DistAxeGlace", &DistAxeGlace, 16, "Distance entre axe cylindre et glace",
     "GroupBox1", 10, 25, 45, Longueur},
    {"Edit2", "EspMortHaut", &EspMortHaut, 0.5, "Espace mort coté haut", "GroupBox1", 10, 55, 45,
     LongueurOuZero},
    {"Edit3", "EspMortBas", &EspMortBas, 0.5, "Espace mort coté bas", "GroupBox1", 210, 55, 45,
     LongueurOuZero},
    {"Edit4", "DiamCulasse", &DiamCulasse, 26, "Diamètre des culasses", "GroupBox1", 10, 85, 45,
     Longueur},
    {"Edit5", "EpCulasse", &EpCulasse, 2, "Epaisseur des culasses", "GroupBox1", 210, 85, 45,
     Longueur},
    {"EDit6", "EpBoite", &EpBoite, 10, "Epaisseur boite à vapeur", "GroupBox1", 10, 115, 45,
     Longueur},
    {"Edit7", "EpCouvercle", &EpCouvercle, 2, "Epaisseur couvercle boite", "GroupBox1", 210, 115,
     45, Longueur},
    {"Edit8", "DiamGlissiere", &DiamGlissiere, 10, "Diamètre glissière", "GroupBox1", 10, 145, 45,
     Longueur},
    {"Edit9", "LongGlissiere", &LongGlissiere, 35, "Longueur glissière", "GroupBox1", 210, 145, 45,
     Longueur},
    {"Edit10", "DiamPiston", &DiamPiston, 13, "Diamètre du piston", "GroupBox4", 10, 25, 45,
     Longueur},
    {"Edit11", "CoursePiston", &CoursePiston, 13, "Course du piston", "GroupBox4", 210, 25, 45,
     Longueur},
    {"Edit12", "EpPiston", &EpPiston, 5, "Epaisseur du piston", "GroupBox4", 10, 55, 45, Longueur},
    {"Edit14", "DiamTige", &DiamTige, 3, "Diamètre tige de piston", "GroupBox4", 10, 85, 45,
     TigePiston},
    {"Edit15", "LongTige", &LongTige, 26, "Longeur tige de piston", "GroupBox4", 210, 85, 45,
     Longueur},
    {"Edit13", "LongCoulisseau", &LongCoulisseau, 10, "Longueur du coulisseau", "GroupBox4", 10,
     115, 45, Longueur},
    {"Edit36", "PosAxeTete", &PosAxeTete, 7, "Position axe tête de bielle", "GroupBox4", 210, 115,
     45, LongueurOuZero},
    {"Edit16", "LongBielle", &LongBielle, 30, "Longueur bielle motrice", "GroupBox5", 10, 25, 45,
     BielleMotrice},
    {"Edit20", "LongBielleDist", &LongBielleDist, 32.5, "Longueur bielle distribution", "GroupBox5",
     210, 25, 45, Longueur},
    {"Edit17", "CourseTiroir", &CourseTiroir, 4, "Course du tiroir", "GroupBox5", 10, 55, 45,
     CourseDuTiroir},
    {"Edit21", "DiamTigeDist", &DiamTigeDist, 2, "Diamètre tige distribution", "GroupBox5", 210, 55,
     45, Longueur},
    {"Edit18", "DiamExcentrique", &DiamExcentrique, 12, "Diamètre d'excentrique", "GroupBox5", 10,
     85, 45, Longueur},
    {"Edit22", "DiamArbre", &DiamArbre, 5, "Diamètre arbre et maneton", "GroupBox5", 210, 85, 45,
     Longueur},
    {"Edit25", "LargLumAdm", &LargLumAdm, 1.5, "Largeur", "GroupBox2", 195, 25, 45, Longueur},
    {"Edit28", "LongLumAdm", &LongLumAdm, 4, "Longueur", "GroupBox2", 300, 25, 45, Longueur},
    {"Edit26", "LargLumEch", &LargLumEch, 2, "Largeur", "GroupBox2", 195, 55, 45, Longueur},
    {"Edit29", "LongLumEch", &LongLumEch, 4, "Longueur", "GroupBox2", 300, 55, 45, Longueur},
    {"Edit27", "EspLumieres", &EspLumieres, 1.5, "Espace entre les lumières", "GroupBox2", 195, 85,
     45, LongueurOuZero},
    {"Edit30", "VolMortHaut", &VolMortHaut, 32, "Haut", "GroupBox2", 10, 140, 50, VolumeMortHaut},
    {"Edit31", "VolMortBas", &VolMortBas, 32, "Bas", "GroupBox2", 195, 140, 50, VolumeMortBas},
    {"Edit32", "CalageExc", &CalageExc, 120, "Calage de l'excentrique (°)", "GroupBox3", 10, 30, 45,
     Calage},
    {"Edit34", "LongTiroir", &LongTiroir, 10, "Longueur du tiroir", "GroupBox3", 10, 60, 45,
     Longueur},
    {"Edit33", "LongPoche", &LongPoche, 5, "Longeur de la poche du tiroir", "GroupBox3", 195, 60,
     45, Longueur},
    {"Edit35", "ProfPoche", &ProfPoche, 1.5, "Profondeur de la poche du tiroir", "GroupBox3", 10,
     90, 45, Longueur},
    {"Edit19", "PressionAdm", &PressionAdm, 3, "Pression admission", "GroupBox6", 10, 30, 45,
     PressionAdmission},
    {"Edit23", "PressionEch", &PressionEch, 0, "Pression d'échappement", "GroupBox6", 200, 30, 45,
     PressionEchappement},
    {"Edit24", "CoefPoly", &CoefPoly, 1.28, "Coefficient polytropique", "GroupBox6", 10, 60, 45,
     CoefPolytropique},
}};

// La tabulation passe d'abord par la structure, en bas de la page « Général ».
constexpr std::array<CadreDimensions, 6> CadresDimensions = {{
    {"GroupBox1", "Général", "Caractéristiques de la structure (mm)", 10, 305, 421, 181},
    {"GroupBox4", "Général", "Piston et course (mm)", 10, 15, 421, 151},
    {"GroupBox5", "Général", "Vilbrequin et excentrique (mm)", 10, 175, 421, 121},
    {"GroupBox2", "Distribution", "Lumières et transferts du cylindre (mm)", 10, 15, 421, 176},
    {"GroupBox3", "Distribution", "Tiroir (mm)", 10, 210, 421, 126},
    {"GroupBox6", "Paramètres", "Caractéristiques de la vapeur", 10, 15, 421, 101},
}};

constexpr std::array<LibelleSeul, 4> LibellesSeuls = {{
    {"Lumière d'admission :", "GroupBox2", 10, 25},
    {"Lumière d'échappement :", "GroupBox2", 10, 55},
    {"Volume mort dans les transferts :", "GroupBox2", 10, 115},
    {"( pressions en bar )", "GroupBox6", 275, 60},
}};

// --- Passage entre un jeu de valeurs et les paramètres

ValeursDimensions DimensionsParDefaut() {
    ValeursDimensions valeurs;
    for (int i = 0; i < NbDimensions; ++i)
        valeurs[i] = TableDimensions[i].Defaut;
    return valeurs;
}

ValeursDimensions DimensionsActuelles() {
    ValeursDimensions valeurs;
    for (int i = 0; i < NbDimensions; ++i)
        valeurs[i] = *TableDimensions[i].Parametre;
    return valeurs;
}

void RangeDimensions(const ValeursDimensions& valeurs) {
    for (int i = 0; i < NbDimensions; ++i)
        *TableDimensions[i].Parametre = valeurs[i];
}

bool MemesDimensions(const ValeursDimensions& a, const ValeursDimensions& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

int IndiceDimension(const double& parametre) {
    for (int i = 0; i < NbDimensions; ++i)
        if (TableDimensions[static_cast<std::size_t>(i)].Parametre == &parametre) return i;
    return -1;
}

// --- Les règles

namespace {

// Valeur, dans le jeu vérifié, du champ qui tient ce paramètre : une règle
// croisée lit ainsi ses voisins par leur nom, sans lire le paramètre lui-même.
double Valeur(const ValeursDimensions& v, const double& parametre) {
    const int i = IndiceDimension(parametre);
    return i < 0 ? std::numeric_limits<double>::quiet_NaN() // jamais : toute règle serait refusée
                 : v[static_cast<std::size_t>(i)];
}

// Les comparaisons sont écrites pour qu'un NaN soit refusé.
bool Entre(double x, double mini, double maxi) {
    return x >= mini && x <= maxi;
}
bool PositifAuPlus(double x, double maxi) {
    return x > 0 && x <= maxi;
}

// Plus petit volume de chaque chambre (mm³) : la haute au point mort haut
// (0°), la basse au point mort bas (180°), deux degrés entiers du tour.
// CalculCycle le retrouve aux arrondis près seulement : PosPiston y vaut
// (LongBielle + course/2) − LongBielle, juste à 10⁻¹³ mm près, soit 10⁻⁷ mm³
// sur le plus grand piston ; un minimum à peine positif peut y devenir négatif.
double VolumeMiniHaut(double volumeMort, const ValeursDimensions& v) {
    const double diametre = Valeur(v, DiamPiston);
    return Valeur(v, EspMortHaut) * (Pi * diametre * diametre / 4) + volumeMort;
}
double VolumeMiniBas(double volumeMort, const ValeursDimensions& v) {
    const double diametre = Valeur(v, DiamPiston), tige = Valeur(v, DiamTige);
    return Valeur(v, EspMortBas) * ((diametre * diametre - tige * tige) * Pi / 4) + volumeMort;
}

struct DefinitionRegle {
    RegleDimension Regle;
    std::string_view Attendu;
    // x : la valeur du champ ; v : le jeu entier, dont les champs placés avant
    // celui-ci ont déjà passé leur propre règle.
    bool (*Respectee)(double x, const ValeursDimensions& v);
};

using V = const ValeursDimensions&;

// Toutes les règles. Leurs bornes viennent des calculs qu'elles protègent :
//
// - Un mètre au plus pour toute longueur : le plein couple attendu par
//   l'échelle des couplemètres, (course/2)·8 bar·aire/cos/10000, reste sous
//   5·10⁵ N·m, si bien que ses centièmes tiennent dans un entier de 32 bits ;
//   tout point de la coupe reste à quelques milliers de pixels. Toutes ces
//   grandeurs étant positives, la pleine échelle vaut au moins 0,01 N·m.
// - Au moins 1 mm³ dans chaque chambre, loin des arrondis de CalculCycle, et
//   non seulement plus de zéro : la chambre fermée suit P = K/Vⁿ, et K peut
//   venir d'un autre moteur quand la chambre ne s'ouvre jamais du tour (K
//   passe d'un calcul au suivant). Avec des volumes entre 1 mm³ et
//   2,6·10⁹ mm³ (course, espace et volume morts à leur maximum) et n ≤ 2, P
//   reste sous 9 bar × (2,6·10⁹)² ≈ 6·10¹⁹ bar, et le couple, même divisé par
//   un cos Beta de 10⁻⁸, sous 10³³ N·m : loin du plus grand réel simple
//   précision des tables (3,4·10³⁸). Le Vmax du diagramme P-V, plus grand
//   volume de la chambre haute, dépasse donc aussi 1 mm³.
// - Chaque bielle strictement plus longue que le rayon de sa manivelle :
//   l'argument de l'arc sinus reste dans ]−1, 1[ et cos Beta, diviseur du
//   couple, reste positif.
// - Les pressions ne descendent pas sous le vide absolu (−1 bar relatif) et
//   l'échappement ne dépasse pas la plus forte admission (8 bar) : toute
//   pression absolue de lumière ouverte est entre 0 et 9 bar.
constexpr std::array<DefinitionRegle, 11> Regles = {{
    {Longueur, "une longueur positive d'au plus 1000 mm",
     [](double x, V) { return PositifAuPlus(x, LongueurMaxi); }},
    // Espaces morts, position de l'axe de tête, pont entre les lumières,
    // course du tiroir : zéro est une vraie construction.
    {LongueurOuZero, "une longueur positive ou nulle d'au plus 1000 mm",
     [](double x, V) { return Entre(x, 0, LongueurMaxi); }},
    // Aire annulaire positive : la chambre basse grandit quand le piston monte.
    {TigePiston, "un diamètre positif, plus petit que celui du piston",
     [](double x, V v) { return x > 0 && x < Valeur(v, DiamPiston); }},
    {BielleMotrice,
     "une longueur d'au plus 1000 mm, plus grande que la moitié de la course du piston",
     [](double x, V v) {
         return PositifAuPlus(x, LongueurMaxi) && x > Valeur(v, CoursePiston) / 2;
     }},
    {CourseDuTiroir,
     "une course positive ou nulle d'au plus 1000 mm, plus petite que deux fois la longueur de la "
     "bielle de distribution",
     [](double x, V v) { return Entre(x, 0, LongueurMaxi) && x / 2 < Valeur(v, LongBielleDist); }},
    {VolumeMortHaut,
     "un volume de 0 à 10⁹ mm³ qui, avec l'espace mort haut, laisse au moins 1 mm³ à la "
     "chambre haute",
     [](double x, V v) {
         return Entre(x, 0, VolumeMortMaxi) && VolumeMiniHaut(x, v) >= VolumeChambreMini;
     }},
    {VolumeMortBas,
     "un volume de 0 à 10⁹ mm³ qui, avec l'espace mort bas, laisse au moins 1 mm³ à la chambre "
     "basse",
     [](double x, V v) {
         return Entre(x, 0, VolumeMortMaxi) && VolumeMiniBas(x, v) >= VolumeChambreMini;
     }},
    // Au-delà d'un tour, rien de neuf ; bien au-delà, Pi × angle déborde.
    {Calage, "un angle de -360 à 360°",
     [](double x, V) { return Entre(x, -CalageMaxi, CalageMaxi); }},
    // La barre de pression ramène toute valeur entre 0 et 8 bar avant qu'aucun
    // calcul ne la lise : tout nombre convient, comme dans la fenêtre principale.
    {PressionAdmission, "un nombre, ramené ensuite entre 0 et 8 bar",
     [](double x, V) {
         return Entre(x, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
     }},
    {PressionEchappement, "une pression relative de -1 à 8 bar",
     [](double x, V) { return Entre(x, PressionMini, PressionEchappementMaxi); }},
    // La vapeur se détend entre n = 1 (isotherme) et 1,4 ; à n = 4, une
    // chambre de 1 mm³ qui reprend la constante d'une grande chambre à 9 bar
    // sort déjà de la simple précision.
    {CoefPolytropique, "un coefficient positif d'au plus 2",
     [](double x, V) { return PositifAuPlus(x, CoefPolyMaxi); }},
}};

// Regles[r] est la définition de la règle r.
constexpr bool ReglesDansLOrdre() {
    for (std::size_t i = 0; i < Regles.size(); ++i)
        if (static_cast<std::size_t>(Regles[i].Regle) != i) return false;
    return true;
}
static_assert(ReglesDansLOrdre());

} // namespace

std::string_view TexteAttendu(RegleDimension regle) {
    return Regles[static_cast<std::size_t>(regle)].Attendu;
}

// Une règle croisée est portée par le dernier des champs qu'elle lit : quand
// elle est vérifiée, ses voisins ont passé leur propre règle, et ses calculs
// ne voient que des valeurs bornées.
std::optional<Refus> VerifieDimensions(const ValeursDimensions& valeurs) {
    for (int i = 0; i < NbDimensions; ++i) {
        const DefinitionRegle& regle = Regles[static_cast<std::size_t>(TableDimensions[i].Regle)];
        if (!regle.Respectee(valeurs[i], valeurs)) return Refus{i, regle.Attendu};
    }
    return std::nullopt;
}

// --- Noms d'une ligne pour une personne

namespace {

// Les libellés d'un seul mot commencent par une capitale sans accent, et les
// titres qu'ils suivent sont en français : seules les capitales ASCII et
// latines accentuées (U+00C0 à U+00DE, sauf ×) passent en minuscules.
std::string EnMinuscules(std::string_view texte) {
    std::string resultat(texte);
    for (std::size_t i = 0; i < resultat.size(); ++i) {
        unsigned char& c = reinterpret_cast<unsigned char&>(resultat[i]);
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < resultat.size()) {
            unsigned char& suite = reinterpret_cast<unsigned char&>(resultat[i + 1]);
            if (suite >= 0x80 && suite <= 0x9E && suite != 0x97)
                suite = static_cast<unsigned char>(suite + 0x20);
            ++i;
        }
    }
    return resultat;
}

} // namespace

// « Largeur », « Haut »… ne disent pas de quelle rangée ils sont : le titre
// qui mène leur rangée les précède.
std::string LibelleDimension(int ligne) {
    const LigneDimension& l = TableDimensions[static_cast<std::size_t>(ligne)];
    if (l.Libelle.find(' ') != std::string_view::npos) return std::string(l.Libelle);
    const LibelleSeul* titre = nullptr;
    for (const LibelleSeul& t : LibellesSeuls)
        if (t.Cadre == l.Cadre && t.Y <= l.Y && (titre == nullptr || t.Y > titre->Y)) titre = &t;
    if (titre == nullptr) return std::string(l.Libelle);
    std::string_view tete = titre->Texte;
    if (tete.size() > 2 && tete.substr(tete.size() - 2) == " :") tete.remove_suffix(2);
    return std::string(tete) + ", " + EnMinuscules(l.Libelle);
}

// L'unité suit la règle : toutes les longueurs en mm, les volumes en mm³, les
// pressions en bar relatifs ; le calage porte déjà « (°) » dans son libellé.
std::string_view UniteDimension(int ligne) {
    switch (TableDimensions[static_cast<std::size_t>(ligne)].Regle) {
    case Longueur:
    case LongueurOuZero:
    case TigePiston:
    case BielleMotrice:
    case CourseDuTiroir:
        return "mm";
    case VolumeMortHaut:
    case VolumeMortBas:
        return "mm³";
    case PressionAdmission:
    case PressionEchappement:
        return "bar";
    case Calage:
    case CoefPolytropique:
        return {};
    }
    return {};
}

int IndiceDimension(std::string_view nom) {
    for (int i = 0; i < NbDimensions; ++i)
        if (TableDimensions[static_cast<std::size_t>(i)].Nom == nom) return i;
    return -1;
}

DescriptionFaute FauteRefus(std::string_view libelle, std::string_view valeur,
                            std::string_view attendu) {
    return {CodeFaute::ValeurRefusee,
            {std::string(libelle), std::string(valeur), std::string(attendu)}};
}

std::string MessageRefus(std::string_view libelle, std::string_view valeur,
                         std::string_view attendu) {
    std::string message;
    message.append(libelle).append(" : ").append(valeur).append(" ne convient pas. Attendu : ");
    message.append(attendu).append(".");
    return message;
}
