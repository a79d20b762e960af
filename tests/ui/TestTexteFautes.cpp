// Les fautes du modèle dites dans la langue des fenêtres : en français, mot
// pour mot le what() que le modèle écrit (la calculatrice l'écrit tel quel) ;
// en anglais, la traduction, avec les mêmes valeurs écrites de la même façon.
// Chaque faute est levée par le vrai code du modèle, sauf les quelques-unes
// qu'un test ne sait pas provoquer (droits refusés à root, disque en faute,
// fichier qui grandit pendant sa lecture, marche qui ne se répète jamais) :
// celles-là sont levées avec le message que le modèle écrit.
#include "EnAnglais.h"
#include "MontageFenetres.h"

#include "ErreursCalcul.h"
#include "KelDemarrage.h"
#include "KelFichier.h"
#include "KelMarche.h"
#include "KelRaide.h"
#include "ProprietesEau.h"
#include "TexteFautes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <limits>
#include <string>

namespace {

// Le dossier des fichiers des cas ; « {dossier} » le désigne dans les textes attendus.
const QTemporaryDir& Dossier() {
    static const QTemporaryDir dossier;
    return dossier;
}

std::string Chemin(const char* nom) {
    return QDir(Dossier().path()).filePath(QLatin1String(nom)).toStdString();
}

// Le moteur par défaut en fichier, la ligne de ce nom remplacée par « nom = valeur ».
std::string Moteur(const std::string& nom, const std::string& valeur) {
    std::string texte = TexteMoteur(DimensionsParDefaut());
    const std::size_t debut = texte.find("\n" + nom + " ") + 1;
    texte.replace(debut, texte.find('\n', debut) - debut, nom + " = " + valeur);
    return texte;
}

void Lit(const std::string& texte) {
    LitTexteMoteur(texte, "a.moteur");
}

MoteurMarche MoteurParDefaut() {
    DemarreAvecDimensions(DimensionsParDefaut());
    return MoteurMarcheActuel(AnalyseTour());
}

SystemeRaide SystemeLineaire() {
    return {1, [](const double* x, double, double* d) { d[0] = -x[0]; },
            [](const double*, double, double* j) { j[0] = -1; }};
}

struct CasFaute {
    const char* Nom;
    CodeFaute Code;
    std::function<void()> Leve;
    const char*
        Anglais; // le message entier en anglais ; vide quand une valeur dépend de la machine
};

void PrintTo(const CasFaute& c, std::ostream* os) {
    *os << c.Nom;
}

const CasFaute Cas[] = {
    {"division", CodeFaute::DivisionParZero, [] { Quotient(1, 0); },
     "Floating-point division by zero"},
    {"operation", CodeFaute::OperationIncorrecte, [] { Quotient(0, 0); },
     "Invalid floating-point operation"},
    {"debordement", CodeFaute::Debordement, [] { Fini(std::numeric_limits<double>::infinity()); },
     "Floating-point overflow"},
    {"saturation", CodeFaute::HorsSaturation, [] { PressionSaturation(700); },
     "Outside the range of the saturation line (IAPWS-IF97, region 4): 700 K"},
    {"eau liquide", CodeFaute::HorsEauLiquide, [] { ProprietesRegion1(0.1e6, 400.5); },
     "Outside the range of the liquid water properties (IAPWS-IF97, region 1): 0.1 MPa, 400.5 K"},
    {"vapeur", CodeFaute::HorsVapeur, [] { ProprietesRegion2(12e6, 300); },
     "Outside the range of the steam properties (IAPWS-IF97, region 2): 12 MPa, 300 K"},
    {"exposant", CodeFaute::CoefPolyMarche,
     [] {
         MoteurMarche m = MoteurParDefaut();
         m.CoefPoly = 0.75;
         CalculMarche(m, ConditionsMarche{});
     },
     "Running at speed follows the law p / ρⁿ, which needs a polytropic index greater than 1 "
     "(it is 0.75)"},
    {"vitesse", CodeFaute::VitesseMarche,
     [] {
         ConditionsMarche c;
         c.Vitesse = 0;
         CalculMarche(MoteurParDefaut(), c);
     },
     "Running needs a positive speed"},
    {"non periodique", CodeFaute::MarcheNonPeriodique,
     [] {
         throw ErreurMarche("Pas de marche périodique à 1500 tr/min après 40 tours : les masses "
                            "des chambres changent encore d'un tour à l'autre",
                            {CodeFaute::MarcheNonPeriodique, {"1500", "40"}});
     },
     "No periodic running at 1500 rpm after 40 revolutions: the masses in the chambers still "
     "change from one revolution to the next"},
    {"courbe", CodeFaute::CourbeSansVitesse,
     [] { AcheveCourbe(MoteurParDefaut(), ConditionsMarche{}, {}); },
     "A running curve needs speeds"},
    {"annule", CodeFaute::CalculAnnule,
     [] {
         const std::atomic<bool> annule{true};
         CalculMarche(MoteurParDefaut(), ConditionsMarche{}, &annule);
     },
     "Calculation cancelled"},
    // L'instant est écrit par std::to_string, dans la langue de la bibliothèque C.
    {"integration", CodeFaute::IntegrationBloquee,
     [] {
         IntegrateurRaide(SystemeLineaire(), {-1, 1e-10, 0.5});
     },
     ""},
    {"instants", CodeFaute::IntegrationInstants,
     [] {
         IntegrateurRaide integrateur(SystemeLineaire(), {1e-10, 1e-10, 0.5});
         std::vector<double> x = {1};
         const double instants[] = {0, 1};
         integrateur.Integre(x, instants, 1, {0}, [](std::size_t, const double*) {});
     },
     "The integration needs at least two instants, bounded at both ends"},
    {"taille", CodeFaute::IntegrationTaille,
     [] {
         IntegrateurRaide integrateur(SystemeLineaire(), {1e-10, 1e-10, 0.5});
         std::vector<double> x = {1, 2};
         const double instants[] = {0, 1};
         integrateur.Integre(x, instants, 2, {0, 1}, [](std::size_t, const double*) {});
     },
     "The state to integrate does not have the size of the system"},
    {"absent", CodeFaute::FichierAbsent, [] { LitFichierMoteur(Chemin("absent.moteur")); },
     "File “{dossier}/absent.moteur”: cannot read, the file does not exist"},
    {"permission", CodeFaute::PermissionRefusee,
     [] {
         DescriptionFaute faute(CodeFaute::PermissionRefusee);
         faute.Fichier = "a.moteur";
         throw ErreurFichier("Fichier « a.moteur » : lecture impossible, permission refusée",
                             faute);
     },
     "File “a.moteur”: cannot read, permission denied"},
    {"dossier", CodeFaute::FichierDossier, [] { LitFichierMoteur(Dossier().path().toStdString()); },
     "File “{dossier}”: cannot read, it is a folder"},
    // La raison du système, dans la langue de la bibliothèque C.
    {"systeme", CodeFaute::LectureImpossible,
     [] { LitFichierMoteur(Chemin("fichier.moteur/sous.moteur")); }, ""},
    {"entree-sortie", CodeFaute::ErreurEntreeSortie,
     [] {
         DescriptionFaute faute(CodeFaute::ErreurEntreeSortie);
         faute.Fichier = "a.moteur";
         throw ErreurFichier("Fichier « a.moteur » : lecture impossible, erreur d'entrée-sortie",
                             faute);
     },
     "File “a.moteur”: cannot read, input/output error"},
    {"trop grand", CodeFaute::FichierTropGrand, [] { LitFichierMoteur(Chemin("grand.moteur")); },
     "File “{dossier}/grand.moteur”: too large (1048577 bytes); an engine file is at most "
     "1024 KiB"},
    {"trop grand en lisant", CodeFaute::FichierTropGrandLu,
     [] {
         DescriptionFaute faute(CodeFaute::FichierTropGrandLu, {"1024"});
         faute.Fichier = "a.moteur";
         throw ErreurFichier(
             "Fichier « a.moteur » : trop grand ; un fichier de moteur fait au plus 1024 Kio",
             faute);
     },
     "File “a.moteur”: too large; an engine file is at most 1024 KiB"},
    {"utf-8", CodeFaute::NonUtf8, [] { Lit("moteur-vapeur version 2\n\n\xff\n"); },
     "File “a.moteur”, line 3: bytes that are not UTF-8 text"},
    {"vide", CodeFaute::FichierVide, [] { Lit(""); },
     "File “a.moteur”, line 1: empty file; the first line must be “moteur-vapeur version 2”"},
    {"version", CodeFaute::VersionInconnue, [] { Lit("moteur-vapeur version 9\n"); },
     "File “a.moteur”, line 1: unknown version 9; this program reads versions 1 and 2"},
    {"pas un moteur", CodeFaute::PasUnMoteur, [] { Lit("bonjour\n"); },
     "File “a.moteur”, line 1: not an engine file: the first line must be “moteur-vapeur "
     "version 2”"},
    {"illisible", CodeFaute::LigneIllisible, [] { Lit("moteur-vapeur version 2\nbonjour %1\n"); },
     "File “a.moteur”, line 2: unreadable line “bonjour %1”; a line “Name = value” is expected"},
    {"nom inconnu", CodeFaute::NomInconnu, [] { Lit("moteur-vapeur version 2\nTruc = 1\n"); },
     "File “a.moteur”, line 2: unknown name “Truc”"},
    {"en double", CodeFaute::NomEnDouble,
     [] { Lit("moteur-vapeur version 2\nCoursePiston = 1\n\nCoursePiston = 2\n"); },
     "File “a.moteur”, line 4: CoursePiston given twice; already given on line 2"},
    {"en trop", CodeFaute::TexteEnTrop,
     [] { Lit("moteur-vapeur version 2\nCoursePiston = 1 mm\n"); },
     "File “a.moteur”, line 2: extra text after the value of CoursePiston: “mm”"},
    {"valeur", CodeFaute::ValeurIllisible,
     [] { Lit("moteur-vapeur version 2\nCoursePiston = 1,5\n"); },
     "File “a.moteur”, line 2: the value of CoursePiston, “1,5”, is not a finite number "
     "written with a point"},
    {"manquante", CodeFaute::CoteManquante, [] { Lit("moteur-vapeur version 2\n"); },
     "File “a.moteur”, line 1: end of file without DistAxeGlace (Cylinder axis to valve "
     "face)"},
    {"cote refusee", CodeFaute::ValeurRefusee, [] { Lit(Moteur("LargLumAdm", "-2")); }, ""},
    {"condition refusee", CodeFaute::ValeurRefusee, [] { Lit(Moteur("Vitesse", "0")); }, ""},
};

class FautesDites : public ::testing::TestWithParam<CasFaute> {
  protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(Dossier().isValid());
        QFile fichier(QDir(Dossier().path()).filePath(QStringLiteral("fichier.moteur")));
        ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
        QFile grand(QDir(Dossier().path()).filePath(QStringLiteral("grand.moteur")));
        ASSERT_TRUE(grand.open(QIODevice::WriteOnly));
        ASSERT_TRUE(grand.resize(TailleMaxiMoteur + 1));
    }

