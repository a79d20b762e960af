// Un rafraîchissement de la vue pour un nouvel angle face à sa référence :
// une simple copie des 350 × 450 pixels du fond.
#include "Fenetres.h"
#include "KelCalc.h"
#include "KelPrinc.h"
#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void PrepareVue() {
    ValeursParDefaut();
    CreeImagesMoteur();
    CalculEchelle();
    TraceFond();
}

void RafraichissementVue(benchmark::State& etat) {
    PrepareVue();
    int dixiemes = 0;
    for (auto _ : etat) {
        Alpha = (dixiemes = (dixiemes + 100) % 3600) / 10.0; // 10° par pas, comme la rotation
        CalculPositions();
        TraceMobiles();
        ColoreChambres();
        TraceAxes();
        benchmark::DoNotOptimize(ImageMoteur.Image().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RafraichissementVue);

// Tout ChangeAlpha, lancé par la barre de défilement comme la rotation le fait :
// modèle, vue, instruments et remise aux contrôles, sans la peinture de Qt
// (les fenêtres ne sont pas montrées).
void ChangeAlphaEntier(benchmark::State& etat) {
    CreeFenetres();
    int dixiemes = 0;
    for (auto _ : etat) {
        Form1->ScrollBar1->FixePosition(dixiemes = (dixiemes + 100) % 3600);
        benchmark::DoNotOptimize(ImgCycle.Image().Image().constBits());
        benchmark::ClobberMemory();
    }
    DetruitFenetres();
}
BENCHMARK(ChangeAlphaEntier);

void CopieDuFond(benchmark::State& etat) {
    PrepareVue();
    const QImage& fond = FondMoteur.Image();
    std::vector<unsigned char> cible(static_cast<std::size_t>(fond.sizeInBytes()));
    for (auto _ : etat) {
        std::memcpy(cible.data(), fond.constBits(), cible.size());
        benchmark::DoNotOptimize(cible.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopieDuFond);

} // namespace
