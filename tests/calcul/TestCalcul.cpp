// moteur-calcul lancé comme un script le lance : un processus à part, sans
// affichage (DISPLAY et WAYLAND_DISPLAY retirés), dans une langue à virgule.
// Ses sorties sont comparées aux mêmes calculs faits ici, dans le modèle.
#include "Dimensions.h"
#include "KelAnalyse.h"
#include "KelDemarrage.h"
#include "KelFichier.h"
#include "KelMarche.h"
#include "KelTexte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Resultat {
    int Sortie = -1;
    std::string Sortie1, Erreurs; // stdout, stderr
};

std::string LitTout(const std::filesystem::path& chemin) {
    std::ifstream flux(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << flux.rdbuf();
    return texte.str();
}

class Calculatrice : public ::testing::Test {
  protected:
    void SetUp() override {
        dossier_ = std::filesystem::temp_directory_path() /
                   ("moteur-calcul-" + std::to_string(getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
    }
    void TearDown() override { std::filesystem::remove_all(dossier_); }

    // Le programme, sorties dans deux fichiers, sans écran, nombres à la française.
    Resultat Lance(const std::vector<std::string>& arguments) const {
        const std::filesystem::path sortie = dossier_ / "sortie", erreurs = dossier_ / "erreurs";
        const pid_t pid = fork();
        if (pid == 0) {
            if (!std::freopen(sortie.c_str(), "w", stdout) ||
                !std::freopen(erreurs.c_str(), "w", stderr))
                _exit(127);
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            setenv("LC_ALL", "fr_FR.UTF-8", 1);
            setenv("LANG", "fr_FR.UTF-8", 1);
            std::vector<char*> argv{const_cast<char*>(KEL_CALCULATRICE)};
            for (const std::string& a : arguments)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(KEL_CALCULATRICE, argv.data());
            _exit(127);
        }
        int etat = 0;
        waitpid(pid, &etat, 0);
        Resultat r;
        r.Sortie = WIFEXITED(etat) ? WEXITSTATUS(etat) : -1;
        r.Sortie1 = LitTout(sortie);
        r.Erreurs = LitTout(erreurs);
        return r;
    }

    std::string Ecrit(const std::string& nom, const std::string& texte) const {
        const std::filesystem::path chemin = dossier_ / nom;
        std::ofstream(chemin, std::ios::binary) << texte;
        return chemin.string();
    }

    std::filesystem::path dossier_;
};

double& ChampDe(ValeursDimensions& v, const double& parametre) {
    return v[static_cast<std::size_t>(IndiceDimension(parametre))];
}

ValeursDimensions MoteurAuHasard(std::uint64_t graine) {
    TirageDimensions tirage(graine);
    for (;;) {
        const ValeursDimensions v = tirage.Tire(SorteDeJeu::ProcheDuDefaut);
        if (!VerifieDimensions(v)) return v;
    }
}

// --- Les tables : celles du modèle démarré sur le même jeu, au caractère près
struct CasTables {
    const char* nom;
    bool fichier;                        // le jeu passe par un fichier de moteur
    std::vector<std::string> retouches;  // arguments en plus
    void (*attendu)(ValeursDimensions&); // les mêmes retouches, sur le jeu
};

class TablesDeLaCalculatrice : public Calculatrice,
                               public ::testing::WithParamInterface<CasTables> {};

TEST_P(TablesDeLaCalculatrice, EgalesAuCsvDuModele) {
    const CasTables& cas = GetParam();
    ValeursDimensions v = cas.fichier ? MoteurAuHasard(0x43616C63) : DimensionsParDefaut();
    std::vector<std::string> arguments;
    if (cas.fichier) arguments.push_back(Ecrit("essai.moteur", TexteMoteur(v)));
    arguments.insert(arguments.end(), cas.retouches.begin(), cas.retouches.end());
    arguments.push_back("--tables");
    cas.attendu(v);

    const Resultat r = Lance(arguments);
    ASSERT_EQ(r.Sortie, 0) << r.Erreurs;
    EXPECT_EQ(r.Erreurs, "");
    DemarreAvecDimensions(v);
    EXPECT_EQ(r.Sortie1, TablesEnCsv(false));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TablesDeLaCalculatrice,
    ::testing::Values(CasTables{"MoteurParDefaut", false, {}, [](ValeursDimensions&) {}},
                      CasTables{"Fichier", true, {}, [](ValeursDimensions&) {}},
                      CasTables{"FichierEtCotes",
                                true,
                                {"--cote", "CalageExc=100.5", "--cote=CourseTiroir=5", "--pression",
                                 "4.25"},
                                [](ValeursDimensions& v) {
                                    ChampDe(v, CalageExc) = 100.5;
                                    ChampDe(v, CourseTiroir) = 5;
                                    ChampDe(v, PressionAdm) = 4.25;
                                }},
                      // Une chambre dont l'admission ne s'ouvre jamais garde la constante
                      // du moteur par défaut : la pression y dépend de ce qui précède.
                      CasTables{"ChambreJamaisOuverte",
                                false,
                                {"--cote", "CourseTiroir=0", "--pression=9"},
                                [](ValeursDimensions& v) {
                                    ChampDe(v, CourseTiroir) = 0;
                                    ChampDe(v, PressionAdm) = 9;
                                }}),
    [](const ::testing::TestParamInfo<CasTables>& info) { return info.param.nom; });

// --- Chiffres et événements : ceux de AnalyseTour, relus au bit près

std::vector<std::vector<std::string>> LignesCsv(const std::string& texte) {
    std::vector<std::vector<std::string>> lignes;
    std::istringstream flux(texte);
    std::string ligne;
    while (std::getline(flux, ligne)) {
        std::vector<std::string> champs(1);
        for (char c : ligne)
            if (c == ',')
                champs.emplace_back();
            else
                champs.back() += c;
        lignes.push_back(champs);
    }
    return lignes;
}

std::optional<double> Relu(const std::string& texte) {
    if (texte.empty()) return std::nullopt;
    double valeur = 0;
    const auto [fin, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), valeur);
    EXPECT_TRUE(erreur == std::errc() && fin == texte.data() + texte.size()) << texte;
    return valeur;
}

TEST_F(Calculatrice, ChiffresEgauxALAnalyse) {
    ValeursDimensions v = MoteurAuHasard(0x43686966);
    const std::string fichier = Ecrit("essai.moteur", TexteMoteur(v));
    const Resultat r = Lance({fichier, "--vitesse", "2400", "--chiffres"});
    ASSERT_EQ(r.Sortie, 0) << r.Erreurs;

    DemarreAvecDimensions(v);
    const ChiffresTour c = AnalyseTour();
    using Attendu = std::pair<std::optional<double>, std::string>;
    const std::map<std::string, Attendu> attendus = {
        {"avance_haut", {c.Avance[0], "mm2"}},
        {"avance_bas", {c.Avance[1], "mm2"}},
        {"admission_maxi_haut", {c.AdmissionMaxi[0], "mm2"}},
        {"admission_maxi_bas", {c.AdmissionMaxi[1], "mm2"}},
        {"angle_admission_maxi_haut", {c.AngleAdmissionMaxi[0], "deg"}},
        {"angle_admission_maxi_bas", {c.AngleAdmissionMaxi[1], "deg"}},
        {"echappement_maxi_haut", {c.EchappementMaxi[0], "mm2"}},
        {"echappement_maxi_bas", {c.EchappementMaxi[1], "mm2"}},
        {"angle_echappement_maxi_haut", {c.AngleEchappementMaxi[0], "deg"}},
        {"angle_echappement_maxi_bas", {c.AngleEchappementMaxi[1], "deg"}},
        {"travail_haut", {c.Travail[0], "J"}},
        {"travail_bas", {c.Travail[1], "J"}},
        {"travail_total", {c.TravailTotal, "J"}},
        {"travail_couple", {c.TravailCouple, "J"}},
        {"ecart_travail", {c.EcartTravail, "%"}},
        {"pme_haut", {c.Pme[0], "bar"}},
        {"pme_bas", {c.Pme[1], "bar"}},
        {"pme_moteur", {c.PmeMoteur, "bar"}},
        {"vitesse", {2400, "tr/min"}},
        {"puissance", {PuissanceIndiquee(c.TravailTotal, 2400), "W"}},
        {"couple_moyen", {CoupleMoyen, "N.m"}},
        {"couple_maxi", {c.CoupleMaxi, "N.m"}},
        {"angle_couple_maxi", {c.AngleCoupleMaxi, "deg"}},
        {"couple_mini", {c.CoupleMini, "N.m"}},
        {"angle_couple_mini", {c.AngleCoupleMini, "deg"}},
        {"fluctuation", {c.Fluctuation, ""}}};

    const auto lignes = LignesCsv(r.Sortie1);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0], (std::vector<std::string>{"grandeur", "valeur", "unite"}));
    std::map<std::string, Attendu> lus;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        ASSERT_EQ(lignes[i].size(), 3u) << i;
        lus[lignes[i][0]] = {Relu(lignes[i][1]), lignes[i][2]};
    }
    EXPECT_EQ(lus, attendus);
    EXPECT_EQ(lignes.size(), attendus.size() + 1); // aucune grandeur en double
}

