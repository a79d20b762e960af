// Arrondi d'un réel à l'entier, le même partout (pixels, positions des barres
// de défilement, précision affichée).
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>

// Au plus proche, les moitiés vers l'entier pair (mode d'arrondi par défaut) :
// Arrondi(2.5) = 2, Arrondi(3.5) = 4, Arrondi(-2.5) = -2. Hors des int, la
// valeur est saturée à la borne ; un NaN donne INT_MIN, loin hors de toute image.
inline int Arrondi(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= INT_MIN)) return INT_MIN;
    if (r > INT_MAX) return INT_MAX;
    return static_cast<int>(r);
}

// Le même arrondi d'un réel formé en précision étendue (80 bits) : 10 × v
// y reste exact pour les saisies au dixième, et ses moitiés restent des moitiés.
inline int ArrondiEtendu(long double v) {
    const long double r = std::nearbyintl(v);
    if (!(r >= INT_MIN)) return INT_MIN;
    if (r > INT_MAX) return INT_MAX;
    return static_cast<int>(r);
}

// Le même arrondi gardé en réel, pour les grandeurs qui ne sont pas des
// pixels et peuvent dépasser les int (pleine échelle, précision affichée).
inline double ArrondiReel(double v) {
    return std::nearbyint(v);
}

// Ramène un calcul entier fait en 64 bits dans les int, par saturation.
inline int Sature(std::int64_t v) {
    if (v < INT_MIN) return INT_MIN;
    if (v > INT_MAX) return INT_MAX;
    return static_cast<int>(v);
}
