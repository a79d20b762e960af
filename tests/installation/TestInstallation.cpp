// Ce que le programme montre hors de ses fenêtres : sa ligne de commande, les
// fichiers que « cmake --install » pose (entrée de menu, type des fichiers
// .moteur, exemples, fiche AppStream, pages de manuel, documentation), et le
// paquet Debian que cpack en fait.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef KEL_PROGRAMME
#error "KEL_PROGRAMME : chemin de l'exécutable du simulateur"
#endif
#ifndef KEL_CONSTRUCTION
#error "KEL_CONSTRUCTION : dossier de la construction à installer"
#endif
#ifndef KEL_EXEMPLES
#error "KEL_EXEMPLES : dossier des moteurs d'exemple"
#endif
#ifndef KEL_CALCULATRICE
#error "KEL_CALCULATRICE : chemin de l'exécutable de moteur-calcul"
#endif
#ifndef KEL_CPACK
#error "KEL_CPACK : chemin de cpack"
#endif

namespace {

struct Sortie {
    int Code = -1;
    QString Standard, Erreur;
};

Sortie Lance(const QString& programme, const QStringList& arguments,
             const QProcessEnvironment& environnement = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environnement);
    p.start(programme, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Le texte d'un fichier compressé, tel que man ou un lecteur le voit.
QString Decompresse(const QString& chemin) {
    const Sortie s = Lance(QStringLiteral("gzip"), {QStringLiteral("-dc"), chemin});
    return s.Code == 0 ? s.Standard : QString();
}

// Compressé comme Debian le veut dans un paquet : au plus fort (XFL = 2),
// sans nom de fichier ni date dans l'en-tête, pour que deux constructions
// donnent les mêmes octets.
bool GzipDeDebian(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray t = f.read(10);
    constexpr char NomDeFichier = 0x08;
    return t.size() == 10 && t.startsWith("\x1f\x8b\x08") && (t[3] & NomDeFichier) == 0 &&
           t.mid(4, 4) == QByteArray(4, '\0') && t[8] == 2;
}

// --- La ligne de commande

struct CasLigne {
    const char* Cas;
    QStringList Arguments;
    int Code;
    const char* SurLaSortie; // attendu sur la sortie standard
    const char* SurLErreur;  // attendu sur la sortie d'erreur
};

void PrintTo(const CasLigne& c, std::ostream* os) {
    *os << c.Cas;
}

class LigneDeCommande : public ::testing::TestWithParam<CasLigne> {};

// Aide et version n'ont besoin d'aucun écran : l'affichage est retiré de
// l'environnement. L'option inconnue est dite avant qu'une fenêtre ne s'ouvre.
// En français, quelle que soit la langue de la machine.
TEST_P(LigneDeCommande, CodeEtTexteEnFrancais) {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("DISPLAY"));
    environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (GetParam().Code == 2)
        environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    else
        environnement.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const Sortie s =
        Lance(QStringLiteral(KEL_PROGRAMME),
              QStringList{QStringLiteral("--langue"), QStringLiteral("fr")} + GetParam().Arguments,
              environnement);
    EXPECT_EQ(s.Code, GetParam().Code) << s.Erreur.toStdString();
    EXPECT_TRUE(s.Standard.contains(QString::fromUtf8(GetParam().SurLaSortie)))
        << s.Standard.toStdString();
    EXPECT_TRUE(s.Erreur.contains(QString::fromUtf8(GetParam().SurLErreur)))
        << s.Erreur.toStdString();
    // Une erreur d'usage montre l'usage, sur la sortie d'erreur seulement.
    if (GetParam().Code == 2) {
        EXPECT_TRUE(s.Standard.isEmpty());
        EXPECT_TRUE(s.Erreur.contains(QStringLiteral("Utilisation : "))) << s.Erreur.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Programme, LigneDeCommande,
    ::testing::Values(
        CasLigne{"aide",
                 {QStringLiteral("--help")},
                 0,
                 "Moteur à ouvrir au démarrage, comme par « Fichiers",
                 ""},
        CasLigne{"aide courte", {QStringLiteral("-h")}, 0, "Affiche la version et quitte.", ""},
        CasLigne{
            "version", {QStringLiteral("--version")}, 0, "moteur-vapeur " KEL_VERSION "\n", ""},
        CasLigne{"option inconnue",
                 {QStringLiteral("--vitesse=3")},
                 2,
                 "",
                 "moteur-vapeur : Option inconnue \"vitesse\"."},
        CasLigne{"deux fichiers",
                 {QStringLiteral("a.moteur"), QStringLiteral("b.moteur")},
                 2,
                 "",
                 "moteur-vapeur : Un seul fichier de moteur à la fois."},
        CasLigne{
            "aide de l'animation", {QStringLiteral("--help")}, 0, "--animation <SORTIE.gif>", ""},
        CasLigne{"pas inconnu",
                 {QStringLiteral("--animation"), QStringLiteral("tour.gif"),
                  QStringLiteral("--pas"), QStringLiteral("3")},
                 2,
                 "",
                 "moteur-vapeur : --pas attend 1, 2, 5 ou 10 degrés, et non « 3 »."},
        CasLigne{"pas illisible",
                 {QStringLiteral("--pas=cinq"), QStringLiteral("--animation=tour.gif")},
                 2,
                 "",
                 "et non « cinq »."},
        CasLigne{"pas sans animation",
                 {QStringLiteral("--pas"), QStringLiteral("5")},
                 2,
                 "",
                 "moteur-vapeur : --pas et --instruments ne vont qu'avec --animation."},
        CasLigne{"instruments sans animation",
                 {QStringLiteral("--instruments")},
                 2,
                 "",
                 "moteur-vapeur : --pas et --instruments ne vont qu'avec --animation."},
        CasLigne{
            "animation sans sortie", {QStringLiteral("--animation")}, 2, "", "moteur-vapeur : "}),
    [](const ::testing::TestParamInfo<CasLigne>& info) { return std::to_string(info.index); });

// --- La langue de la ligne de commande : --langue, sinon celle retenue dans
// les réglages, sinon celle du système ; chaque cas avec ses propres réglages.

struct CasLangue {
    const char* Cas;
    QStringList Arguments;
    QMap<QString, QString> Environnement; // variables posées ; LANGUAGE, LC_* et LANG ôtées avant
    const char* Retenue;                  // la langue des réglages ; vide sans réglages
    const char* Aide;                     // motif de la première ligne de l'aide
};

void PrintTo(const CasLangue& c, std::ostream* os) {
    *os << c.Cas;
}

class LangueDeLaLigne : public ::testing::TestWithParam<CasLangue> {};

TEST_P(LangueDeLaLigne, ArgumentPuisReglagePuisSysteme) {
    QTemporaryDir reglages;
    ASSERT_TRUE(reglages.isValid());
    if (*GetParam().Retenue != '\0') {
        ASSERT_TRUE(QDir(reglages.path()).mkpath(QStringLiteral("moteur-vapeur")));
        QFile f(reglages.filePath(QStringLiteral("moteur-vapeur/moteur-vapeur.conf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[General]\nlangue=") + GetParam().Retenue + "\n");
    }
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE",
                                 "LC_ALL", "LC_MESSAGES", "LANG"})
        environnement.remove(QLatin1String(variable));
    environnement.insert(QStringLiteral("XDG_CONFIG_HOME"), reglages.path());
    for (auto i = GetParam().Environnement.cbegin(); i != GetParam().Environnement.cend(); ++i)
        environnement.insert(i.key(), i.value());
    const Sortie s =
        Lance(QStringLiteral(KEL_PROGRAMME),
              GetParam().Arguments + QStringList{QStringLiteral("--help")}, environnement);
    EXPECT_EQ(s.Code, 0) << s.Erreur.toStdString();
    EXPECT_TRUE(s.Standard.contains(QRegularExpression(QString::fromUtf8(GetParam().Aide))))
        << s.Standard.toStdString();
    // Lire les réglages n'en écrit aucun.
    EXPECT_EQ(QDir(reglages.path()).isEmpty(), *GetParam().Retenue == '\0');
}

const QMap<QString, QString> SystemeC = {{QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")}};
const QMap<QString, QString> SystemeAnglais = {
    {QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8")}};
const char* const AideFrancaise = "^Utilisation : \\S+ \\[options\\] \\[FICHIER\\.moteur\\]\n";
const char* const AideAnglaise = "^Usage: \\S+ \\[options\\] \\[FILE\\.moteur\\]\n";

INSTANTIATE_TEST_SUITE_P(
    Programme, LangueDeLaLigne,
    ::testing::Values(CasLangue{"C", {}, SystemeC, "", AideFrancaise},
                      CasLangue{"allemand",
                                {},
                                {{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}},
                                "",
                                AideFrancaise},
                      CasLangue{"anglais", {}, SystemeAnglais, "", AideAnglaise},
                      CasLangue{"anglais britannique",
                                {},
                                {{QStringLiteral("LC_MESSAGES"), QStringLiteral("en_GB.UTF-8")},
                                 {QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8")}},
                                "",
                                AideAnglaise},
                      CasLangue{"retenue", {}, SystemeC, "en", AideAnglaise},
                      CasLangue{"retenue sur le systeme", {}, SystemeAnglais, "fr", AideFrancaise},
                      CasLangue{"argument sur retenue",
                                {QStringLiteral("--langue"), QStringLiteral("fr")},
                                SystemeC,
                                "en",
                                AideFrancaise},
                      CasLangue{"argument sur systeme",
                                {QStringLiteral("--langue=en")},
                                {{QStringLiteral("LANG"), QStringLiteral("fr_FR.UTF-8")}},
                                "",
                                AideAnglaise}),
    [](const auto& info) { return std::to_string(info.index); });

// Une langue inconnue est une erreur d'usage, dite dans la langue que le
// programme aurait prise sans elle.
TEST(LangueInconnue, RefuseeDansLaLangueSansElle) {
    QTemporaryDir reglages;
    ASSERT_TRUE(reglages.isValid());
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE", "LC_MESSAGES", "LANG"})
        environnement.remove(QLatin1String(variable));
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environnement.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environnement.insert(QStringLiteral("XDG_CONFIG_HOME"), reglages.path());
    const Sortie s =
        Lance(QStringLiteral(KEL_PROGRAMME),
              {QStringLiteral("--langue=en"), QStringLiteral("--langue"), QStringLiteral("de")},
              environnement);
    EXPECT_EQ(s.Code, 2);
    EXPECT_TRUE(s.Erreur.contains(
        QStringLiteral("moteur-vapeur : --langue attend fr ou en, et non « de ».\n\n"
                       "Utilisation : ")))
        << s.Erreur.toStdString();
}

// En anglais, l'aide et les erreurs d'usage.
TEST(LigneEnAnglais, AideEtErreur) {
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.remove(QStringLiteral("DISPLAY"));
    environnement.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environnement.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Sortie s = Lance(QStringLiteral(KEL_PROGRAMME),
                     {QStringLiteral("--langue"), QStringLiteral("en"), QStringLiteral("-h")},
                     environnement);
    EXPECT_EQ(s.Code, 0);
    for (const char* texte : {"Displays the version and exits.", "Engine to open at start, as with",
                              "--langue <LANGUAGE>"})
        EXPECT_TRUE(s.Standard.contains(QString::fromUtf8(texte))) << s.Standard.toStdString();
    s = Lance(QStringLiteral(KEL_PROGRAMME),
              {QStringLiteral("--langue=en"), QStringLiteral("--pas"), QStringLiteral("3"),
               QStringLiteral("--animation"), QStringLiteral("tour.gif")},
              environnement);
    EXPECT_EQ(s.Code, 2);
    EXPECT_TRUE(s.Standard.isEmpty());
    EXPECT_TRUE(s.Erreur.contains(
        QStringLiteral("moteur-vapeur: --pas expects 1, 2, 5 or 10 degrees, not “3”.\n\n"
                       "Usage: ")))
        << s.Erreur.toStdString();
}

// --- L'animation en ligne de commande : ni écran ni plate-forme choisie, rien
// d'autre que le fichier demandé, et rien du tout sur un refus.

class AnimationEnLigne : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dossier_.isValid());
        environnement_.remove(QStringLiteral("DISPLAY"));
        environnement_.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environnement_.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }

    Sortie Anime(const QStringList& arguments) const {
        return Lance(QStringLiteral(KEL_PROGRAMME),
                     QStringList{QStringLiteral("--langue"), QStringLiteral("fr"),
                                 QStringLiteral("--animation")} +
                         arguments,
                     environnement_);
    }

    QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }
    QStringList Fichiers() const { return QDir(dossier_.path()).entryList(QDir::Files); }

    QTemporaryDir dossier_;
    QProcessEnvironment environnement_ = QProcessEnvironment::systemEnvironment();
};

struct CasAnimation {
    const char* Nom;
    QStringList Options;
    int Images, Largeur;
};

class AnimationEcrite : public AnimationEnLigne,
                        public ::testing::WithParamInterface<CasAnimation> {};

TEST_P(AnimationEcrite, UnTourEnGifSansEcran) {
    const QString sortie = Chemin(QStringLiteral("tour.gif"));
    const Sortie s = Anime(QStringList{sortie} + GetParam().Options);
    ASSERT_EQ(s.Code, 0) << s.Erreur.toStdString();
    EXPECT_TRUE(s.Standard.isEmpty());
    EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("tour.gif")});
    QImageReader lecteur(sortie, "gif");
    EXPECT_EQ(lecteur.imageCount(), GetParam().Images);
    EXPECT_EQ(lecteur.size(), QSize(GetParam().Largeur, 450));
    EXPECT_EQ(lecteur.loopCount(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Programme, AnimationEcrite,
    ::testing::Values(CasAnimation{"ParDefaut", {}, 72, 350},
                      CasAnimation{"Instruments",
                                   {QStringLiteral("--pas"), QStringLiteral("10"),
                                    QStringLiteral("--instruments"),
                                    QStringLiteral(KEL_EXEMPLES "/longue-course.moteur")},
                                   36,
                                   595}),
    [](const auto& info) { return std::string(info.param.Nom); });

// Un fichier de moteur refusé, une sortie impossible à écrire : code 1, le
// message en français, et aucun fichier, pas même à moitié.
TEST_F(AnimationEnLigne, RefusSansRienLaisser) {
    const QString moteur = Chemin(QStringLiteral("faux.moteur"));
    {
        QFile f(moteur);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("moteur-vapeur version 1\nDiamPiston = treize\n");
    }
    const QString sortie = Chemin(QStringLiteral("tour.gif"));
    Sortie s = Anime({sortie, moteur});
    EXPECT_EQ(s.Code, 1);
    EXPECT_TRUE(s.Erreur.startsWith(QStringLiteral("moteur-vapeur : "))) << s.Erreur.toStdString();
    EXPECT_TRUE(s.Erreur.contains(QStringLiteral("faux.moteur"))) << s.Erreur.toStdString();
    EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("faux.moteur")});

    s = Anime({dossier_.path()}); // un dossier
    EXPECT_EQ(s.Code, 1);
    EXPECT_TRUE(s.Erreur.contains(QStringLiteral("Impossible d'écrire"))) << s.Erreur.toStdString();
    s = Anime({Chemin(QStringLiteral("absent/tour.gif"))});
    EXPECT_EQ(s.Code, 1);
    EXPECT_TRUE(s.Erreur.contains(QStringLiteral("Impossible d'écrire"))) << s.Erreur.toStdString();
    EXPECT_EQ(Fichiers(), QStringList{QStringLiteral("faux.moteur")});
    EXPECT_FALSE(QDir(Chemin(QStringLiteral("absent"))).exists());
}

// --- L'installation

class Installation : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(prefixe_.isValid());
        const Sortie s = Lance(QStringLiteral("cmake"),
                               {QStringLiteral("--install"), QStringLiteral(KEL_CONSTRUCTION),
                                QStringLiteral("--prefix"), prefixe_.path()});
        ASSERT_EQ(s.Code, 0) << s.Erreur.toStdString();
    }

    QString Installe(const QString& chemin) const { return prefixe_.filePath(chemin); }

    QTemporaryDir prefixe_;
};

