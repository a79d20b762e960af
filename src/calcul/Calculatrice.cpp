// moteur-calcul : le moteur calculé sans fenêtre, pour les scripts et les
// balayages. Un fichier de moteur, des cotes retouchées, puis un rapport en
// français, les tables d'un tour, les événements de la distribution ou les
// chiffres du tour, sur la sortie standard. Les messages vont sur la sortie
// d'erreur ; sortie 0 si tout va bien, 1 pour un fichier ou un jeu refusé, 2
// pour une ligne de commande fautive.
//
// Les nombres lus et écrits ne dépendent jamais de la langue : le programme
// ne quitte pas la locale « C » du démarrage, et les CSV portent le texte le
// plus court qui se relit à la même valeur.
#include "Calculatrice.h"

#include "ErreursCalcul.h"
#include "KelAnalyse.h"
#include "KelDemarrage.h"
#include "KelDimensions.h"
#include "KelFichier.h"
#include "KelMarche.h"
#include "KelReference.h"
#include "KelTexte.h"
#include "KelVaria.h"
#include "Unites.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr int SortieRefus = 1;
constexpr int SortieUsage = 2;
constexpr std::string_view NomProgramme = "moteur-calcul";

// Une seule ligne, à la manière de GNU : les options sont dans l'aide, et la
// page de manuel tire son synopsis de cette ligne.
constexpr std::string_view Usage = "Usage : moteur-calcul [OPTION]... [FICHIER.moteur]\n";

// Ce que l'aide dit avant les options, et après.
constexpr std::string_view Presentation =
    "Calcule un tour du moteur à vapeur sans fenêtre : le moteur par défaut, ou celui\n"
    "du fichier, lu et vérifié comme « Fichiers → Ouvrir » le fait.\n";
constexpr std::string_view Conclusion =
    "Les nombres s'écrivent et se lisent avec un point, quelle que soit la langue.\n"
    "Sortie 0 si tout va bien, 1 pour un fichier ou un jeu de cotes refusé, 2 pour\n"
    "une ligne de commande fautive.\n";

enum class Sortie { Rapport, Tables, Evenements, Chiffres, Marche, TablesMarche, Courbe };

struct Courbe {
    double Mini, Maxi;
    int Points;
};

struct Demande {
    std::optional<std::string> Fichier;
    std::optional<std::string> Reference;      // fichier du moteur de référence
    std::vector<std::pair<int, double>> Cotes; // ligne de TableDimensions, valeur
    std::optional<double> Pression;
    std::vector<std::pair<int, double>> Conditions; // ligne de TableConditions, valeur
    Courbe Vitesses{};                              // de --courbe
    Sortie Forme = Sortie::Rapport;
    bool AideDemandee = false, VersionDemandee = false;
};

// Ligne de commande fautive : le message, puis l'usage.
struct ErreurUsage {
    std::string Message;
};

void Ecrit(std::FILE* flux, std::string_view texte) {
    std::fwrite(texte.data(), 1, texte.size(), flux);
}

double Nombre(std::string_view option, std::string_view texte) {
    if (const std::optional<double> valeur = LitDouble(texte)) return *valeur;
    throw ErreurUsage{"« " + std::string(texte) + " » n'est pas un nombre pour " +
                      std::string(option) + " (chiffres avec un point : 3.5, 1e-3)"};
}

std::pair<int, double> Cote(std::string_view texte) {
    const std::size_t egal = texte.find('=');
    if (egal == std::string_view::npos)
        throw ErreurUsage{"--cote attend NOM=VALEUR, pas « " + std::string(texte) + " »"};
    const std::string_view nom = texte.substr(0, egal);
    const int ligne = IndiceDimension(nom);
    if (ligne < 0)
        throw ErreurUsage{"« " + std::string(nom) +
                          " » n'est pas le nom d'une cote (DiamPiston, CalageExc…)"};
    return {ligne, Nombre("--cote " + std::string(nom), texte.substr(egal + 1))};
}

