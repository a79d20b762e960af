// FenetreAnalyse : la fenêtre d'analyse d'un tour, non modale. Les événements de
// la distribution, le travail, la pression moyenne effective, la puissance à
// la vitesse choisie et les extrêmes du couple ; trois graphiques sur le tour
// (couples, pressions, ouvertures) et un curseur à l'angle courant. À côté,
// la marche à vitesse : ses conditions, ses chiffres face aux quasi statiques,
// le diagramme P-V des deux modèles et la courbe de marche, calculée sur les
// fils de Qt sans que rien n'attende. Elle suit la fenêtre principale, et ne
// coûte rien tant qu'elle est cachée.
#pragma once

#include "Controles.h"
#include "KelAnalyse.h"
#include "KelMarche.h"
#include "KelReference.h"

#include <QFutureWatcher>
#include <QMainWindow>

#include <array>
#include <atomic>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QChart>
#include <QGraphicsScene>
#include <QImage>

class QAction;
class QGridLayout;
class QLabel;
class QLineSeries;
class QProgressBar;
class QScatterSeries;
class QTableWidget;
class QValueAxis;

// --- Un graphique de Qt Charts rendu une fois dans une image, puis montré
// tel quel avec le curseur de l'angle par-dessus : déplacer le curseur ne
// repeint que deux bandes de quelques pixels, sans rien retracer des courbes.
class VueGraphique : public QWidget {
  public:
    // Sans curseur, pour les graphiques dont l'abscisse n'est pas l'angle.
    VueGraphique(QChart* graphique, QWidget* parent, bool avecCurseur = true);

    QChart* Graphique() const { return graphique_; }
    // Rend à nouveau le graphique, après un changement de ses séries ou de ses axes.
    void Refait();
    // Le graphique seul, sans le curseur, à la taille de la vue.
    QImage Image() const { return image_; }

    void PlaceCurseur(double angle);
    double Curseur() const { return angle_; }
    int ColonneCurseur() const; // abscisse du curseur dans la vue, en pixels

  protected:
    void paintEvent(QPaintEvent* evenement) override;
    void resizeEvent(QResizeEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

  private:
    QRect BandeCurseur() const;

    QGraphicsScene scene_;
    QChart* graphique_;
    QImage image_;
    double angle_ = 0;
    bool avecCurseur_ = true;
};

// --- Un point de la courbe de marche, ou la faute qui l'empêche : calculé
// sur un fil de Qt, rien n'en sort par une exception.
// La référence, quand elle est à refaire, passe par les mêmes calculs, à côté.
struct PointOuFaute {
    PointCourbe Point{};
    std::string Faute; // vide : le point est bon
    std::optional<PointCourbe> PointReference;
    std::string FauteReference;
    int Generation = 0;
};
struct MarcheOuFaute {
    std::optional<Marche> Resultat;
    std::string Faute;
    bool AvecReference = false;
    std::optional<Marche> Reference;
    std::string FauteReference;
    int Generation = 0;
};
struct CourbeOuFaute {
    std::optional<CourbeMarche> Courbe;
    std::string Faute;
    bool AvecReference = false;
    std::optional<CourbeMarche> Reference;
    std::string FauteReference;
    int Generation = 0;
};

// --- Le moteur de référence : son nom, son tour quasi statique, et sa marche
// et sa courbe aux conditions en vigueur (rien tant qu'elles sont en calcul)
struct ReferenceAnalyse {
    QString Nom;
    TourMoteur Tour;
    std::optional<Marche> MarcheRef;
    std::string FauteMarche;
    std::optional<CourbeMarche> Courbe;
    std::string FauteCourbe;
    // Les conditions de la marche et de la courbe rangées ici : d'autres
    // conditions les font refaire, un autre moteur courant non.
    std::optional<ConditionsMarche> ConditionsMarcheFaite, ConditionsCourbeFaite;
};

// --- Les trois graphiques, dans l'ordre de la fenêtre
enum GraphiqueAnalyse { GraphiqueCouple, GraphiquePression, GraphiqueOuvertures, NbGraphiques };

class TForm4 : public QMainWindow {
  public:
    explicit TForm4(QWidget* parent);