// Les événements dans l'ordre du tour, puis une ligne par lumière qui ne
// change jamais, sans course.
TEST_F(Calculatrice, EvenementsEgauxALAnalyse) {
    for (const char* course : {"4", "0"}) {
        ValeursDimensions v = DimensionsParDefaut();
        ChampDe(v, CourseTiroir) = std::atof(course);
        const Resultat r = Lance({"--cote", std::string("CourseTiroir=") + course, "--evenements"});
        ASSERT_EQ(r.Sortie, 0) << r.Erreurs;
        DemarreAvecDimensions(v);
        const ChiffresTour c = AnalyseTour();
        const auto lignes = LignesCsv(r.Sortie1);
        ASSERT_EQ(lignes.size(), 1 + c.Evenements.size() + c.Permanentes.size());
        EXPECT_EQ(lignes[0], (std::vector<std::string>{"chambre", "evenement", "angle", "course"}));
        for (std::size_t i = 0; i < c.Evenements.size(); ++i) {
            const EvenementDistribution& e = c.Evenements[i];
            EXPECT_EQ(lignes[i + 1],
                      (std::vector<std::string>{std::string(NomsChambres[int(e.Cote)]),
                                                std::string(NomsEvenements[int(e.Type)]),
                                                TexteDouble(e.Angle), TexteDouble(e.Course)}));
        }
        for (std::size_t i = 0; i < c.Permanentes.size(); ++i) {
            const LumierePermanente& p = c.Permanentes[i];
            const std::vector<std::string>& l = lignes[1 + c.Evenements.size() + i];
            ASSERT_EQ(l.size(), 4u);
            EXPECT_EQ(l[0], NomsChambres[int(p.Cote)]);
            EXPECT_EQ(l[1], p.Admission ? "ouverture_admission" : "ouverture_echappement");
            EXPECT_EQ(l[2], p.Etat == Permanence::Jamais ? "jamais" : "toujours");
            EXPECT_EQ(l[3], "");
        }
    }
}

