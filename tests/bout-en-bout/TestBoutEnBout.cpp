// Le vrai programme dans un vrai serveur X (Xvfb), mené comme par une
// personne : clics et touches de xdotool, captures de l'écran. Les places des
// contrôles et les images attendues viennent des mêmes fenêtres, créées
// cachées dans ce processus.
#include "EnAnglais.h"
#include "Fenetres.h"
#include "Garde.h"
#include "KelDimen.h"
#include "KelFichier.h"
#include "KelPrinc.h"
#include "KelTrace.h"
#include "Nombres.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

#ifndef KEL_PROGRAMME
#error "KEL_PROGRAMME : chemin de l'exécutable du simulateur"
#endif

namespace {

// --- Outils du bureau

QString Commande(const QString& programme, const QStringList& arguments, int attente = 10000) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(attente)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QString Xdotool(const QStringList& arguments) {
    return Commande(QStringLiteral("xdotool"), arguments);
}

// Motif de xdotool (expression régulière étendue) qui ne reconnaît que ce titre.
QString MotifExact(const QString& titre) {
    QString motif = QStringLiteral("^");
    for (QChar c : titre) {
        if (QStringLiteral(".[]()*+?{}|^$\\").contains(c)) motif += QLatin1Char('\\');
        motif += c;
    }
    return motif + QLatin1Char('$');
}

// Fenêtre visible dont le titre est exactement celui-ci, attendue au plus 10 s.
QString AttendFenetre(const QString& titre) {
    for (int essai = 0; essai < 100; ++essai) {
        const QString id = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                    QStringLiteral("--name"), MotifExact(titre)})
                               .section(QLatin1Char('\n'), 0, 0);
        if (!id.isEmpty()) return id;
        QThread::msleep(100);
    }
    return {};
}

// Fenêtre visible qui a aussi le clavier, attendue au plus 10 s de plus : une
// fenêtre se montre avant de recevoir le focus, et les touches tapées
// entre-temps vont à la précédente (sous les sanitiseurs, le début d'un
// chemin tapé dans « Enregistrer sous » s'y perdait).
QString AttendSaisie(const QString& titre) {
    const QString id = AttendFenetre(titre);
    if (id.isEmpty()) return id;
    for (int essai = 0; essai < 200; ++essai) {
        if (Xdotool({QStringLiteral("getwindowfocus")}) == id) return id;
        QThread::msleep(50);
    }
    return {};
}

bool FenetreVisible(const QString& titre) {
    return !Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), MotifExact(titre)})
                .isEmpty();
}

QPoint CoinFenetre(const QString& id) {
    const QString sortie =
        Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
    int x = 0, y = 0;
    for (const QString& ligne : sortie.split(QLatin1Char('\n'))) {
        if (ligne.startsWith(QLatin1String("X="))) x = ligne.mid(2).toInt();
        if (ligne.startsWith(QLatin1String("Y="))) y = ligne.mid(2).toInt();
    }
    return {x, y};
}

void Clique(QPoint p) {
    Xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    QThread::msleep(150);
}

void Touches(const QStringList& touches) {
    Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} +
            touches);
    QThread::msleep(150);
}

void Tape(const QString& texte) {
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), texte});
}

QImage Capture() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

QImage Zone(const QImage& ecran, QPoint coin, QSize taille) {
    return ecran.copy(QRect(coin, taille));
}

// Capture l'écran jusqu'à ce que la condition tienne, au plus 10 s (le
// programme peint quand il en a le temps) ; rend la dernière capture.
QImage AttendEcran(const std::function<bool(const QImage&)>& condition) {
    QImage ecran = Capture();
    for (int essai = 0; essai < 200 && !condition(ecran); ++essai) {
        QThread::msleep(50);
        ecran = Capture();
    }
    return ecran;
}

