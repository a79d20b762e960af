// CalculsAnalyse : la marche à vitesse et sa courbe, pour le moteur courant et
// pour la référence, calculées sur les fils de Qt sans que rien n'attende.
// Aucun widget ici : les calculs, leurs générations et le drapeau d'abandon.
// Un calcul lit ses propres copies du moteur et des conditions ; un calcul
// plus récent rend les anciens périmés, et rien de périmé n'est jamais rangé.
//
// Le déroulement : LanceMarche, puis, la marche reçue (QuandMarche),
// LanceCourbe ; ses points arrivent un à un (QuandProgression), puis la courbe
// affinée (QuandCourbe). Abandonne arrête tout.
#pragma once

#include "KelMarche.h"
#include "KelReference.h"

#include <QFutureWatcher>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// --- Étendue de la courbe de marche de la fenêtre
inline constexpr double VitesseMiniCourbe = 100;   // tr/min
inline constexpr double VitesseMaxiCourbe = 20000; // tr/min, doublée au-delà de la vitesse choisie
inline constexpr int PointsCourbe = 40;

// --- Ce qui a empêché un calcul, gardé tel que le modèle l'a levé pour être
// dit dans la langue de la fenêtre ; la vitesse du point de courbe qu'il
// empêche, s'il y en a un.
struct FauteCalcul {
    std::exception_ptr Exception;
    std::optional<double> Vitesse; // tr/min
    explicit operator bool() const { return static_cast<bool>(Exception); }
};

// La faute dite à une personne, précédée de la vitesse du point qu'elle empêche.
QString TexteFauteCalcul(const FauteCalcul& faute);

// --- Les résultats d'un moteur, la même forme pour le courant et la référence :
// rien tant qu'ils sont en calcul, ou la faute qui les empêche.
struct ResultatsMoteur {
    std::optional<Marche> MarcheFaite;
    FauteCalcul FauteMarche;
    std::optional<CourbeMarche> Courbe;
    FauteCalcul FauteCourbe;
};

// --- La référence : un second moteur, son nom et son tour quasi statique ;
// sa marche et sa courbe sont dans les résultats de la référence.
struct ReferenceAnalyse {
    QString Nom;
    TourMoteur Tour;
};

class CalculsAnalyse {
  public:
    CalculsAnalyse();
    ~CalculsAnalyse();
    CalculsAnalyse(const CalculsAnalyse&) = delete;
    CalculsAnalyse& operator=(const CalculsAnalyse&) = delete;

    // --- Appelées sur le fil de la fenêtre quand un résultat arrive.
    std::function<void()> QuandMarche;
    std::function<void(int)> QuandProgression; // points de courbe faits
    std::function<void()> QuandCourbe;

    // --- La marche du moteur aux conditions, et celle de la référence quand
    // ses conditions ont changé depuis sa dernière marche ; tout calcul plus
    // ancien est abandonné.
    void LanceMarche(const MoteurMarche& moteur, const ConditionsMarche& conditions,
                     const std::optional<MoteurMarche>& reference);
    // La courbe de la marche qui vient d'arriver, et celle de la référence
    // quand elle est à refaire. Sans marche, sa faute est celle de la courbe.
    void LanceCourbe();
    // Plus rien ne se calcule ; rien de ce qui était en cours ne sera rangé.
    void Abandonne();
    // Une autre référence, ou plus aucune : ses résultats sont oubliés.
    void OublieReference();

    // --- Les résultats
    const ResultatsMoteur& Courant() const { return courant_; }
    const ResultatsMoteur& Reference() const { return reference_; }
    bool CourbeEnCalcul() const { return courbeEnCalcul_; }

  private:
    struct Point {
        std::optional<PointCourbe> Courant, Reference;
        FauteCalcul FauteCourant, FauteReference;
        int Generation = 0;
    };
    struct Resultat {
        ResultatsMoteur Courant, Reference;
        bool AvecReference = false;
        int Generation = 0;
    };
    void RecoitMarche();
    void RecoitPoints();
    void RecoitCourbe();

    ResultatsMoteur courant_, reference_;
    int generation_ = 0;
    bool courbeEnCalcul_ = false;
    std::shared_ptr<std::atomic<bool>> abandon_; // du calcul en cours
    // Les copies que lit le calcul en cours, de la marche à sa courbe affinée.
    MoteurMarche moteur_{};
    ConditionsMarche conditions_;
    std::optional<MoteurMarche> moteurReference_;
    // Les conditions de la dernière marche et de la dernière courbe de la
    // référence : d'autres conditions les font refaire, un autre moteur
    // courant non.
    std::optional<ConditionsMarche> conditionsMarcheReference_, conditionsCourbeReference_;
    bool courbeReferenceEnCours_ = false;
    std::vector<double> vitesses_;
    QFutureWatcher<Resultat> suiviMarche_;
    QFutureWatcher<Point> suiviPoints_;
    QFutureWatcher<Resultat> suiviFin_;
};