// MIN:MAX:K ; les vitesses sont vérifiées ensuite, comme celle de --vitesse.
Courbe LitCourbe(std::string_view texte) {
    const std::size_t a = texte.find(':');
    const std::size_t b = a == std::string_view::npos ? a : texte.find(':', a + 1);
    const auto faute = [&] {
        return ErreurUsage{"--courbe attend MIN:MAX:K (100:10000:50), pas « " + std::string(texte) +
                           " »"};
    };
    if (b == std::string_view::npos) throw faute();
    const std::optional<double> mini = LitDouble(texte.substr(0, a));
    const std::optional<double> maxi = LitDouble(texte.substr(a + 1, b - a - 1));
    const std::optional<double> k = LitDouble(texte.substr(b + 1));
    if (!mini || !maxi || !k) throw faute();
    if (!(*k >= 2 && *k <= 10000 && *k == std::floor(*k)))
        throw ErreurUsage{"--courbe attend un nombre entier de vitesses K de 2 à 10000"};
    if (!(*mini < *maxi)) throw ErreurUsage{"--courbe attend MIN plus petit que MAX"};
    return {*mini, *maxi, static_cast<int>(*k)};
}

// --- La table des options. La lecture de la ligne de commande et le texte
// de --aide (donc la page de manuel) viennent tous deux d'elle : une option
// s'ajoute par une seule entrée, ses noms, sa valeur, son aide et son effet.

// La lecture en cours : la demande qui se remplit, l'option lue et ce que
// seule la lecture retient.
struct Lecture {
    Demande D;
    std::string_view Nom, Valeur; // le nom tapé, pour les messages ; la valeur, vide sans valeur
    bool FormeChoisie = false;
    bool Options = true; // faux après « -- » : ce qui suit est le fichier
};

// L'effet d'une option sur la lecture : l.Nom et l.Valeur sont ceux qu'on
// vient de lire.
using Action = void (*)(Lecture& l);

// Les groupes de l'aide, dans son ordre ; chacun sous son titre.
enum class Groupe { Moteur, Conditions, Sorties, Comparaison, AideEtVersion };
constexpr std::string_view TitresGroupes[] = {
    "Moteur :", "Conditions de marche :",
    "Sorties (une au plus ; sans elle, un rapport en français) :", "Comparaison :",
    "Aide et version :"};

struct Option {
    Groupe Dans;
    std::string_view Noms;   // « --cote », ou « -h, --aide, --help » ; vide : le fichier,
                             // l'argument qui n'est pas une option
    std::string_view Valeur; // ce qu'elle attend (« NOM=VALEUR »), vide sans valeur
    std::string_view Aide;   // ses lignes d'aide, coupées à la main par « \n »
    Action Applique;
};

// Après la table : le message d'une sortie de trop cite les options de sortie.
void ChoisitSortie(Lecture& l, Sortie forme);

template <Sortie Forme> void Choisit(Lecture& l) {
    ChoisitSortie(l, Forme);
}

// Une condition de marche, par son nom dans les fichiers de moteur ; elle est
// vérifiée plus tard, avec le jeu de cotes.
void Condition(Lecture& l, std::string_view cle) {
    l.D.Conditions.emplace_back(IndiceCondition(cle), Nombre(l.Nom, l.Valeur));
}

