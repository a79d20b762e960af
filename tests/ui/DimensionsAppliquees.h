// Un jeu de cotes passé par la fenêtre des dimensions comme une personne le
// ferait (textes des 36 champs, puis « Construire »), puis la pression menée
// aux deux bouts de sa barre et la manivelle à travers un tour. Rend le
// premier défaut : une faute de calcul, une valeur non finie dans l'état.
#pragma once

#include "Dimensions.h"
#include "KelDimen.h"
#include "KelPrinc.h"
#include "Kelindic.h"

#include <QLocale>

#include <cstdio>

// Le réel en texte, au chiffre près, avec le séparateur de la langue : le
// jeu lu par le dialogue est exactement le jeu tiré.
inline QString TexteExact(double v) {
    char tampon[40];
    std::snprintf(tampon, sizeof tampon, "%.17g", v);
    return QString::fromLatin1(tampon).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Ce qui est arrivé au jeu : refusé par la vérification, ou appliqué.
struct Application {
    bool Refuse = false;
    std::optional<std::string> Defaut;
};

inline Application AppliqueParLeDialogue(const ValeursDimensions& valeurs,
                                         const std::vector<double>& angles) {
    for (int i = 0; i < NbDimensions; ++i)
        Form2->Champs[static_cast<std::size_t>(i)]->FixeTexte(TexteExact(valeurs[i]));
    std::string ou = "application";
    try {
        try {
            Form2->AppliqueDimensions();
        } catch (const ErreurDimensions&) {
            return {true, std::nullopt};
        }
        if (auto defaut = DefautDuCycle()) return {false, ou + " : " + *defaut};
        for (int position : {0, 80}) {
            ou = "pression à " + std::to_string(position / 10) + " bar";
            Form1->ScrollBar2->FixePosition(position);
            if (auto defaut = DefautDuCycle()) return {false, ou + " : " + *defaut};
            if (!std::isfinite(EchelleCouple) || !std::isfinite(EchellePVV) ||
                !std::isfinite(EchellePVP))
                return {false, ou + " : échelle d'instrument non finie"};
        }
        // Le tour entier passe par la cinématique et les phases ; quelques
        // angles passent aussi par la barre, qui redessine tout.
        ou = "cinématique";
        for (double angle : angles) {
            Alpha = angle;
            CalculPositions();
            CalculEtats();
            if (auto defaut = DefautDeLEtat())
                return {false, "angle " + std::to_string(angle) + " : " + *defaut};
        }
        for (int dixiemes : {0, 905, 1800, 2700, 3599, 3600}) {
            ou = "barre de l'angle à " + std::to_string(dixiemes) + " dixièmes";
            Form1->ScrollBar1->FixePosition(dixiemes);
            if (auto defaut = DefautDeLEtat()) return {false, ou + " : " + *defaut};
        }
    } catch (const std::exception& erreur) {
        return {false, ou + " à l'angle " + std::to_string(Alpha) + " : " + erreur.what()};
    }
    return {};
}

// --- Une suite de jeux tirés au hasard, chacun passé par le dialogue : les
// sortes de jeux tour à tour. Un jeu accepté sur dix de chaque sorte parcourt
// le tour entier au dixième de degré ; les autres, 360 dixièmes tirés au
// hasard et les quatre quarts de tour, où les sinus et cosinus valent ±1 (les
// degrés entiers passent tous par CalculCycle).
struct EssaiDeJeu {
    SorteDeJeu Sorte = SorteDeJeu::ProcheDuDefaut;
    ValeursDimensions Valeurs{};
    bool RefusAttendu = false; // par les règles, VerifieDimensions
    Application Resultat;

    // Un refus que les règles ne font pas, ou l'inverse, ou un défaut de l'état.
    bool EnFaute() const { return Resultat.Refuse != RefusAttendu || Resultat.Defaut.has_value(); }
    std::string Faute() const {
        if (Resultat.Refuse != RefusAttendu)
            return Resultat.Refuse ? "refusé par le dialogue, accepté par les règles"
                                   : "appliqué par le dialogue, refusé par les règles";
        return Resultat.Defaut.value_or(std::string());
    }
};

class SuiteDeJeux {
  public:
    explicit SuiteDeJeux(std::uint64_t graine) : tirage_(graine) {}

    EssaiDeJeu Suivant() {
        EssaiDeJeu essai;
        essai.Sorte = static_cast<SorteDeJeu>(numero_++ % NbSortesDeJeu);
        const auto sorte = static_cast<std::size_t>(essai.Sorte);
        essai.Valeurs = tirage_.Tire(essai.Sorte);
        essai.RefusAttendu = VerifieDimensions(essai.Valeurs).has_value();
        ++Tires[sorte];
        essai.Resultat = AppliqueParLeDialogue(essai.Valeurs, AnglesDuJeu(Acceptes[sorte]));
        if (!essai.Resultat.Refuse) ++Acceptes[sorte];
        return essai;
    }

    std::array<int, NbSortesDeJeu> Tires{}, Acceptes{};

  private:
    std::vector<double> AnglesDuJeu(int numero) {
        if (numero % 10 == 0) return AnglesDuTour();
        std::vector<double> angles = {90, 180, 270, 360};
        for (int k = 0; k < 360; ++k)
            angles.push_back(std::floor(tirage_.Entre(0, 3601)) / 10);
        return angles;
    }

    TirageDimensions tirage_;
    int numero_ = 0;
};
