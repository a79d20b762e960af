// Simulation d'un moteur à vapeur : les trois fenêtres, puis la boucle des
// événements jusqu'à la fermeture de la fenêtre principale.
#include "Fenetres.h"
#include "Garde.h"
#include "KelPrinc.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("moteur-vapeur"));
    QApplication::setDesktopFileName(QStringLiteral("moteur-vapeur"));
    // Les dialogues de Qt (choix d'un fichier, « remplacer ? ») parlent la
    // langue du programme, quelle que soit celle du système.
    QTranslator traductionsQt;
    if (traductionsQt.load(QStringLiteral("qtbase_fr"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionsQt);
    if (!Garde(CreeFenetres)) return 1;
    Form1->show();
    return QApplication::exec();
}