// Le rapport en français, sans aucun écran.
TEST_F(Calculatrice, RapportSansEcran) {
    const Resultat r = Lance({});
    ASSERT_EQ(r.Sortie, 0) << r.Erreurs;
    EXPECT_EQ(r.Erreurs, "");
    EXPECT_NE(r.Sortie1.find("Moteur : moteur par défaut"), std::string::npos);
    EXPECT_NE(r.Sortie1.find("haut Début d'admission"), std::string::npos);
    EXPECT_NE(r.Sortie1.find("Puissance indiquée à 1500 tr/min : 22.2603 W"), std::string::npos)
        << r.Sortie1;
}

// --- Refus : le fichier, puis le jeu retouché, avec le message du programme

TEST_F(Calculatrice, FichierRefuse) {
    ValeursDimensions refuse = DimensionsParDefaut();
    ChampDe(refuse, DiamTige) = 20; // plus gros que le piston
    const std::string fichiers[] = {
        (dossier_ / "absent.moteur").string(),
        Ecrit("illisible.moteur", "pas un moteur\n"),
        Ecrit("refuse.moteur", TexteMoteur(refuse)),
        dossier_.string(),
    };
    for (const std::string& fichier : fichiers) {
        std::string message;
        try {
            (void)LitFichierMoteur(fichier);
        } catch (const ErreurFichier& erreur) {
            message = erreur.what();
        }
        ASSERT_FALSE(message.empty()) << fichier;
        const Resultat r = Lance({fichier, "--tables"});
        EXPECT_EQ(r.Sortie, 1) << fichier;
        EXPECT_EQ(r.Erreurs, "moteur-calcul : " + message + "\n");
        EXPECT_EQ(r.Sortie1, "");
    }
}

struct CasRefus {
    const char* cote;
    const double* parametre;
    double valeur;
};

class CoteRefusee : public Calculatrice, public ::testing::WithParamInterface<CasRefus> {};

TEST_P(CoteRefusee, MessageDuDialogue) {
    const int ligne = IndiceDimension(*GetParam().parametre);
    ValeursDimensions v = DimensionsParDefaut();
    v[static_cast<std::size_t>(ligne)] = GetParam().valeur;
    const std::optional<Refus> refus = VerifieDimensions(v);
    ASSERT_TRUE(refus);
    ASSERT_EQ(refus->Ligne, ligne);
    const Resultat r = Lance({"--cote", GetParam().cote, "--chiffres"});
    EXPECT_EQ(r.Sortie, 1);
    EXPECT_EQ(r.Erreurs, "moteur-calcul : " +
                             MessageRefus(LibelleDimension(ligne), TexteDouble(GetParam().valeur),
                                          refus->Attendu) +
                             "\n");
    EXPECT_EQ(r.Sortie1, "");
}

INSTANTIATE_TEST_SUITE_P(Cotes, CoteRefusee,
                         ::testing::Values(CasRefus{"CalageExc=400", &CalageExc, 400},
                                           CasRefus{"DiamTige=13", &DiamTige, 13},
                                           CasRefus{"PressionEch=8.5", &PressionEch, 8.5},
                                           CasRefus{"LargLumAdm=-1e-3", &LargLumAdm, -1e-3}));

