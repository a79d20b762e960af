// MoteurCourant : ce que la fenêtre principale et celle des dimensions se
// partagent, pour qu'aucune des deux n'inclue l'autre. Le fichier du moteur et
// le titre qui le nomme, la coupe montrée, ce que chaque fenêtre offre à
// l'autre, et la reconstruction du moteur que « Construire » et « Ouvrir » font
// toutes deux. Chaque fenêtre pose ici sa part ; ce module n'en connaît aucune.
#pragma once

#include "Affichages.h"
#include "Controles.h"
#include "KelConditions.h"
#include "KelDimensions.h"
#include "Traduction.h"

#include <QString>

#include <functional>

class QWidget;

// --- Le fichier du moteur : son chemin (vide sans fichier), et les 36 valeurs
// lues ou écrites en dernier (au démarrage, celles par défaut)
extern QString FichierMoteur;
extern ValeursDimensions DimensionsDuFichier;
extern ConditionsMarche ConditionsDuFichier; // conditions de marche lues ou enregistrées
bool MoteurModifie();

// --- La coupe du moteur que montre la fenêtre principale (contrôle ImageSimul)
extern ImageAffichee ImageSimul;

// --- La fenêtre principale vue de la reconstruction : sa fenêtre, pour le
// titre, et ses réglages de la pression et de la rotation, posés à sa
// construction et ôtés à sa destruction
struct ControlesPrincipaux {
    QWidget* Fenetre = nullptr;
    BarreDefilement* ScrollBar2 = nullptr; // pression d'admission, en dixièmes de bar
    Saisie* Edit2 = nullptr;
    Minuterie* Timer1 = nullptr;
};
extern ControlesPrincipaux Principale;

// Le titre de la fenêtre principale : le nom du fichier, et [*] si le moteur en diffère.
inline constexpr TexteTraduit TitreFenetre{
    "MoteurCourant", QT_TRANSLATE_NOOP("MoteurCourant", "Simulation d'un moteur à vapeur")};
void AfficheTitre();

// --- La fenêtre des dimensions vue de la fenêtre principale et de la
// reconstruction. Elle n'est construite qu'à son premier usage : chacune de
// ces procédures la construit, cachée, s'il le faut (sauf Cache). Son module
// les pose à la création des fenêtres.
struct ProceduresDimensions {
    std::function<void()> Montre;          // devant les autres, active
    std::function<void()> Cache;           // si elle existe
    std::function<void()> AfficheValeurs;  // chaque champ relit sa valeur rangée
    std::function<void()> AffichePression; // son champ de la pression seul
};
extern ProceduresDimensions Dimensions;

// --- Les paramètres rangés, le moteur refait comme « Construire » le fait : la
// pression passe par sa barre, la manivelle revient à 0°, la coupe et les
// instruments sont recalculés et redessinés, la rotation attend la fin.
void ReconstruitMoteur();