TEST_F(Installation, EntreeDuBureauValide) {
    const QString entree = Installe(QStringLiteral("share/applications/moteur-vapeur.desktop"));
    QFile f(entree);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(texte.contains(QStringLiteral("\nExec=moteur-vapeur %f\n")));
    EXPECT_TRUE(texte.contains(QStringLiteral("\nMimeType=application/x-moteur-vapeur;\n")));
    const QString valide = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (valide.isEmpty())
        GTEST_SKIP() << "desktop-file-validate absent (paquet desktop-file-utils)";
    const Sortie s = Lance(valide, {entree});
    EXPECT_EQ(s.Code, 0);
    EXPECT_EQ((s.Standard + s.Erreur).trimmed().toStdString(), "");
}

// Le type des fichiers .moteur, compilé par shared-mime-info comme le fait
// le bureau : le motif et le type reconnus.
TEST_F(Installation, TypeDesFichiersMoteur) {
    ASSERT_TRUE(QFile::exists(Installe(QStringLiteral("share/mime/packages/moteur-vapeur.xml"))));
    const QString maj = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (maj.isEmpty()) GTEST_SKIP() << "update-mime-database absent (paquet shared-mime-info)";
    const Sortie s = Lance(maj, {QStringLiteral("-V"), Installe(QStringLiteral("share/mime"))});
    ASSERT_EQ(s.Code, 0) << s.Erreur.toStdString();
    EXPECT_FALSE(s.Erreur.contains(QStringLiteral("Error")) ||
                 s.Erreur.contains(QStringLiteral("Warning")))
        << s.Erreur.toStdString();
    QFile globs(Installe(QStringLiteral("share/mime/globs2")));
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(globs.readAll())
                    .contains(QStringLiteral(":application/x-moteur-vapeur:*.moteur")));
    QFile magie(Installe(QStringLiteral("share/mime/magic")));
    ASSERT_TRUE(magie.open(QIODevice::ReadOnly));
    EXPECT_TRUE(magie.readAll().contains("moteur-vapeur version "));
}