// --- Ligne de commande fautive : sortie 2, le message puis l'usage, rien sur stdout
class LigneFautive : public Calculatrice,
                     public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(LigneFautive, SortieDeuxEtUsage) {
    const Resultat r = Lance(GetParam());
    EXPECT_EQ(r.Sortie, 2);
    EXPECT_EQ(r.Erreurs.rfind("moteur-calcul : ", 0), 0u) << r.Erreurs;
    EXPECT_NE(r.Erreurs.find("Usage : moteur-calcul"), std::string::npos);
    EXPECT_EQ(r.Sortie1, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lignes, LigneFautive,
    ::testing::Values(std::vector<std::string>{"--bof"}, std::vector<std::string>{"-x"},
                      std::vector<std::string>{"--cote"},
                      std::vector<std::string>{"--cote", "CalageExc"},
                      std::vector<std::string>{"--cote", "Calage=110"},
                      std::vector<std::string>{"--cote", "CalageExc=1,5"},
                      std::vector<std::string>{"--pression", "3,5"},
                      std::vector<std::string>{"--pression", "nan"},
                      std::vector<std::string>{"--marche", "--chiffres"},
                      std::vector<std::string>{"--courbe", "1:2"},
                      std::vector<std::string>{"--courbe", "900:100:5"},
                      std::vector<std::string>{"--courbe", "100:900:1"},
                      std::vector<std::string>{"--courbe", "100:900:2.5"},
                      std::vector<std::string>{"--coef-debit", "x"},
                      std::vector<std::string>{"--tables", "--chiffres"},
                      std::vector<std::string>{"a.moteur", "b.moteur"},
                      std::vector<std::string>{"--chiffres", "--reference"},
                      std::vector<std::string>{"--reference", "b.moteur"},
                      std::vector<std::string>{"--tables", "--reference", "b.moteur"},
                      std::vector<std::string>{"--courbe", "100:900:3", "--reference",
                                               "b.moteur"}));

// Une faute du calcul sort en 1 avec son message, sans rien écrire sur stdout.
// La vitesse est bornée, et les cotes acceptées ne font déborder aucun calcul
// quasi statique : la faute du modèle qui reste est celle de la marche, dont
// la loi demande un exposant plus grand que 1.
TEST_F(Calculatrice, FauteDuCalcul) {
    const Resultat r = Lance({"--cote", "CoefPoly=1", "--marche"});
    EXPECT_EQ(r.Sortie, 1);
    EXPECT_EQ(r.Erreurs, "moteur-calcul : La marche à vitesse suit la loi p / ρⁿ, qui demande un "
                         "coefficient polytropique plus grand que 1 (il vaut 1)\n");
    EXPECT_EQ(r.Sortie1, "");
}

// --- La marche à vitesse

std::map<std::string, std::string> Grandeurs(const std::string& csv) {
    std::map<std::string, std::string> valeurs;
    std::istringstream lignes(csv);
    std::string ligne;
    std::getline(lignes, ligne); // en-tête
    while (std::getline(lignes, ligne)) {
        const std::size_t a = ligne.find(','), b = ligne.find(',', a + 1);
        valeurs[ligne.substr(0, a)] = ligne.substr(a + 1, b - a - 1);
    }
    return valeurs;
}

TEST_F(Calculatrice, LaCourbeEgaleUneBoucleDeMarches) {
    const Resultat courbe = Lance({"--courbe", "500:6500:4", "--coef-debit", "0.6"});
    ASSERT_EQ(courbe.Sortie, 0) << courbe.Erreurs;
    std::istringstream lignes(courbe.Sortie1);
    std::string ligne;
    std::getline(lignes, ligne);
    EXPECT_EQ(ligne,
              "vitesse,puissance,couple_moyen,debit_vapeur,consommation_specifique,rendement");
    int points = 0;
    while (std::getline(lignes, ligne) && !ligne.starts_with("#")) {
        std::vector<std::string> champs;
        std::istringstream flux(ligne);
        for (std::string champ; std::getline(flux, champ, ',');)
            champs.push_back(champ);
        ASSERT_EQ(champs.size(), 6u) << ligne;
        const Resultat marche = Lance({"--marche", "--vitesse", champs[0], "--coef-debit", "0.6"});
        ASSERT_EQ(marche.Sortie, 0) << marche.Erreurs;
        std::map<std::string, std::string> g = Grandeurs(marche.Sortie1);
        EXPECT_EQ(champs[1], g["puissance"]);
        EXPECT_EQ(champs[2], g["couple_moyen"]);
        EXPECT_EQ(champs[3], g["debit_vapeur"]);
        EXPECT_EQ(champs[4], g["consommation_specifique"]);
        EXPECT_EQ(champs[5], g["rendement"]);
        ++points;
    }
    EXPECT_EQ(points, 4);
    EXPECT_TRUE(ligne.starts_with("# puissance_maxi=")) << ligne;
    EXPECT_NE(ligne.find(" vitesse_puissance_maxi="), std::string::npos) << ligne;
}

TEST_F(Calculatrice, LesConditionsDuFichierPuisCellesDeLaLigne) {
    ConditionsMarche c;
    c.Vitesse = 2500, c.Surchauffe = 40, c.TempEau = 60;
    const std::string fichier = Ecrit("m.moteur", TexteMoteur(DimensionsParDefaut(), c));
    std::map<std::string, std::string> g = Grandeurs(Lance({fichier, "--marche"}).Sortie1);
    EXPECT_EQ(g["vitesse"], "2500");
    g = Grandeurs(Lance({fichier, "--marche", "--vitesse", "700"}).Sortie1);
    EXPECT_EQ(g["vitesse"], "700");
    // La surchauffe du fichier compte toujours : la vapeur est plus chaude
    // que la saturation à 4 bar absolus (143,6 °C).
    EXPECT_GT(std::stod(g["temperature_admission"]), 183);
    // La puissance quasi statique suit la même vitesse.
    const std::map<std::string, std::string> qs =
        Grandeurs(Lance({fichier, "--chiffres", "--vitesse", "700"}).Sortie1);
    EXPECT_EQ(qs.at("vitesse"), "700");
}

TEST_F(Calculatrice, TablesDeMarcheDegreParDegre) {
    const Resultat r = Lance({"--tables-marche", "--vitesse", "3000"});
    ASSERT_EQ(r.Sortie, 0) << r.Erreurs;
    std::istringstream lignes(r.Sortie1);
    std::string ligne;
    std::getline(lignes, ligne);
    EXPECT_EQ(ligne, "angle,pression_haut,pression_bas,couple_haut,couple_bas,couple_total,"
                     "debit_adm_haut,debit_adm_bas,debit_ech_haut,debit_ech_bas");
    int n = 0;
    while (std::getline(lignes, ligne)) {
        EXPECT_EQ(ligne.rfind(std::to_string(n) + ",", 0), 0u) << ligne;
        EXPECT_EQ(std::count(ligne.begin(), ligne.end(), ','), 9) << ligne;
        ++n;
    }
    EXPECT_EQ(n, NbPointsCycle);
}

// Une condition hors de ses bornes : sortie 1 et le message d'un fichier.
class ConditionRefusee : public Calculatrice,
                         public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ConditionRefusee, SortieUnEtMessage) {
    const Resultat r = Lance(GetParam());
    EXPECT_EQ(r.Sortie, 1);
    EXPECT_NE(r.Erreurs.find(" ne convient pas. Attendu : "), std::string::npos) << r.Erreurs;
    EXPECT_EQ(r.Erreurs.find("Usage"), std::string::npos) << r.Erreurs;
    EXPECT_EQ(r.Sortie1, "");
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionRefusee,
    ::testing::Values(std::vector<std::string>{"--vitesse", "0"},
                      std::vector<std::string>{"--vitesse", "-5", "--chiffres"},
                      std::vector<std::string>{"--vitesse", "100001", "--marche"},
                      std::vector<std::string>{"--coef-debit", "0", "--marche"},
                      std::vector<std::string>{"--coef-debit", "1.5"},
                      std::vector<std::string>{"--surchauffe", "-1", "--marche"},
                      std::vector<std::string>{"--temp-eau", "100", "--marche"},
                      std::vector<std::string>{"--courbe", "0.5:1000:3"},
                      std::vector<std::string>{"--courbe", "100:200000:3"}));