// Dans l'ordre de l'aide. Ses lignes y commencent à la colonne 24 : 56
// caractères au plus, pour tenir dans 80 colonnes.
const Option TableOptions[] = {
    {Groupe::Moteur, "", "FICHIER.moteur", "moteur enregistré par le simulateur",
     [](Lecture& l) {
         if (l.D.Fichier)
             throw ErreurUsage{"un seul fichier de moteur (« " + *l.D.Fichier + " » et « " +
                               std::string(l.Valeur) + " »)"};
         l.D.Fichier = std::string(l.Valeur);
     }},
    {Groupe::Moteur, "--", "", "ce qui suit est le fichier, même s'il commence par -",
     [](Lecture& l) { l.Options = false; }},
    {Groupe::Moteur, "--cote", "NOM=VALEUR", "remplace la cote nommée (CalageExc=110) ; à répéter",
     [](Lecture& l) { l.D.Cotes.push_back(Cote(l.Valeur)); }},
    {Groupe::Moteur, "--pression", "BAR",
     "pression d'admission, ramenée comme par la barre\n"
     "au dixième de bar entre 0 et 8",
     [](Lecture& l) { l.D.Pression = Nombre(l.Nom, l.Valeur); }},

    {Groupe::Conditions, "--vitesse", "TR/MIN",
     "vitesse, de 1 à 100000 tr/min : celle de la puissance\n"
     "indiquée et de la marche (celle du fichier, sinon 1500)",
     [](Lecture& l) { Condition(l, "Vitesse"); }},
    {Groupe::Conditions, "--coef-debit", "CD",
     "coefficient de débit des lumières, dans ]0, 1] (0.7)",
     [](Lecture& l) { Condition(l, "CoefDebit"); }},
    {Groupe::Conditions, "--surchauffe", "K",
     "surchauffe de la vapeur d'admission, de 0 à 500 K (0)",
     [](Lecture& l) { Condition(l, "Surchauffe"); }},
    {Groupe::Conditions, "--temp-eau", "C", "eau d'alimentation de la chaudière, de 1 à 99 °C (20)",
     [](Lecture& l) { Condition(l, "TempEau"); }},

    // Les options de ce groupe choisissent la sortie, et elles seules.
    {Groupe::Sorties, "--tables", "", "tables d'un tour en CSV, une ligne par degré de 0 à 360",
     &Choisit<Sortie::Tables>},
    {Groupe::Sorties, "--evenements", "", "événements de la distribution en CSV",
     &Choisit<Sortie::Evenements>},
    {Groupe::Sorties, "--chiffres", "", "chiffres du tour en CSV (grandeur,valeur,unite)",
     &Choisit<Sortie::Chiffres>},
    {Groupe::Sorties, "--marche", "",
     "chiffres de la marche à la vitesse en CSV\n"
     "(grandeur,valeur,unite)",
     &Choisit<Sortie::Marche>},
    {Groupe::Sorties, "--tables-marche", "",
     "tables de la marche à la vitesse en CSV, degré par degré", &Choisit<Sortie::TablesMarche>},
    {Groupe::Sorties, "--courbe", "MIN:MAX:K",
     "courbe de marche en CSV : K vitesses de MIN à MAX\n"
     "tr/min, bornes comprises, puis la plus grande puissance",
     [](Lecture& l) {
         ChoisitSortie(l, Sortie::Courbe);
         l.D.Vitesses = LitCourbe(l.Valeur);
     }},

    {Groupe::Comparaison, "--reference", "AUTRE.moteur",
     "compare au moteur AUTRE.moteur, aux mêmes conditions de\n"
     "marche ; --cote et --pression ne changent que le premier\n"
     "moteur. Avec --chiffres ou --marche :\n"
     "grandeur,valeur,reference,ecart,unite ;\n"
     "avec --evenements :\n"
     "chambre,evenement,angle,angle_reference,ecart (écart sur\n"
     "le cercle, dans ]-180, 180])",
     [](Lecture& l) { l.D.Reference = std::string(l.Valeur); }},

    {Groupe::AideEtVersion, "-h, --aide, --help", "", "cette aide",
     [](Lecture& l) { l.D.AideDemandee = true; }},
    {Groupe::AideEtVersion, "--version", "", "la version",
     [](Lecture& l) { l.D.VersionDemandee = true; }},
};

void ChoisitSortie(Lecture& l, Sortie forme) {
    if (l.FormeChoisie && l.D.Forme != forme) {
        std::vector<std::string_view> sorties;
        for (const Option& o : TableOptions)
            if (o.Dans == Groupe::Sorties) sorties.push_back(o.Noms);
        std::string liste;
        for (std::size_t k = 0; k < sorties.size(); ++k)
            liste.append(k == 0 ? "" : k + 1 < sorties.size() ? ", " : " et ").append(sorties[k]);
        throw ErreurUsage{"une seule sortie parmi " + liste + " (" + std::string(l.Nom) +
                          " en plus)"};
    }
    l.D.Forme = forme;
    l.FormeChoisie = true;
}

// L'option qu'un argument nomme : son entrée, le nom tapé et la valeur qu'il
// porte après « = ». Une option sans valeur ne s'écrit qu'exactement.
struct OptionLue {
    const Option* Entree = nullptr; // nullptr : une option inconnue
    std::string_view Nom;
    std::optional<std::string_view> Jointe;
};