    // --- Gestionnaires
    void SaisirVitesse(int Touche);
    void SaisirCondition(int ligne, int Touche); // ligne de TableConditions
    void ExporterGraphique(GraphiqueAnalyse graphique);
    void ExporterGraphiqueMarche(bool courbe); // P-V, sinon courbe de marche
    void ExporterTablesMarche();
    void ExporterCourbeMarche();
    void ComparerAvecUnFichier();
    void PrendreMoteurActuel();
    void OublierReference();

    // --- Procédures : tout montrer d'après Chiffres, Distribution et les
    // tables ; seulement la puissance ; seulement le curseur.
    void AfficheChiffres();
    void AffichePuissance();
    void AfficheSeries();
    void PlaceCurseurs();
    // La marche à vitesse : ses chiffres et ses séries d'après MarcheAffichee ;
    // la courbe d'après CourbeAffichee.
    void AfficheMarche();
    void AfficheCourbe();
    // La marche aux conditions, puis sa courbe, relancées sur les fils de Qt ;
    // tout calcul plus ancien est abandonné et ne sera jamais montré.
    void LanceMarche();
    void AbandonneCourbe();
    // La référence prise (ou oubliée) : tout ce qui la montre est refait.
    void AfficheReference();

    // --- Contrôles que les gestionnaires touchent
    QTableWidget* TableEvenements = nullptr;            // angle, chambre, événement, course
    Saisie* EditVitesse = nullptr;                      // tr/min
    std::array<Saisie*, NbConditions> EditConditions{}; // dans l'ordre de TableConditions
    QLabel* NotePuissance = nullptr;
    QLabel* NoteMarche = nullptr; // ce qui empêche la marche, ou vide
    QLabel* NoteCourbe = nullptr; // puissance maxi, ou ce qui empêche la courbe
    QProgressBar* ProgressionCourbe = nullptr;
    VueGraphique* VuePV = nullptr;
    VueGraphique* VueCourbe = nullptr;
    QAction* ExporterTablesVitesse = nullptr;
    QAction* ExporterCourbe = nullptr;
    QAction* ComparerFichier = nullptr;
    QAction* PrendreActuel = nullptr;
    QAction* Oublier = nullptr;
    std::array<VueGraphique*, NbGraphiques> Vues{};
    std::array<QAction*, NbGraphiques> Exporter{};

    // Séries de chaque graphique : les courbes du tour (361 points) et les
    // droites de référence (couple moyen ; pressions d'admission et
    // d'échappement).
    std::array<QLineSeries*, 3> SeriesCouple{}; // haut, bas, total
    QLineSeries* CoupleMoyenSerie = nullptr;
    std::array<QLineSeries*, 2> SeriesPression{};     // haut, bas
    std::array<QLineSeries*, 2> PressionsReference{}; // admission, échappement
    std::array<QLineSeries*, 4> SeriesOuverture{}; // OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas
    std::array<QLineSeries*, 2> SeriesPressionMarche{}; // haut, bas, à la vitesse
    std::array<QLineSeries*, 4> SeriesPV{}; // haut et bas quasi statiques, puis à la vitesse
    QLineSeries* SeriePuissance = nullptr;  // courbe de marche, axe de gauche
    QLineSeries* SerieDebit = nullptr;      // courbe de marche, axe de droite
    QLineSeries* SerieVitesseChoisie = nullptr;
    QScatterSeries* SeriePuissanceMaxi = nullptr;
    // La référence, plus claire et en tirets, une entrée de légende par graphique.
    std::array<QLineSeries*, 3> CoupleRef{};    // haut, bas, total
    std::array<QLineSeries*, 4> PressionRef{};  // haut, bas, puis à la vitesse
    std::array<QLineSeries*, 4> OuvertureRef{}; // dans l'ordre de SeriesOuverture
    std::array<QLineSeries*, 4> PVRef{};        // dans l'ordre de SeriesPV
    std::array<QLineSeries*, 2> CourbeRef{};    // puissance, débit
    // Une par graphique, sans points : les trois du tour, le P-V, la courbe.
    std::array<QLineSeries*, 5> LegendesReference{};