// La fenêtre d'analyse est un module que le programme installé cherche à
// côté de son dossier bin/, dans lib/moteur-vapeur/modules/.
TEST_F(Installation, ModuleDeLAnalyseOuLeProgrammeLeCherche) {
    EXPECT_TRUE(QFile::exists(Installe(QStringLiteral("bin/moteur-vapeur"))));
    const QFileInfo module(
        Installe(QStringLiteral("lib/moteur-vapeur/modules/libmoteur-vapeur-analyse.so")));
    ASSERT_TRUE(module.isFile());
    EXPECT_EQ(QDir(Installe(QStringLiteral("lib/moteur-vapeur/modules")))
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{module.fileName()});
}

TEST_F(Installation, ExemplesAcoteDuProgramme) {
    EXPECT_TRUE(QFile::exists(Installe(QStringLiteral("bin/moteur-vapeur"))));
    const QStringList sources =
        QDir(QStringLiteral(KEL_EXEMPLES)).entryList({QStringLiteral("*.moteur")}, QDir::Files);
    ASSERT_FALSE(sources.isEmpty());
    const QDir installes(Installe(QStringLiteral("share/moteur-vapeur/exemples")));
    EXPECT_EQ(installes.entryList({QStringLiteral("*.moteur")}, QDir::Files), sources);
    for (const QString& nom : sources) {
        QFile a(QStringLiteral(KEL_EXEMPLES "/") + nom), b(installes.filePath(nom));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly))
            << nom.toStdString();
        EXPECT_EQ(a.readAll(), b.readAll()) << nom.toStdString();
    }
}

