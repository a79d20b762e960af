// CalculCycle face à sa référence : les seuls appels à la bibliothèque
// mathématique que font ses 721 pas (360 du premier tour, 361 du second),
// sur des arguments qui varient. Le rapport des deux temps mesure ce que
// coûte tout le reste (phases, contrôles des fautes, tables).
#include "KelCalc.h"
#include "KelVaria.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void CycleComplet(benchmark::State& etat) {
    ValeursParDefaut();
    for (auto _ : etat) {
        CalculCycle();
        benchmark::DoNotOptimize(CoupleMoyen);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CycleComplet);

// Un pas : CalculPositions (2 sinus, 4 cosinus, 2 arcs tangentes, 2 racines),
// les deux lois polytropiques (2 exponentielles, 2 logarithmes) ; au second
// tour, le couple (1 sinus, 1 cosinus de plus).
void AppelsDeBibliotheque(benchmark::State& etat) {
    for (auto _ : etat) {
        double somme = 0;
        for (int pas = 0; pas < 721; ++pas) {
            // Arguments dans les plages du moteur par défaut : angles de
            // manivelle et d'excentrique, obliquités, volumes en m³.
            const double alpha = (pas % 360) * 0.0174533;
            const double alphaExc = alpha + 2.0944;
            const double obliquite = 0.2 * std::sin(alpha);
            double a = alpha, b = alphaExc, c = obliquite, v = 1e-7 + 1.7e-6 * (pas % 180) / 180;
            benchmark::DoNotOptimize(a);
            benchmark::DoNotOptimize(b);
            benchmark::DoNotOptimize(c);
            benchmark::DoNotOptimize(v);
            somme += std::sin(a) + std::cos(a) + std::sin(b) + std::cos(b);
            somme += std::sqrt(1 - c * c) + std::sqrt(1 - 0.01 * c * c);
            somme += std::atan(c) + std::atan(0.3 * c);
            somme += std::cos(c) + std::cos(0.3 * c);
            somme += std::exp(1.28 * std::log(v)) + std::exp(1.28 * std::log(1.9e-6 - v));
            if (pas >= 360) somme += std::sin(a + c) + std::cos(1.01 * c);
        }
        benchmark::DoNotOptimize(somme);
    }
}
BENCHMARK(AppelsDeBibliotheque);

} // namespace
