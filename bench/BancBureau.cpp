// Usage : ./build/bench/banc-bureau [secondes de rotation, 10] [lancements de chacun, 5]
//
// Bancs du vrai programme sur un vrai serveur X (Xvfb, lancé ici), chacun face
// au programme de référence (reference-image) mesuré dans le même passage :
// - la rotation : temps de processeur (utilisateur + système) pendant qu'il
//   tourne, face à une image remplacée 20 fois par seconde, les deux côte à côte ;
// - le démarrage : temps jusqu'à la première image à l'écran et mémoire
//   résidente ensuite, face à une fenêtre qui ne montre qu'une image ;
// - la rotation avec la fenêtre d'analyse ouverte (menu « Analyse » cliqué),
//   face au même programme qui tourne sans elle, les deux côte à côte.
// Tout est vu du dehors (/proc, captures de l'écran) : le programme mesuré
// n'a aucun crochet. Sa première image et la place de ses contrôles viennent
// des mêmes fenêtres, créées cachées dans ce processus.
#include "Fenetres.h"
#include "ImageReference.h"
#include "KelPrinc.h"

#include <QMenuBar>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <unistd.h>

#ifndef KEL_PROGRAMME
#error "KEL_PROGRAMME : chemin de l'exécutable du simulateur"
#endif
#ifndef KEL_REFERENCE
#error "KEL_REFERENCE : chemin du programme de référence"
#endif