// --- La fiche AppStream

constexpr const char* IdAppStream = "fr.moteur_vapeur.MoteurVapeur";

// Ce que la fiche dit, lu comme une logithèque le lit.
struct Fiche {
    QString Id, Lanceur, TypeMime, PremiereVersion;
    QMap<QString, QStringList> Langues; // élément → langues (vide : la langue par défaut)
    bool ClassementDuContenu = false;
};

Fiche LitFiche(const QString& chemin) {
    QFile f(chemin);
    Fiche fiche;
    if (!f.open(QIODevice::ReadOnly)) return fiche;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString nom = xml.name().toString();
        const QString langue = xml.attributes().value(QStringLiteral("xml:lang")).toString();
        if (nom == QStringLiteral("name") || nom == QStringLiteral("summary") ||
            nom == QStringLiteral("p"))
            fiche.Langues[nom].append(langue);
        else if (nom == QStringLiteral("content_rating"))
            fiche.ClassementDuContenu = true;
        else if (nom == QStringLiteral("release") && fiche.PremiereVersion.isEmpty())
            fiche.PremiereVersion = xml.attributes().value(QStringLiteral("version")).toString();
        else if (nom == QStringLiteral("id"))
            fiche.Id = xml.readElementText();
        else if (nom == QStringLiteral("launchable"))
            fiche.Lanceur = xml.readElementText();
        else if (nom == QStringLiteral("mediatype"))
            fiche.TypeMime = xml.readElementText();
    }
    return fiche;
}