// La zone de l'écran finit par montrer l'image, pixel pour pixel ; sinon
// l'écran et l'image attendue sont écrits en PNG.
bool Montre(QPoint coin, const QImage& attendue, const char* nom) {
    const QImage cible = attendue.convertToFormat(QImage::Format_RGB32);
    const QImage ecran =
        AttendEcran([&](const QImage& e) { return Zone(e, coin, cible.size()) == cible; });
    if (Zone(ecran, coin, cible.size()) == cible) return true;
    const QString rep = QStringLiteral(KEL_REPERTOIRE_ECHECS);
    QDir().mkpath(rep);
    ecran.save(rep + QStringLiteral("/bout-en-bout-%1-ecran.png").arg(QLatin1String(nom)));
    attendue.save(rep + QStringLiteral("/bout-en-bout-%1-attendue.png").arg(QLatin1String(nom)));
    return false;
}

bool FenetreDisparue(const QString& titre) {
    for (int essai = 0; essai < 100; ++essai) {
        if (!FenetreVisible(titre)) return true;
        QThread::msleep(100);
    }
    return false;
}

// --- Le serveur X, le programme, et les mêmes fenêtres cachées ici

class BoutEnBout : public ::testing::Test {
  protected:
    void SetUp() override {
        Lance({}, TitrePrincipal);
        if (HasFatalFailure()) return;
        // Montrées hors de l'écran : leur disposition est faite, sans qu'elles
        // ne couvrent les fenêtres du programme.
        CreeFenetres();
        for (QWidget* f : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form2)}) {
            f->setAttribute(Qt::WA_DontShowOnScreen);
            f->show();
        }
    }

    void TearDown() override {
        DetruitFenetres();
        Arrete();
    }

    // Le programme avec ces arguments, jusqu'à ce que sa fenêtre principale
    // porte ce titre. Le programme et ce test lisent les nombres dans la même
    // langue ; ses textes sont en français, quelle que soit la langue de la
    // machine, à moins qu'un --langue des arguments ne le dise autrement.
    void Lance(const QStringList& arguments, const QString& titre,
               const QString& programme = QStringLiteral(KEL_PROGRAMME)) {
        programme_.setProgram(programme);
        programme_.setArguments(QStringList{QStringLiteral("--langue"), QStringLiteral("fr")} +
                                arguments);
        programme_.setProcessChannelMode(QProcess::ForwardedChannels);
        programme_.start();
        ASSERT_TRUE(programme_.waitForStarted(10000));
        idPrincipale_ = AttendFenetre(titre);
        ASSERT_FALSE(idPrincipale_.isEmpty()) << "la fenêtre principale n'est pas apparue";
        coinPrincipale_ = CoinFenetre(idPrincipale_);
    }

    void Arrete() {
        if (programme_.state() == QProcess::NotRunning) return;
        programme_.kill();
        programme_.waitForFinished(5000);
    }

    // « Analyse », dans la barre de menu.
    void OuvreAnalyse() {
        Clique(coinPrincipale_ +
               Form1->menuBar()->mapTo(Form1,
                                       Form1->menuBar()->actionGeometry(Form1->Analyse1).center()));
    }

    // « Fichiers », puis son dernier article, « Quitter ».
    void Quitte() {
        const QRect fichiers = Form1->menuBar()->actionGeometry(Form1->menuBar()->actions()[0]);
        Clique(coinPrincipale_ + Form1->menuBar()->mapTo(Form1, fichiers.center()));
        Touches({QStringLiteral("Up"), QStringLiteral("Return")});
    }

    // La course du piston (première page) tapée dans la fenêtre des dimensions,
    // puis « Construire » ; la fenêtre, qui couvre la coupe, est ensuite
    // poussée à droite.
    void ConstruitCourse(const QString& course) {
        Clique(Centre(Form1->Button1));
        const QString idDim = AttendFenetre(QStringLiteral("Dimensions du moteur"));
        ASSERT_FALSE(idDim.isEmpty()) << "la fenêtre des dimensions n'est pas apparue";
        const QPoint coinDim = CoinFenetre(idDim);
        Clique(CentreDans(coinDim, Form2, ChampCourse()));
        Touches({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        Tape(course);
        Clique(CentreDans(coinDim, Form2, Form2->Button1));
        Xdotool({QStringLiteral("windowmove"), idDim, QStringLiteral("760"), QStringLiteral("0")});
    }

    static Saisie* ChampCourse() {
        return Form2->Champs[static_cast<std::size_t>(IndiceDimension(CoursePiston))];
    }

    // Point du centre d'un contrôle de la fenêtre principale, sur l'écran.
    QPoint CentreDans(QPoint coinFenetre, const QWidget* fenetre, const QWidget* controle) const {
        return coinFenetre + controle->mapTo(fenetre, controle->rect().center());
    }
    QPoint Centre(const QWidget* controle) const {
        return CentreDans(coinPrincipale_, Form1, controle);
    }
    QPoint CoinMoteur() const {
        return coinPrincipale_ + Form1->CadreSimul->mapTo(Form1, QPoint(0, 0));
    }

    // La coupe du moteur que la fenêtre cachée montre pour cet angle.
    static QImage MoteurA(int dixiemes) {
        Form1->ScrollBar1->FixePosition(dixiemes);
        return ImageSimul.Image().Image();
    }

    void SaisitAngle(const QString& texte) {
        Clique(Centre(Form1->Edit1));
        Touches({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
        Tape(texte);
        Touches({QStringLiteral("Return")});
    }

    static inline const QString TitrePrincipal = QStringLiteral("Simulation d'un moteur à vapeur");
    static inline const QString TitreAnalyse = QStringLiteral("Analyse du tour");

    QProcess programme_;
    QString idPrincipale_;
    QPoint coinPrincipale_;
};

TEST_F(BoutEnBout, AngleRotationErreurEtQuitter) {
    // Un angle tapé, puis Entrée : la coupe montrée est celle de cet angle.
    SaisitAngle(QStringLiteral("90"));
    const QImage a90 = MoteurA(900);
    EXPECT_TRUE(Montre(CoinMoteur(), a90, "angle-90"));

    // La rotation démarre puis s'arrête : l'angle a avancé par pas de 10°.
    const QImage cible90 = a90.convertToFormat(QImage::Format_RGB32);
    Clique(Centre(Form1->Button3));
    AttendEcran([&](const QImage& e) { return Zone(e, CoinMoteur(), a90.size()) != cible90; });
    Clique(Centre(Form1->Button3));
    // Arrêtée, la coupe ne change plus d'une capture à la suivante.
    QImage avant = Zone(Capture(), CoinMoteur(), a90.size());
    const QImage arret = AttendEcran([&](const QImage& e) {
        QThread::msleep(200);
        const QImage zone = Zone(e, CoinMoteur(), a90.size());
        return std::exchange(avant, zone) == zone;
    });
    const QImage zone = Zone(arret, CoinMoteur(), a90.size());
    EXPECT_NE(zone, cible90) << "la rotation n'a pas tourné";
    bool trouve = false;
    for (int angle = 100; angle < 360 + 90 && !trouve; angle += 10)
        trouve = zone == MoteurA(angle % 360 * 10).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(trouve) << "la coupe n'est celle d'aucun angle atteint en tournant";

    // Un angle illisible : la boîte d'erreur, fermée par Entrée sur son OK.
    SaisitAngle(QStringLiteral("abc"));
    EXPECT_FALSE(AttendSaisie(TitreApplication).isEmpty()) << "pas de boîte d'erreur";
    Touches({QStringLiteral("Return")});
    EXPECT_TRUE(FenetreDisparue(TitreApplication));

    // Quitter par le menu : le processus finit, avec le code 0.
    Quitte();
    ASSERT_TRUE(programme_.waitForFinished(5000)) << "le programme ne s'est pas terminé";
    EXPECT_EQ(programme_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programme_.exitCode(), 0);
}

TEST_F(BoutEnBout, NouvelleCourseConstruite) {
    ConstruitCourse(QStringLiteral("10"));
    ASSERT_FALSE(HasFatalFailure());
    // Le même moteur construit ici, à 0°, à l'échelle du démarrage.
    ChampCourse()->FixeTexte(QStringLiteral("10"));
    Form2->Construire();
    EXPECT_TRUE(Montre(CoinMoteur(), ImageSimul.Image().Image(), "course-10"));
}

// Un moteur enregistré sous un nom tapé dans le dialogue, puis rouvert en
// argument du programme ; une pression changée ensuite est demandée avant de
// quitter, et « Annuler » (Échap) garde la fenêtre.
TEST_F(BoutEnBout, EnregistrerSousPuisRouvrirEnArgument) {
    ConstruitCourse(QStringLiteral("10"));
    ASSERT_FALSE(HasFatalFailure());
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("course-10.moteur"));

    // « Enregistrer sous » au clavier ; le nom tapé sans son extension.
    Clique(CoinMoteur() + QPoint(5, 5));
    Touches({QStringLiteral("ctrl+shift+s")});
    ASSERT_FALSE(AttendSaisie(QStringLiteral("Enregistrer le moteur sous")).isEmpty())
        << "pas de dialogue « Enregistrer sous » qui ait le clavier";
    Tape(dossier.filePath(QStringLiteral("course-10")));
    QThread::msleep(300);
    Touches({QStringLiteral("Return")});
    for (int essai = 0; essai < 100 && !QFile::exists(fichier); ++essai)
        QThread::msleep(100);
    ASSERT_TRUE(QFile::exists(fichier)) << "rien d'enregistré";
    // Enregistré : quitter ne demande rien.
    EXPECT_FALSE(AttendFenetre(TitrePrincipal + QStringLiteral(" — course-10.moteur")).isEmpty());
    Quitte();
    ASSERT_TRUE(programme_.waitForFinished(5000)) << "le programme ne s'est pas terminé";
    EXPECT_EQ(programme_.exitCode(), 0);

    // Le fichier est le moteur construit ici, et le programme qui l'ouvre au
    // démarrage montre sa coupe à 0°.
    ChampCourse()->FixeTexte(QStringLiteral("10"));
    Form2->Construire();
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(), TexteMoteur(DimensionsActuelles()));
    Lance({fichier}, TitrePrincipal + QStringLiteral(" — course-10.moteur"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Montre(CoinMoteur(), ImageSimul.Image().Image(), "course-10-rouvert"));

    // Une autre pression, puis Quitter : la question ; Échap l'annule.
    Clique(Centre(Form1->Edit2));
    Touches({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    Tape(QStringLiteral("4"));
    Touches({QStringLiteral("Return")});
    Quitte();
    EXPECT_FALSE(AttendSaisie(TitreApplication).isEmpty()) << "pas de question avant de quitter";
    Touches({QStringLiteral("Escape")});
    EXPECT_TRUE(FenetreDisparue(TitreApplication));
    EXPECT_FALSE(programme_.waitForFinished(500)) << "le programme s'est terminé";
    // Le titre porte la marque des modifications.
    EXPECT_FALSE(AttendFenetre(TitrePrincipal + QStringLiteral(" — course-10.moteur*")).isEmpty());
}

// Un fichier refusé au démarrage : sa boîte d'erreur, puis le moteur par défaut.
TEST_F(BoutEnBout, FichierRefuseAuDemarrage) {
    Arrete();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString fichier = dossier.filePath(QStringLiteral("illisible.moteur"));
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ceci n'est pas un moteur\n");
    f.close();
    Lance({fichier}, TitrePrincipal);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(AttendSaisie(TitreApplication).isEmpty()) << "pas de boîte d'erreur";
    Touches({QStringLiteral("Return")});
    EXPECT_TRUE(FenetreDisparue(TitreApplication));
    EXPECT_TRUE(Montre(CoinMoteur(), MoteurA(0), "fichier-refuse"));
    EXPECT_TRUE(FenetreVisible(TitrePrincipal));
}

// Le menu « Analyse » charge le module de la construction, sous le dossier du
// programme, et montre sa fenêtre.
TEST_F(BoutEnBout, AnalyseOuverteParSonMenu) {
    OuvreAnalyse();
    EXPECT_FALSE(AttendFenetre(TitreAnalyse).isEmpty()) << "la fenêtre d'analyse n'est pas apparue";
    EXPECT_TRUE(FenetreVisible(TitrePrincipal));
}

// Le programme seul, sans son module : « Analyse » montre la boîte d'erreur,
// et le programme continue.
TEST_F(BoutEnBout, AnalyseSansSonModule) {
    Arrete();
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString seul = dossier.filePath(QStringLiteral("moteur-vapeur"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KEL_PROGRAMME), seul));
    ASSERT_TRUE(QFile::setPermissions(seul, QFile::permissions(QStringLiteral(KEL_PROGRAMME))));
    Lance({}, TitrePrincipal, seul);
    ASSERT_FALSE(HasFatalFailure());
    OuvreAnalyse();
    EXPECT_FALSE(AttendSaisie(TitreApplication).isEmpty()) << "pas de boîte d'erreur";
    Touches({QStringLiteral("Return")});
    EXPECT_TRUE(FenetreDisparue(TitreApplication));
    EXPECT_FALSE(FenetreVisible(TitreAnalyse));
    EXPECT_EQ(programme_.state(), QProcess::Running);
    // Il tourne encore : la rotation démarre.
    const QImage a0 = MoteurA(0).convertToFormat(QImage::Format_RGB32);
    Clique(Centre(Form1->Button3));
    const QImage ecran =
        AttendEcran([&](const QImage& e) { return Zone(e, CoinMoteur(), a0.size()) != a0; });
    EXPECT_NE(Zone(ecran, CoinMoteur(), a0.size()), a0) << "la rotation n'a pas démarré";
}

// En anglais : le titre nomme le moteur à vapeur, la barre de menus est celle
// des mêmes fenêtres en anglais, pixel pour pixel (« File », « Analysis »,
// « Info »), et « Enregistrer sous » ouvre son dialogue en anglais.
TEST_F(BoutEnBout, EnAnglais) {
    Arrete();
    DetruitFenetres();
    EnAnglais anglais;
    CreeFenetres();
    Form1->setAttribute(Qt::WA_DontShowOnScreen);
    Form1->show();
    const QString titre = QStringLiteral("Simulation of a steam engine");
    ASSERT_EQ(Form1->windowTitle(), titre + QStringLiteral("[*]"));
    ASSERT_EQ(Form1->menuBar()->actions()[0]->text(), QStringLiteral("File"));
    const QImage menus = Form1->menuBar()->grab().toImage();

    Lance({QStringLiteral("--langue"), QStringLiteral("en")}, titre);
    ASSERT_FALSE(HasFatalFailure());
    // La souris loin des menus, qu'aucun ne soit en surbrillance.
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("1270"), QStringLiteral("790")});
    EXPECT_TRUE(Montre(coinPrincipale_ + Form1->menuBar()->mapTo(Form1, QPoint(0, 0)), menus,
                       "menus-en-anglais"));

    Clique(CoinMoteur() + QPoint(5, 5));
    Touches({QStringLiteral("ctrl+shift+s")});
    EXPECT_FALSE(AttendSaisie(QStringLiteral("Save the engine as")).isEmpty())
        << "pas de dialogue « Save the engine as »";
    Touches({QStringLiteral("Escape")});
    EXPECT_TRUE(FenetreDisparue(QStringLiteral("Save the engine as")));
    DetruitFenetres();
}

} // namespace

// Un serveur X à soi pour tout le test, sur le premier numéro d'écran libre
// à partir de 90 : aucun écran existant n'est touché.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QProcess xvfb;
    xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    int numero = 90;
    for (; numero < 190; ++numero) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero))) continue;
        xvfb.start(QStringLiteral("Xvfb"),
                   {QStringLiteral(":%1").arg(numero), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
        if (!xvfb.waitForStarted(10000)) break;
        // Prêt quand sa prise est là ; s'il s'arrête, le numéro était pris.
        const QString prise = QStringLiteral("/tmp/.X11-unix/X%1").arg(numero);
        for (int essai = 0;
             essai < 100 && xvfb.state() == QProcess::Running && !QFile::exists(prise); ++essai)
            xvfb.waitForFinished(100);
        if (xvfb.state() == QProcess::Running) break;
    }
    if (xvfb.state() != QProcess::Running) {
        std::fprintf(stderr, "Xvfb n'a pas démarré\n");
        return 1;
    }
    qputenv("DISPLAY", QByteArray(":") + QByteArray::number(numero));
    qputenv("QT_QPA_PLATFORM", "xcb");
    int code = 1;
    {
        QApplication application(argc, argv);
        code = RUN_ALL_TESTS();
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return code;
}