OptionLue Cherche(std::string_view argument) {
    for (const Option& o : TableOptions)
        for (std::string_view noms = o.Noms; !noms.empty();) {
            const std::size_t virgule = noms.find(", ");
            const std::string_view nom = noms.substr(0, virgule);
            noms = virgule == std::string_view::npos ? "" : noms.substr(virgule + 2);
            if (argument == nom) return {&o, nom, std::nullopt};
            if (!o.Valeur.empty() && argument.size() > nom.size() && argument.starts_with(nom) &&
                argument[nom.size()] == '=')
                return {&o, nom, argument.substr(nom.size() + 1)};
        }
    return {};
}

// L'entrée sans nom, celle du fichier de moteur.
const Option& Operande() {
    return *std::ranges::find(TableOptions, std::string_view(), &Option::Noms);
}

Demande LitLigneDeCommande(int argc, char** argv) {
    Lecture l;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (!l.Options || argument == "-" || !argument.starts_with("-")) {
            l.Nom = {}, l.Valeur = argument;
            Operande().Applique(l);
            continue;
        }
        const OptionLue lue = Cherche(argument);
        if (!lue.Entree) throw ErreurUsage{"option inconnue « " + std::string(argument) + " »"};
        // Une option à valeur la prend après « = » ou dans l'argument suivant.
        l.Nom = lue.Nom;
        if (lue.Jointe)
            l.Valeur = *lue.Jointe;
        else if (lue.Entree->Valeur.empty())
            l.Valeur = {};
        else if (i + 1 < argc)
            l.Valeur = argv[++i];
        else
            throw ErreurUsage{std::string(lue.Nom) + " attend une valeur"};
        lue.Entree->Applique(l);
    }
    if (l.D.Reference && l.D.Forme != Sortie::Chiffres && l.D.Forme != Sortie::Marche &&
        l.D.Forme != Sortie::Evenements)
        throw ErreurUsage{"--reference va avec --chiffres, --marche ou --evenements"};
    return l.D;
}

// L'aide, à la manière de GNU : l'usage, puis les options par groupe, leurs
// noms et leur valeur dans une colonne, leur aide dans la suivante.
std::string TexteAide() {
    constexpr std::size_t colonne = 24; // un terme plus long met son aide à la ligne
    std::string aide = std::string(Usage) + "\n" + std::string(Presentation) + "\nOptions :\n";
    std::optional<Groupe> groupe;
    for (const Option& o : TableOptions) {
        if (o.Dans != groupe) {
            groupe = o.Dans;
            aide.append("\n").append(TitresGroupes[static_cast<std::size_t>(o.Dans)]).append("\n");
        }
        std::string terme = "  " + std::string(o.Noms);
        if (!o.Valeur.empty()) terme.append(o.Noms.empty() ? "" : " ").append(o.Valeur);
        // Deux espaces au moins avant l'aide : help2man y reconnaît une option.
        if (terme.size() + 2 > colonne)
            terme.append("\n").append(colonne, ' ');
        else
            terme.append(colonne - terme.size(), ' ');
        aide += terme;
        for (char c : o.Aide) {
            aide += c;
            if (c == '\n') aide.append(colonne, ' ');
        }
        aide += '\n';
    }
    return aide + "\n" + std::string(Conclusion);
}

// --- Le jeu de cotes : le défaut ou le fichier, puis les retouches. Rend le
// message du refus, celui du dialogue, si le jeu n'est pas un moteur possible.
std::optional<std::string> JeuDemande(const Demande& d, ValeursDimensions& valeurs,
                                      ConditionsMarche& conditions) {
    conditions = ConditionsMarche{};
    valeurs = d.Fichier ? LitFichierMoteur(*d.Fichier, &conditions) : DimensionsParDefaut();
    for (const auto& [ligne, valeur] : d.Cotes)
        valeurs[static_cast<std::size_t>(ligne)] = valeur;
    if (d.Pression) valeurs[static_cast<std::size_t>(IndiceDimension(PressionAdm))] = *d.Pression;
    if (const std::optional<Refus> refus = VerifieDimensions(valeurs))
        return MessageRefus(LibelleDimension(refus->Ligne),
                            TexteDouble(valeurs[static_cast<std::size_t>(refus->Ligne)]),
                            refus->Attendu);
    // Une condition retouchée est vérifiée comme la ligne d'un fichier ; les
    // vitesses de la courbe ont les bornes de toute vitesse.
    const auto refus = [](int ligne, double valeur, ConditionsMarche& c) {
        const LigneCondition& l = TableConditions[static_cast<std::size_t>(ligne)];
        c.*l.Membre = valeur;
        return VerifieConditions(c) ? std::optional<std::string>(
                                          MessageRefus(l.Libelle, TexteDouble(valeur), l.Attendu))
                                    : std::nullopt;
    };
    for (const auto& [ligne, valeur] : d.Conditions)
        if (auto message = refus(ligne, valeur, conditions)) return message;
    if (d.Forme == Sortie::Courbe)
        for (double vitesse : {d.Vitesses.Mini, d.Vitesses.Maxi}) {
            ConditionsMarche essai = conditions;
            if (auto message = refus(IndiceCondition("Vitesse"), vitesse, essai)) return message;
        }
    return std::nullopt;
}