// Les textes en anglais (la langue par défaut d'AppStream) et en français ;
// le lanceur, le type des fichiers et la version, ceux que l'installation
// pose à côté.
TEST_F(Installation, FicheAppStream) {
    const QString chemin =
        Installe(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(QLatin1String(IdAppStream)));
    const Fiche fiche = LitFiche(chemin);
    EXPECT_EQ(fiche.Id.toStdString(), IdAppStream);
    for (const char* element : {"name", "summary", "p"}) {
        const QStringList langues = fiche.Langues.value(QLatin1String(element));
        EXPECT_TRUE(langues.contains(QString())) << element;
        EXPECT_TRUE(langues.contains(QStringLiteral("fr"))) << element;
    }
    EXPECT_TRUE(fiche.ClassementDuContenu);
    EXPECT_EQ(fiche.Lanceur.toStdString(), "moteur-vapeur.desktop");
    EXPECT_TRUE(QFile::exists(Installe(QStringLiteral("share/applications/") + fiche.Lanceur)));
    EXPECT_TRUE(Lit(Installe(QStringLiteral("share/mime/packages/moteur-vapeur.xml")))
                    .contains(QStringLiteral("<mime-type type=\"%1\">").arg(fiche.TypeMime)))
        << fiche.TypeMime.toStdString();
    EXPECT_EQ(fiche.PremiereVersion.toStdString(), KEL_VERSION);

    // La fiche dans l'arbre installé : entrée du bureau et icône comprises.
    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (appstream.isEmpty()) GTEST_SKIP() << "appstreamcli absent (paquet appstream)";
    const Sortie s = Lance(appstream, {QStringLiteral("validate-tree"), QStringLiteral("--no-net"),
                                       QStringLiteral("--no-color"), prefixe_.path()});
    EXPECT_EQ(s.Code, 0) << s.Standard.toStdString();
    EXPECT_FALSE(s.Standard.contains(
        QRegularExpression(QStringLiteral("^\\s*[EW]: "), QRegularExpression::MultilineOption)))
        << s.Standard.toStdString();
}

// --- Les pages de manuel

struct CasPage {
    const char* Programme;
    const char* DeLAide; // un texte de son --help, que la page reprend
};

void PrintTo(const CasPage& c, std::ostream* os) {
    *os << c.Programme;
}

class PageDeManuel : public Installation, public ::testing::WithParamInterface<CasPage> {
  protected:
    QString Chemin() const {
        return Installe(
            QStringLiteral("share/man/man1/%1.1.gz").arg(QLatin1String(GetParam().Programme)));
    }
};

