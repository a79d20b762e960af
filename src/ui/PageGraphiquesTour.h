// PageGraphiquesTour : les trois graphiques du tour dans la fenêtre d'analyse,
// l'un sous l'autre aux mêmes angles : les couples, les pressions des chambres
// (quasi statiques et à vitesse) avec celles d'admission et d'échappement, et
// les ouvertures des lumières ; la référence en tirets plus clairs, et le
// curseur de l'angle montré.
#pragma once

#include "CalculsAnalyse.h"
#include "GraphiquesAnalyse.h"

#include <QCoreApplication>
#include <QWidget>

#include <array>

class QValueAxis;

// --- Les trois graphiques, dans l'ordre de la page
enum GraphiqueAnalyse { GraphiqueCouple, GraphiquePression, GraphiqueOuvertures, NbGraphiques };

class PageGraphiquesTour : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(PageGraphiquesTour)

  public:
    explicit PageGraphiquesTour(QWidget* parent = nullptr);

    // Les courbes du tour d'après les tables partagées et la distribution,
    // les pressions de la marche (si elle est faite) à la vitesse donnée, et
    // la référence (nulle sans référence) ; puis les cadres et le curseur.
    void Affiche(const DistributionTour& distribution, const ResultatsMoteur& courant,
                 const ReferenceAnalyse* reference, const ResultatsMoteur& resultatsReference,
                 double vitesse, double angle);
    void PlaceCurseurs(double angle);

    // --- Les séries, pour les lire : les courbes du tour (361 points), les
    // droites de référence (couple moyen ; pressions d'admission et
    // d'échappement), et celles de la référence.
    struct Series {
        std::array<QLineSeries*, 3> Couple{}; // haut, bas, total
        QLineSeries* CoupleMoyen = nullptr;
        std::array<QLineSeries*, 2> Pression{};           // haut, bas
        std::array<QLineSeries*, 2> PressionsReference{}; // admission, échappement
        std::array<QLineSeries*, 2> PressionMarche{};     // haut, bas, à la vitesse
        std::array<QLineSeries*, 4> Ouverture{};    // OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas
        std::array<QLineSeries*, 3> CoupleRef{};    // haut, bas, total
        std::array<QLineSeries*, 4> PressionRef{};  // haut, bas, puis à la vitesse
        std::array<QLineSeries*, 4> OuvertureRef{}; // dans l'ordre de Ouverture
        std::array<QLineSeries*, NbGraphiques> LegendesReference{}; // sans points
    };
    const Series& LesSeries() const { return series_; }
    const std::array<VueGraphique*, NbGraphiques>& Vues() const { return vues_; }

  private:
    VueGraphique* ConstruitGraphique(GraphiqueAnalyse g, const QString& titre,
                                     const QString& titreOrdonnees);
    void RemplitReference(const ReferenceAnalyse* reference,
                          const ResultatsMoteur& resultatsReference);

    Series series_;
    std::array<VueGraphique*, NbGraphiques> vues_{};
    std::array<QValueAxis*, NbGraphiques> axesY_{};
};
