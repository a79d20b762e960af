// ecrit-vue ANGLE [FICHIER.png] [AGRANDISSEMENT] : écrit la coupe du moteur par
// défaut à l'angle de manivelle donné (degrés), comme la fenêtre la montre.
#include "KelCalc.h"
#include "KelTrace.h"
#include "KelVaria.h"

#include <QString>

#include <cstdio>
#include <exception>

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
    if (!ok || agrandissement < 1 || agrandissement > 8) {
        std::fprintf(stderr, "ecrit-vue : angle ou agrandissement incorrect\n");
        return 2;
    }
    try {
        ValeursParDefaut();
        CreeImagesMoteur();
        CalculEchelle();
        TraceFond();
        Alpha = angle;
        CalculPositions();
        TraceMobiles();
        ColoreChambres();
        TraceAxes();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ecrit-vue : %s\n", e.what());
        return 1;
    }
    const QImage& image = ImageMoteur.Image();
    const QImage agrandie = image.scaled(image.size() * agrandissement);
    if (!agrandie.save(fichier, "PNG")) {
        std::fprintf(stderr, "ecrit-vue : impossible d'écrire %s\n", qPrintable(fichier));
        return 1;
    }
    return 0;
}
