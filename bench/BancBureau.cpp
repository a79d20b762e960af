// Usage : ./build/bench/banc-bureau [secondes de rotation, 5] [tours, 7]
//                                  [lancements pour la première image, 60]
//
// Bancs du vrai programme sur de vrais serveurs X (Xvfb, lancés ici), face à
// deux mesures de référence prises dans les mêmes tours :
// - le plancher (plancher) : la même fenêtre en widgets Qt simples, qui ne
//   fait à chaque tic que poser la barre, les textes et nos images prises
//   d'avance, par nos gestionnaires, dans ce processus ;
// - l'image seule (reference-image) : une fenêtre qui ne montre qu'une image.
// Le même programme passe aussi avec sa fenêtre d'analyse ouverte (menu
// « Analyse » cliqué pendant la rotation), face à lui-même fenêtre fermée.
// Chaque programme a son propre Xvfb, pour que le processeur de son serveur
// se compte à part. Les programmes passent l'un après l'autre, dans un ordre
// qui s'inverse d'un tour à l'autre ; chaque tour donne des rapports appariés
// (le nôtre sur celui de la référence), dont on rend la médiane et l'étendue.
// Dans chaque passage : la première image complète à sa place, la mémoire
// résidente 2 s après le lancement, puis le processeur du programme (tous ses
// fils, schedstat) et de son serveur pendant la rotation. La première image
// se mesure aussi à part, en lancements appariés face au plancher : c'est ce
// rapport que son but regarde.
//
// Tout est vu du dehors : /proc, et l'écran lu dans le fichier où Xvfb tient
// sa mémoire d'image (-fbdir), sans requête au serveur mesuré.
#include "Fenetres.h"
#include "ImageReference.h"
#include "KelPrinc.h"
#include "Kelindic.h"
#include "Plancher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#ifndef KEL_PROGRAMME
#error "KEL_PROGRAMME : chemin de l'exécutable du simulateur"
#endif
#ifndef KEL_REFERENCE
#error "KEL_REFERENCE : chemin du programme de référence"
#endif
#ifndef KEL_PLANCHER
#error "KEL_PLANCHER : chemin du programme plancher"
#endif