// --- Un moteur de référence : ses chiffres sont ceux d'un calcul à part,
// aux conditions du premier moteur ; --cote ne retouche que le premier.
struct CasReference {
    const char* nom;
    const char* sortie;                        // --chiffres ou --marche
    std::vector<std::string> premier, communs; // arguments du premier moteur seul, des deux
    const char* reference;                     // exemple, ou "" : un moteur écrit par le test
};

class ReferenceDeLaCalculatrice : public Calculatrice,
                                  public ::testing::WithParamInterface<CasReference> {};

std::map<std::string, std::vector<std::string>> ParGrandeur(const std::string& csv) {
    std::map<std::string, std::vector<std::string>> lignes;
    const auto lues = LignesCsv(csv);
    for (std::size_t i = 1; i < lues.size(); ++i)
        lignes[lues[i][0]] = lues[i];
    return lignes;
}

TEST_P(ReferenceDeLaCalculatrice, EcartsEgauxALaDifferenceDeDeuxCalculs) {
    const CasReference& cas = GetParam();
    // Sans exemple : un moteur qui apporte ses propres conditions, que la
    // comparaison ignore.
    ConditionsMarche siennes;
    siennes.CoefDebit = 0.4;
    siennes.Vitesse = 700;
    ValeursDimensions autre = DimensionsParDefaut();
    ChampDe(autre, LargLumAdm) = 3;
    const std::string reference = *cas.reference
                                      ? std::string(KEL_EXEMPLES "/") + cas.reference
                                      : Ecrit("autre.moteur", TexteMoteur(autre, siennes));
    std::vector<std::string> compare = cas.premier, seul = cas.premier, sienne = {reference};
    for (const std::string& a : cas.communs) {
        compare.push_back(a);
        seul.push_back(a);
        sienne.push_back(a);
    }
    // Les conditions du premier moteur, celles par défaut, données au second seul.
    for (const char* a : {"--coef-debit", "0.7", "--surchauffe", "0", "--temp-eau", "20"})
        sienne.push_back(a);
    if (std::find(cas.communs.begin(), cas.communs.end(), "--vitesse") == cas.communs.end())
        sienne.insert(sienne.end(), {"--vitesse", "1500"});
    for (auto* arguments : {&compare, &seul, &sienne})
        arguments->push_back(cas.sortie);
    compare.insert(compare.end(), {"--reference", reference});

    const Resultat r = Lance(compare), a = Lance(seul), b = Lance(sienne);
    ASSERT_EQ(r.Sortie, 0) << r.Erreurs;
    ASSERT_EQ(a.Sortie, 0) << a.Erreurs;
    ASSERT_EQ(b.Sortie, 0) << b.Erreurs;
    const auto lignes = LignesCsv(r.Sortie1);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0],
              (std::vector<std::string>{"grandeur", "valeur", "reference", "ecart", "unite"}));
    auto seuls = ParGrandeur(a.Sortie1), siens = ParGrandeur(b.Sortie1);
    ASSERT_EQ(lignes.size(), seuls.size() + 1);
    bool unEcart = false;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        const std::vector<std::string>& l = lignes[i];
        ASSERT_EQ(l.size(), 5u) << i;
        SCOPED_TRACE(l[0]);
        EXPECT_EQ(l[1], seuls[l[0]].at(1));
        EXPECT_EQ(l[2], siens[l[0]].at(1));
        EXPECT_EQ(l[4], seuls[l[0]].at(2));
        const std::optional<double> valeur = Relu(l[1]), ref = Relu(l[2]), ecart = Relu(l[3]);
        if (valeur && ref) {
            ASSERT_TRUE(ecart);
            EXPECT_EQ(*ecart, *valeur - *ref);
            unEcart = unEcart || *ecart != 0;
        } else {
            EXPECT_FALSE(ecart);
        }
    }
    EXPECT_TRUE(unEcart); // deux moteurs qui diffèrent
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ReferenceDeLaCalculatrice,
    ::testing::Values(
        CasReference{
            "chiffres", "--chiffres", {KEL_EXEMPLES "/defaut.moteur"}, {}, "detente-longue.moteur"},
        CasReference{"chiffres_cote_vitesse",
                     "--chiffres",
                     {"--cote", "CalageExc=110", "--pression", "4.2"},
                     {"--vitesse", "2400"},
                     "longue-course.moteur"},
        CasReference{"marche", "--marche", {}, {"--vitesse", "3000"}, ""},
        CasReference{
            "marche_cote", "--marche", {"--cote", "LargLumAdm=2.5"}, {}, "detente-longue.moteur"}),
    [](const ::testing::TestParamInfo<CasReference>& info) { return info.param.nom; });