// Tirée de l'aide et de la version du programme, en français : titres de
// help2man en français, sections de ce que l'aide ne dit pas, accents gardés.
TEST_P(PageDeManuel, TireeDeLAideEnFrancais) {
    ASSERT_TRUE(GzipDeDebian(Chemin()));
    const QString page = Decompresse(Chemin());
    const QString programme = QLatin1String(GetParam().Programme);
    EXPECT_TRUE(page.contains(QRegularExpression(
        QStringLiteral("\n\\.TH %1 \"1\" \"[a-zéû]+ \\d{4}\" \"%2 %3\" \"Commandes\"\n")
            .arg(programme.toUpper(), programme, QStringLiteral(KEL_VERSION)))))
        << page.left(300).toStdString();
    for (const char* section : {"NOM", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "\"CODE DE RETOUR\"",
                                "\"FICHIERS DE MOTEUR\"", "EXEMPLES", "\"VOIR AUSSI\""})
        EXPECT_TRUE(page.contains(QStringLiteral("\n.SH %1\n").arg(QLatin1String(section))))
            << section;
    EXPECT_TRUE(page.contains(QStringLiteral("\n.B %1\n").arg(programme))) << "synopsis";
    EXPECT_TRUE(page.contains(QString::fromUtf8(GetParam().DeLAide)));
    EXPECT_FALSE(page.contains(QStringLiteral("??")));
}

// Ce que lintian demande : man met la page en forme sans un avertissement.
void SansAvertissementDeMan(const QString& chemin) {
    const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
    if (man.isEmpty()) GTEST_SKIP() << "man absent (paquet man-db)";
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environnement.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const Sortie s =
        Lance(man,
              {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
               QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"), chemin},
              environnement);
    EXPECT_EQ(s.Code, 0);
    EXPECT_EQ(s.Erreur.toStdString(), "");
    EXPECT_FALSE(s.Standard.isEmpty());
}

TEST_P(PageDeManuel, SansAvertissementDeMan) {
    SansAvertissementDeMan(Chemin());
}

INSTANTIATE_TEST_SUITE_P(
    Programmes, PageDeManuel,
    ::testing::Values(CasPage{"moteur-vapeur", "Affiche la version et quitte."},
                      CasPage{"moteur-calcul", "événements de la distribution en CSV"}),
    [](const ::testing::TestParamInfo<CasPage>& info) { return std::to_string(info.index); });

// La page anglaise du simulateur, tirée de son aide en anglais : titres de
// help2man en anglais, les sections de outils/man/en/, rien de français.
TEST_F(Installation, PageDeManuelAnglaise) {
    const QString chemin = Installe(QStringLiteral("share/man/en/man1/moteur-vapeur.1.gz"));
    ASSERT_TRUE(GzipDeDebian(chemin));
    const QString page = Decompresse(chemin);
    EXPECT_TRUE(page.contains(QRegularExpression(
        QStringLiteral("\n\\.TH MOTEUR-VAPEUR \"1\" \"[A-Z][a-z]+ \\d{4}\" \"moteur-vapeur %1\" "
                       "\"User Commands\"\n")
            .arg(QStringLiteral(KEL_VERSION)))))
        << page.left(300).toStdString();
    for (const char* section :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "\"EXIT STATUS\"", "\"ENGINE FILES\"",
          "ENVIRONMENT", "FILES", "EXAMPLES", "\"SEE ALSO\""})
        EXPECT_TRUE(page.contains(QStringLiteral("\n.SH %1\n").arg(QLatin1String(section))))
            << section;
    EXPECT_TRUE(page.contains(QStringLiteral("Displays the version and exits.")));
    EXPECT_TRUE(page.contains(QStringLiteral("[\\fI\\,FILE.moteur\\/\\fR]")));
    for (const char* francais : {"Affiche", "Utilisation", "FICHIER", "??"})
        EXPECT_FALSE(page.contains(QLatin1String(francais))) << francais;
    SansAvertissementDeMan(chemin);
}