namespace {

using Horloge = std::chrono::steady_clock;

// Un banc qui échoue s'arrête là ; les programmes lancés sont tués en chemin.
[[noreturn]] void Echec(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// --- Ce que /proc dit d'un processus

QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Temps de processeur de tous ses fils d'exécution, en secondes : le premier
// champ de schedstat, en nanosecondes (utime et stime ne sont que des tics de
// 10 ms échantillonnés, trop grossiers pour un programme qui tourne à 1 %).
double TempsProcesseur(qint64 pid) {
    const QString taches = QStringLiteral("/proc/%1/task").arg(pid);
    double ns = 0;
    for (const QString& tache : QDir(taches).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ns += Lit(taches + QLatin1Char('/') + tache + QStringLiteral("/schedstat"))
                  .split(' ')[0]
                  .toDouble();
    return ns * 1e-9;
}

// Mémoire résidente (VmRSS), en Mio.
double MemoireResidente(qint64 pid) {
    for (const QByteArray& ligne : Lit(QStringLiteral("/proc/%1/status").arg(pid)).split('\n'))
        if (ligne.startsWith("VmRSS:"))
            return ligne.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

// --- Un serveur X à soi, dont l'écran se lit dans un fichier

class Ecran {
  public:
    Ecran() {
        int tubes[2];
        if (!dossier_.isValid() || pipe(tubes) != 0) Echec(QStringLiteral("Xvfb : pas de dossier"));
        xvfb_.setProgram(QStringLiteral("Xvfb"));
        // -noreset : un serveur X de bureau ne se remet pas à neuf quand un
        // programme le quitte. Xvfb le fait par défaut au départ de son dernier
        // client, et le programme lancé aussitôt après sur le même écran attend
        // cette remise à neuf (de 30 à 40 ms), ce qui tombait sur le nôtre un
        // tour sur deux, quand l'ordre des tours s'inverse.
        xvfb_.setArguments({QStringLiteral("-displayfd"), QString::number(tubes[1]),
                            QStringLiteral("-fbdir"), dossier_.path(), QStringLiteral("-screen"),
                            QStringLiteral("0"), QStringLiteral("1920x1080x24"),
                            QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            QStringLiteral("-noreset")});
        // Ses essais de numéros d'écran déjà pris remplissent sa sortie d'erreur.
        xvfb_.setStandardErrorFile(QProcess::nullDevice());
        xvfb_.setChildProcessModifier([fd = tubes[0]] { ::close(fd); });
        xvfb_.start();
        ::close(tubes[1]);
        // Xvfb écrit le numéro puis, à part, la fin de ligne : fermer le tube
        // avant celle-ci le tuerait (« Cannot write display number »).
        QByteArray numero;
        char lu[16];
        ssize_t n = 0;
        while (!numero.contains('\n') && (n = ::read(tubes[0], lu, sizeof lu)) > 0)
            numero.append(lu, n);
        ::close(tubes[0]);
        if (!xvfb_.waitForStarted(10000) || numero.trimmed().isEmpty())
            Echec(QStringLiteral("Xvfb n'a pas démarré"));
        affichage_ = QLatin1Char(':') + QString::fromLatin1(numero.trimmed());
        OuvreMemoire();
    }
    ~Ecran() {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }

    const QString& Affichage() const { return affichage_; }
    qint64 Pid() const { return xvfb_.processId(); }

    // Les pixels de l'écran dans un rectangle, lus dans la mémoire d'image.
    QImage Zone(const QRect& zone) const {
        QImage image(zone.size(), QImage::Format_RGB32);
        for (int y = 0; y < zone.height(); ++y) {
            const auto* de =
                reinterpret_cast<const quint32*>(pixels_ + (zone.y() + y) * pas_) + zone.x();
            auto* vers = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int x = 0; x < zone.width(); ++x)
                vers[x] = 0xFF000000u | de[x];
        }
        return image;
    }

    void Clique(QPoint p) const {
        QProcess xdotool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), affichage_);
        xdotool.setProcessEnvironment(env);
        xdotool.start(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
        xdotool.waitForFinished(10000);
    }

  private:
    // Fichier XWD : en-tête de champs de 32 bits gros-boutistes, table des
    // couleurs de 12 octets par entrée, puis les pixels, dans l'ordre de la machine.
    void OuvreMemoire() {
        fichier_.setFileName(dossier_.filePath(QStringLiteral("Xvfb_screen0")));
        if (!fichier_.open(QIODevice::ReadOnly))
            Echec(QStringLiteral("Xvfb : pas d'écran lisible"));
        const uchar* debut = fichier_.map(0, fichier_.size());
        if (debut == nullptr) Echec(QStringLiteral("Xvfb : écran impossible à lire"));
        const auto champ = [debut](int i) { return qFromBigEndian<quint32>(debut + 4 * i); };
        if (champ(11) != 32) Echec(QStringLiteral("Xvfb : pixels de 32 bits attendus"));
        pas_ = champ(12);
        pixels_ = debut + champ(0) + 12 * champ(19);
    }

    QTemporaryDir dossier_;
    QProcess xvfb_;
    QString affichage_;
    QFile fichier_;
    const uchar* pixels_ = nullptr;
    qsizetype pas_ = 0;
};

// --- Les programmes mesurés

// Ce qu'un programme doit montrer à l'écran au démarrage : des images à leur place.
using Attendues = std::vector<std::pair<QRect, QImage>>;

bool Montre(const Ecran& ecran, const Attendues& attendues) {
    for (const auto& [zone, image] : attendues)
        if (ecran.Zone(zone) != image) return false;
    return true;
}

struct Programme {
    QString nom;
    QString chemin;
    QStringList arguments;
    Attendues premiere;                       // au démarrage
    std::function<void(const Ecran&)> Tourne; // lance la rotation (rien : tourne déjà)
};

struct Passage {
    double premiereImageMs = 0, memoireMio = 0;
    double processeur = 0, serveur = 0; // fraction d'un cœur pendant la rotation
    QImage fenetre;                     // l'écran sous la fenêtre, avant la rotation
};

// Lance le programme et attend sa première image complète à sa place ; rend
// le temps écoulé depuis le lancement, en millisecondes.
double LancePremiereImage(QProcess& processus, const Programme& p, const Ecran& ecran) {
    // La fenêtre du passage précédent peut n'être pas encore détruite par le
    // serveur : elle passerait pour la première image.
    for (int essai = 0; Montre(ecran, p.premiere); ++essai) {
        if (essai == 500) Echec(p.nom + QStringLiteral(" : l'écran garde l'ancienne fenêtre"));
        QThread::msleep(10);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), ecran.Affichage());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    processus.setProcessEnvironment(env);
    processus.setProcessChannelMode(QProcess::ForwardedChannels);
    const auto debut = Horloge::now();
    processus.start(p.chemin, p.arguments);
    if (!processus.waitForStarted(10000)) Echec(p.nom + QStringLiteral(" : lancement impossible"));
    // L'écran se lit en mémoire : sonder toutes les millisecondes ne coûte
    // rien au serveur.
    while (!Montre(ecran, p.premiere)) {
        if (Horloge::now() - debut > std::chrono::seconds(20))
            Echec(p.nom + QStringLiteral(" : la première image n'est pas apparue à sa place"));
        QThread::usleep(1000);
    }
    return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

void Arrete(QProcess& processus) {
    processus.kill();
    processus.waitForFinished(5000);
}

Passage Passe(const Programme& p, const Ecran& ecran, int secondes, const QRect& fenetre = {}) {
    QProcess processus;
    const auto tue = qScopeGuard([&processus] { Arrete(processus); });
    Passage m;
    m.premiereImageMs = LancePremiereImage(processus, p, ecran);
    QThread::msleep(static_cast<unsigned long>(std::max(0.0, 2000 - m.premiereImageMs)));
    m.memoireMio = MemoireResidente(processus.processId());
    if (!fenetre.isEmpty()) m.fenetre = ecran.Zone(fenetre);

    p.Tourne(ecran);
    for (int essai = 0; Montre(ecran, p.premiere); ++essai) {
        if (essai == 200) Echec(p.nom + QStringLiteral(" : la rotation n'a pas démarré"));
        QThread::msleep(10);
    }
    QThread::msleep(300);
    const double avant = TempsProcesseur(processus.processId()),
                 avantServeur = TempsProcesseur(ecran.Pid());
    const auto t0 = Horloge::now();
    QThread::sleep(secondes);
    const double duree = std::chrono::duration<double>(Horloge::now() - t0).count();
    m.processeur = (TempsProcesseur(processus.processId()) - avant) / duree;
    m.serveur = (TempsProcesseur(ecran.Pid()) - avantServeur) / duree;
    return m;
}

// La première image à part, en lancements appariés sans rotation et dans un
// ordre alterné : une soixantaine de lancements coûtent moins d'une minute, et
// donnent son rapport au plancher bien plus sûrement que les quelques tours.
struct Appariees {
    std::vector<double> nous, reference, rapports; // ms, ms, nous / référence
};

Appariees PremieresImagesAppariees(const Programme& nous, const Ecran& notreEcran,
                                   const Programme& reference, const Ecran& ecranReference,
                                   int lancements) {
    const auto lance = [](const Programme& p, const Ecran& ecran) {
        QProcess processus;
        const auto tue = qScopeGuard([&processus] { Arrete(processus); });
        return LancePremiereImage(processus, p, ecran);
    };
    Appariees m;
    for (int i = 0; i < lancements; ++i) {
        double a = 0, b = 0;
        if (i % 2 == 0) {
            a = lance(nous, notreEcran);
            b = lance(reference, ecranReference);
        } else {
            b = lance(reference, ecranReference);
            a = lance(nous, notreEcran);
        }
        m.nous.push_back(a);
        m.reference.push_back(b);
        m.rapports.push_back(a / b);
    }
    return m;
}

// --- Chiffres

double Mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 != 0 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString Nombre(double x, int decimales) {
    return QLocale(QLocale::French, QLocale::France).toString(x, 'f', decimales);
}

// Médiane et étendue : « 0,82 (0,79 à 0,90) ».
QString Resume(const std::vector<double>& v, int decimales) {
    const auto [mini, maxi] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1 (%2 à %3)")
        .arg(Nombre(Mediane(v), decimales), Nombre(*mini, decimales), Nombre(*maxi, decimales));
}

void Ecrit(const QString& ligne) {
    std::printf("%s\n", ligne.toUtf8().constData());
    std::fflush(stdout);
}

// --- Nos vues, prises par nos propres gestionnaires

struct NosFenetres {
    Attendues premiere;
    QPoint boutonRotation;
    QPoint menuAnalyse;
    QRect fenetre;
};

// Les fenêtres créées cachées dans ce processus : la place des contrôles et
// les images du démarrage, puis les 36 vues de la rotation, tic après tic
// (TimerRotation, comme la minuterie), écrites pour le plancher.
NosFenetres PrendNosVues(const QString& fichier) {
    CreeFenetres();
    Form1->setAttribute(Qt::WA_DontShowOnScreen);
    Form1->show();
    const QPoint coin = Form1->geometry().topLeft();
    const auto place = [coin](const char* nom, const QImage& image) {
        const auto* w = Form1->findChild<QWidget*>(QLatin1String(nom));
        return std::pair{QRect(coin + w->mapTo(Form1, QPoint(0, 0)), image.size()),
                         image.convertToFormat(QImage::Format_RGB32)};
    };
    const auto images = [] {
        return std::vector<QImage>{ImageSimul.Image().Image(), ImgVuH.Image().Image(),
                                   ImgVuB.Image().Image(), ImgVuT.Image().Image(),
                                   ImgCycle.Image().Image()};
    };
    NosFenetres nous;
    const std::vector<QImage> depart = images();
    const char* noms[] = {"ImageSimul", "ImgVuH", "ImgVuB", "ImgVuT", "ImgCycle"};
    for (std::size_t i = 0; i < depart.size(); ++i) {
        auto [zone, image] = place(noms[i], depart[i]);
        // Les contrôles des barres en montrent 139 lignes sur 140.
        zone.setHeight(
            std::min(zone.height(), Form1->findChild<QWidget*>(QLatin1String(noms[i]))->height()));
        nous.premiere.emplace_back(zone, image.copy(QRect(QPoint(), zone.size())));
    }
    nous.boutonRotation = coin + Form1->Button3->mapTo(Form1, Form1->Button3->rect().center());
    nous.menuAnalyse =
        coin +
        Form1->menuBar()->mapTo(Form1, Form1->menuBar()->actionGeometry(Form1->Analyse1).center());
    nous.fenetre = QRect(coin, Form1->size());

    EcrivainPlancher ecrivain(fichier,
                              {Form1->Edit2->Texte(), CMoy.Texte(), Form1->ScrollBar2->Position()});
    for (int i = 0; i < 36; ++i) {
        if (i > 0) Form1->TimerRotation();
        const std::vector<QImage> v = images();
        ecrivain.Ecrit({Form1->ScrollBar1->Position(), Form1->Edit1->Texte(), NoteEtatH.Texte(),
                        NoteEtatB.Texte(), v[0], v[1], v[2], v[3], v[4]});
    }
    if (!ecrivain.Fini()) Echec(QStringLiteral("vues du plancher impossibles à écrire"));
    DetruitFenetres();
    return nous;
}

int Banc(int secondes, int tours, int lancements) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("vues-plancher"));
    const NosFenetres nous = PrendNosVues(fichier);
    const auto clique = [bouton = nous.boutonRotation](const Ecran& e) { e.Clique(bouton); };

