// Les moteurs en fichiers dans la fenêtre principale : ouvrir, enregistrer,
// enregistrer sous, le titre et sa marque, la question avant de quitter.
#include "MontageFenetres.h"
#include "RepondDialogues.h"

#include "DimensionsAppliquees.h"
#include "KelCalc.h"
#include "KelFichier.h"
#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"
#include "Langue.h"
#include "LangueSysteme.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#ifndef KEL_EXEMPLES
#error "KEL_EXEMPLES : dossier des moteurs d'exemple"
#endif

namespace {

const QString Titre = QStringLiteral("Simulation d'un moteur à vapeur");

QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrit(const QString& chemin, const QByteArray& contenu) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

QByteArray TexteActuel() {
    return QByteArray::fromStdString(TexteMoteur(DimensionsActuelles()));
}

// Tout ce que le moteur montre et calcule : la coupe, les instruments, les
// tables d'un tour, les réglages de la fenêtre principale.
struct EtatMontre {
    QImage Moteur, Fond, VuH, VuB, VuT, Cycle, PVHaut, PVBas;
    QString TexteCouple, EtatH, EtatB, Angle, Pression;
    int BarreAngle = 0, BarrePression = 0;
    std::vector<float> Tables;
    ValeursDimensions Valeurs{};
    double AngleMoteur = 0, Couple = 0;

    static EtatMontre Lu() {
        EtatMontre e;
        e.Moteur = ImageSimul.Image().Image();
        e.Fond = FondMoteur.Image();
        e.VuH = ImgVuH.Image().Image();
        e.VuB = ImgVuB.Image().Image();
        e.VuT = ImgVuT.Image().Image();
        e.Cycle = ImgCycle.Image().Image();
        e.PVHaut = ImagePVHaut.Image();
        e.PVBas = ImagePVBas.Image();
        e.TexteCouple = CMoy.Texte();
        e.EtatH = NoteEtatH.Texte();
        e.EtatB = NoteEtatB.Texte();
        e.Angle = Form1->Edit1->Texte();
        e.Pression = Form1->Edit2->Texte();
        e.BarreAngle = Form1->ScrollBar1->Position();
        e.BarrePression = Form1->ScrollBar2->Position();
        for (const TableCycle* t :
             {&VolumeHaut, &VolumeBas, &PressionHaut, &PressionBas, &CoupleHaut, &CoupleBas})
            e.Tables.insert(e.Tables.end(), t->begin(), t->end());
        e.Valeurs = DimensionsActuelles();
        e.AngleMoteur = Alpha;
        e.Couple = CoupleMoyen;
        return e;
    }
};

// La première différence entre deux états, ou rien ; les tables au bit près.
std::optional<std::string> Difference(const EtatMontre& a, const EtatMontre& b) {
    const std::pair<const char*, bool> images[] = {
        {"coupe", a.Moteur == b.Moteur},    {"fond", a.Fond == b.Fond},
        {"barre haut", a.VuH == b.VuH},     {"barre bas", a.VuB == b.VuB},
        {"barre total", a.VuT == b.VuT},    {"diagramme", a.Cycle == b.Cycle},
        {"P-V haut", a.PVHaut == b.PVHaut}, {"P-V bas", a.PVBas == b.PVBas}};
    for (const auto& [nom, egales] : images)
        if (!egales) return nom;
    if (a.TexteCouple != b.TexteCouple || a.EtatH != b.EtatH || a.EtatB != b.EtatB)
        return "légendes";
    if (a.Angle != b.Angle || a.Pression != b.Pression || a.BarreAngle != b.BarreAngle ||
        a.BarrePression != b.BarrePression)
        return "réglages";
    if (a.Tables.size() != b.Tables.size() ||
        std::memcmp(a.Tables.data(), b.Tables.data(), a.Tables.size() * sizeof(float)) != 0)
        return "tables d'un tour";
    if (!MemesDimensions(a.Valeurs, b.Valeurs)) return "cotes";
    if (std::memcmp(&a.AngleMoteur, &b.AngleMoteur, sizeof(double)) != 0 ||
        std::memcmp(&a.Couple, &b.Couple, sizeof(double)) != 0)
        return "angle ou couple moyen";
    return std::nullopt;
}

class Fichiers : public FenetresDemarrees {
  protected:
    void SetUp() override {
        FenetresDemarrees::SetUp();
        ASSERT_TRUE(dossier_.isValid());
        // Traversable par tous : l'écriture refusée passe par un autre utilisateur.
        QFile::setPermissions(dossier_.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                   QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther | QFile::ReadGroup |
                                                   QFile::ExeGroup);
    }

    QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }

    static QString TitreAvec(const QString& fichier) {
        return Titre + QStringLiteral(" — ") + fichier + QStringLiteral("[*]");
    }

    // Une cote tapée dans la fenêtre des dimensions, suivie d'Entrée.
    static void TapeCote(const double& parametre, const QString& texte) {
        Tape(Form2->Champs[static_cast<std::size_t>(IndiceDimension(parametre))], texte);
    }

    // Le moteur enregistré une première fois sous ce nom, par « Enregistrer sous ».
    QString EnregistreSous(const QString& nom) {
        RepondDialogues reponses({Choisit(Chemin(nom))});
        Form1->Enregistrersous1->trigger();
        EXPECT_TRUE(reponses.ToutRepondu());
        return Chemin(nom);
    }

    // Un moteur aux cotes tapées avec des virgules, enregistré dans la langue du
    // moment : le fichier porte des points. Rend le fichier et ses valeurs.
    std::pair<QString, ValeursDimensions> EnregistreAvecDesVirgules() {
        TapeCote(CoursePiston, QStringLiteral("13,75"));
        TapeCote(CoefPoly, QStringLiteral("1,3"));
        Form2->Construire();
        Form1->ScrollBar2->FixePosition(45);
        const ValeursDimensions enregistrees = DimensionsActuelles();
        const QString fichier = EnregistreSous(QStringLiteral("langue.moteur"));
        const QByteArray texte = Lit(fichier);
        EXPECT_TRUE(texte.contains("\nCoursePiston    = 13.75 "));
        EXPECT_TRUE(texte.contains("\nCoefPoly        = 1.3 "));
        EXPECT_TRUE(texte.contains("\nPressionAdm     = 4.5 "));
        return {fichier, enregistrees};
    }

    // Le fichier rouvert dans des fenêtres neuves, créées dans la langue « C » : les
    // mêmes valeurs au bit près, montrées avec un point.
    static void RouvreEnC(const QString& fichier, const ValeursDimensions& enregistrees) {
        CreeFenetres();
        RepondDialogues reponses({Choisit(fichier)});
        Form1->Ouvrir1->trigger();
        EXPECT_TRUE(reponses.ToutRepondu());
        EXPECT_TRUE(MemesDimensions(DimensionsActuelles(), enregistrees));
        EXPECT_EQ(Form2->Champs[static_cast<std::size_t>(IndiceDimension(CoursePiston))]
                      ->Texte()
                      .toStdString(),
                  "13.75");
    }

    QTemporaryDir dossier_;
};

// --- Ouvrir : le même moteur que ses valeurs tapées dans le dialogue

// Un exemple livré, et le couple moyen que son commentaire annonce.
struct Exemple {
    const char* Nom;
    const char* CoupleMoyen;
};

void PrintTo(const Exemple& e, std::ostream* os) {
    *os << e.Nom;
}

class Exemples : public Fichiers, public ::testing::WithParamInterface<Exemple> {};

