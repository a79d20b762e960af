// La seule porte de Qt vers notre code : chaque slot, événement et tic passe
// par Garde, qui attrape toute erreur et la montre dans la boîte d'erreur.
// Tout ce qui est appelé à l'intérieur (gestionnaires imbriqués, procédures)
// laisse filer les exceptions jusqu'ici : une erreur profonde termine chaque
// gestionnaire sur le chemin du retour, et aucune ne traverse la mécanique
// des signaux de Qt.
#pragma once

#include "Traduction.h"

#include <QString>

#include <functional>

// --- Titre de l'application, celui de la boîte d'erreur
inline constexpr TexteTraduit TitreApplication{"Garde",
                                               QT_TRANSLATE_NOOP("Garde", "Moteur à vapeur")};

// --- Message d'une exception qui ne dérive pas de std::exception
inline constexpr TexteTraduit MessageErreurInconnue{"Garde",
                                                    QT_TRANSLATE_NOOP("Garde", "Erreur inconnue")};

// --- Exécute l'action ; si elle lève, l'événement s'arrête là et l'erreur est
// montrée : son message suivi d'un point (sauf s'il finit déjà par un point),
// icône d'erreur, un seul bouton OK, au titre de l'application. La boîte est
// modale et tourne sa propre boucle d'événements (les tics continuent) ; une
// erreur survenue pendant qu'elle est ouverte va sur la sortie d'erreur, pour
// ne pas empiler les boîtes. Rend vrai si l'action est allée à son terme.
bool Garde(const std::function<void()>& action) noexcept;

// --- Texte montré pour un message d'erreur : le point final ajouté au besoin
QString TexteErreur(const QString& message);
