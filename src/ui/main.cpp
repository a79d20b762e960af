// Simulation d'un moteur à vapeur : les trois fenêtres, puis la boucle des
// événements jusqu'à la fermeture de la fenêtre principale.
#include "Fenetres.h"
#include "Garde.h"
#include "KelPrinc.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("moteur-vapeur"));
    QApplication::setDesktopFileName(QStringLiteral("moteur-vapeur"));
    if (!Garde(CreeFenetres)) return 1;
    Form1->show();
    return QApplication::exec();
}