// Chaque grandeur que la calculatrice écrit est décrite dans sa page, sous le
// titre de son option, avec l'unité qu'elle écrit.
TEST_F(Installation, GrandeursDeLaCalculatriceDecrites) {
    const QString page = Decompresse(Installe(QStringLiteral("share/man/man1/moteur-calcul.1.gz")));
    for (const char* option : {"--chiffres", "--marche"}) {
        const QString titre =
            QStringLiteral(".SS \"Grandeurs de %1\"\n")
                .arg(QString::fromLatin1(option).replace(QLatin1Char('-'), QStringLiteral("\\-")));
        const qsizetype debut = page.indexOf(titre);
        ASSERT_GE(debut, 0) << titre.toStdString();
        const QString section =
            page.mid(debut + titre.size())
                .section(QRegularExpression(QStringLiteral("\n\\.S[HS] ")), 0, 0);

        const Sortie s = Lance(QStringLiteral(KEL_CALCULATRICE), {QLatin1String(option)});
        ASSERT_EQ(s.Code, 0) << s.Erreur.toStdString();
        QStringList lignes = s.Standard.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lignes.takeFirst().toStdString(), "grandeur,valeur,unite");
        for (const QString& ligne : lignes) {
            const QString grandeur = ligne.section(QLatin1Char(','), 0, 0);
            const QString unite = ligne.section(QLatin1Char(','), 2);
            // Le terme d'un paragraphe .TP : « .BR avance_haut ", " avance_bas " (mm2)" ».
            const QRegularExpressionMatch terme =
                QRegularExpression(
                    QStringLiteral("\\n\\.TP\\n(\\.BR? [^\\n]*\\b%1\\b[^\\n]*)\\n").arg(grandeur))
                    .match(section);
            ASSERT_TRUE(terme.hasMatch()) << option << " " << grandeur.toStdString();
            if (unite.isEmpty())
                EXPECT_FALSE(terme.captured(1).contains(QLatin1Char('(')))
                    << grandeur.toStdString();
            else
                EXPECT_TRUE(terme.captured(1).endsWith(QStringLiteral(" (%1)\"").arg(unite)))
                    << terme.captured(1).toStdString();
        }
    }
}

// --- La documentation d'un paquet Debian