// Les événements de même chambre et de même sorte, le k-ième avec le
// k-ième ; l'écart pris sur le cercle, dans ]−180, 180].
TEST_F(Calculatrice, EvenementsAppariesSurLeCercle) {
    const std::string a = KEL_EXEMPLES "/defaut.moteur", b = KEL_EXEMPLES "/marche-arriere.moteur";
    const Resultat r = Lance({a, "--evenements", "--reference", b});
    const Resultat seul = Lance({a, "--evenements"}), sien = Lance({b, "--evenements"});
    ASSERT_EQ(r.Sortie, 0) << r.Erreurs;
    const auto lignes = LignesCsv(r.Sortie1);
    ASSERT_FALSE(lignes.empty());
    EXPECT_EQ(lignes[0], (std::vector<std::string>{"chambre", "evenement", "angle",
                                                   "angle_reference", "ecart"}));
    // Les angles de chaque sorte, dans l'ordre des deux calculs à part.
    const auto angles = [](const std::string& csv) {
        std::map<std::string, std::vector<std::string>> parSorte;
        const auto lues = LignesCsv(csv);
        for (std::size_t i = 1; i < lues.size(); ++i)
            parSorte[lues[i][0] + "," + lues[i][1]].push_back(lues[i][2]);
        return parSorte;
    };
    auto attendusA = angles(seul.Sortie1), attendusB = angles(sien.Sortie1);
    std::map<std::string, std::size_t> rangsA, rangsB;
    for (std::size_t i = 1; i < lignes.size(); ++i) {
        const std::vector<std::string>& l = lignes[i];
        ASSERT_EQ(l.size(), 5u);
        const std::string sorte = l[0] + "," + l[1];
        SCOPED_TRACE(sorte);
        if (!l[2].empty()) {
            EXPECT_EQ(l[2], attendusA[sorte].at(rangsA[sorte]++));
        }
        if (!l[3].empty()) {
            EXPECT_EQ(l[3], attendusB[sorte].at(rangsB[sorte]++));
        }
        ASSERT_FALSE(l[2].empty() || l[3].empty()); // ces deux moteurs ont les mêmes événements
        const double ecart = *Relu(l[4]);
        EXPECT_GT(ecart, -180);
        EXPECT_LE(ecart, 180);
        const double tours = (*Relu(l[2]) - *Relu(l[3]) - ecart) / 360;
        EXPECT_NEAR(tours, std::round(tours), 1e-12);
    }
    for (const auto& [sorte, liste] : attendusA)
        EXPECT_EQ(rangsA[sorte], liste.size()) << sorte;
}