// --- Les sorties CSV

// Une ligne CSV : les champs séparés par des virgules.
std::string LigneCsv(std::initializer_list<std::string_view> champs) {
    std::string ligne;
    bool premier = true;
    for (std::string_view champ : champs) {
        if (!premier) ligne += ',';
        ligne.append(champ);
        premier = false;
    }
    return ligne + '\n';
}

// Une ligne de chiffre : le plus court texte qui se relit, vide pour « sans objet ».
std::string Champ(std::optional<double> valeur) {
    return valeur ? TexteDouble(*valeur) : std::string();
}

std::string ChiffresEnCsv(const ChiffresTour& c, double vitesse) {
    std::string csv = "grandeur,valeur,unite\n";
    for (const GrandeurTour& g : GrandeursTour(c, CoupleMoyen, vitesse))
        csv += LigneCsv({g.Nom, Champ(g.Valeur), g.Unite});
    return csv;
}

// Les mêmes grandeurs, dans le même ordre, pour les deux moteurs ; l'écart
// est valeur − référence, vide quand l'une des deux est sans objet.
struct LigneComparee {
    std::string_view Nom, Unite;
    std::optional<double> Valeur, Reference;
};

std::string ComparaisonEnCsv(const std::vector<LigneComparee>& lignes) {
    std::string csv = "grandeur,valeur,reference,ecart,unite\n";
    for (const LigneComparee& l : lignes) {
        const std::optional<EcartChiffre> e = Ecart(l.Valeur, l.Reference);
        csv += LigneCsv({l.Nom, Champ(l.Valeur), Champ(l.Reference),
                         Champ(e ? std::optional<double>(e->Difference) : std::nullopt), l.Unite});
    }
    return csv;
}

std::string ChiffresComparesEnCsv(const ChiffresTour& c, const TourMoteur& reference,
                                  double vitesse) {
    const std::vector<GrandeurTour> courant = GrandeursTour(c, CoupleMoyen, vitesse);
    const std::vector<GrandeurTour> autre =
        GrandeursTour(reference.Chiffres, reference.CoupleMoyen, vitesse);
    std::vector<LigneComparee> lignes;
    for (std::size_t i = 0; i < courant.size(); ++i)
        lignes.push_back({courant[i].Nom, courant[i].Unite, courant[i].Valeur, autre[i].Valeur});
    return ComparaisonEnCsv(lignes);
}

std::string MarcheCompareeEnCsv(const ChiffresMarche& c, const ChiffresMarche& reference) {
    const std::vector<GrandeurMarche> courant = GrandeursMarche(c);
    const std::vector<GrandeurMarche> autre = GrandeursMarche(reference);
    std::vector<LigneComparee> lignes;
    for (std::size_t i = 0; i < courant.size(); ++i)
        lignes.push_back({courant[i].Nom, courant[i].Unite, courant[i].Valeur, autre[i].Valeur});
    return ComparaisonEnCsv(lignes);
}

std::string MarcheEnCsv(const ChiffresMarche& c) {
    std::string csv = "grandeur,valeur,unite\n";
    for (const GrandeurMarche& g : GrandeursMarche(c))
        csv += LigneCsv({g.Nom, Champ(g.Valeur), g.Unite});
    return csv;
}

