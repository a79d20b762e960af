// KelPrinc : la fenêtre principale. La coupe du moteur, les réglages de
// l'angle et de la pression, les barres de couple, le diagramme P-V, le menu
// et la rotation ; chaque gestionnaire tient ici toute sa suite d'appels.
#pragma once

#include "Affichages.h"
#include "Controles.h"
#include "KelDimensions.h"
#include "MoteurCourant.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QGroupBox;

class TForm1 : public QMainWindow {
  public:
    // Construit la fenêtre d'après sa maquette, puis lance Creation.
    TForm1();
    ~TForm1() override;

    // --- Gestionnaires
    void Creation();
    void ChangeAlpha();
    void ChangePression();
    void SaisirAlpha(int Touche);
    void SaisirPression(int Touche);
    void Rotation();
    void TimerRotation();
    void AutreCyclePV();
    void Button1Click();
    void Quitter1Click();
    void Langue1Click();
    void Infos1Click();
    void Ouvrir1Click();
    void Enregistrer1Click();
    void Enregistrersous1Click();
    void Analyse1Click();
    void ExporterTables1Click();
    void ExporterImage1Click();
    void ExporterAnimation1Click();

    // --- Procédures des fichiers de moteur
    void OuvreFichier(const QString& chemin); // lit, vérifie, puis applique comme « Construire »
    void EnregistreFichier(const QString& chemin);
    bool ChoisitEtEnregistre(); // « Enregistrer sous » ; faux si la personne renonce
    bool AbandonAccepte();      // vrai quand le moteur peut être quitté sans rien perdre

    // --- Contrôles que les gestionnaires et la reconstruction touchent
    ControleImage* CadreSimul = nullptr; // montre ImageSimul
    Bouton* Button1 = nullptr;
    Bouton* Button3 = nullptr;
    BarreDefilement* ScrollBar1 = nullptr;
    Saisie* Edit1 = nullptr;
    BarreDefilement* ScrollBar2 = nullptr;
    Saisie* Edit2 = nullptr;
    BoutonRadio* RadioPVB = nullptr;
    Minuterie* Timer1 = nullptr;
    QAction* Ouvrir1 = nullptr;
    QAction* Enregistrer1 = nullptr;
    QAction* Enregistrersous1 = nullptr;
    QAction* Langue1 = nullptr;
    QAction* Quitter1 = nullptr;
    QAction* Infos1 = nullptr;
    QAction* Analyse1 = nullptr;
    QAction* ExporterTables1 = nullptr;
    QAction* ExporterImage1 = nullptr;
    QAction* ExporterAnimation1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* evenement) override;

  private:
    void ConstruitMenu();
    void ConstruitControles(QWidget* client);

    bool fermetureAcceptee_ = false; // la fermeture a déjà été acceptée
};

extern TForm1* Form1;

// Démarrage : paramètres par défaut, images, premier état des contrôles.
void Initialisation();
