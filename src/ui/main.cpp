// Simulation d'un moteur à vapeur : les trois fenêtres, le fichier donné en
// argument s'il y en a un, puis la boucle des événements jusqu'à la
// fermeture de la fenêtre principale.
#include "AnimationEnLigne.h"
#include "ChoixLangue.h"
#include "Fenetres.h"
#include "Garde.h"
#include "KelPrinc.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

namespace {

constexpr int SortieUsage = 2;

void Ecrit(std::FILE* flux, const QString& texte) {
    std::fputs(texte.toLocal8Bit().constData(), flux);
    std::fflush(flux);
}

struct Options {
    QCommandLineOption Aide{
        {QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("LigneDeCommande", "Affiche cette aide et quitte.")};
    QCommandLineOption Version{
        {QStringLiteral("v"), QStringLiteral("version")},
        QCoreApplication::translate("LigneDeCommande", "Affiche la version et quitte.")};
    QCommandLineOption Animation{
        QStringLiteral("animation"),
        QCoreApplication::translate("LigneDeCommande",
                                    "Écrit un tour du moteur animé en GIF dans SORTIE.gif, "
                                    "sans fenêtre ni écran, puis quitte."),
        QCoreApplication::translate("LigneDeCommande", "SORTIE.gif")};
    QCommandLineOption Pas{QStringLiteral("pas"),
                           QCoreApplication::translate(
                               "LigneDeCommande", "Avec --animation : degrés entre deux images, "
                                                  "1, 2, 5 ou 10 (5 par défaut)."),
                           QCoreApplication::translate("LigneDeCommande", "DEGRES")};
    QCommandLineOption Instruments{
        QStringLiteral("instruments"),
        QCoreApplication::translate("LigneDeCommande",
                                    "Avec --animation : les barres de couple et le "
                                    "diagramme P-V à côté du moteur.")};
    QCommandLineOption Langue{
        QStringLiteral("langue"),
        QCoreApplication::translate("LigneDeCommande",
                                    "Langue des fenêtres et des messages : fr ou en. Sans "
                                    "elle, celle choisie par « Fichiers → Langue / "
                                    "Language… », sinon l'anglais si le système est en "
                                    "anglais, et le français dans tous les autres cas."),
        QCoreApplication::translate("LigneDeCommande", "LANGUE")};
};

void PrepareAnalyse(QCommandLineParser& analyse, const Options& options) {
    analyse.setApplicationDescription(QCoreApplication::translate(
        "LigneDeCommande", "Simulation d'un petit moteur à vapeur à double effet et tiroir."));
    analyse.addOption(options.Aide);
    analyse.addOption(options.Version);
    analyse.addOption(options.Animation);
    analyse.addOption(options.Pas);
    analyse.addOption(options.Instruments);
    analyse.addOption(options.Langue);
    // Un nom court : l'aide laisse alors deux espaces avant la description,
    // comme pour les options, et la page de manuel y reconnaît un terme.
    analyse.addPositionalArgument(
        QCoreApplication::translate("LigneDeCommande", "FICHIER"),
        QCoreApplication::translate("LigneDeCommande",
                                    "Moteur à ouvrir au démarrage, comme par « Fichiers → "
                                    "Ouvrir ». Sans fichier, le moteur par défaut."),
        QCoreApplication::translate("LigneDeCommande", "[FICHIER.moteur]"));
}

// L'aide et la version n'ont besoin d'aucun écran : elles sont traitées avant
// que l'application graphique ne se connecte à l'affichage. Rend le code de
// sortie, ou -1 pour lancer le programme.
int AideOuVersion(int argc, char** argv) {
    bool demandee = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "-h" || argument == "--help" || argument == "-v" || argument == "--version")
            demandee = true;
    }
    if (!demandee) return -1;
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("moteur-vapeur"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KEL_VERSION));
    InstalleLangue(LangueDuDemarrage(QCoreApplication::arguments()));
    QCommandLineParser analyse;
    Options options;
    PrepareAnalyse(analyse, options);
    if (!analyse.parse(QCoreApplication::arguments())) return -1; // dit plus loin
    if (analyse.isSet(options.Aide)) {
        Ecrit(stdout, analyse.helpText());
        return 0;
    }
    if (analyse.isSet(options.Version)) {
        Ecrit(stdout, QStringLiteral("moteur-vapeur %1\n").arg(QStringLiteral(KEL_VERSION)));
        return 0;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (const int sortie = AideOuVersion(argc, argv); sortie >= 0) return sortie;

    PrepareAnimationEnLigne(argc, argv);
    QApplication application(argc, argv); // ôte les options de Qt (-platform…)
    QApplication::setApplicationName(QStringLiteral("moteur-vapeur"));
    QApplication::setApplicationVersion(QStringLiteral(KEL_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("moteur-vapeur"));
    InstalleLangue(LangueDuDemarrage(QApplication::arguments()));

    QCommandLineParser analyse;
    Options options;
    PrepareAnalyse(analyse, options);
    const bool lu = analyse.parse(QApplication::arguments());
    const bool animation = lu && analyse.isSet(options.Animation);
    const int pas = lu && analyse.isSet(options.Pas) ? PasAnimationLu(analyse.value(options.Pas))
                                                     : PasAnimationParDefaut;
    QString erreur;
    if (!lu)
        erreur = analyse.errorText();
    else if (analyse.positionalArguments().size() > 1)
        erreur =
            QCoreApplication::translate("LigneDeCommande", "Un seul fichier de moteur à la fois.");
    else if (!animation && (analyse.isSet(options.Pas) || analyse.isSet(options.Instruments)))
        erreur = QCoreApplication::translate("LigneDeCommande",
                                             "--pas et --instruments ne vont qu'avec --animation.");
    else if (pas == 0)
        erreur = QCoreApplication::translate("LigneDeCommande",
                                             "--pas attend 1, 2, 5 ou 10 degrés, et non « %1 ».")
                     .arg(analyse.value(options.Pas));
    else if (analyse.isSet(options.Langue) && !LangueNommee(analyse.value(options.Langue)))
        erreur = QCoreApplication::translate("LigneDeCommande",
                                             "--langue attend fr ou en, et non « %1 ».")
                     .arg(analyse.value(options.Langue));
    if (!erreur.isEmpty()) {
        Ecrit(stderr, QCoreApplication::translate("LigneDeCommande", "moteur-vapeur : %1\n\n%2")
                          .arg(erreur, analyse.helpText()));
        return SortieUsage;
    }
    if (animation)
        return EcritAnimationEnLigne(analyse.value(options.Animation), pas,
                                     analyse.isSet(options.Instruments)
                                         ? ContenuAnimation::MoteurEtInstruments
                                         : ContenuAnimation::MoteurSeul,
                                     analyse.positionalArguments().value(0));

    if (!Garde(CreeFenetres)) return 1;
    Form1->show();
    // Un fichier refusé montre sa boîte par-dessus la fenêtre, qui garde le
    // moteur par défaut.
    if (!analyse.positionalArguments().isEmpty()) {
        const QString chemin = analyse.positionalArguments().constFirst();
        Garde([&chemin] { Form1->OuvreFichier(chemin); });
    }
    return QApplication::exec();
}
