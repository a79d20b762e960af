// Le vrai programme dans un vrai serveur X (Xvfb), mené comme par une
// personne : clics et touches de xdotool, captures de l'écran. Les places des
// contrôles et les images attendues viennent des mêmes fenêtres, créées
// cachées dans ce processus.
#include "Fenetres.h"
#include "Garde.h"
#include "KelDimen.h"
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
        // Le programme et ce test lisent les nombres dans la même langue.
        programme_.setProgram(QStringLiteral(KEL_PROGRAMME));
        programme_.setProcessChannelMode(QProcess::ForwardedChannels);
        programme_.start();
        ASSERT_TRUE(programme_.waitForStarted(10000));
        idPrincipale_ = AttendFenetre(QStringLiteral("Simulation d'un moteur à vapeur"));
        ASSERT_FALSE(idPrincipale_.isEmpty()) << "la fenêtre principale n'est pas apparue";
        coinPrincipale_ = CoinFenetre(idPrincipale_);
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
        if (programme_.state() != QProcess::NotRunning) {
            programme_.kill();
            programme_.waitForFinished(5000);
        }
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
    EXPECT_FALSE(AttendFenetre(TitreApplication).isEmpty()) << "pas de boîte d'erreur";
    Touches({QStringLiteral("Return")});
    EXPECT_TRUE(FenetreDisparue(TitreApplication));

    // Quitter par le menu : le processus finit, avec le code 0.
    const QRect fichiers = Form1->menuBar()->actionGeometry(Form1->menuBar()->actions()[0]);
    Clique(coinPrincipale_ + Form1->menuBar()->mapTo(Form1, fichiers.center()));
    Touches({QStringLiteral("Up"), QStringLiteral("Return")});
    ASSERT_TRUE(programme_.waitForFinished(5000)) << "le programme ne s'est pas terminé";
    EXPECT_EQ(programme_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programme_.exitCode(), 0);
}

TEST_F(BoutEnBout, NouvelleCourseConstruite) {
    Clique(Centre(Form1->Button1));
    const QString idDim = AttendFenetre(QStringLiteral("Dimensions du moteur"));
    ASSERT_FALSE(idDim.isEmpty()) << "la fenêtre des dimensions n'est pas apparue";
    const QPoint coinDim = CoinFenetre(idDim);
    // La course du piston, sur la première page.
    ASSERT_GE(IndiceDimension(CoursePiston), 0);
    Saisie* course = Form2->Champs[static_cast<std::size_t>(IndiceDimension(CoursePiston))];
    ASSERT_NE(course, nullptr);
    Clique(CentreDans(coinDim, Form2, course));
    Touches({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    Tape(QStringLiteral("10"));
    Clique(CentreDans(coinDim, Form2, Form2->Button1));
    // La fenêtre des dimensions couvre la coupe : on la pousse à droite.
    Xdotool({QStringLiteral("windowmove"), idDim, QStringLiteral("760"), QStringLiteral("0")});
    // Le même moteur construit ici, à 0°, à l'échelle du démarrage.
    course->FixeTexte(QStringLiteral("10"));
    Form2->Construire();
    EXPECT_TRUE(Montre(CoinMoteur(), ImageSimul.Image().Image(), "course-10"));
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