TEST_F(Installation, DroitDAuteurEtJournal) {
    const QString dossier = Installe(QStringLiteral("share/doc/moteur-vapeur/"));
    const QString droits = Lit(dossier + QStringLiteral("copyright"));
    EXPECT_TRUE(droits.startsWith(QStringLiteral(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    EXPECT_TRUE(droits.contains(QStringLiteral("\nFiles: *\nCopyright: ")));
    EXPECT_TRUE(droits.contains(QStringLiteral("\nLicense: ")));
    // CVODE est compilé dans le programme : sa licence BSD demande que son
    // avis voyage avec le binaire.
    EXPECT_TRUE(droits.contains(QStringLiteral("\nFiles: externe/sundials/*\n")));
    EXPECT_TRUE(droits.contains(QStringLiteral("\nLicense: BSD-3-clause\n")));
    EXPECT_TRUE(droits.contains(QStringLiteral("Redistributions in binary form must reproduce")));

    // Le journal d'un paquet natif : changelog.gz, au format de Debian.
    const QString chemin = dossier + QStringLiteral("changelog.gz");
    ASSERT_TRUE(GzipDeDebian(chemin));
    const QString journal = Decompresse(chemin);
    EXPECT_TRUE(journal.contains(QRegularExpression(
        QStringLiteral("^moteur-vapeur \\([0-9.]+\\) unstable; urgency=medium\n\n  \\* "))));
    EXPECT_TRUE(journal.contains(
        QRegularExpression(QStringLiteral("\n -- [^<\n]+ <[^@>\n]+@[^>\n]+>  "
                                          "[A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} "
                                          "\\d{2}:\\d{2}:\\d{2} [+-]\\d{4}\n"))));
}

// --- Le paquet Debian, fait une fois par cpack depuis cette construction

class Paquet : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dossier_ = new QTemporaryDir;
        architecture_ = Lance(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")})
                            .Standard.trimmed();
        cpack_ = Lance(QStringLiteral(KEL_CPACK),
                       {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"),
                        dossier_->path(), QStringLiteral("--config"),
                        QStringLiteral(KEL_CONSTRUCTION "/CPackConfig.cmake")});
    }
    static void TearDownTestSuite() {
        delete dossier_;
        dossier_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(cpack_.Code, 0) << cpack_.Standard.toStdString() << cpack_.Erreur.toStdString();
    }

    static QString Nom() {
        return QStringLiteral("moteur-vapeur_" KEL_VERSION "_%1.deb").arg(architecture_);
    }
    static QString Chemin() { return dossier_->filePath(Nom()); }
    static QString Champ(const char* nom) {
        return Lance(QStringLiteral("dpkg-deb"),
                     {QStringLiteral("--field"), Chemin(), QLatin1String(nom)})
            .Standard.trimmed();
    }

    static inline QTemporaryDir* dossier_ = nullptr;
    static inline QString architecture_;
    static inline Sortie cpack_;
};

TEST_F(Paquet, NomEtChamps) {
    EXPECT_EQ(QDir(dossier_->path()).entryList({QStringLiteral("*.deb")}, QDir::Files),
              QStringList{Nom()});
    EXPECT_EQ(Champ("Package").toStdString(), "moteur-vapeur");
    EXPECT_EQ(Champ("Version").toStdString(), KEL_VERSION);
    EXPECT_EQ(Champ("Architecture"), architecture_);
    EXPECT_TRUE(
        Champ("Maintainer").contains(QRegularExpression(QStringLiteral("^[^<]+ <[^@>]+@[^>]+>$"))))
        << Champ("Maintainer").toStdString();
}

// Les bibliothèques liées, chacune avec la version minimale que
// dpkg-shlibdeps en tire ; à côté, ce qui n'est chargé qu'à l'exécution.
TEST_F(Paquet, Dependances) {
    QMap<QString, QString> relations;
    for (const QString& relation : Champ("Depends").split(QStringLiteral(", "))) {
        const QString paquet = relation.section(QLatin1Char(' '), 0, 0);
        EXPECT_FALSE(relations.contains(paquet)) << "en double : " << paquet.toStdString();
        EXPECT_FALSE(paquet.endsWith(QStringLiteral("-dev"))) << paquet.toStdString();
        relations.insert(paquet, relation);
    }
    for (const char* bibliotheque :
         {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6charts6"})
        EXPECT_TRUE(relations.value(QLatin1String(bibliotheque))
                        .contains(QRegularExpression(QStringLiteral(" \\(>= [^)]+\\)$"))))
            << bibliotheque << " : " << relations.value(QLatin1String(bibliotheque)).toStdString();
    for (const char* chargement :
         {"fonts-liberation", "fonts-dejavu-core", "qt6-translations-l10n"})
        EXPECT_EQ(relations.value(QLatin1String(chargement)).toStdString(), chargement);
}

// Exactement les fichiers installés sous /usr, à root, avec les droits que
// Debian attend ; ni cache MIME ni base du bureau, que les déclencheurs des
// paquets du bureau refont à l'installation.
TEST_F(Paquet, Contenu) {
    const Sortie s = Lance(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), Chemin()});
    ASSERT_EQ(s.Code, 0) << s.Erreur.toStdString();
    std::vector<std::string> fichiers;
    const QRegularExpression ligne(QStringLiteral("^(\\S+) (\\S+) +\\d+ \\S+ \\S+ \\./(.*)$"));
    for (const QString& texte : s.Standard.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = ligne.match(texte);
        ASSERT_TRUE(m.hasMatch()) << texte.toStdString();
        EXPECT_EQ(m.captured(2).toStdString(), "root/root") << texte.toStdString();
        if (m.captured(1).startsWith(QLatin1Char('d')))
            EXPECT_EQ(m.captured(1).toStdString(), "drwxr-xr-x") << texte.toStdString();
        else
            fichiers.push_back((m.captured(1) + QLatin1Char(' ') + m.captured(3)).toStdString());
    }
    std::sort(fichiers.begin(), fichiers.end());

    std::vector<std::string> attendus = {
        "-rwxr-xr-x usr/bin/moteur-calcul",
        "-rwxr-xr-x usr/bin/moteur-vapeur",
        "-rw-r--r-- usr/lib/moteur-vapeur/modules/libmoteur-vapeur-analyse.so",
        "-rw-r--r-- usr/share/applications/moteur-vapeur.desktop",
        "-rw-r--r-- usr/share/doc/moteur-vapeur/changelog.gz",
        "-rw-r--r-- usr/share/doc/moteur-vapeur/copyright",
        "-rw-r--r-- usr/share/icons/hicolor/32x32/apps/moteur-vapeur.png",
        "-rw-r--r-- usr/share/man/en/man1/moteur-vapeur.1.gz",
        "-rw-r--r-- usr/share/man/man1/moteur-calcul.1.gz",
        "-rw-r--r-- usr/share/man/man1/moteur-vapeur.1.gz",
        std::string("-rw-r--r-- usr/share/metainfo/") + IdAppStream + ".metainfo.xml",
        "-rw-r--r-- usr/share/mime/packages/moteur-vapeur.xml",
    };
    for (const QString& exemple :
         QDir(QStringLiteral(KEL_EXEMPLES)).entryList({QStringLiteral("*.moteur")}, QDir::Files))
        attendus.push_back("-rw-r--r-- usr/share/moteur-vapeur/exemples/" + exemple.toStdString());
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(fichiers, attendus);
}

// Le journal installé parle de la version du paquet : lintian les compare.
TEST_F(Paquet, JournalALaVersionDuPaquet) {
    QTemporaryDir extrait;
    ASSERT_EQ(
        Lance(QStringLiteral("dpkg-deb"), {QStringLiteral("--extract"), Chemin(), extrait.path()})
            .Code,
        0);
    const QString journal =
        Decompresse(extrait.filePath(QStringLiteral("usr/share/doc/moteur-vapeur/changelog.gz")));
    EXPECT_TRUE(journal.startsWith(QStringLiteral("moteur-vapeur (%1) ").arg(Champ("Version"))))
        << journal.left(80).toStdString();
}

} // namespace
