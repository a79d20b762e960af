// FenetreAnalyse : la fenêtre d'analyse d'un tour, non modale, qui suit la
// fenêtre principale et ne coûte rien tant qu'elle est cachée. Une coquille :
// le partage entre les chiffres et les graphiques, les menus, la référence et
// les entrées que la principale appelle. Le reste vit à côté :
//   PageTour, PageMarche        les chiffres du tour et de la marche à vitesse
//   PageGraphiquesTour          les trois graphiques du tour
//   PagePV, PageCourbe          le diagramme P-V et la courbe de marche
//   CalculsAnalyse              la marche et sa courbe sur les fils de Qt
//   GraphiquesAnalyse, ChiffresAffiches   ce que les pages ont en commun
#pragma once

#include "CalculsAnalyse.h"
#include "ModuleAnalyse.h"
#include "PageGraphiquesTour.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <optional>

class PageCourbe;
class PageMarche;
class PagePV;
class PageTour;
class QAction;
class QLabel;

class TForm4 : public QMainWindow {
    Q_DECLARE_TR_FUNCTIONS(TForm4)

  public:
    TForm4(QWidget* parent, const LiensAnalyse& liens);

    // --- Gestionnaires
    void SaisirCondition(int ligne, int Touche); // ligne de TableConditions
    void ExporterGraphique(GraphiqueAnalyse graphique);
    void ExporterGraphiqueMarche(bool courbe); // P-V, sinon courbe de marche
    void ExporterTablesMarche();
    void ExporterCourbeMarche();
    void ComparerAvecUnFichier();
    void PrendreMoteurActuel();
    void OublierReference();
    void MarcheRecue();
    void CourbeRecue();

    // --- Procédures, que les entrées de la principale appellent
    // Le tour a changé (pression, cotes, fichier) : analyse et graphiques refaits.
    void AfficheTour();
    // Les conditions ont changé : la puissance, la marche et sa courbe refaites.
    void AfficheConditions();
    // L'angle a changé : seuls les curseurs bougent.
    void PlaceCurseurs();

    // --- Ce que la fenêtre montre, pour le lire
    const ChiffresTour& Chiffres() const { return chiffres_; }
    const CalculsAnalyse& Calculs() const { return calculs_; }
    const std::optional<ReferenceAnalyse>& Reference() const { return reference_; }
    const LiensAnalyse& Liens() const { return liens_; }
    PageTour* Tour() const { return pageTour_; }
    PageMarche* AVitesse() const { return pageMarche_; }
    PageGraphiquesTour* GraphiquesTour() const { return pageGraphiques_; }
    PagePV* PV() const { return pagePV_; }
    PageCourbe* Courbe() const { return pageCourbe_; }
    // Valeurs montrées des chiffres, par nom d'objet (« TravailHaut »…)
    QLabel* Valeur(const char* nom) const;

    // --- Les actions des menus
    struct Actions {
        std::array<QAction*, NbGraphiques> Exporter{};
        QAction* ExporterTablesVitesse = nullptr;
        QAction* ExporterCourbe = nullptr;
        QAction* ComparerFichier = nullptr;
        QAction* PrendreActuel = nullptr;
        QAction* Oublier = nullptr;
    };
    const Actions& LesActions() const { return actions_; }

  protected:
    void hideEvent(QHideEvent* evenement) override;

  private:
    void ConstruitMenus();
    // Tout ce qui montre la marche et sa courbe, d'après les résultats.
    void AfficheMarche();
    void AfficheCourbe();
    // La marche aux conditions relancée ; tout calcul plus ancien est abandonné.
    void LanceMarche();
    // La référence prise (ou oubliée) : tout ce qui la montre est refait.
    void AfficheReference();
    // La référence, son tour et ses résultats ; nuls sans référence.
    const ReferenceAnalyse* ReferenceMontree() const;
    const TourMoteur* TourDeReference() const;
    const ResultatsMoteur* ResultatsDeReference() const;

    LiensAnalyse liens_;
    ChiffresTour chiffres_{};
    DistributionTour distribution_{};
    std::optional<ReferenceAnalyse> reference_;
    CalculsAnalyse calculs_;
    Actions actions_;
    PageTour* pageTour_ = nullptr;
    PageMarche* pageMarche_ = nullptr;
    PageGraphiquesTour* pageGraphiques_ = nullptr;
    PagePV* pagePV_ = nullptr;
    PageCourbe* pageCourbe_ = nullptr;
};

extern TForm4* Form4;

// --- Suite de la fenêtre principale. Fenêtre cachée (ou pas encore créée) :
// rien ne se calcule, le menu « Analyse » refait tout en la montrant.
// Le tour a changé (pression, cotes, fichier) : analyse et graphiques refaits.
void AfficheAnalyse();
// L'angle a changé : seuls les curseurs bougent.
void AfficheCurseurAnalyse();