// Un moteur comparé à lui-même : tout est apparié, tout écart est nul.
TEST_F(Calculatrice, ComparéALuiMemeToutEcartEstNul) {
    // Course du tiroir nulle : des lumières qui ne s'ouvrent jamais, appariées elles aussi.
    ValeursDimensions v = DimensionsParDefaut();
    ChampDe(v, CourseTiroir) = 0;
    for (const std::string& fichier :
         {std::string(KEL_EXEMPLES "/longue-course.moteur"), Ecrit("fixe.moteur", TexteMoteur(v))})
        for (const char* sortie : {"--chiffres", "--marche", "--evenements"}) {
            SCOPED_TRACE(fichier + " " + sortie);
            const Resultat r = Lance({fichier, sortie, "--reference", fichier});
            ASSERT_EQ(r.Sortie, 0) << r.Erreurs;
            const auto lignes = LignesCsv(r.Sortie1);
            ASSERT_GT(lignes.size(), 1u);
            const bool evenements = std::string(sortie) == "--evenements";
            for (std::size_t i = 1; i < lignes.size(); ++i) {
                const std::vector<std::string>& l = lignes[i];
                ASSERT_EQ(l.size(), 5u);
                const std::size_t valeur = evenements ? 2 : 1, reference = valeur + 1;
                const std::size_t ecart = evenements ? 4 : 3;
                // Chaque événement a son partenaire ; un chiffre peut être sans objet.
                if (evenements) {
                    EXPECT_FALSE(l[valeur].empty()) << i;
                }
                EXPECT_EQ(l[valeur], l[reference]) << i;
                const bool permanente = l[valeur] == "jamais" || l[valeur] == "toujours";
                // Sans objet des deux côtés, ou sans angle : pas d'écart.
                if (!l[valeur].empty() && !permanente) {
                    EXPECT_EQ(l[ecart], "0") << i;
                }
            }
        }
}

// Une référence refusée sort en 1, avec le message de son fichier.
TEST_F(Calculatrice, ReferenceRefusee) {
    ValeursDimensions v = DimensionsParDefaut();
    ChampDe(v, DiamTige) = 20;
    const std::string fichier = Ecrit("tige.moteur", TexteMoteur(v));
    const std::string absent = (dossier_ / "absent.moteur").string();
    for (const std::string& reference : {fichier, absent}) {
        const Resultat r = Lance({"--chiffres", "--reference", reference});
        EXPECT_EQ(r.Sortie, 1);
        EXPECT_EQ(r.Erreurs.rfind("moteur-calcul : Fichier « " + reference + " »", 0), 0u)
            << r.Erreurs;
        EXPECT_EQ(r.Sortie1, "");
    }
}

TEST_F(Calculatrice, Aide) {
    const Resultat r = Lance({"--aide"});
    EXPECT_EQ(r.Sortie, 0);
    EXPECT_EQ(r.Sortie1.rfind("Usage : moteur-calcul", 0), 0u);
    EXPECT_EQ(r.Erreurs, "");
}

// Les lignes de l'aide, chacune comptée en caractères (UTF-8).
std::vector<std::string> LignesAide(const std::string& aide) {
    std::vector<std::string> lignes;
    std::istringstream flux(aide);
    for (std::string ligne; std::getline(flux, ligne);)
        lignes.push_back(ligne);
    return lignes;
}

