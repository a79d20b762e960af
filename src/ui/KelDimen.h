// KelDimen : la fenêtre des dimensions. Les 36 cotes du moteur sur trois
// pages, et leur application : vérifiées, rangées, puis le moteur et les
// instruments recalculés et redessinés. Construite à son premier usage.
#pragma once

#include "AuPremierUsage.h"
#include "Controles.h"
#include "KelDimensions.h"
#include "MoteurCourant.h"

#include <QWidget>

#include <array>
#include <stdexcept>

class QTabWidget;

// --- Jeu de cotes refusé avant d'être rangé : le message nomme le champ, et
// la faute (ValeurRefusee) le dit dans la langue des fenêtres
class ErreurDimensions : public ErreurModele {
  public:
    using ErreurModele::ErreurModele;
};

class TForm2 : public QWidget {
  public:
    explicit TForm2(QWidget* parent);

    // --- Gestionnaires
    void Creation();
    void Construire();
    void AnnuleModif();
    void FermerDim();

    // --- Procédures
    void AfficheDimensions();
    void AppliqueDimensions();

    // --- Contrôles
    QTabWidget* TableDim1 = nullptr;
    std::array<Saisie*, NbDimensions> Champs{}; // dans l'ordre de TableDimensions
    Saisie* Edit19 = nullptr;                   // pression d'admission
    Bouton* Button1 = nullptr;                  // Construire
    Bouton* Button2 = nullptr;                  // Annuler Modif
    Bouton* Button3 = nullptr;                  // Fermer
};

extern AuPremierUsage<TForm2> Form2;

// Prévoit la fenêtre, fille de la fenêtre donnée, sans la construire, et pose
// ce que les autres fenêtres en appellent (Dimensions, dans MoteurCourant) :
// ses champs suivent le moteur dès maintenant, puisqu'elle se construit au
// premier qui les touche.
void PrevoitDimensions(QWidget* parent);
