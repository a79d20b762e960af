// L'image du programme de référence des bancs du bureau, et sa place sur
// l'écran : le banc la connaît ainsi sans rien demander au programme.
#pragma once

#include <QImage>

inline constexpr int LargeurReference = 350, HauteurReference = 450;
// Coin de la fenêtre (sans gestionnaire de fenêtres, c'est celui de l'image) :
// à droite de la fenêtre principale du simulateur, pour tourner à côté d'elle
// sans la couvrir.
inline constexpr int XReference = 1200, YReference = 100;

// Dégradé quadrillé : assez varié pour qu'aucun reste de l'écran ne lui
// ressemble pendant l'attente de la première image.
inline QImage ImageReference() {
    QImage image(LargeurReference, HauteurReference, QImage::Format_RGB32);
    for (int y = 0; y < HauteurReference; ++y) {
        auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < LargeurReference; ++x)
            ligne[x] = qRgb(x * 255 / (LargeurReference - 1), y * 255 / (HauteurReference - 1),
                            (x / 25 + y / 25) % 2 != 0 ? 200 : 60);
    }
    return image;
}