TEST_P(Exemples, OuvrirLaisseLEtatDeConstruire) {
    const QString chemin = QStringLiteral(KEL_EXEMPLES "/%1").arg(QLatin1String(GetParam().Nom));
    const ValeursDimensions valeurs = LitFichierMoteur(chemin.toStdString());
    // Chaque exemple dit ce qu'il montre, sur la ligne qui suit le format.
    EXPECT_TRUE(Lit(chemin).split('\n').value(1).startsWith("# ")) << GetParam().Nom;

    RepondDialogues reponses({Choisit(chemin)});
    Form1->Ouvrir1->trigger();
    ASSERT_TRUE(reponses.ToutRepondu());
    ASSERT_EQ(reponses.Vus.size(), 1u);
    EXPECT_EQ(reponses.Vus[0].Titre, QStringLiteral("Ouvrir un moteur"));
    const EtatMontre ouvert = EtatMontre::Lu();
    EXPECT_TRUE(MemesDimensions(ouvert.Valeurs, valeurs));
    // Les 36 champs du dialogue montrent les valeurs ouvertes.
    for (std::size_t i = 0; i < TableDimensions.size(); ++i)
        EXPECT_EQ(Form2->Champs[i]->Texte(), ReelEnTexte(valeurs[i])) << TableDimensions[i].Nom;
    EXPECT_EQ(Form1->windowTitle(), TitreAvec(QLatin1String(GetParam().Nom)));
    EXPECT_FALSE(Form1->isWindowModified());
    EXPECT_EQ(CMoy.Texte().toStdString(), GetParam().CoupleMoyen);

    // Les mêmes valeurs tapées dans un programme neuf, puis « Construire ».
    DetruitFenetres();
    CreeFenetres();
    for (std::size_t i = 0; i < TableDimensions.size(); ++i)
        Form2->Champs[i]->FixeTexte(TexteExact(valeurs[i]));
    Form2->Button1->click();
    const std::optional<std::string> difference = Difference(ouvert, EtatMontre::Lu());
    EXPECT_FALSE(difference) << *difference;
}

INSTANTIATE_TEST_SUITE_P(Moteurs, Exemples,
                         ::testing::Values(Exemple{"defaut.moteur", "0,142 Nm"},
                                           Exemple{"longue-course.moteur", "0,195 Nm"},
                                           Exemple{"detente-longue.moteur", "0,079 Nm"},
                                           Exemple{"marche-arriere.moteur", "-0,117 Nm"}),
                         [](const ::testing::TestParamInfo<Exemple>& info) {
                             std::string nom;
                             for (const char* c = info.param.Nom; *c != '.'; ++c)
                                 if (*c != '-') nom += *c;
                             return nom;
                         });

// Tout exemple du dossier est de ceux que le test ouvre.
TEST(ExemplesLivres, TousOuverts) {
    QStringList noms = QDir(QStringLiteral(KEL_EXEMPLES))
                           .entryList({QStringLiteral("*.moteur")}, QDir::Files, QDir::Name);
    EXPECT_EQ(noms.join(QLatin1Char(' ')),
              QStringLiteral("defaut.moteur detente-longue.moteur longue-course.moteur "
                             "marche-arriere.moteur"));
}

// L'exemple du moteur par défaut est bien celui du démarrage.
TEST(ExemplesLivres, DefautEstLeMoteurDeDemarrage) {
    EXPECT_TRUE(
        MemesDimensions(LitFichierMoteur(KEL_EXEMPLES "/defaut.moteur"), DimensionsParDefaut()));
}

