// Un rafraîchissement de la vue pour un nouvel angle face à sa référence :
// une simple copie des 350 × 450 pixels du fond. But : ChangeAlpha entier au
// plus 4 copies (compteur « rapport » de RapportChangeAlphaSurCopie).
#include "Fenetres.h"
#include "KelCalc.h"
#include "KelPrinc.h"
#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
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

// Tout ChangeAlpha, caches refroidis avant chaque tic : dans le vrai
// programme, la peinture de Qt et le serveur d'affichage passent entre deux
// tics, et les trois images du moteur (fond, travail, copie du contrôle) n'y
// sont plus en cache. L'argument est la taille parcourue entre deux tics, en
// Mio : 1 vide le cache de second niveau, 16 aussi celui de troisième niveau.
void ChangeAlphaCachesFroids(benchmark::State& etat) {
    CreeFenetres();
    std::vector<unsigned char> balai(static_cast<std::size_t>(etat.range(0)) << 20);
    int dixiemes = 0;
    for (auto _ : etat) {
        etat.PauseTiming();
        for (std::size_t i = 0; i < balai.size(); i += 64)
            ++balai[i];
        benchmark::ClobberMemory();
        etat.ResumeTiming();
        Form1->ScrollBar1->FixePosition(dixiemes = (dixiemes + 100) % 3600);
        benchmark::DoNotOptimize(ImgCycle.Image().Image().constBits());
        benchmark::ClobberMemory();
    }
    DetruitFenetres();
}
BENCHMARK(ChangeAlphaCachesFroids)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// ChangeAlpha et la peinture de ce qu'il a changé, fenêtre montrée (sur la
// plateforme hors écran : sans serveur X, seule la part de Qt dans ce
// processus) : ce que coûte un tic de la rotation, hors la minuterie.
void ChangeAlphaEtPeinture(benchmark::State& etat) {
    CreeFenetres();
    Form1->show();
    QCoreApplication::processEvents();
    int dixiemes = 0;
    for (auto _ : etat) {
        Form1->ScrollBar1->FixePosition(dixiemes = (dixiemes + 100) % 3600);
        QCoreApplication::processEvents();
    }
    DetruitFenetres();
}
BENCHMARK(ChangeAlphaEtPeinture);

// Temps de processeur du fil, en secondes : une préemption par un autre
// programme de la machine ne compte pas.
double TempsDuFil() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Le rapport de ChangeAlpha entier à une copie de la vue, mesuré dans le même
// passage : des blocs alternés de 36 tics (un tour) et de 36 copies, un
// rapport par paire de blocs, et la médiane des paires (compteur « rapport »).
void RapportChangeAlphaSurCopie(benchmark::State& etat) {
    CreeFenetres();
    const QImage& fond = FondMoteur.Image();
    std::vector<unsigned char> cible(static_cast<std::size_t>(fond.sizeInBytes()));
    std::vector<double> rapports;
    int dixiemes = 0;
    for (auto _ : etat) {
        const double t0 = TempsDuFil();
        for (int i = 0; i < 36; ++i)
            Form1->ScrollBar1->FixePosition(dixiemes = (dixiemes + 100) % 3600);
        const double t1 = TempsDuFil();
        for (int i = 0; i < 36; ++i) {
            std::memcpy(cible.data(), fond.constBits(), cible.size());
            benchmark::DoNotOptimize(cible.data());
            benchmark::ClobberMemory();
        }
        rapports.push_back((t1 - t0) / (TempsDuFil() - t1));
    }
    std::sort(rapports.begin(), rapports.end());
    etat.counters["rapport"] = rapports[rapports.size() / 2];
    etat.counters["rapport_q1"] = rapports[rapports.size() / 4];
    etat.counters["rapport_q3"] = rapports[3 * rapports.size() / 4];
    DetruitFenetres();
}
BENCHMARK(RapportChangeAlphaSurCopie)->Unit(benchmark::kMicrosecond);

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
