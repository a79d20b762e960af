// endurance [--tics N] [--releve K] [--graine G] : une longue rotation hors
// écran. La minuterie de la fenêtre tourne sans attendre ses 50 ms (période
// nulle) : chaque tic suit son propre chemin, de la minuterie par la garde
// jusqu'à TimerRotation. Tous les 20 à 100 tics (1 à 5 s de rotation), une
// action d'une personne tirée au hasard passe par les contrôles eux-mêmes :
// barres, saisies au clavier, boutons radio, dimensions, informations ; une
// boîte d'erreur qui s'ouvre est fermée par son OK quelques tics plus tard.
// La mémoire résidente est écrite tous les K tics, puis sa pente par 10 000
// tics : elle doit rester plate (moins de 64 Kio). Sortie 0 si elle l'est,
// 1 sinon, 2 sur une option incorrecte.
#include "Dimensions.h"
#include "DimensionsAppliquees.h"
#include "Fenetres.h"
#include "KelDimen.h"
#include "KelPrinc.h"
#include "Kelindic.h"
#include "Kelinfo.h"
#include "Langue.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr double PenteMaxiKio = 64; // par 10 000 tics
constexpr int TicsAvantOK = 10;     // le temps de lire la boîte

// Mémoire résidente du processus, en Kio (VmRSS de /proc/self/status).
long MemoireResidenteKio() {
    QFile statut(QStringLiteral("/proc/self/status"));
    if (!statut.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& ligne : statut.readAll().split('\n'))
        if (ligne.startsWith("VmRSS:")) return ligne.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

// Pente des moindres carrés de la mémoire en fonction des tics, en Kio par
// 10 000 tics.
double Pente(const std::vector<std::pair<long, long>>& releves) {
    double mx = 0, my = 0;
    for (const auto& [tics, kio] : releves) {
        mx += static_cast<double>(tics);
        my += static_cast<double>(kio);
    }
    const auto n = static_cast<double>(releves.size());
    mx /= n;
    my /= n;
    double sxy = 0, sxx = 0;
    for (const auto& [tics, kio] : releves) {
        sxy += (static_cast<double>(tics) - mx) * (static_cast<double>(kio) - my);
        sxx += (static_cast<double>(tics) - mx) * (static_cast<double>(tics) - mx);
    }
    return sxy / sxx * 10000;
}

// Tape un texte dans une saisie comme au clavier : tout sélectionner, les
// caractères, puis une touche ; chaque touche passe par la garde.
void Tape(Saisie* saisie, const QString& texte, Qt::Key fin) {
    QTest::keyClick(saisie, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(saisie, texte);
    QTest::keyClick(saisie, fin);
}

QString Decimal(double valeur) {
    return QLocale().toString(valeur, 'f', 1);
}

// Les actions d'une personne, toutes par les contrôles. Quelques saisies sont
// fausses exprès : leur boîte d'erreur fait partie de l'essai.
std::vector<std::function<void(TirageDimensions&)>> Actions() {
    return {
        [](TirageDimensions& t) {
            Form1->ScrollBar1->triggerAction(t.Pile(0.5) ? QAbstractSlider::SliderPageStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
        },
        [](TirageDimensions& t) {
            Form1->ScrollBar2->triggerAction(t.Pile(0.5) ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderPageStepSub);
        },
        [](TirageDimensions& t) {
            Tape(Form1->Edit1, t.Pile(0.9) ? Decimal(t.Entre(-10, 370)) : QStringLiteral("12a"),
                 t.Pile(0.8) ? Qt::Key_Return : Qt::Key_Escape);
        },
        [](TirageDimensions& t) {
            Tape(Form1->Edit2, t.Pile(0.9) ? Decimal(t.Entre(-1, 9)) : QStringLiteral("trois"),
                 t.Pile(0.8) ? Qt::Key_Return : Qt::Key_Escape);
        },
        [](TirageDimensions&) {
            QRadioButton* autre = Form1->RadioPVB;
            if (!RadioPVH.Cochee())
                autre = Form1->findChild<QRadioButton*>(QStringLiteral("RadioPVH"));
            autre->click();
        },
        // Les dimensions : un moteur voisin du moteur par défaut, ou le moteur
        // par défaut lui-même, construit ; parfois annulé, parfois fermé.
        [](TirageDimensions& t) {
            Form1->Button1->click();
            const ValeursDimensions valeurs =
                t.Pile(0.7) ? t.Tire(SorteDeJeu::ProcheDuDefaut) : DimensionsParDefaut();
            for (int i = 0; i < NbDimensions; ++i)
                Form2->Champs[static_cast<std::size_t>(i)]->FixeTexte(TexteExact(valeurs[i]));
            const double choix = t.Uniforme();
            (choix < 0.7    ? Form2->Button1
             : choix < 0.85 ? Form2->Button2
                            : Form2->Button3)
                ->click();
        },
        [](TirageDimensions& t) {
            if (Form3->isVisible())
                Form3->close();
            else if (t.Pile(0.5))
                Form1->Infos1->trigger();
        },
        // Arrêt et reprise de la rotation, d'un clic chacun.
        [](TirageDimensions&) {
            Form1->Button3->click();
            Form1->Button3->click();
        },
    };
}

// La plateforme hors écran signale chaque fenêtre montrée ou levée qu'elle ne
// sait pas placer (« This plugin does not support raise() ») : des milliers
// de lignes sans intérêt qui noieraient les relevés. Tout autre message passe.
QtMessageHandler gestionnaireQt = nullptr;
void FiltreMessages(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    gestionnaireQt(type, contexte, message);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    gestionnaireQt = qInstallMessageHandler(FiltreMessages);
    QApplication application(argc, argv);
    // Qt règle la locale C sur celle du système : la sortie garde le point.
    std::setlocale(LC_NUMERIC, "C");

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Longue rotation hors écran, tics aussi vite qu'ils tournent, une action "
                       "d'une personne tirée au hasard toutes les quelques secondes ; la "
                       "mémoire résidente doit rester plate."));
    options.addHelpOption();
    const QCommandLineOption optionTics(QStringLiteral("tics"),
                                        QStringLiteral("Nombre de tics (100000 par défaut)."),
                                        QStringLiteral("N"), QStringLiteral("100000"));
    const QCommandLineOption optionReleve(
        QStringLiteral("releve"),
        QStringLiteral("Tics entre deux relevés de la mémoire (10000 par défaut)."),
        QStringLiteral("K"), QStringLiteral("10000"));
    const QCommandLineOption optionGraine(QStringLiteral("graine"),
                                          QStringLiteral("Graine du tirage des actions."),
                                          QStringLiteral("G"), QStringLiteral("1"));
    options.addOptions({optionTics, optionReleve, optionGraine});
    options.process(application);
    bool ticsLu = false, releveLu = false, graineLu = false;
    const long nbTics = options.value(optionTics).toLong(&ticsLu);
    const long releve = options.value(optionReleve).toLong(&releveLu);
    const qulonglong graine = options.value(optionGraine).toULongLong(&graineLu);
    if (!ticsLu || !releveLu || !graineLu || nbTics < 1 || releve < 1) {
        std::fprintf(stderr, "endurance : --tics et --releve attendent un entier positif, "
                             "--graine un entier positif ou nul\n");
        return 2;
    }

    ChangeLangue(QLocale(QLocale::French, QLocale::France));
    CreeFenetres();
    Form1->show();
    TirageDimensions tirage(graine);
    const auto actions = Actions();

    long tics = 0, nbActions = 0, boitesFermees = 0;
    long prochaineAction = 20, ticsBoite = 0;
    std::vector<std::pair<long, long>> releves;
    std::printf("Endurance : %ld tics, une action tous les 20 à 100 tics\n", nbTics);
    std::fflush(stdout);
    const auto debut = std::chrono::steady_clock::now();

    // Chaque tic de la minuterie, après TimerRotation (connexion faite après
    // celle de la minuterie elle-même).
    QObject compteur;
    QObject::connect(Form1->Timer1, &QTimer::timeout, &compteur, [&] {
        ++tics;
        if (tics % releve == 0) {
            releves.emplace_back(tics, MemoireResidenteKio());
            std::printf("  tics %7ld : mémoire résidente %7ld Kio\n", tics, releves.back().second);
            std::fflush(stdout);
        }
        if (tics >= nbTics) {
            // Pas quit() : il ferme d'abord les fenêtres, et la principale,
            // dont les actions ont changé le moteur, demanderait s'il faut
            // l'enregistrer, sans personne pour répondre. exit() ne ferme rien
            // et quitte toutes les boucles, celle d'une boîte ouverte comprise.
            QApplication::exit(0);
            return;
        }
        // Une boîte d'erreur ouverte : la rotation tourne dans sa boucle ; la
        // personne la lit, puis clique OK.
        if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            if (++ticsBoite < TicsAvantOK) return;
            ticsBoite = 0;
            ++boitesFermees;
            boite->button(QMessageBox::Ok)->click();
            return;
        }
        if (tics < prochaineAction) return;
        prochaineAction = tics + static_cast<long>(tirage.Entre(20, 101));
        const auto& action =
            actions[static_cast<std::size_t>(tirage.Entre(0, static_cast<double>(actions.size())))];
        ++nbActions;
        // Un événement à part, comme un geste : pas dans le tic.
        QMetaObject::invokeMethod(
            &compteur, [&action, &tirage] { action(tirage); }, Qt::QueuedConnection);
    });

    Form1->Timer1->FixeIntervalle(0);
    Form1->Button3->click(); // Rotation M/A
    QApplication::exec();
    const double secondes =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
    Form1->Timer1->FixeActive(false);
    DetruitFenetres();

    std::printf("  actions : %ld, dont %ld boîtes d'erreur fermées par leur OK\n", nbActions,
                boitesFermees);
    std::printf("  durée : %.1f s, %.3f ms par tic\n", secondes, 1000 * secondes / tics);
    // Le premier relevé compte encore la mise en route (polices, caches de
    // Qt, première ouverture des dimensions) : la pente part du deuxième.
    if (releves.size() < 3) {
        std::printf("  pente : trop peu de relevés (%zu) pour la mesurer\n", releves.size());
        return 0;
    }
    const std::vector<std::pair<long, long>> suite(releves.begin() + 1, releves.end());
    const double pente = Pente(suite);
    std::printf("  pente : %.1f Kio par 10000 tics (de %ld à %ld tics)", pente, suite.front().first,
                suite.back().first);
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer garde la mémoire libérée en quarantaine et la rend par
    // à-coups : la mémoire résidente n'y dit rien des fuites, que
    // LeakSanitizer compte lui-même à la sortie.
    std::printf(", non jugée sous AddressSanitizer\n");
    return 0;
#else
    const bool plate = pente < PenteMaxiKio;
    std::printf(", %s (moins de %.0f)\n", plate ? "plate" : "PAS PLATE", PenteMaxiKio);
    return plate ? 0 : 1;
#endif
}