// Les points de la courbe sont indépendants : un fil par cœur.
int FilsDeCalcul() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::string_view NomOuverture(bool admission) {
    return NomsEvenements[static_cast<std::size_t>(
        admission ? TypeEvenement::OuvertureAdmission : TypeEvenement::OuvertureEchappement)];
}

std::string_view NomChambre(Chambre c) {
    return NomsChambres[static_cast<std::size_t>(c)];
}
std::string_view NomEvenement(TypeEvenement t) {
    return NomsEvenements[static_cast<std::size_t>(t)];
}
std::string_view NomPermanence(std::optional<Permanence> p) {
    return !p ? "" : *p == Permanence::Jamais ? "jamais" : "toujours";
}

std::string EvenementsEnCsv(const ChiffresTour& c) {
    std::string csv = "chambre,evenement,angle,course\n";
    for (const EvenementDistribution& e : c.Evenements)
        csv += LigneCsv({NomChambre(e.Cote), NomEvenement(e.Type), TexteDouble(e.Angle),
                         TexteDouble(e.Course)});
    // Une lumière qui ne change jamais : une ligne, sans course.
    for (const LumierePermanente& p : c.Permanentes)
        csv += LigneCsv({NomChambre(p.Cote), NomOuverture(p.Admission), NomPermanence(p.Etat), ""});
    return csv;
}

// Les événements appariés ; une lumière qui ne change jamais d'état donne
// « jamais » ou « toujours » au lieu d'un angle, et pas d'écart.
std::string EvenementsComparesEnCsv(const ChiffresTour& c, const ChiffresTour& reference) {
    const EvenementsCompares compares = CompareEvenements(c, reference);
    std::string csv = "chambre,evenement,angle,angle_reference,ecart\n";
    const auto angle = [](const std::optional<EvenementDistribution>& e) {
        return e ? TexteDouble(e->Angle) : std::string();
    };
    for (const PaireEvenements& p : compares.Evenements)
        csv += LigneCsv({NomChambre(p.Cote), NomEvenement(p.Type), angle(p.Courant),
                         angle(p.Reference), Champ(p.Ecart)});
    for (const PairePermanentes& p : compares.Permanentes)
        csv += LigneCsv({NomChambre(p.Cote), NomOuverture(p.Admission), NomPermanence(p.Courant),
                         NomPermanence(p.Reference), ""});
    return csv;
}

// --- Le rapport en français

std::string Format(const char* format, double a) {
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, format, a);
    return tampon;
}

// Le texte complété d'espaces jusqu'à la largeur, comptée en caractères UTF-8.
std::string Colonne(std::string_view texte, std::size_t largeur) {
    std::size_t caracteres = 0;
    for (unsigned char octet : texte)
        caracteres += (octet & 0xC0) != 0x80;
    std::string colonne(texte);
    if (caracteres < largeur) colonne.append(largeur - caracteres, ' ');
    return colonne;
}

// La section de la marche à vitesse : ses chiffres, ou ce qui l'empêche.
std::string RapportMarche(const ConditionsMarche& conditions, const ChiffresTour& analyse) {
    std::string r = "À " + Format("%g", conditions.Vitesse) + " tr/min (modèle à vitesse)\n";
    try {
        const ChiffresMarche m = CalculMarche(MoteurMarcheActuel(analyse), conditions).Chiffres;
        r += "  Vapeur d'admission : " + Format("%.4g", m.Vapeur.Temperature - ZeroCelsius) +
             " °C, " + Format("%.4g", m.Vapeur.Densite) + " kg/m³ ; coefficient de débit " +
             Format("%g", conditions.CoefDebit) + ", eau à " + Format("%g", conditions.TempEau) +
             " °C\n";
        r += "  Travail indiqué : haut " + Format("%.6g", m.Travail[0]) + " J, bas " +
             Format("%.6g", m.Travail[1]) + " J, total " + Format("%.6g", m.TravailTotal) + " J\n";
        r += "  Couple moyen : " + Format("%.6g", m.CoupleMoyen) +
             " N·m ; puissance indiquée : " + Format("%.6g", m.Puissance) + " W\n";
        r += "  Vapeur : " + Format("%.6g", m.VapeurTour * MgParKg) + " mg par tour, " +
             Format("%.6g", m.DebitVapeur) + " kg/h ; consommation spécifique : " +
             (m.ConsommationSpecifique ? Format("%.4g", *m.ConsommationSpecifique) + " kg/kWh"
                                       : std::string("sans objet")) +
             "\n";
        r += "  Chaleur de la chaudière : " + Format("%.6g", m.ChaleurChaudiere) +
             " W ; rendement indiqué : " +
             (m.Rendement ? Format("%.4g", *m.Rendement) + " %" : std::string("sans objet")) + "\n";
        const auto coupure = [&](std::size_t k) {
            return m.PressionCoupure[k] ? Format("%.4g", *m.PressionCoupure[k]) + " bar"
                                        : std::string("sans coupure");
        };
        r += "  Pression à la coupure : haut " + coupure(0) + ", bas " + coupure(1) + "\n";
        r += "  Marche périodique en " + std::to_string(m.Tours) + " tours ; bilan de masse " +
             Format("%.2g", m.BilanMasse) + "\n";
    } catch (const ErreurMarche& erreur) {
        r += "  " + std::string(erreur.what()) + ".\n";
    }
    return r;
}