std::size_t Caracteres(const std::string& texte) {
    return static_cast<std::size_t>(
        std::count_if(texte.begin(), texte.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Les trois noms de l'aide donnent la même, qui tient dans un terminal de 80 colonnes.
TEST_F(Calculatrice, AideSousSesTroisNomsEnQuatreVingtColonnes) {
    const Resultat aide = Lance({"--aide"});
    ASSERT_EQ(aide.Sortie, 0);
    for (const char* nom : {"-h", "--help"}) {
        const Resultat r = Lance({nom});
        EXPECT_EQ(r.Sortie, 0) << nom;
        EXPECT_EQ(r.Sortie1, aide.Sortie1) << nom;
    }
    for (const std::string& ligne : LignesAide(aide.Sortie1))
        EXPECT_LE(Caracteres(ligne), 80u) << ligne;
}

// --- Chaque option est dans l'aide, à la place où help2man lit une option,
// et la lecture l'accepte : la ligne qui l'emploie en montre l'effet.
struct CasOption {
    const char* terme;                  // noms et valeur, en tête de sa ligne d'aide
    std::vector<std::string> arguments; // une ligne de commande qui l'emploie
    int sortie;                         // son code de sortie, jamais 2
    const char* montre;                 // un texte de stdout, ou de stderr si sortie ≠ 0
};

void PrintTo(const CasOption& c, std::ostream* os) {
    *os << c.terme;
    for (const std::string& a : c.arguments)
        *os << " " << a;
}

class OptionDeLAide : public Calculatrice, public ::testing::WithParamInterface<CasOption> {};

TEST_P(OptionDeLAide, DansLAideEtAcceptee) {
    const CasOption& cas = GetParam();
    const std::vector<std::string> lignes = LignesAide(Lance({"--aide"}).Sortie1);
    const std::string tete = std::string("  ") + cas.terme;
    // Le terme seul sur sa ligne, ou suivi de deux espaces au moins et de son aide.
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [&](const std::string& l) {
        return l == tete || (l.rfind(tete + "  ", 0) == 0 &&
                             l.find_first_not_of(' ', tete.size()) != std::string::npos);
    })) << cas.terme;

    const Resultat r = Lance(cas.arguments);
    EXPECT_EQ(r.Sortie, cas.sortie) << r.Erreurs;
    const std::string& texte = cas.sortie == 0 ? r.Sortie1 : r.Erreurs;
    EXPECT_NE(texte.find(cas.montre), std::string::npos) << texte;
    if (cas.sortie == 0) {
        EXPECT_EQ(r.Erreurs, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, OptionDeLAide,
    ::testing::Values(
        CasOption{"FICHIER.moteur",
                  {KEL_EXEMPLES "/longue-course.moteur"},
                  0,
                  "Moteur : " KEL_EXEMPLES "/longue-course.moteur\n"},
        // Après « -- », une option est un nom de fichier.
        CasOption{"--", {"--", "--version"}, 1, "moteur-calcul : Fichier « --version »"},
        CasOption{"--cote NOM=VALEUR",
                  {"--cote=CourseTiroir=0", "--evenements"},
                  0,
                  "\nhaut,ouverture_admission,jamais,\n"},
        CasOption{"--pression BAR", {"--pression", "4.25"}, 0, "\nPression d'admission : 4.2 bar"},
        CasOption{
            "--vitesse TR/MIN", {"--vitesse=2400", "--chiffres"}, 0, "\nvitesse,2400,tr/min\n"},
        CasOption{"--coef-debit CD", {"--coef-debit", "0.6"}, 0, "coefficient de débit 0.6,"},
        CasOption{"--surchauffe K", {"--surchauffe", "50"}, 0, "Vapeur d'admission : 193.6 °C"},
        CasOption{"--temp-eau C", {"--temp-eau=60"}, 0, ", eau à 60 °C\n"},
        CasOption{"--tables", {"--tables"}, 0, "Angle (°),VolumeHaut (mm³)"},
        CasOption{"--evenements", {"--evenements"}, 0, "chambre,evenement,angle,course\n"},
        CasOption{"--chiffres", {"--chiffres"}, 0, "\npme_moteur,"},
        CasOption{"--marche", {"--marche"}, 0, "\nvapeur_tour,"},
        CasOption{"--tables-marche", {"--tables-marche"}, 0, "angle,pression_haut,"},
        CasOption{
            "--courbe MIN:MAX:K", {"--courbe", "500:1000:2"}, 0, "vitesse,puissance,couple_moyen,"},
        CasOption{"--reference AUTRE.moteur",
                  {"--chiffres", "--reference=" KEL_EXEMPLES "/defaut.moteur"},
                  0,
                  "grandeur,valeur,reference,ecart,unite\n"},
        CasOption{"-h, --aide, --help", {"-h"}, 0, "Usage : moteur-calcul"},
        CasOption{"-h, --aide, --help", {"--aide"}, 0, "Usage : moteur-calcul"},
        CasOption{"-h, --aide, --help", {"--help"}, 0, "Usage : moteur-calcul"},
        CasOption{"--version", {"--version"}, 0, "moteur-calcul "}));

// Les messages d'une ligne fautive, mot pour mot : les scripts les lisent.
struct CasMessage {
    std::vector<std::string> arguments;
    const char* message;
};

void PrintTo(const CasMessage& c, std::ostream* os) {
    for (const std::string& a : c.arguments)
        *os << a << " ";
}

class MessageDeLigneFautive : public Calculatrice,
                              public ::testing::WithParamInterface<CasMessage> {};

TEST_P(MessageDeLigneFautive, MotPourMot) {
    const Resultat r = Lance(GetParam().arguments);
    EXPECT_EQ(r.Sortie, 2);
    EXPECT_EQ(r.Erreurs, std::string("moteur-calcul : ") + GetParam().message +
                             "\nUsage : moteur-calcul [OPTION]... [FICHIER.moteur]\n"
                             "Voir « moteur-calcul --aide ».\n");
    EXPECT_EQ(r.Sortie1, "");
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MessageDeLigneFautive,
    ::testing::Values(
        CasMessage{{"--tables", "--courbe", "1:2:3"},
                   "une seule sortie parmi --tables, --evenements, --chiffres, --marche, "
                   "--tables-marche et --courbe (--courbe en plus)"},
        CasMessage{{"--tables=1"}, "option inconnue « --tables=1 »"},
        CasMessage{{"--aide", "--tab"}, "option inconnue « --tab »"},
        CasMessage{{"--chiffres", "--pression"}, "--pression attend une valeur"},
        CasMessage{{"--vitesse=x"},
                   "« x » n'est pas un nombre pour --vitesse (chiffres avec un point : 3.5, 1e-3)"},
        CasMessage{{"--cote=CalageExc"}, "--cote attend NOM=VALEUR, pas « CalageExc »"},
        CasMessage{{"a.moteur", "--", "-b"}, "un seul fichier de moteur (« a.moteur » et « -b »)"},
        CasMessage{{"--reference", "b.moteur"},
                   "--reference va avec --chiffres, --marche ou --evenements"}));

} // namespace
