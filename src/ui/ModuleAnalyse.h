// ModuleAnalyse : la fenêtre d'analyse, seule à se servir de Qt Charts, vit
// dans un module à part, chargé à sa première ouverture. Lié au programme,
// Qt Charts (et Qt OpenGL, que Qt Charts tire) serait chargé et relié avant
// même main, donc avant la première image, pour une fenêtre qu'on n'ouvre
// peut-être jamais.
//
// Le module ne lie de notre code que la marche à vitesse et la référence,
// dont la principale ne se sert pas et qui n'ont aucun état à elles : le
// modèle, les contrôles et les variables partagées sont ceux du programme,
// qui les lui exporte tous.
#pragma once

#include <QString>
#include <QStringList>

class QMainWindow;
class QWidget;

// --- Ce que la fenêtre d'analyse demande à la fenêtre principale
struct LiensAnalyse {
    void (*ApresConditions)() = nullptr;       // les conditions de marche ont changé
    QString (*NomDuMoteurCourant)() = nullptr; // le moteur courant pris comme référence
};

// --- Ce que le module offre, par sa seule fonction d'entrée
struct FonctionsAnalyse {
    // La fenêtre, construite cachée au premier appel, enfant de la principale,
    // avec les liens vers celle-ci.
    QMainWindow* (*Fenetre)(QWidget* principale, const LiensAnalyse& liens);
    void (*Affiche)();        // le tour a changé (AfficheAnalyse)
    void (*AfficheCurseur)(); // l'angle a changé (AfficheCurseurAnalyse)
};
using EntreeAnalyse = const FonctionsAnalyse* (*)();
inline constexpr char NomEntreeAnalyse[] = "EntreeModuleAnalyse";

// --- Le module, côté programme
// Où le chercher, d'après le dossier du programme : installé (bin/ à côté de
// lib/moteur-vapeur/modules/), puis dans la construction (le même chemin
// sous le dossier du programme).
QStringList CheminsModuleAnalyse(const QString& dossierProgramme);
// Charge le premier des chemins qui existe, tous ses symboles résolus tout
// de suite : un module incomplet est refusé ici, pas à mi-chemin d'un
// gestionnaire. Lève, avec un message en français, si aucun ne se charge.
const FonctionsAnalyse& ChargeModuleAnalyse(const QStringList& chemins);

// Le module chargé par la première ouverture de l'analyse ; nul avant.
extern const FonctionsAnalyse* AnalyseChargee;
// Les liens que la principale lui passe, posés à la création des fenêtres.
extern LiensAnalyse LiensPrincipale;

// --- Suite de la fenêtre principale : rien tant que l'analyse n'a jamais
// été ouverte.
void SuitAnalyse();
void SuitCurseurAnalyse();