std::string Rapport(const Demande& d, const ConditionsMarche& conditions, const ChiffresTour& c) {
    std::string r;
    r += "Moteur : " + (d.Fichier ? *d.Fichier : std::string("moteur par défaut")) + "\n";
    r += "Pression d'admission : " + Format("%g", PressionAdm) +
         " bar ; échappement : " + Format("%g", PressionEch) + " bar\n\n";

    r += "Distribution (angle de la manivelle, course du piston depuis son point mort)\n";
    for (const EvenementDistribution& e : c.Evenements) {
        char nombres[64];
        std::snprintf(nombres, sizeof nombres, "%9.3f°  %6.2f %%\n", e.Angle, e.Course);
        r += "  " + Colonne(NomsChambres[static_cast<std::size_t>(e.Cote)], 5) +
             Colonne(LibellesEvenements[static_cast<std::size_t>(e.Type)], 28) + nombres;
    }
    for (const LumierePermanente& p : c.Permanentes)
        r += "  " + std::string(NomsChambres[static_cast<std::size_t>(p.Cote)]) +
             (p.Admission ? " : admission " : " : échappement ") +
             (p.Etat == Permanence::Jamais ? "jamais ouvert" : "toujours ouvert") +
             (p.Admission ? "e\n" : "\n");
    r += "  Avance à l'admission : haut " + Format("%.4g", c.Avance[0]) + " mm², bas " +
         Format("%.4g", c.Avance[1]) + " mm²\n";
    // Une lumière jamais ouverte n'a pas d'angle de plus grande ouverture.
    const auto ouverture = [](double maxi, double angle) {
        return Format("%.4g", maxi) + " mm²" +
               (maxi > 0 ? " à " + Format("%.3f", angle) + "°" : "");
    };
    r += "  Plus grande admission : haut " +
         ouverture(c.AdmissionMaxi[0], c.AngleAdmissionMaxi[0]) + ", bas " +
         ouverture(c.AdmissionMaxi[1], c.AngleAdmissionMaxi[1]) + "\n";
    r += "  Plus grand échappement : haut " +
         ouverture(c.EchappementMaxi[0], c.AngleEchappementMaxi[0]) + ", bas " +
         ouverture(c.EchappementMaxi[1], c.AngleEchappementMaxi[1]) + "\n\n";

    r += "Travail indiqué par tour (∮p dV) : haut " + Format("%.6g", c.Travail[0]) + " J, bas " +
         Format("%.6g", c.Travail[1]) + " J, total " + Format("%.6g", c.TravailTotal) + " J\n";
    r += "  2π × couple moyen : " + Format("%.6g", c.TravailCouple) + " J, écart " +
         (c.EcartTravail ? Format("%.3g", *c.EcartTravail) + " %" : std::string("sans objet")) +
         "\n";
    r += "Pression moyenne effective : haut " + Format("%.4g", c.Pme[0]) + " bar, bas " +
         Format("%.4g", c.Pme[1]) + " bar, moteur " + Format("%.4g", c.PmeMoteur) + " bar\n";
    r += "Puissance indiquée à " + Format("%g", conditions.Vitesse) +
         " tr/min : " + Format("%.6g", PuissanceIndiquee(c.TravailTotal, conditions.Vitesse)) +
         " W\n\n";

    r += "Couple total : maxi " + Format("%.6g", c.CoupleMaxi) + " N·m à " +
         Format("%g", c.AngleCoupleMaxi) + "°, mini " + Format("%.6g", c.CoupleMini) + " N·m à " +
         Format("%g", c.AngleCoupleMini) + "°\n";
    r += "Couple moyen : " + Format("%.6g", CoupleMoyen) + " N·m ; coefficient de fluctuation : " +
         (c.Fluctuation ? Format("%.4g", *c.Fluctuation) : std::string("sans objet")) + "\n\n";
    r += RapportMarche(conditions, c);
    return r;
}

