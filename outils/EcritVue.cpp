// ecrit-vue ANGLE [FICHIER.png] [AGRANDISSEMENT] : écrit la coupe du moteur par
// défaut à l'angle de manivelle donné (degrés), telle que la fenêtre la montre :
// les fenêtres sont créées hors écran et l'angle passe par sa barre de défilement.
#include "Arrondi.h"
#include "Fenetres.h"
#include "Garde.h"
#include "KelPrinc.h"

#include <QApplication>
#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage : ecrit-vue ANGLE [FICHIER.png] [AGRANDISSEMENT]\n");
        return 2;
    }
    bool ok = false;
    const double angle = QString::fromLocal8Bit(argv[1]).toDouble(&ok);
    const QString fichier =
        argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("vue-%1.png").arg(argv[1]);
    const int agrandissement = argc == 4 ? QString::fromLocal8Bit(argv[3]).toInt() : 1;
    if (!ok || !(angle >= 0 && angle <= 360) || agrandissement < 1 || agrandissement > 8) {
        std::fprintf(stderr, "ecrit-vue : angle (0 à 360) ou agrandissement (1 à 8) incorrect\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CreeFenetres();
    Form1->ScrollBar1->FixePosition(ArrondiEtendu(10.0L * angle));
    const QImage& image = ImageSimul.Image().Image();
    const QImage agrandie = image.scaled(image.size() * agrandissement);
    const bool ecrit = agrandie.save(fichier, "PNG");
    DetruitFenetres();
    if (!ecrit) {
        std::fprintf(stderr, "ecrit-vue : impossible d'écrire %s\n", qPrintable(fichier));
        return 1;
    }
    return 0;
}
