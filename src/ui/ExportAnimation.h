// ExportAnimation : « Fichiers → Exporter l'animation (GIF)… ». Le dialogue
// des choix (pas, contenu, durée d'un tour), puis le fichier, puis l'écriture
// sous une boîte de progression qu'« Annuler » arrête sans rien écrire. La
// même animation écrite depuis la ligne de commande est dans AnimationEnLigne.
#pragma once

#include "KelAnimation.h"

#include <QCoreApplication>
#include <QDialog>

#include <array>

class QDoubleSpinBox;
class QLabel;
class QRadioButton;

// --- Les choix d'une animation ; Duree en centièmes de seconde
struct ChoixAnimation {
    int Pas = PasAnimationParDefaut;
    ContenuAnimation Contenu = ContenuAnimation::MoteurSeul;
    int Duree = DureeTourFenetre;
};

// --- Le dialogue des choix. Changer de pas remonte la durée à la plus courte
// que ce pas permet quand elle était plus courte, ou quand elle était la plus
// courte du pas d'avant ; la note dit la durée par défaut, et pourquoi le tour
// s'allonge à 2° et à 1°.
class DialogueAnimation : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(DialogueAnimation)

  public:
    explicit DialogueAnimation(QWidget* parent);
    ChoixAnimation Choix() const;

    std::array<QRadioButton*, PasAnimation.size()> BoutonsPas{}; // dans l'ordre de PasAnimation
    QRadioButton* MoteurSeul = nullptr;
    QRadioButton* AvecInstruments = nullptr;
    QDoubleSpinBox* DureeTour = nullptr; // secondes, au centième
    QLabel* NoteDuree = nullptr;

  private:
    void ChangePas(int pas);
    int pas_ = PasAnimationParDefaut;
};

// --- Le dialogue, le choix du fichier, puis l'écriture avec sa progression.
// Renoncer à un dialogue ou annuler l'écriture ne laisse aucun fichier ; un
// échec d'écriture lève (l'ancien fichier reste tel quel).
void ExporteAnimation(QWidget* parent);