int Erreur(std::FILE* erreurs, std::string_view message) {
    std::string texte(NomProgramme);
    texte.append(" : ").append(message).append("\n");
    Ecrit(erreurs, texte);
    return SortieRefus;
}

} // namespace

int LanceCalculatrice(int argc, char** argv, std::FILE* sortie, std::FILE* erreurs) {
    Demande d;
    try {
        d = LitLigneDeCommande(argc, argv);
    } catch (const ErreurUsage& erreur) {
        Ecrit(erreurs, std::string(NomProgramme) + " : " + erreur.Message + "\n");
        Ecrit(erreurs, Usage);
        Ecrit(erreurs, "Voir « moteur-calcul --aide ».\n");
        return SortieUsage;
    }
    if (d.AideDemandee) {
        Ecrit(sortie, TexteAide());
        return 0;
    }
    if (d.VersionDemandee) {
        Ecrit(sortie, std::string(NomProgramme) + " " + KEL_VERSION + "\n");
        return 0;
    }

    std::string texte;
    try {
        ValeursDimensions valeurs;
        ConditionsMarche conditions;
        if (const std::optional<std::string> refus = JeuDemande(d, valeurs, conditions))
            return Erreur(erreurs, *refus);
        // La référence, lue et vérifiée comme « Ouvrir » le fait, aux
        // conditions du premier moteur ; son calcul rend l'état partagé intact.
        std::optional<TourMoteur> reference;
        if (d.Reference) {
            const ValeursDimensions autres = LitFichierMoteur(*d.Reference);
            reference = TourDuMoteur(autres);
        }
        DemarreAvecDimensions(valeurs);
        switch (d.Forme) {
        case Sortie::Tables:
            texte = TablesEnCsv(false);
            break;
        case Sortie::Evenements:
            texte = reference ? EvenementsComparesEnCsv(AnalyseTour(), reference->Chiffres)
                              : EvenementsEnCsv(AnalyseTour());
            break;
        case Sortie::Chiffres:
            texte = reference ? ChiffresComparesEnCsv(AnalyseTour(), *reference, conditions.Vitesse)
                              : ChiffresEnCsv(AnalyseTour(), conditions.Vitesse);
            break;
        case Sortie::Marche: {
            const ChiffresMarche marche =
                CalculMarche(MoteurMarcheActuel(AnalyseTour()), conditions).Chiffres;
            texte = reference ? MarcheCompareeEnCsv(
                                    marche, CalculMarche(reference->Marche, conditions).Chiffres)
                              : MarcheEnCsv(marche);
            break;
        }
        case Sortie::TablesMarche:
            texte = TablesMarcheEnCsv(
                CalculMarche(MoteurMarcheActuel(AnalyseTour()), conditions).Tables, false);
            break;
        case Sortie::Courbe:
            texte = CourbeEnCsv(CalculCourbe(MoteurMarcheActuel(AnalyseTour()), conditions,
                                             d.Vitesses.Mini, d.Vitesses.Maxi, d.Vitesses.Points,
                                             FilsDeCalcul()),
                                false);
            break;
        case Sortie::Rapport:
            texte = Rapport(d, conditions, AnalyseTour());
            break;
        }
    } catch (const std::exception& erreur) {
        // Fichier illisible ou refusé, faute de calcul : le message du programme.
        return Erreur(erreurs, erreur.what());
    }
    Ecrit(sortie, texte);
    if (std::fflush(sortie) != 0 || std::ferror(sortie))
        return Erreur(erreurs, "écriture impossible sur la sortie standard");
    return 0;
}
