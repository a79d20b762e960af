// TexteFautes : une faute du modèle dite dans la langue des fenêtres, d'après
// son code et ses valeurs (Fautes.h). En français, c'est mot pour mot le
// message que le modèle écrit dans what().
#pragma once

#include "Fautes.h"

#include <QString>

#include <exception>

// --- La faute, dans la langue installée ; les valeurs qui sont des textes du
// modèle (libellé d'une cote, ce qu'une règle attend) traduites à leur tour
QString TexteFaute(const DescriptionFaute& faute);

// --- Le message d'une erreur : une faute du modèle dite par TexteFaute, toute
// autre par son what() (UTF-8)
QString MessageDeLErreur(const std::exception& erreur);