// Un fichier refusé ne change rien : ni le moteur ni ses images, ni le
// fichier courant ni sa marque ; la boîte d'erreur nomme le fichier et la ligne.
TEST_F(Fichiers, FichierRefuseNeChangeRien) {
    const QString bon = EnregistreSous(QStringLiteral("bon.moteur"));
    Form1->ScrollBar2->FixePosition(45);
    ASSERT_TRUE(Form1->isWindowModified());
    const QString mauvais = Chemin(QStringLiteral("mauvais.moteur"));
    QByteArray texte = TexteActuel();
    texte.replace("CoefPoly        = 1.28", "CoefPoly        = 2.5");
    Ecrit(mauvais, texte);
    const EtatMontre avant = EtatMontre::Lu();
    const QString titreAvant = Form1->windowTitle();

    // Le moteur modifié : la question d'abord, puis le choix du fichier.
    RepondDialogues reponses({Clique(QStringLiteral("Ne pas enregistrer")), Choisit(mauvais),
                              Clique(QStringLiteral("OK"))});
    Form1->Ouvrir1->trigger();
    ASSERT_TRUE(reponses.ToutRepondu());
    ASSERT_EQ(reponses.Vus.size(), 3u);
    const int ligne = 1 + static_cast<int>(texte.left(texte.indexOf("CoefPoly")).count('\n'));
    EXPECT_EQ(reponses.Vus[2].Texte,
              QStringLiteral("Fichier « %1 », ligne %2 : Coefficient polytropique : 2.5 ne "
                             "convient pas. Attendu : un coefficient positif d'au plus 2.")
                  .arg(mauvais)
                  .arg(ligne));
    EXPECT_EQ(reponses.Vus[2].Titre, TitreApplication);
    const std::optional<std::string> difference = Difference(avant, EtatMontre::Lu());
    EXPECT_FALSE(difference) << *difference;
    EXPECT_EQ(Form1->windowTitle(), titreAvant);
    EXPECT_TRUE(Form1->isWindowModified());
    EXPECT_EQ(FichierMoteur, QFileInfo(bon).absoluteFilePath());
}

// --- Le titre et sa marque

TEST_F(Fichiers, TitreEtMarqueSuiventLesValeurs) {
    EXPECT_EQ(Form1->windowTitle(), Titre + QStringLiteral("[*]"));
    EXPECT_FALSE(Form1->isWindowModified());

    // La pression est l'une des cotes.
    Form1->ScrollBar2->FixePosition(40);
    EXPECT_TRUE(Form1->isWindowModified());

    // « Enregistrer sous » : .moteur ajouté au nom qui n'en a pas.
    const QString copie = EnregistreSous(QStringLiteral("copie"));
    EXPECT_EQ(Lit(copie + QStringLiteral(".moteur")), TexteActuel());
    EXPECT_FALSE(QFile::exists(copie));
    EXPECT_EQ(Form1->windowTitle(), TitreAvec(QStringLiteral("copie.moteur")));
    EXPECT_FALSE(Form1->isWindowModified());

    // Une autre valeur marque le moteur ; revenir à celle du fichier l'efface.
    Form1->ScrollBar2->FixePosition(50);
    EXPECT_TRUE(Form1->isWindowModified());
    Form1->ScrollBar2->FixePosition(40);
    EXPECT_FALSE(Form1->isWindowModified());

    // Une course construite par le dialogue ; un texte tapé ensuite sans
    // « Construire » ne compte pas, ni pour la marque ni pour l'enregistrement.
    Tape(Form2->Champs[static_cast<std::size_t>(IndiceDimension(CoursePiston))],
         QStringLiteral("15"));
    Form2->Construire();
    EXPECT_TRUE(Form1->isWindowModified());
    Form2->Champs[static_cast<std::size_t>(IndiceDimension(DiamPiston))]->FixeTexte(
        QStringLiteral("20"));
    EXPECT_TRUE(Form1->isWindowModified());

    // « Enregistrer » écrit dans le fichier courant, sans dialogue.
    RepondDialogues aucun({});
    Form1->Enregistrer1->trigger();
    EXPECT_EQ(aucun.Imprevus, 0);
    const ValeursDimensions lu =
        LitFichierMoteur((copie + QStringLiteral(".moteur")).toStdString());
    EXPECT_EQ(lu[static_cast<std::size_t>(IndiceDimension(CoursePiston))], 15);
    EXPECT_EQ(lu[static_cast<std::size_t>(IndiceDimension(DiamPiston))], 13);
    EXPECT_FALSE(Form1->isWindowModified());
}

