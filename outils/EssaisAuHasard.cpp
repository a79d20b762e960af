// essais-au-hasard [--jeux N] [--textes N] : les deux propriétés des saisies,
// en grand, hors écran.
//  - Jeux de cotes tirés au hasard, chacun passé par la fenêtre des dimensions
//    (les 36 champs, puis AppliqueDimensions), la pression aux deux bouts de
//    sa barre et la manivelle sur un tour : un jeu que les règles acceptent
//    se calcule et se dessine sans faute, un jeu qu'elles refusent est refusé.
//  - Textes tirés au hasard, lus par TexteEnReel dans une langue à virgule
//    puis dans une langue à point : acceptés exactement selon la grammaire
//    des nombres, à la valeur que lit la bibliothèque C.
// Les suites sont celles des tests (mêmes graines) : leurs premiers jeux et
// textes sont ceux que les tests essaient. Sortie 0 sans faute ni écart, 1
// sinon, 2 sur une option incorrecte.
#include "DimensionsAppliquees.h"
#include "Fenetres.h"
#include "Langue.h"
#include "TextesAuHasard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>

#include <chrono>
#include <clocale>
#include <cstdio>

namespace {

constexpr std::uint64_t GraineJeux = 0x4B656C44696D;       // celle de tests_regles
constexpr std::uint64_t GraineTextes = 0x4C65637475726521; // celle de tests_plateforme
constexpr int FautesDetaillees = 10;                       // au-delà, seulement comptées

using Horloge = std::chrono::steady_clock;

double MillisecondesDepuis(Horloge::time_point debut) {
    return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
}

// Rend le nombre de fautes.
long EssaieJeux(long nbJeux) {
    ChangeLangue(QLocale(QLocale::French, QLocale::France));
    CreeFenetres();
    SuiteDeJeux suite(GraineJeux);
    long fautes = 0, refuses = 0, plusLent = -1;
    double dureePlusLent = 0;
    SorteDeJeu sortePlusLent = SorteDeJeu::ProcheDuDefaut;
    const Horloge::time_point debut = Horloge::now();
    for (long n = 0; n < nbJeux; ++n) {
        const Horloge::time_point avant = Horloge::now();
        const EssaiDeJeu essai = suite.Suivant();
        const double duree = MillisecondesDepuis(avant);
        if (duree > dureePlusLent) {
            dureePlusLent = duree;
            plusLent = n;
            sortePlusLent = essai.Sorte;
        }
        if (essai.Resultat.Refuse) ++refuses;
        if (essai.EnFaute()) {
            if (++fautes <= FautesDetaillees)
                std::fprintf(stderr, "faute au jeu %ld (%s) : %s\n  %s\n", n,
                             NomsSortesDeJeu[static_cast<std::size_t>(essai.Sorte)],
                             essai.Faute().c_str(), DecritDimensions(essai.Valeurs).c_str());
        }
        if ((n + 1) % 10000 == 0)
            std::fprintf(stderr, "  %ld jeux en %.0f s\n", n + 1,
                         MillisecondesDepuis(debut) / 1000);
    }
    DetruitFenetres();

    std::printf("Jeux de cotes par AppliqueDimensions\n");
    std::printf("  essayés     : %ld\n", nbJeux);
    std::printf("  refusés     : %ld\n", refuses);
    std::printf("  appliqués   : %ld\n", nbJeux - refuses);
    for (int s = 0; s < NbSortesDeJeu; ++s)
        std::printf("    %s : %ld appliqués sur %ld\n", NomsSortesDeJeu[s],
                    static_cast<long>(suite.Acceptes[s]), static_cast<long>(suite.Tires[s]));
    std::printf("  fautes      : %ld\n", fautes);
    if (plusLent >= 0)
        std::printf("  le plus lent : jeu %ld (%s), %.1f ms\n", plusLent,
                    NomsSortesDeJeu[static_cast<std::size_t>(sortePlusLent)], dureePlusLent);
    std::printf("  durée       : %.1f s\n", MillisecondesDepuis(debut) / 1000);
    return fautes;
}

// Rend le nombre d'écarts. Chaque texte est lu dans les deux langues.
long EssaieTextes(long nbTextes) {
    struct Langue {
        const char* nom;
        QLocale locale;
        char separateur;
    };
    const Langue langues[] = {{"virgule", QLocale(QLocale::French, QLocale::France), ','},
                              {"point", QLocale(QLocale::English, QLocale::UnitedStates), '.'}};
    std::printf("Textes lus par TexteEnReel\n");
    std::printf("  essayés     : %ld, chacun dans les deux langues\n", nbTextes);
    long ecarts = 0;
    for (const Langue& langue : langues) {
        ChangeLangue(langue.locale);
        const GrammaireDesNombres grammaire(QLatin1Char(langue.separateur));
        TirageTextes tirage(GraineTextes);
        long acceptes = 0, ecartsIci = 0;
        const Horloge::time_point debut = Horloge::now();
        for (long n = 0; n < nbTextes; ++n) {
            const QString texte = tirage.Tire();
            if (const std::optional<std::string> ecart = EcartDeLecture(texte, grammaire)) {
                if (++ecarts <= FautesDetaillees)
                    std::fprintf(stderr, "écart au texte %ld (%s) : %s\n", n, langue.nom,
                                 ecart->c_str());
                ++ecartsIci;
            } else if (grammaire.Lit(texte)) {
                ++acceptes;
            }
        }
        std::printf("  langue à %-7s : %ld acceptés, %ld refusés, %ld écarts (%.1f s)\n",
                    langue.nom, acceptes, nbTextes - acceptes - ecartsIci, ecartsIci,
                    MillisecondesDepuis(debut) / 1000);
    }
    std::printf("  écarts      : %ld\n", ecarts);
    return ecarts;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Qt règle la locale C sur celle du système : la sortie garde le point.
    std::setlocale(LC_NUMERIC, "C");

    QCommandLineParser options;
    options.setApplicationDescription(
        QStringLiteral("Les propriétés des saisies, en grand : jeux de cotes tirés au hasard "
                       "par la fenêtre des dimensions, textes tirés au hasard par la lecture "
                       "des réels."));
    options.addHelpOption();
    const QCommandLineOption jeux(QStringLiteral("jeux"),
                                  QStringLiteral("Nombre de jeux de cotes (100000 par défaut)."),
                                  QStringLiteral("N"), QStringLiteral("100000"));
    const QCommandLineOption textes(QStringLiteral("textes"),
                                    QStringLiteral("Nombre de textes (1000000 par défaut)."),
                                    QStringLiteral("N"), QStringLiteral("1000000"));
    options.addOptions({jeux, textes});
    options.process(application);
    bool jeuxLu = false, textesLu = false;
    const long nbJeux = options.value(jeux).toLong(&jeuxLu);
    const long nbTextes = options.value(textes).toLong(&textesLu);
    if (!jeuxLu || !textesLu || nbJeux < 0 || nbTextes < 0) {
        std::fprintf(stderr, "essais-au-hasard : --jeux et --textes attendent un entier positif "
                             "ou nul\n");
        return 2;
    }

    const long fautes = EssaieJeux(nbJeux);
    const long ecarts = EssaieTextes(nbTextes);
    return fautes == 0 && ecarts == 0 ? 0 : 1;
}