    // Valeurs montrées des chiffres du tour, par nom d'objet (« TravailHaut »…)
    QLabel* Valeur(const char* nom) const;

    // Génération du dernier calcul de courbe lancé : un résultat d'une autre
    // génération est périmé.
    int GenerationCourbe = 0;
    QFutureWatcher<MarcheOuFaute> SuiviMarche;
    QFutureWatcher<PointOuFaute> SuiviPoints;
    QFutureWatcher<CourbeOuFaute> SuiviFin;

  protected:
    void hideEvent(QHideEvent* evenement) override;

  private:
    QWidget* ConstruitChiffres();
    void AfficheEvenements();
    // Les séries de la référence, ou rien : celles des graphiques du tour, du
    // P-V, de la courbe de marche, chacune avec le graphique qui la montre.
    void RemplitReferenceTour();
    void RemplitReferencePV();
    void RemplitReferenceCourbe();
    void VideReference(int graphique, std::initializer_list<QLineSeries*> series);
    QWidget* ConstruitMarche();
    VueGraphique* ConstruitPV();
    VueGraphique* ConstruitCourbe();
    void RecoitMarche(int generation);
    void LanceCourbe(int generation);
    void RecoitPoints(int generation);
    void RecoitCourbe(int generation);
    VueGraphique* ConstruitGraphique(GraphiqueAnalyse graphique, const QString& titre,
                                     const QString& titreOrdonnees);
    QLabel* AjouteValeur(QGridLayout* grille, int ligne, int colonne, const char* nom);
    void AjouteTitresReference(QGridLayout* grille, int ligne, int colonne);
    void AjouteValeursReference(QGridLayout* grille, int ligne, int colonne, const char* nom);
    std::vector<QWidget*> ColonnesReference; // titres et valeurs de la référence

    std::array<QValueAxis*, NbGraphiques> AxesY{};
    std::array<QValueAxis*, 2> AxesPV{};        // volume, pression
    std::array<QValueAxis*, 3> AxesCourbe{};    // vitesse, puissance, débit
    std::shared_ptr<std::atomic<bool>> Abandon; // du calcul de courbe en cours
    std::vector<double> VitessesEnCours;
    bool CourbeReferenceEnCours = false; // la courbe en calcul refait aussi celle de la référence
    // Les copies que lit le calcul en cours, de la marche à sa courbe affinée.
    MoteurMarche MoteurEnCours{};
    ConditionsMarche ConditionsEnCours;
};

extern TForm4* Form4;

// --- État de l'analyse : ce que la fenêtre montre
extern ChiffresTour Chiffres;
extern DistributionTour Distribution;
// La marche aux conditions du moteur (Conditions), ou ce qui l'empêche.
extern std::optional<Marche> MarcheAffichee;
extern std::string FauteMarche;
// La courbe de marche du dernier calcul fini, ou ce qui l'a empêchée.
extern std::optional<CourbeMarche> CourbeAffichee;
extern std::string FauteCourbe;

// La référence, ou rien.
extern std::optional<ReferenceAnalyse> ReferenceAffichee;

// --- Étendue de la courbe de marche de la fenêtre
inline constexpr double VitesseMiniCourbe = 100;   // tr/min
inline constexpr double VitesseMaxiCourbe = 20000; // tr/min, doublée au-delà de la vitesse choisie
inline constexpr int PointsCourbe = 40;

// --- Appelée après un changement des conditions de marche : le titre de la
// fenêtre principale marque le moteur modifié. Posée à la création des fenêtres.
extern void (*ApresConditions)();
// --- Le nom du moteur courant, pour le prendre comme référence. Posé à la
// création des fenêtres.
extern QString (*NomDuMoteurCourant)();

// --- Suite de la fenêtre principale. Fenêtre cachée (ou pas encore créée) :
// rien ne se calcule, le menu « Analyse » refait tout en la montrant.
// Le tour a changé (pression, cotes, fichier) : analyse et graphiques refaits.
void AfficheAnalyse();
// L'angle a changé : seuls les curseurs bougent.
void AfficheCurseurAnalyse();
// Les conditions ont changé (fichier ouvert) : la marche et sa courbe refaites.
void AfficheMarcheAnalyse();
