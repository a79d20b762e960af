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
