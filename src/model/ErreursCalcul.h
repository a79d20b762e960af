// Erreurs de calcul en virgule flottante et opérations qui les détectent.
// Une faute est levée là où elle naît, avant que la valeur fautive n'entre
// dans l'état : aucun NaN ni infini n'y est jamais rangé.
#pragma once

#include "Fautes.h"

#include <cmath>
#include <stdexcept>

// --- Les trois fautes, message en français (UTF-8)
class ErreurCalcul : public ErreurModele {
  public:
    using ErreurModele::ErreurModele;
};

class ErreurDivisionParZero : public ErreurCalcul {
  public:
    ErreurDivisionParZero()
        : ErreurCalcul("Division par zéro en virgule flottante", {CodeFaute::DivisionParZero}) {}
};

class ErreurOperationIncorrecte : public ErreurCalcul {
  public:
    ErreurOperationIncorrecte()
        : ErreurCalcul("Opération en virgule flottante incorrecte",
                       {CodeFaute::OperationIncorrecte}) {}
};

class ErreurDebordement : public ErreurCalcul {
  public:
    ErreurDebordement()
        : ErreurCalcul("Débordement en virgule flottante", {CodeFaute::Debordement}) {}
};

// --- Contrôles. Les entrées sont toujours finies : un résultat infini vient
// d'un débordement, et un NaN aussi (∞ − ∞ ou 0 × ∞ après un débordement),
// puisque les seules opérations incorrectes possibles, 0/0 et le logarithme
// d'un nombre négatif, sont détectées avant d'être faites.
inline double Fini(double v) {
    if (!std::isfinite(v)) throw ErreurDebordement();
    return v;
}

// a / b, avec la faute du processeur pour un diviseur nul : 0/0 est incorrect.
inline double Quotient(double a, double b) {
    if (b == 0) {
        if (a == 0) throw ErreurOperationIncorrecte();
        Fini(a);
        throw ErreurDivisionParZero();
    }
    return Fini(a / b);
}

// Arrondi en simple précision ; au-delà du plus grand float, c'est un débordement.
inline float EnSimple(double v) {
    // Plus petite valeur absolue qui s'arrondit à l'infini en simple précision.
    constexpr double limite = 0x1.ffffffp127;
    if (!(std::fabs(v) < limite)) throw ErreurDebordement();
    return static_cast<float>(v);
}
