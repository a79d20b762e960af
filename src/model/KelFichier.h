// KelFichier : un moteur en fichier texte (.moteur), lisible et modifiable à
// la main. Une ligne de format, puis une ligne « Nom = valeur » par cote dans
// l'ordre de TableDimensions, suivie de son libellé en commentaire, puis une
// ligne par condition de marche (version 2). La lecture accepte aussi les
// lignes dans un autre ordre, les lignes vides, les commentaires « # » et les
// fins de ligne CRLF ; en version 2, une condition absente prend sa valeur
// par défaut, et un fichier de version 1 s'ouvre avec toutes les conditions
// par défaut.
#pragma once

#include "Fautes.h"
#include "KelConditions.h"
#include "KelDimensions.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// --- Fichier illisible ou moteur refusé : le message nomme le fichier et la
// ligne, « Fichier « chemin », ligne 12 : … », que la faute porte aussi
class ErreurFichier : public ErreurModele {
  public:
    using ErreurModele::ErreurModele;
};

inline constexpr std::string_view ExtensionMoteur = ".moteur";
inline constexpr std::uintmax_t TailleMaxiMoteur = 1 << 20; // octets

// --- Écriture : le texte entier du fichier, dans la dernière version
std::string TexteMoteur(const ValeursDimensions& valeurs,
                        const ConditionsMarche& conditions = ConditionsMarche{});

// --- Lecture : le texte d'un fichier nommé nomFichier (pour les messages),
// puis les règles du dialogue (VerifieDimensions) et les bornes des
// conditions. Ne touche à aucun paramètre ; conditions, si elle est donnée,
// reçoit celles du fichier quand tout est accepté.
ValeursDimensions LitTexteMoteur(std::string_view texte, std::string_view nomFichier,
                                 ConditionsMarche* conditions = nullptr);

// --- Lecture d'un fichier sur le disque : taille vérifiée avant de lire
ValeursDimensions LitFichierMoteur(const std::filesystem::path& chemin,
                                   ConditionsMarche* conditions = nullptr);
