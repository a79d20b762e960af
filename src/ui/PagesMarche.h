// PagesMarche : les deux graphiques de la marche à vitesse dans la fenêtre
// d'analyse, chacun sa page. Le diagramme P-V des chambres, quasi statique et
// à vitesse ; la courbe de marche, puissance et débit de vapeur en fonction
// de la vitesse, avec la vitesse choisie et la puissance maxi. La référence
// y est en tirets plus clairs.
#pragma once

#include "CalculsAnalyse.h"
#include "GraphiquesAnalyse.h"

#include <QCoreApplication>

#include <array>

class QScatterSeries;
class QValueAxis;

// --- Le diagramme P-V
class PagePV : public VueGraphique {
    Q_DECLARE_TR_FUNCTIONS(PagePV)

  public:
    explicit PagePV(QWidget* parent = nullptr);

    // Les boucles quasi statiques d'après les tables partagées, celles de la
    // marche si elle est faite, et celles de la référence (nulle sans référence).
    void Affiche(const ResultatsMoteur& courant, const ReferenceAnalyse* reference,
                 const ResultatsMoteur& resultatsReference);

    struct Series {
        std::array<QLineSeries*, 4> Boucles{};   // haut et bas quasi statiques, puis à la vitesse
        std::array<QLineSeries*, 4> Reference{}; // dans le même ordre
        QLineSeries* LegendeReference = nullptr;
    };
    const Series& LesSeries() const { return series_; }

  private:
    Series series_;
    std::array<QValueAxis*, 2> axes_{}; // volume, pression
};

// --- La courbe de marche
class PageCourbe : public VueGraphique {
    Q_DECLARE_TR_FUNCTIONS(PageCourbe)

  public:
    explicit PageCourbe(QWidget* parent = nullptr);

    // La courbe finie (sinon rien), la vitesse choisie, et celle de la référence.
    void Affiche(const ResultatsMoteur& courant, const ReferenceAnalyse* reference,
                 const ResultatsMoteur& resultatsReference, double vitesse);

    struct Series {
        QLineSeries* Puissance = nullptr; // axe de gauche
        QLineSeries* Debit = nullptr;     // axe de droite
        QLineSeries* VitesseChoisie = nullptr;
        QScatterSeries* PuissanceMaxi = nullptr;
        std::array<QLineSeries*, 2> Reference{}; // puissance, débit
        QLineSeries* LegendeReference = nullptr;
    };
    const Series& LesSeries() const { return series_; }

  private:
    Series series_;
    std::array<QValueAxis*, 3> axes_{}; // vitesse, puissance, débit
};
