// Ouvrir un fichier de moteur face à « Construire » le même moteur depuis les
// champs des dimensions : les deux finissent par la même reconstruction ; le
// rapport des deux temps mesure ce que coûtent la lecture du disque, la
// vérification du texte et l'affichage des 36 valeurs dans les champs.
#include "Fenetres.h"
#include "KelDimen.h"
#include "KelFichier.h"
#include "KelPrinc.h"
#include "Nombres.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

const QString Exemple = QStringLiteral(KEL_EXEMPLES "/longue-course.moteur");

void OuvrirUnFichier(benchmark::State& etat) {
    CreeFenetres();
    for (auto _ : etat) {
        Form1->OuvreFichier(Exemple);
        benchmark::ClobberMemory();
    }
    DetruitFenetres();
}
BENCHMARK(OuvrirUnFichier);

void ConstruireLeMemeMoteur(benchmark::State& etat) {
    CreeFenetres();
    const ValeursDimensions valeurs = LitFichierMoteur(Exemple.toStdString());
    for (auto _ : etat) {
        etat.PauseTiming();
        for (std::size_t i = 0; i < valeurs.size(); ++i)
            Form2->Champs[i]->FixeTexte(ReelEnTexte(valeurs[i]));
        etat.ResumeTiming();
        Form2->AppliqueDimensions();
        benchmark::ClobberMemory();
    }
    DetruitFenetres();
}
BENCHMARK(ConstruireLeMemeMoteur);

// Le texte seul, sans disque ni fenêtre : écrire puis relire les 36 valeurs.
void TexteAllerRetour(benchmark::State& etat) {
    const ValeursDimensions valeurs = LitFichierMoteur(Exemple.toStdString());
    for (auto _ : etat) {
        const ValeursDimensions relues = LitTexteMoteur(TexteMoteur(valeurs), "banc.moteur");
        benchmark::DoNotOptimize(relues);
    }
}
BENCHMARK(TexteAllerRetour);

} // namespace