    // La faute que le cas lève.
    static std::optional<ErreurModele> Leve() {
        try {
            GetParam().Leve();
        } catch (const ErreurModele& e) {
            return e;
        }
        return std::nullopt;
    }
};

TEST_P(FautesDites, EnFrancaisCommeLeModeleEnAnglaisTraduite) {
    const std::optional<ErreurModele> erreur = Leve();
    ASSERT_TRUE(erreur.has_value()) << "aucune faute du modèle";
    EXPECT_EQ(static_cast<int>(erreur->Faute().Code), static_cast<int>(GetParam().Code));
    const std::string francais = erreur->what();
    EXPECT_EQ(TexteFaute(erreur->Faute()).toStdString(), francais);
    EXPECT_EQ(MessageDeLErreur(*erreur).toStdString(), francais);

    EnAnglais anglais;
    const QString dit = MessageDeLErreur(*erreur);
    EXPECT_NE(dit.toStdString(), francais);
    // Les valeurs écrites par le modèle, nombres compris, restent telles
    // quelles ; les textes du modèle qu'elles citent sont traduits.
    for (const std::string& valeur : erreur->Faute().Valeurs) {
        const QString telle = QString::fromStdString(valeur), traduite = TexteDuModele(valeur);
        EXPECT_TRUE(telle == traduite ? dit.contains(telle)
                                      : dit.contains(traduite) && !dit.contains(telle))
            << valeur << " dans " << dit.toStdString();
    }
    for (const char* francaisSeul : {"«", "»", " : ", "ligne", "Fichier"})
        EXPECT_FALSE(dit.contains(QString::fromUtf8(francaisSeul)))
            << francaisSeul << " dans " << dit.toStdString();
    if (*GetParam().Anglais != '\0') {
        EXPECT_EQ(dit.toStdString(), QString::fromUtf8(GetParam().Anglais)
                                         .replace(QStringLiteral("{dossier}"), Dossier().path())
                                         .toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Modele, FautesDites, ::testing::ValuesIn(Cas),
                         [](const auto& info) { return std::to_string(info.index); });

// Un refus de cote : son libellé et ce que la règle attend sont des textes du
// modèle, traduits comme dans le dialogue des dimensions.
TEST(FautesDites, RefusDeCoteEnAnglais) {
    try {
        Lit(Moteur("LargLumAdm", "-2"));
        FAIL() << "cote acceptée";
    } catch (const ErreurFichier& e) {
        EnAnglais anglais;
        EXPECT_TRUE(MessageDeLErreur(e).endsWith(
            QStringLiteral(": Admission port, width: -2 is not suitable. Expected: a positive "
                           "length of at most 1000 mm.")))
            << MessageDeLErreur(e).toStdString();
    }
}

// La boîte d'erreur de la garde dit la faute dans la langue des fenêtres.
TEST(FautesDites, BoiteDeLaGardeEnAnglais) {
    EnAnglais anglais;
    FermeBoites boites;
    Garde([] { Lit("moteur-vapeur version 2\nTruc = 1\n"); });
    ASSERT_EQ(boites.Boites.size(), 1u);
    EXPECT_EQ(boites.Boites[0].Texte, QStringLiteral("File “a.moteur”, line 2: unknown name "
                                                     "“Truc”."));
    EXPECT_EQ(boites.Boites[0].Titre, QStringLiteral("Steam engine"));
}

} // namespace