    const Programme moteur{
        QStringLiteral("moteur-vapeur"), QStringLiteral(KEL_PROGRAMME), {}, nous.premiere, clique};
    // Le plancher montre nos images aux mêmes places : la même attente le vérifie.
    const Programme plancher{
        QStringLiteral("plancher"), QStringLiteral(KEL_PLANCHER), {fichier}, nous.premiere, clique};
    const Programme image{
        QStringLiteral("image seule"),
        QStringLiteral(KEL_REFERENCE),
        {QStringLiteral("--minuterie")},
        {{QRect(XReference, YReference, LargeurReference, HauteurReference), ImageReference()}},
        [](const Ecran&) {}};
    // La rotation lancée, puis la fenêtre d'analyse ouverte par son menu et
    // posée à droite de la fenêtre principale, comme on les rangerait côte à côte.
    const Programme analyse{
        QStringLiteral("avec l'analyse"),
        QStringLiteral(KEL_PROGRAMME),
        {},
        nous.premiere,
        [&nous](const Ecran& e) {
            e.Clique(nous.boutonRotation);
            for (int essai = 0; Montre(e, nous.premiere); ++essai) {
                if (essai == 200) Echec(QStringLiteral("avec l'analyse : pas de rotation"));
                QThread::msleep(10);
            }
            e.Clique(nous.menuAnalyse);
            QProcess xdotool;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), e.Affichage());
            xdotool.setProcessEnvironment(env);
            xdotool.start(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--sync"),
                           QStringLiteral("--name"), QStringLiteral("Analyse du tour"),
                           QStringLiteral("windowmove"), QString::number(nous.fenetre.right() + 1),
                           QStringLiteral("0")});
            if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0)
                Echec(QStringLiteral("avec l'analyse : la fenêtre d'analyse ne s'est pas ouverte"));
            // La courbe de marche se calcule sur les fils de Qt à l'ouverture :
            // la rotation est mesurée courbe faite, comme on la regarde ensuite.
            QThread::sleep(5);
        }};
    const std::vector<const Programme*> programmes{&moteur, &plancher, &image, &analyse};

    std::map<const Programme*, std::unique_ptr<Ecran>> ecrans;
    for (const Programme* p : programmes)
        ecrans[p] = std::make_unique<Ecran>();

    // Un premier passage de chacun pour chauffer le cache des fichiers, puis
    // les tours, dans un ordre inversé d'un tour à l'autre.
    std::map<const Programme*, Passage> chauffe;
    for (const Programme* p : programmes)
        chauffe[p] = Passe(*p, *ecrans[p], 1, nous.fenetre);
    // Toute la fenêtre du plancher face à la nôtre, au démarrage : les images
    // sont vérifiées au pixel par l'attente ; le reste (widgets, polices,
    // menu) est compté ici.
    const QImage &a = chauffe[&moteur].fenetre, &b = chauffe[&plancher].fenetre;
    int differents = 0, ecartMax = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb u = a.pixel(x, y), v = b.pixel(x, y);
            const int e = std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                                    std::abs(qBlue(u) - qBlue(v))});
            differents += e != 0;
            ecartMax = std::max(ecartMax, e);
        }
    Ecrit(QStringLiteral("Fenêtre du plancher face à la nôtre au démarrage (%1 × %2) : %3 pixels "
                         "différents, écart maximal %4")
              .arg(a.width())
              .arg(a.height())
              .arg(differents)
              .arg(ecartMax));
    // Les deux fenêtres à regarder, dans le dossier courant.
    if (differents > 0) {
        a.save(QStringLiteral("fenetre-moteur-vapeur.png"));
        b.save(QStringLiteral("fenetre-plancher.png"));
    }
    std::map<const Programme*, std::vector<Passage>> passages;
    for (int t = 0; t < tours; ++t) {
        std::vector<const Programme*> ordre = programmes;
        if (t % 2 != 0) std::reverse(ordre.begin(), ordre.end());
        for (const Programme* p : ordre)
            passages[p].push_back(Passe(*p, *ecrans[p], secondes));
    }

    const Appariees premieres = PremieresImagesAppariees(moteur, *ecrans[&moteur], plancher,
                                                         *ecrans[&plancher], lancements);

    Ecrit(QStringLiteral("%1 tours de %2 s de rotation, programmes l'un après l'autre ; "
                         "médiane (étendue)")
              .arg(tours)
              .arg(secondes));
    for (const Programme* p : programmes) {
        std::vector<double> cpu, x, ms, mio;
        for (const Passage& m : passages[p]) {
            cpu.push_back(100 * m.processeur);
            x.push_back(100 * m.serveur);
            ms.push_back(m.premiereImageMs);
            mio.push_back(m.memoireMio);
        }
        Ecrit(QStringLiteral("  %1 processeur %2 % d'un cœur, serveur X %3 %, première image "
                             "%4 ms, VmRSS %5 Mio")
                  .arg(p->nom.leftJustified(14), Resume(cpu, 2), Resume(x, 2), Resume(ms, 0),
                       Resume(mio, 1)));
    }
    // Rapports appariés tour par tour : le nôtre sur celui de la référence.
    for (const Programme* reference : {&plancher, &image}) {
        std::vector<double> cpu, x, ms, mio;
        for (int t = 0; t < tours; ++t) {
            const Passage &a = passages[&moteur][t], &b = passages[reference][t];
            cpu.push_back(a.processeur / b.processeur);
            x.push_back(a.serveur / b.serveur);
            ms.push_back(a.premiereImageMs / b.premiereImageMs);
            mio.push_back(a.memoireMio - b.memoireMio);
        }
        Ecrit(QStringLiteral("moteur-vapeur face à %1 :").arg(reference->nom));
        Ecrit(QStringLiteral("  rotation %1 ×, serveur X %2 ×, première image %3 ×, "
                             "mémoire %4 Mio de plus")
                  .arg(Resume(cpu, 2), Resume(x, 2), Resume(ms, 2), Resume(mio, 1)));
        if (reference == &plancher) {
            const auto but = [](bool atteint) {
                return atteint ? QStringLiteral("atteint") : QStringLiteral("NON atteint");
            };
            Ecrit(QStringLiteral("  première image en %1 lancements appariés sans rotation : "
                                 "%2 × (%3 ms face à %4 ms)")
                      .arg(QString::number(lancements), Resume(premieres.rapports, 2),
                           Resume(premieres.nous, 0), Resume(premieres.reference, 0)));
            Ecrit(QStringLiteral("  buts : rotation ≤ 0,9 × %1 ; serveur X ≤ 1,0 × %2 ; "
                                 "première image (lancements appariés) ≤ 1,1 × %3 ; "
                                 "mémoire ≤ +1 Mio %4")
                      .arg(but(Mediane(cpu) <= 0.9), but(Mediane(x) <= 1.0),
                           but(Mediane(premieres.rapports) <= 1.1), but(Mediane(mio) <= 1.0)));
        }
    }
    // Fenêtre d'analyse ouverte face à fermée, tour par tour.
    std::vector<double> ouverte;
    for (int t = 0; t < tours; ++t)
        ouverte.push_back(passages[&analyse][t].processeur / passages[&moteur][t].processeur);
    Ecrit(QStringLiteral("Fenêtre d'analyse ouverte face à fermée :"));
    Ecrit(QStringLiteral("  rotation %1 × (but : au plus 1,25 ×, %2)")
              .arg(Resume(ouverte, 2), Mediane(ouverte) <= 1.25 ? QStringLiteral("atteint")
                                                                : QStringLiteral("NON atteint")));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const int secondes = argc > 1 ? std::atoi(argv[1]) : 5;
    const int tours = argc > 2 ? std::atoi(argv[2]) : 7;
    const int lancements = argc > 3 ? std::atoi(argv[3]) : 60;
    if (secondes <= 0 || tours <= 0 || lancements <= 0) {
        std::fprintf(stderr, "usage : %s [secondes de rotation] [tours] [lancements]\n", argv[0]);
        return 2;
    }
    // Ce processus ne se montre sur aucun écran : ses fenêtres cachées ne
    // touchent pas aux serveurs mesurés.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        return Banc(secondes, tours, lancements);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "banc-bureau : %s\n", e.what());
        return 1;
    }
}
