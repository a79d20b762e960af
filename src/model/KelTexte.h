// Nombres des fichiers et des sorties lues par d'autres programmes : le texte
// le plus court qui se relit à la même valeur, toujours avec un point, quelle
// que soit la langue du système. Ce qu'une personne lit à l'écran passe par
// Nombres (plate-forme), qui suit la langue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// --- Écriture : le plus court texte qui se relit au même double (ou float) ;
// −0 s'écrit « -0 », et les dénormalisés se relisent au bit près.
std::string TexteDouble(double valeur);
std::string TexteFloat(float valeur);

// --- Lecture stricte d'un texte entier, sans blancs : signe « - » ou « + »
// facultatif, chiffres avec au plus un point, exposant e ou E facultatif.
// Rend nullopt pour tout autre texte (vide, « inf », « nan », hexadécimal,
// caractères en trop) et pour une valeur hors des doubles finis.
std::optional<double> LitDouble(std::string_view texte);
