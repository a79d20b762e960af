// Point d'entrée des bancs : une application Qt pour les fenêtres et les polices du texte dessiné.
#include "EtatVectoriel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Comme à l'entrée de chaque événement du programme (Garde).
    LibereRegistresAvx();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
