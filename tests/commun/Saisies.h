// Ce qu'une zone de saisie montre de son texte, lu sur ses pixels.
#pragma once

#include "Controles.h"

#include <QImage>

// Vrai si la zone montre le début de son texte : ses pixels, jusqu'au bord
// de sa place pour le texte, sont ceux d'une zone témoin assez large pour
// tout le texte, à la même police et au même endroit.
inline bool MontreLeDebut(Saisie& saisie) {
    Saisie temoin(saisie.parentWidget(), saisie.x(), saisie.y(), 2000, saisie.height());
    temoin.setFont(saisie.font());
    temoin.FixeTexte(saisie.Texte());
    // Le cadre et la marge du style à droite : le texte s'y arrête dans la
    // zone étroite et continue dans la large.
    constexpr int CadreEtMarge = 6;
    const QImage vue = saisie.grab().toImage();
    const QImage large = temoin.grab().toImage();
    const int largeur = vue.width() - CadreEtMarge * static_cast<int>(vue.devicePixelRatio());
    return vue.copy(0, 0, largeur, vue.height()) == large.copy(0, 0, largeur, vue.height());
}
