// Kelindic : les instruments. Trois barres de couple (chambre haute, chambre
// basse, les deux ensemble) avec le couple moyen, et le diagramme
// pression-volume de chaque chambre avec le point de l'angle courant et le nom
// des phases. Tout est dessiné hors écran puis confié aux contrôles de la
// fenêtre principale, ici des objets sans widget.
#pragma once

#include "Affichages.h"
#include "Bitmap.h"
#include "KelVaria.h"

// --- Contrôles de la fenêtre principale que les instruments alimentent
extern ImageAffichee ImgVuH, ImgVuB, ImgVuT; // barres de couple haut, bas, total
extern LegendeAffichee CMoy;                 // couple moyen
extern ImageAffichee ImgCycle;               // diagramme P-V montré
extern LegendeAffichee NoteEtatH, NoteEtatB; // phases des deux chambres
extern CocheAffichee RadioPVH;               // cochée : le diagramme haut est montré

// --- Images des instruments, créées au démarrage et gardées jusqu'à la fin
void CreeImagesInstruments();

// --- Barres de couple : 10 × 140 pixels, zéro à 70 pixels du haut
inline constexpr int DemiHauteurVu = 70;
inline constexpr int LargeurVu = 10;
inline constexpr CouleurRVB CoulFondVu = 0x808080;  // fond et contour des barres
inline constexpr CouleurRVB CoulPositif = 0x00FF00; // couple nul ou moteur
inline constexpr CouleurRVB CoulNegatif = 0xFF0000; // couple résistant
extern Bitmap FondVu;                               // fond gris, jamais redessiné
extern Bitmap ImageVu;       // image de travail des trois barres tour à tour
extern double EchelleCouple; // pixels par N·m
extern double CHaut, CBas;   // couples à l'angle courant, N·m

// Pleine échelle : le plus grand couple attendu d'une chambre, au centième au-dessus.
void CalculEchelleCouple();
// Couples à l'angle courant, trois barres et couple moyen.
void AfficheCouples();

// --- Diagrammes P-V : 165 × 140 pixels, origine (10, 130) pour le volume nul
// et la pression absolue nulle ; les deux chambres à l'échelle de la haute.
inline constexpr int LargeurPV = 165;
inline constexpr int HauteurPV = 140;
inline constexpr CouleurRVB CoulFondPV = 0xFFFFEE;
inline constexpr CouleurRVB CoulCourbePV = 0xFF0000;
inline constexpr CouleurRVB CoulPointPV = 0x00FF00; // intérieur du point, contour CoulCourbePV
// Police des légendes : « times new roman » de 7 points à la densité de la
// maquette (120 points par pouce), soit 12 pixels ; les images comptent 96
// points par pouce, d'où 9 points.
inline constexpr int TaillePolicePV = 9;
extern Bitmap FondPVHaut, FondPVBas;   // axes, légendes et courbe
extern Bitmap ImagePVHaut, ImagePVBas; // la même chose avec le point
extern double EchellePVV;              // pixels par mm³
extern double EchellePVP;              // pixels par bar absolu

// Échelles, puis axes, légendes, courbe et point de chaque chambre ; montre le
// diagramme choisi.
void TraceCyclesPV();
// Point de l'angle courant sur le diagramme montré (l'autre attend d'être
// montré, par TraceCyclesPV), et nom des phases.
void AffichePointPV();

// --- Lecture d'une table d'un tour à un angle de 0 à 360 : un angle entier lit
// son entrée (360 lit la dernière), tout autre angle interpole entre les
// entrées de sa partie entière et du degré suivant.
double ValeurALAngle(const TableCycle& table, double angle);