// Enregistré dans une langue à virgule décimale (celle du montage), le
// fichier porte des points, et se rouvre au bit près dans la langue « C ».
TEST_F(Fichiers, IndependantDeLaLangue) {
    const auto [fichier, enregistrees] = EnregistreAvecDesVirgules();
    DetruitFenetres();
    const QLocale avant;
    ChangeLangue(QLocale::c());
    RouvreEnC(fichier, enregistrees);
    ChangeLangue(avant);
}

// La même chose sous la vraie langue française de la bibliothèque C
// (setlocale, fr_FR.UTF-8, celle de printf et strtod) en plus de celle de Qt,
// puis relu sous « C » de part et d'autre.
TEST_F(Fichiers, IndependantDeLaLangueDeLaBibliothequeC) {
    std::optional<AvecLangueC> francais(std::in_place, LangueFrancaiseC);
    if (!francais->Fixee()) GTEST_SKIP() << LangueAbsente(LangueFrancaiseC);
    ASSERT_EQ(AvecLangueC::Separateur(), ",");
    const auto [fichier, enregistrees] = EnregistreAvecDesVirgules();
    DetruitFenetres();
    francais.reset();
    const AvecLangueC c("C");
    ASSERT_TRUE(c.Fixee());
    ASSERT_EQ(AvecLangueC::Separateur(), ".");
    const QLocale avant;
    ChangeLangue(QLocale::c());
    RouvreEnC(fichier, enregistrees);
    ChangeLangue(avant);
}

