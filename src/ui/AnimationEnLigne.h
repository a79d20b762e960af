// AnimationEnLigne : « moteur-vapeur --animation SORTIE.gif », un tour du
// moteur écrit en GIF depuis la ligne de commande, sans aucune fenêtre. Le
// moteur est calculé comme la calculatrice le calcule, puis dessiné comme la
// fenêtre principale le montrerait : le GIF est celui que son menu écrirait.
#pragma once

#include "KelAnimation.h"

#include <QString>

// --- Avant la création de l'application, quand --animation est demandée :
// sans écran ni plate-forme choisie, la plate-forme hors écran ; et les avis
// de Qt sur cette plate-forme ne se mêlent pas aux messages que lit le script.
void PrepareAnimationEnLigne(int argc, char** argv);
// Le pas lu dans le texte de --pas, ou 0 s'il n'est pas l'un de PasAnimation.
int PasAnimationLu(const QString& texte);

// --- Le moteur du fichier s'il y en a un, sinon celui du démarrage, puis
// l'animation d'un tour à la durée la plus courte de son pas. Rend le code de
// sortie : 0, ou 1 avec le message sur la sortie d'erreur (fichier de moteur
// refusé, sortie impossible à écrire), sans rien laisser d'écrit.
int EcritAnimationEnLigne(const QString& sortie, int pas, ContenuAnimation contenu,
                          const QString& fichierMoteur);
