// KelDimen : la fenêtre des dimensions. Les 36 cotes du moteur sur trois
// pages, et leur application : vérifiées, rangées, puis le moteur et les
// instruments recalculés et redessinés.
#pragma once

#include "Controles.h"
#include "KelDimensions.h"

#include <QWidget>

#include <array>
#include <stdexcept>

class QTabWidget;

// --- Jeu de cotes refusé avant d'être rangé : le message nomme le champ
class ErreurDimensions : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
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

extern TForm2* Form2;

// Les paramètres rangés, le moteur refait comme « Construire » le fait : la
// pression passe par sa barre, la manivelle revient à 0°, la coupe et les
// instruments sont recalculés et redessinés, la rotation attend la fin.
void ReconstruitMoteur();