TEST_F(Fichiers, RaccourcisDuMenu) {
    EXPECT_EQ(Form1->Ouvrir1->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(Form1->Enregistrer1->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(Form1->Enregistrersous1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // Ctrl+S sans fichier courant : « Enregistrer sous ».
    Form1->show();
    QApplication::setActiveWindow(Form1);
    RepondDialogues reponses({Renonce()});
    QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(reponses.ToutRepondu());
    EXPECT_EQ(reponses.Vus[0].Titre, QStringLiteral("Enregistrer le moteur sous"));
}

// « Enregistrer sous » un fichier qui existe : la question d'abord ; « Non »
// laisse le fichier, « Oui » le remplace.
TEST_F(Fichiers, EnregistrerSousDemandeAvantDEcraser) {
    const QString ancien = Chemin(QStringLiteral("ancien.moteur"));
    Ecrit(ancien, "ancien contenu\n");
    Form1->ScrollBar2->FixePosition(55);
    {
        RepondDialogues reponses({Choisit(ancien), Clique(QStringLiteral("No")), Renonce()});
        Form1->Enregistrersous1->trigger();
        ASSERT_TRUE(reponses.ToutRepondu());
        ASSERT_EQ(reponses.Vus.size(), 3u);
        EXPECT_TRUE(reponses.Vus[1].Texte.contains(QStringLiteral("ancien.moteur")));
        EXPECT_EQ(Lit(ancien), "ancien contenu\n");
        EXPECT_TRUE(FichierMoteur.isEmpty());
        EXPECT_TRUE(Form1->isWindowModified());
    }
    RepondDialogues reponses({Choisit(ancien), Clique(QStringLiteral("Yes"))});
    Form1->Enregistrersous1->trigger();
    ASSERT_TRUE(reponses.ToutRepondu());
    EXPECT_EQ(Lit(ancien), TexteActuel());
    EXPECT_FALSE(Form1->isWindowModified());
}

// --- Écriture refusée : l'ancien fichier intact, la boîte d'erreur

// Le test tourne parfois en root, que les droits d'un dossier n'arrêtent
// pas : l'écriture se fait alors sous l'identité de « nobody » pour le
// système de fichiers.
class CommeUnUtilisateur {
  public:
    CommeUnUtilisateur() {
        if (geteuid() == 0) setfsuid(65534);
    }
    ~CommeUnUtilisateur() {
        if (geteuid() == 0) setfsuid(0);
    }
};

struct CasEcritureRefusee {
    const char* Cas;
    void (*Prepare)(const QString& dossier, const QString& fichier);
    const char* Raison; // dans le message de la boîte
    bool AncienFichier; // le fichier existe encore au moment d'écrire
};

class EcritureRefusee : public Fichiers,
                        public ::testing::WithParamInterface<CasEcritureRefusee> {};

TEST_P(EcritureRefusee, AncienFichierIntactEtBoiteDErreur) {
    const QString sousDossier = Chemin(QStringLiteral("moteurs"));
    ASSERT_TRUE(QDir().mkpath(sousDossier));
    const QString fichier = sousDossier + QStringLiteral("/moteur.moteur");
    {
        RepondDialogues reponses({Choisit(fichier)});
        Form1->Enregistrersous1->trigger();
    }
    Form1->ScrollBar2->FixePosition(65);
    GetParam().Prepare(sousDossier, fichier);
    // Le disque tel que l'écriture le trouve : il doit rester ainsi.
    const QByteArray ancien = Lit(fichier);
    const QStringList contenu = QDir(sousDossier).entryList(QDir::AllEntries | QDir::Hidden);
    EXPECT_EQ(!ancien.isEmpty(), GetParam().AncienFichier);

    RepondDialogues reponses({Clique(QStringLiteral("OK"))});
    {
        CommeUnUtilisateur autre;
        Form1->Enregistrer1->trigger();
    }
    ASSERT_TRUE(reponses.ToutRepondu());
    ASSERT_EQ(reponses.Vus.size(), 1u);
    const std::string message = reponses.Vus[0].Texte.toStdString();
    EXPECT_EQ(
        message.find(QStringLiteral("Impossible d'écrire « %1 » : ").arg(fichier).toStdString()),
        0u)
        << message;
    EXPECT_NE(message.find(GetParam().Raison), std::string::npos) << message;
    EXPECT_EQ(reponses.Vus[0].Titre.toStdString(), TitreApplication.Texte().toStdString());
    EXPECT_EQ(Lit(fichier), ancien);
    EXPECT_EQ(QDir(sousDossier).entryList(QDir::AllEntries | QDir::Hidden), contenu);
    EXPECT_TRUE(Form1->isWindowModified());
    QFile::setPermissions(sousDossier, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Enregistrer, EcritureRefusee,
    ::testing::Values(CasEcritureRefusee{"dossier en lecture seule",
                                         [](const QString& dossier, const QString&) {
                                             chmod(dossier.toLocal8Bit().constData(), 0555);
                                         },
                                         "Permission denied", true},
                      CasEcritureRefusee{"fichier en lecture seule",
                                         [](const QString&, const QString& fichier) {
                                             chmod(fichier.toLocal8Bit().constData(), 0444);
                                         },
                                         "Permission denied", true},
                      CasEcritureRefusee{"chemin devenu un dossier",
                                         [](const QString&, const QString& fichier) {
                                             QFile::remove(fichier);
                                             QDir().mkpath(fichier);
                                         },
                                         "c'est un dossier", false},
                      CasEcritureRefusee{"dossier disparu",
                                         [](const QString& dossier, const QString&) {
                                             QDir(dossier).removeRecursively();
                                         },
                                         "No such file", false}),
    [](const ::testing::TestParamInfo<CasEcritureRefusee>& info) {
        std::string nom;
        for (char c : std::string(info.param.Cas))
            if (c >= 'a' && c <= 'z') nom += c;
        return nom;
    });

// --- La question avant de quitter

struct CasQuitter {
    const char* Reponse;
    bool ParLeMenu;  // sinon par la fermeture de la fenêtre
    bool Ferme;      // le programme se termine
    bool Enregistre; // le fichier reçoit le moteur modifié
};

class Quitter : public Fichiers, public ::testing::WithParamInterface<CasQuitter> {};

TEST_P(Quitter, UnMoteurModifieDemandeAvant) {
    const QString fichier = EnregistreSous(QStringLiteral("essai.moteur"));
    const QByteArray enregistre = Lit(fichier);
    Form1->show();
    Form1->Rotation();
    Form1->ScrollBar2->FixePosition(20);
    const QByteArray modifie = TexteActuel();

    RepondDialogues reponses({Clique(QLatin1String(GetParam().Reponse))});
    if (GetParam().ParLeMenu)
        Form1->Quitter1->trigger();
    else
        Form1->close();
    ASSERT_TRUE(reponses.ToutRepondu());
    ASSERT_EQ(reponses.Vus.size(), 1u);
    EXPECT_EQ(reponses.Vus[0].Texte,
              QStringLiteral("Enregistrer les modifications de « essai.moteur » ?"));
    // Dans l'ordre des boutons de la plate-forme.
    QStringList boutons = reponses.Vus[0].Boutons;
    boutons.sort();
    EXPECT_EQ(boutons.join(QLatin1Char('|')).toStdString(),
              "Annuler|Enregistrer|Ne pas enregistrer");
    EXPECT_EQ(Form1->isVisible(), !GetParam().Ferme);
    // « Annuler » : tout continue, la rotation comprise.
    EXPECT_EQ(Form1->Timer1->Active(), !GetParam().Ferme);
    EXPECT_EQ(Lit(fichier), GetParam().Enregistre ? modifie : enregistre);
}

INSTANTIATE_TEST_SUITE_P(Reponses, Quitter,
                         ::testing::Values(CasQuitter{"Annuler", true, false, false},
                                           CasQuitter{"Annuler", false, false, false},
                                           CasQuitter{"Ne pas enregistrer", true, true, false},
                                           CasQuitter{"Ne pas enregistrer", false, true, false},
                                           CasQuitter{"Enregistrer", true, true, true},
                                           CasQuitter{"Enregistrer", false, true, true}),
                         [](const ::testing::TestParamInfo<CasQuitter>& info) {
                             return std::to_string(info.index);
                         });

// Sans fichier, « Enregistrer » passe par le choix d'un nom ; y renoncer, ou
// un enregistrement qui échoue, laisse le programme ouvert.
TEST_F(Fichiers, QuitterSansFichierEnregistreSous) {
    Form1->show();
    Form1->ScrollBar2->FixePosition(35);
    {
        RepondDialogues reponses({Clique(QStringLiteral("Enregistrer")), Renonce()});
        Form1->Quitter1->trigger();
        ASSERT_TRUE(reponses.ToutRepondu());
        EXPECT_EQ(reponses.Vus[0].Texte,
                  QStringLiteral("Enregistrer les modifications du moteur ?"));
        EXPECT_TRUE(Form1->isVisible());
    }
    {
        RepondDialogues reponses({Clique(QStringLiteral("Enregistrer")),
                                  Choisit(Chemin(QStringLiteral("absent/x.moteur"))),
                                  Clique(QStringLiteral("OK"))});
        Form1->Quitter1->trigger();
        ASSERT_TRUE(reponses.ToutRepondu());
        EXPECT_TRUE(reponses.Vus[2].Texte.startsWith(QStringLiteral("Impossible d'écrire")));
        EXPECT_TRUE(Form1->isVisible());
    }
    RepondDialogues reponses(
        {Clique(QStringLiteral("Enregistrer")), Choisit(Chemin(QStringLiteral("fin")))});
    Form1->Quitter1->trigger();
    ASSERT_TRUE(reponses.ToutRepondu());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(Lit(Chemin(QStringLiteral("fin.moteur"))), TexteActuel());
}

// Sans modification, ni question ni fichier écrit.
TEST_F(Fichiers, QuitterSansModificationNeDemandeRien) {
    EnregistreSous(QStringLiteral("tel-quel.moteur"));
    Form1->show();
    RepondDialogues reponses({});
    Form1->Quitter1->trigger();
    EXPECT_EQ(reponses.Imprevus, 0);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Form2->isVisible());
}

} // namespace
