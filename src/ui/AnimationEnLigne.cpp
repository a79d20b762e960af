#include "AnimationEnLigne.h"

#include "Ecriture.h"
#include "Garde.h"
#include "KelDemarrage.h"
#include "KelFichier.h"
#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"
#include "TexteFautes.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>

namespace {

// Les avertissements de Qt (dossier d'exécution absent, plate-forme hors
// écran qui ignore une demande de fenêtre) ne disent rien de l'animation ;
// les erreurs graves passent.
void AvisDeQt(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    const QByteArray texte = message.toUtf8() + '\n';
    std::fwrite(texte.constData(), 1, static_cast<std::size_t>(texte.size()), stderr);
}

// Le moteur et ses instruments dans l'état où la fenêtre principale les
// laisse après son démarrage puis l'ouverture d'un fichier de ce jeu de cotes
// (déjà vérifié), mais sans elle : le modèle par DemarreAvecDimensions, les
// images par les procédures de la vue. La fenêtre refait ses images à sa
// création (Initialisation et Creation) puis à l'ouverture (ReconstruitMoteur) ;
// seul compte ce qui reste de ces tracés, refait ici dans le même ordre. Toute
// retouche de ces gestionnaires qui change une image doit se retrouver ici.
void DessineMoteurSansFenetre(const ValeursDimensions& valeurs) {
    // Des images neuves ; le diagramme montré est celui du haut.
    CreeImagesMoteur();
    CreeImagesInstruments();
    RadioPVH.FixeCoche(true);
    // L'échelle de la coupe est prise une fois, sur le moteur par défaut, à la
    // création de la fenêtre : un autre jeu se dessine ensuite à cette échelle.
    ValeursParDefaut();
    CalculEchelle();
    DemarreAvecDimensions(valeurs);
    // Le moteur de ce jeu à 0°, son fond compris, puis ses instruments.
    TraceFond();
    TraceMobiles();
    ColoreChambres();
    TraceAxes();
    CalculEchelleCouple();
    TraceCyclesPV();
    AfficheCouples();
    AffichePointPV();
}

} // namespace

void PrepareAnimationEnLigne(int argc, char** argv) {
    bool animation = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--animation" || argument.startsWith("--animation=")) animation = true;
    }
    if (!animation) return;
    qInstallMessageHandler(AvisDeQt);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int PasAnimationLu(const QString& texte) {
    bool lu = false;
    const int pas = texte.toInt(&lu);
    if (!lu || std::find(PasAnimation.begin(), PasAnimation.end(), pas) == PasAnimation.end())
        return 0;
    return pas;
}

int EcritAnimationEnLigne(const QString& sortie, int pas, ContenuAnimation contenu,
                          const QString& fichierMoteur) {
    try {
        // Lu et vérifié comme « Ouvrir » le lit : mêmes refus, mêmes messages.
        DessineMoteurSansFenetre(fichierMoteur.isEmpty() ? DimensionsParDefaut()
                                                         : LitFichierMoteur(std::filesystem::path(
                                                               fichierMoteur.toStdU16String())));
        EcritFichier(sortie, AnimationGif(pas, contenu, DureeTourMinimale(pas)).value());
        return 0;
    } catch (const std::exception& erreur) {
        const QByteArray texte = QStringLiteral("moteur-vapeur : %1\n")
                                     .arg(TexteErreur(MessageDeLErreur(erreur)))
                                     .toUtf8();
        std::fwrite(texte.constData(), 1, static_cast<std::size_t>(texte.size()), stderr);
        return 1;
    }
}
