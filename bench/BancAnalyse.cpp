// Analyse d'un tour face à CalculCycle, mesurés dans le même passage : les
// événements de la distribution d'un moteur doivent tenir sous la
// milliseconde. Le moteur par défaut, puis un tiroir qui dépasse la poche
// (quatre changements par échappement, douze événements).
#include "EtatVectoriel.h"
#include "KelAnalyse.h"
#include "KelCalc.h"
#include "KelDemarrage.h"
#include "KelVaria.h"

#include <benchmark/benchmark.h>

namespace {

void Moteur(bool tiroirLong) {
    ValeursDimensions v = DimensionsParDefaut();
    if (tiroirLong) v[static_cast<std::size_t>(IndiceDimension(CourseTiroir))] = 9;
    DemarreAvecDimensions(v);
    // Comme à l'entrée de chaque événement (Garde) : un banc précédent qui a
    // peint avec Qt peut avoir laissé les registres AVX occupés.
    LibereRegistresAvx();
}

void AnalyseDUnTour(benchmark::State& etat) {
    Moteur(etat.range(0) != 0);
    for (auto _ : etat) {
        ChiffresTour c = AnalyseTour();
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(AnalyseDUnTour)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void CycleDeReference(benchmark::State& etat) {
    Moteur(false);
    for (auto _ : etat) {
        CalculCycle();
        benchmark::DoNotOptimize(CoupleMoyen);
    }
}
BENCHMARK(CycleDeReference)->Unit(benchmark::kMicrosecond);

void TablesEnTexte(benchmark::State& etat) {
    Moteur(false);
    for (auto _ : etat) {
        std::string csv = TablesEnCsv(true);
        benchmark::DoNotOptimize(csv);
    }
}
BENCHMARK(TablesEnTexte)->Unit(benchmark::kMicrosecond);

} // namespace
