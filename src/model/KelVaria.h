// KelVaria : paramètres du moteur, état partagé du modèle et constantes.
// Toutes les longueurs en mm, les angles en degrés, les pressions en bar
// (relatives, sauf PressionAtm) ; repère : axe du cylindre vertical, origine
// au centre du vilebrequin, côté boîte à vapeur aux abscisses négatives.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// --- π à dix chiffres, qui fait partie des tables : toute conversion entre
// degrés et radians des tables d'un tour, de la marche à vitesse et du dessin
// le prend ; le changer changerait leurs chiffres. Ailleurs, hors des tables
// (2π d'un tour, bornes d'ArcSin), std::numbers::pi (voir Unites.h).
inline constexpr double Pi = 3.141592654;

// --- Piston et course
extern double DiamPiston, CoursePiston, EpPiston, DiamTige, LongTige, LongCoulisseau, PosAxeTete;

// --- Vilebrequin et excentrique
extern double LongBielle, CourseTiroir, DiamExcentrique, LongBielleDist, DiamTigeDist, DiamArbre;

// --- Structure
extern double DistAxeGlace, EspMortHaut, EspMortBas, DiamCulasse, EpCulasse, EpBoite, EpCouvercle,
    DiamGlissiere, LongGlissiere;

// --- Lumières et transferts (volumes morts en mm³)
extern double LargLumAdm, LongLumAdm, LargLumEch, LongLumEch, EspLumieres, VolMortHaut, VolMortBas;

// --- Tiroir
extern double CalageExc, LongTiroir, LongPoche, ProfPoche;

// --- Vapeur : pressions relatives en bar, PressionAtm absolue et non modifiable
extern double PressionAdm, PressionEch, CoefPoly, PressionAtm;

// --- Valeurs de construction déduites des paramètres (CalculGeometrie)
extern double AxeTiroir, CentreCylindre, LongTigeDist;

// --- État cinématique (CalculPositions)
extern double Alpha, AlphaExc, Beta, BetaDist, PosPied, PosPiston, PosPiedDist, PosTiroir;

// --- Facteur de vitesse de rotation
extern double Vitesse;

// --- Vrai dès que la fenêtre des dimensions existe : le changement de pression
// y écrit alors la pression d'admission.
extern bool DimPrete;

// --- Phases des chambres : codes, noms affichés, couleurs 0xRRGGBB (rouge en tête)
using Etat = std::uint8_t;
using CouleurRVB = std::uint32_t;

inline constexpr Etat EtatAdmission = 1;
inline constexpr Etat EtatDetente = 2;
inline constexpr Etat EtatEchappement = 3;
inline constexpr Etat EtatCompression = 4;

// Le nom de la phase k est NomsEtats[k - 1].
inline constexpr std::array<std::string_view, 4> NomsEtats = {"ADMISSION", "DETENTE", "ECHAPPEMENT",
                                                              "COMPRESSION"};

inline constexpr CouleurRVB CoulAdmission = 0xFF9696;
inline constexpr CouleurRVB CoulDetente = 0xFFC0FF;
inline constexpr CouleurRVB CoulEchappement = 0xC0C0FF;
inline constexpr CouleurRVB CoulCompression = 0xFF6464;

// La couleur de la phase k est CouleursEtats[k - 1], comme son nom.
inline constexpr std::array<CouleurRVB, 4> CouleursEtats = {CoulAdmission, CoulDetente,
                                                            CoulEchappement, CoulCompression};

// --- Ouvertures des lumières (mm²) et phases (CalculOuvertures, CalculEtats)
extern double OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas;
extern Etat EtatHaut, EtatBas;
extern CouleurRVB CoulHaut, CoulBas;

// --- Tables d'un tour, une entrée par degré de 0 à 360 (CalculCycle)
inline constexpr int NbPointsCycle = 361;
using TableCycle = std::array<float, NbPointsCycle>;

extern TableCycle VolumeHaut, VolumeBas;     // mm³
extern TableCycle PressionHaut, PressionBas; // bar relatifs
extern TableCycle CoupleHaut, CoupleBas;     // N·m, positif quand il entraîne le vilebrequin
extern double CoupleMoyen;                   // N·m, moyenne des degrés 0 à 359

// --- Grandeurs de travail de CalculCycle ; KHaut et KBas (Pa·Lⁿ) passent d'un appel à l'autre
extern double VHaut, VBas, PHaut, PBas, KHaut, KBas;

// --- Démarrage : valeurs par défaut des paramètres (table de KelDimensions) et état initial
void ValeursParDefaut();

// --- Valeurs de construction : AxeTiroir, CentreCylindre, LongTigeDist
void CalculGeometrie();

// --- Cotes de l'alésage, tirées des paramètres à chaque appel : la vue, le cadre
// et CentreCylindre les prennent toutes ici, pour ne jamais se décaler.
double HautAlesage();     // face de la culasse haute, piston au point mort haut
double LongueurAlesage(); // entre les faces des deux culasses
double MilieuAlesage();   // milieu de l'alésage, où CentreCylindre est rangé
