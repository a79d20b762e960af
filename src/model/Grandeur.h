// Grandeur : un chiffre que le modèle nomme une seule fois pour la
// calculatrice, ses CSV et les fenêtres : son nom de colonne, son unité, sa
// valeur, et comment une personne le lit à l'écran. Ajouter une grandeur à
// l'une des listes (GrandeursTour, GrandeursMarche) la montre partout ; ses
// textes à l'écran sont traduits par les fenêtres (textes-du-modele les donne
// à la traduction).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct Grandeur {
    std::string Nom;              // CSV et calculatrice : « travail_total »
    std::string_view Unite;       // CSV : « J », « N.m », « mm2 »
    std::optional<double> Valeur; // rien : sans objet
    // --- À l'écran
    std::string_view Libelle;          // avec son unité ; vide : pas montrée
    int Significatifs = 4;             // chiffres significatifs montrés
    std::optional<int> DecimalesAngle; // un angle : décimales des degrés, écart sur le cercle
    std::string_view SiRien = "sans objet";
};
