// KelTrace : coupe du moteur à l'échelle, cylindre en haut, vilebrequin en bas,
// boîte à vapeur et distribution à gauche. Les pièces fixes sont tracées une
// fois dans FondMoteur ; chaque rafraîchissement repart d'une copie de ce fond
// dans ImageMoteur, y trace les pièces mobiles, colore les chambres par
// remplissage et ajoute les axes.
#pragma once

#include "Bitmap.h"
#include "KelVaria.h"

#include <cstdint>

// --- Images du moteur, créées au démarrage et gardées jusqu'à la fin
inline constexpr std::int32_t LargeurImage = 350;
inline constexpr std::int32_t HauteurImage = 450;
extern Bitmap FondMoteur;  // pièces fixes sur le fond
extern Bitmap ImageMoteur; // image affichée, où dessinent toutes les primitives
// Les deux à la couleur du fond, avant que rien n'y soit tracé.
void CreeImagesMoteur();

// --- Cadre : limites du dessin (mm depuis l'origine), échelle (pixels par mm)
// et pixel de l'origine ; calculés une seule fois, pour le moteur du démarrage.
extern double LimiteHaut, LimiteBas, LimiteGauche, LimiteDroite, Echelle;
extern std::int32_t X0, Y0;
void CalculEchelle();

// Colonne et ligne du point (x, y) du moteur ; y croît vers le haut.
int PixelX(double x);
int PixelY(double y);

// --- Styles de plume
inline constexpr StylePlume StyleTrait = StylePlume::Continu;
inline constexpr StylePlume StyleAxe = StylePlume::TraitPoint;

// --- Palette de la vue (CoulAdmission et CoulEchappement viennent des phases)
inline constexpr CouleurRVB CoulFond = 0xD2D2D2;
inline constexpr CouleurRVB CoulTrait = 0x000000; // contours, et bord de tout remplissage
inline constexpr CouleurRVB CoulAxe = 0xFF00FF;
inline constexpr CouleurRVB CoulCylindre = 0x0000C0;
inline constexpr CouleurRVB CoulBoite = 0x800080;
inline constexpr CouleurRVB CoulCouvercle = 0x00C000;
inline constexpr CouleurRVB CoulGlissiere = 0xC00000;
inline constexpr CouleurRVB CoulCulasse = 0x00C000;
inline constexpr CouleurRVB CoulPiston = 0xC8B45F;
inline constexpr CouleurRVB CoulTige = 0x969696;
inline constexpr CouleurRVB CoulCoulisseau = 0xC8B45F;
inline constexpr CouleurRVB CoulArbre = 0xA0AAF0;
inline constexpr CouleurRVB CoulBielle = 0xE1C87D;
inline constexpr CouleurRVB CoulManivelle = 0x969696;
inline constexpr CouleurRVB CoulTiroir = 0xE1C87D;
inline constexpr CouleurRVB CoulExcentrique = 0x969696;

// --- Primitives en coordonnées du moteur (mm), sur ImageMoteur
void RegleCrayon(StylePlume Style, CouleurRVB Couleur, std::int32_t Epaisseur);
void LigneVers(double X, double Y);
void Ligne(double X1, double Y1, double X2, double Y2);
void Disque(CouleurRVB Couleur, double X, double Y, double Rayon);
void Pave(CouleurRVB Couleur, double X1, double Y1, double X2, double Y2);
void Remplit(CouleurRVB Couleur, CouleurRVB CouleurBord, double X, double Y);

// --- Pièces fixes, dans FondMoteur (TraceFond appelle les cinq autres dans l'ordre)
void TraceFond();
void TraceBoite();
void TraceCouvercle();
void TraceCulasses();
void TraceGlissiere();
void TraceCylindre();

// --- Pièces mobiles pour l'angle courant (après CalculPositions)
void TraceMobiles();
void TracePiston();
void TraceBielle();
void TraceManivelle();
void TraceTiroir();
void TraceBielleDist();
void TraceExcentrique();

// --- Chambres colorées selon leur phase, puis axes par-dessus
void ColoreChambres();
void TraceAxes();