namespace {

using Horloge = std::chrono::steady_clock;

// Le second programme du banc de l'analyse, à droite du premier sur l'écran
// de 1920 pixels.
constexpr int DecalageAnalyse = 900;

// --- Ce que /proc dit d'un processus

// Tout le contenu d'un fichier de /proc (leur taille annoncée est nulle).
QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Temps de processeur de tous ses fils d'exécution, utilisateur plus système,
// en secondes. Le premier champ de schedstat est compté en nanosecondes, là
// où utime et stime de /proc/<pid>/stat ne sont que des tics de 10 ms échantillonnés :
// trop grossier pour une référence qui tourne à 1 % d'un cœur.
double TempsProcesseur(qint64 pid) {
    const QString taches = QStringLiteral("/proc/%1/task").arg(pid);
    double ns = 0;
    for (const QString& tache : QDir(taches).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ns += Lit(taches + QLatin1Char('/') + tache + QStringLiteral("/schedstat"))
                  .split(' ')[0]
                  .toDouble();
    return ns * 1e-9;
}

// Mémoire résidente (VmRSS), en kio.
long MemoireResidente(qint64 pid) {
    for (const QByteArray& ligne : Lit(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
        if (ligne.startsWith("VmRSS:")) return ligne.mid(6).trimmed().split(' ')[0].toLong();
    return 0;
}

// --- L'écran

QImage Zone(const QRect& zone) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, zone.x(), zone.y(), zone.width(), zone.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void Clique(QPoint p) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
}

// --- Un programme mesuré : où et quoi attendre à l'écran

struct Programme {
    QString nom;
    QString chemin;
    QRect zone;      // place de son image sur l'écran
    QImage attendue; // son image au démarrage
};

struct Demarrage {
    double ms = 0;       // du lancement à la première image complète à sa place
    long memoireKio = 0; // VmRSS une seconde après
};

class Lancement {
  public:
    Lancement(const Programme& programme, const QStringList& arguments) : programme_(programme) {
        processus_.setProgram(programme.chemin);
        processus_.setArguments(arguments);
        processus_.setProcessChannelMode(QProcess::ForwardedChannels);
    }
    ~Lancement() {
        processus_.kill();
        processus_.waitForFinished(5000);
    }

    // Lance le programme et attend son image, sondée toutes les 2 ms : un
    // sondage plus serré volerait du temps au programme sur une petite machine.
    std::optional<double> AttendPremiereImage() {
        // La fenêtre d'un lancement précédent peut n'être pas encore détruite
        // par le serveur : elle passerait pour la première image.
        for (int essai = 0; Zone(programme_.zone) == programme_.attendue; ++essai) {
            if (essai == 500) return std::nullopt;
            QThread::msleep(10);
        }
        const auto debut = Horloge::now();
        processus_.start();
        if (!processus_.waitForStarted(10000)) return std::nullopt;
        while (Horloge::now() - debut < std::chrono::seconds(20)) {
            if (Zone(programme_.zone) == programme_.attendue)
                return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
            QThread::msleep(2);
        }
        return std::nullopt;
    }

    qint64 Pid() const { return processus_.processId(); }

  private:
    const Programme& programme_;
    QProcess processus_;
};

// Un banc qui échoue s'arrête là ; les programmes lancés sont tués en chemin
// et main arrête Xvfb.
[[noreturn]] void Echec(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

Demarrage MesureDemarrage(const Programme& programme) {
    Lancement lancement(programme, {});
    const std::optional<double> ms = lancement.AttendPremiereImage();
    if (!ms)
        Echec(programme.nom + QStringLiteral(" : la première image n'est pas apparue à sa place"));
    // Ce que Qt fait encore juste après la première image (greffons, polices
    // chargées à la demande) compte dans la mémoire du démarrage.
    QThread::msleep(1000);
    return {*ms, MemoireResidente(lancement.Pid())};
}

// Le processeur de chaque processus pendant les mêmes `secondes`, et la durée
// d'horloge mesurée.
std::pair<std::vector<double>, double> MesureProcesseur(const std::vector<qint64>& pids,
                                                        int secondes) {
    std::vector<double> temps;
    for (qint64 pid : pids)
        temps.push_back(-TempsProcesseur(pid));
    const auto debut = Horloge::now();
    QThread::sleep(secondes);
    const double duree = std::chrono::duration<double>(Horloge::now() - debut).count();
    for (std::size_t i = 0; i < pids.size(); ++i)
        temps[i] += TempsProcesseur(pids[i]);
    return {temps, duree};
}

double Mediane(std::vector<double> valeurs) {
    std::sort(valeurs.begin(), valeurs.end());
    const std::size_t n = valeurs.size();
    return n % 2 != 0 ? valeurs[n / 2] : (valeurs[n / 2 - 1] + valeurs[n / 2]) / 2;
}

QString Nombre(double x, int decimales) {
    return QLocale(QLocale::French, QLocale::France).toString(x, 'f', decimales);
}

QString Liste(const std::vector<double>& valeurs, int decimales) {
    QStringList l;
    for (double x : valeurs)
        l << Nombre(x, decimales);
    return l.join(QStringLiteral(" ; "));
}

QString Verdict(bool atteint) {
    return atteint ? QStringLiteral("atteint") : QStringLiteral("NON atteint");
}

// Les noms comptés en caractères, non en octets, pour aligner les colonnes.
QString Colonne(const QString& nom) {
    return nom.leftJustified(19);
}

void Ecrit(const QString& ligne) {
    std::printf("%s\n", ligne.toUtf8().constData());
}

// --- Le serveur X à soi : aucun écran existant n'est touché ; 0 s'il ne démarre pas

qint64 DemarreXvfb(QProcess& xvfb) {
    int tubes[2];
    if (pipe(tubes) != 0) return 0;
    xvfb.setProgram(QStringLiteral("Xvfb"));
    xvfb.setArguments({QStringLiteral("-displayfd"), QString::number(tubes[1]),
                       QStringLiteral("-screen"), QStringLiteral("0"),
                       QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                       QStringLiteral("tcp")});
    xvfb.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    xvfb.setChildProcessModifier([fd = tubes[0]] { ::close(fd); });
    xvfb.start();
    ::close(tubes[1]);
    // Xvfb écrit le numéro puis, à part, la fin de ligne : fermer le tube
    // avant celle-ci le tuerait (« Cannot write display number »).
    QByteArray numero;
    char lu[16];
    ssize_t n = 0;
    while (!numero.contains('\n') && (n = ::read(tubes[0], lu, sizeof lu)) > 0)
        numero.append(lu, n);
    ::close(tubes[0]);
    if (!xvfb.waitForStarted(10000) || numero.trimmed().isEmpty()) return 0;
    qputenv("DISPLAY", ":" + numero.trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
    return xvfb.processId();
}

// La rotation lancée au clic sur son bouton : la coupe change dans les 3 s.
bool TourneApresClic(const Programme& p, QPoint bouton) {
    Clique(bouton);
    for (int essai = 0; essai < 300; ++essai) {
        if (Zone(p.zone) != p.attendue) return true;
        QThread::msleep(10);
    }
    return false;
}

// La rotation avec la fenêtre d'analyse ouverte, face à la rotation sans
// elle, comptées pendant les mêmes secondes. Le second programme est placé à
// droite du premier par l'option -geometry de Qt ; ses boutons sont cliqués
// comme par une personne. Rend le rapport, ouverte sur fermée.
double MesureAnalyse(const Programme& moteur, QPoint bouton, QPoint menuAnalyse, int secondes) {
    Lancement ferme(moteur, {});
    if (!ferme.AttendPremiereImage())
        Echec(QStringLiteral("moteur-vapeur : la première image n'est pas apparue"));
    if (!TourneApresClic(moteur, bouton))
        Echec(QStringLiteral("moteur-vapeur : la rotation n'a pas démarré"));

    const QPoint decalage(DecalageAnalyse, 0);
    const Programme aDroite{moteur.nom, moteur.chemin, moteur.zone.translated(decalage),
                            moteur.attendue};
    const QPoint coin = Form1->geometry().topLeft() + decalage;
    Lancement ouvert(aDroite, {QStringLiteral("-geometry"),
                               QStringLiteral("+%1+%2").arg(coin.x()).arg(coin.y())});
    if (!ouvert.AttendPremiereImage())
        Echec(QStringLiteral("moteur-vapeur à droite : la première image n'est pas apparue"));
    if (!TourneApresClic(aDroite, bouton + decalage))
        Echec(QStringLiteral("moteur-vapeur à droite : la rotation n'a pas démarré"));
    Clique(menuAnalyse + decalage);
    // Les graphiques faits, le curseur suit la rotation.
    QThread::msleep(1000);
    if (QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--pid"),
                           QString::number(ouvert.Pid()), QStringLiteral("--name"),
                           QStringLiteral("Analyse du tour")}) != 0)
        Echec(QStringLiteral("moteur-vapeur à droite : la fenêtre d'analyse ne s'est pas ouverte"));

    // Trois mesures de suite : la machine est partagée, la médiane des
    // rapports résiste mieux à un à-coup de charge qu'une seule mesure.
    Ecrit(QStringLiteral("Rotation avec et sans la fenêtre d'analyse, côte à côte, 3 fois %1 s")
              .arg(secondes));
    std::vector<double> rapports;
    for (int essai = 0; essai < 3; ++essai) {
        const auto [processeur, duree] = MesureProcesseur({ferme.Pid(), ouvert.Pid()}, secondes);
        rapports.push_back(processeur[1] / processeur[0]);
        Ecrit(QStringLiteral("  analyse fermée %1 s, ouverte %2 s de processeur (%3 et %4 % d'un "
                             "cœur) : %5 ×")
                  .arg(Nombre(processeur[0], 3), Nombre(processeur[1], 3),
                       Nombre(100 * processeur[0] / duree, 1),
                       Nombre(100 * processeur[1] / duree, 1), Nombre(rapports.back(), 2)));
    }
    const double rapport = Mediane(rapports);
    Ecrit(QStringLiteral("  rapport médian : %1 × (but : au plus 1,25 ×, %2)\n")
              .arg(Nombre(rapport, 2), Verdict(rapport <= 1.25)));
    return rapport;
}

int Banc(int secondes, int lancements, qint64 pidXvfb) {
    // Les mêmes fenêtres, cachées : la coupe du démarrage et la place des contrôles.
    CreeFenetres();
    // Montrée hors de l'écran : sa disposition est faite, menu compris.
    Form1->setAttribute(Qt::WA_DontShowOnScreen);
    Form1->show();
    const QPoint coin = Form1->geometry().topLeft();
    const QImage coupe = ImageSimul.Image().Image().convertToFormat(QImage::Format_RGB32);
    const Programme moteur{
        QStringLiteral("moteur-vapeur"), QStringLiteral(KEL_PROGRAMME),
        QRect(coin + Form1->CadreSimul->mapTo(Form1, QPoint(0, 0)), coupe.size()), coupe};
    const QPoint bouton = coin + Form1->Button3->mapTo(Form1, Form1->Button3->rect().center());
    const QPoint menuAnalyse =
        coin +
        Form1->menuBar()->mapTo(Form1, Form1->menuBar()->actionGeometry(Form1->Analyse1).center());
    const Programme reference{QStringLiteral("image de référence"), QStringLiteral(KEL_REFERENCE),
                              QRect(XReference, YReference, LargeurReference, HauteurReference),
                              ImageReference()};

    // Démarrage : un premier lancement de chacun pour chauffer le cache des
    // fichiers, puis des lancements alternés.
    MesureDemarrage(moteur);
    MesureDemarrage(reference);
    std::vector<double> tempsMoteur, tempsReference, memMoteur, memReference;
    for (int i = 0; i < lancements; ++i) {
        for (const Programme* p : {&moteur, &reference}) {
            const Demarrage d = MesureDemarrage(*p);
            (p == &moteur ? tempsMoteur : tempsReference).push_back(d.ms);
            (p == &moteur ? memMoteur : memReference).push_back(d.memoireKio / 1024.0);
        }
    }

    // Avant la rotation face à la référence, dont les programmes restent
    // lancés jusqu'à la fin.
    MesureAnalyse(moteur, bouton, menuAnalyse, secondes);

    // Rotation : les deux programmes côte à côte, comptés pendant les mêmes
    // secondes, pour qu'ils subissent la même charge de la machine. Le bouton
    // est cliqué comme par une personne ; 300 ms ensuite pour que la coupe
    // change avant de compter. La référence tourne dès son départ.
    Lancement tourne(moteur, {});
    if (!tourne.AttendPremiereImage())
        Echec(QStringLiteral("moteur-vapeur : la première image n'est pas apparue"));
    Clique(bouton);
    QThread::msleep(300);
    if (Zone(moteur.zone) == moteur.attendue)
        Echec(QStringLiteral("moteur-vapeur : la rotation n'a pas démarré"));
    Lancement alterne(reference, {QStringLiteral("--minuterie")});
    if (!alterne.AttendPremiereImage())
        Echec(QStringLiteral("image de référence : la première image n'est pas apparue"));
    QThread::msleep(300);
    const auto [processeur, duree] =
        MesureProcesseur({tourne.Pid(), alterne.Pid(), pidXvfb}, secondes);

    const auto ligneRotation = [duree](const Programme& p, double s) {
        Ecrit(QStringLiteral("  %1 %2 s de processeur (%3 % d'un cœur)")
                  .arg(Colonne(p.nom), Nombre(s, 3), Nombre(100 * s / duree, 1)));
    };
    const double rapportRotation = processeur[0] / processeur[1];
    Ecrit(QStringLiteral("Rotation côte à côte pendant %1 s, sur l'écran %2 (Xvfb : %3 s de "
                         "processeur pour les deux)")
              .arg(secondes)
              .arg(QString::fromLocal8Bit(qgetenv("DISPLAY")), Nombre(processeur[2], 3)));
    ligneRotation(moteur, processeur[0]);
    ligneRotation(reference, processeur[1]);
    Ecrit(QStringLiteral("  rapport : %1 × (but : au plus 1,5 ×, %2)\n")
              .arg(Nombre(rapportRotation, 2), Verdict(rapportRotation <= 1.5)));

    const auto ligneDemarrage = [](const Programme& p, const std::vector<double>& ms,
                                   const std::vector<double>& mio) {
        Ecrit(QStringLiteral("  %1 première image à %2 ms (%3), VmRSS %4 Mio (%5)")
                  .arg(Colonne(p.nom), Nombre(Mediane(ms), 0), Liste(ms, 0),
                       Nombre(Mediane(mio), 1), Liste(mio, 1)));
    };
    const double rapportTemps = Mediane(tempsMoteur) / Mediane(tempsReference);
    const double ecartMemoire = Mediane(memMoteur) - Mediane(memReference);
    Ecrit(QStringLiteral("Démarrage : médianes de %1 lancements alternés, après un de chauffe")
              .arg(lancements));
    ligneDemarrage(moteur, tempsMoteur, memMoteur);
    ligneDemarrage(reference, tempsReference, memReference);
    Ecrit(QStringLiteral("  temps : %1 × (but : au plus 1,3 ×, %2)")
              .arg(Nombre(rapportTemps, 2), Verdict(rapportTemps <= 1.3)));
    Ecrit(QStringLiteral("  mémoire : %1 Mio de plus (but : au plus 8 Mio, %2)")
              .arg(Nombre(ecartMemoire, 1), Verdict(ecartMemoire <= 8)));

    DetruitFenetres();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const int secondes = argc > 1 ? std::atoi(argv[1]) : 10;
    const int lancements = argc > 2 ? std::atoi(argv[2]) : 5;
    if (secondes <= 0 || lancements <= 0) {
        std::fprintf(stderr, "usage : %s [secondes de rotation] [lancements]\n", argv[0]);
        return 2;
    }
    QProcess xvfb;
    const qint64 pidXvfb = DemarreXvfb(xvfb);
    if (pidXvfb == 0) {
        std::fprintf(stderr, "banc-bureau : Xvfb n'a pas démarré\n");
        return 1;
    }
    int code = 1;
    {
        QApplication application(argc, argv);
        try {
            code = Banc(secondes, lancements, pidXvfb);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "banc-bureau : %s\n", e.what());
        }
    }
    xvfb.terminate();
    xvfb.waitForFinished(5000);
    return code;
}
