// KelFichier : un moteur en fichier texte (.moteur), lisible et modifiable à
// la main. Une ligne de format, puis une ligne « Nom = valeur » par cote dans
// l'ordre de TableDimensions, suivie de son libellé en commentaire. La
// lecture accepte aussi les cotes dans un autre ordre, les lignes vides, les
// commentaires « # » et les fins de ligne CRLF.
#pragma once

#include "KelDimensions.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// --- Fichier illisible ou moteur refusé : le message nomme le fichier et la
// ligne, « Fichier « chemin », ligne 12 : … »
class ErreurFichier : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view ExtensionMoteur = ".moteur";
inline constexpr std::uintmax_t TailleMaxiMoteur = 1 << 20; // octets

// --- Écriture : le texte entier du fichier
std::string TexteMoteur(const ValeursDimensions& valeurs);

// --- Lecture : le texte d'un fichier nommé nomFichier (pour les messages),
// puis les règles du dialogue (VerifieDimensions). Ne touche à aucun paramètre.
ValeursDimensions LitTexteMoteur(std::string_view texte, std::string_view nomFichier);

// --- Lecture d'un fichier sur le disque : taille vérifiée avant de lire
ValeursDimensions LitFichierMoteur(const std::filesystem::path& chemin);
