// PageTour : la page des chiffres du tour quasi statique dans la fenêtre
// d'analyse. Les événements de la distribution, dans l'ordre du tour, et les
// chiffres du tour (GrandeursTour) ; avec une référence, les siens et l'écart.
#pragma once

#include "ChiffresAffiches.h"
#include "KelReference.h"

#include <QCoreApplication>
#include <QWidget>

#include <memory>

class QLabel;
class QTableWidget;

class PageTour : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(PageTour)

  public:
    explicit PageTour(QWidget* parent = nullptr);

    // Tout montrer d'après les chiffres du moteur et son couple moyen ; la
    // puissance à la vitesse donnée. reference : le tour de la référence, ou nul.
    void Affiche(const ChiffresTour& chiffres, double coupleMoyen, const TourMoteur* reference,
                 double vitesse);
    // Seulement la puissance, à une autre vitesse.
    void AffichePuissance(const ChiffresTour& chiffres, double coupleMoyen,
                          const TourMoteur* reference, double vitesse);

    QTableWidget* TableEvenements() const { return table_; } // angle, chambre, événement, course
    QLabel* NotePuissance() const { return notePuissance_; }

  private:
    void AfficheEvenements(const ChiffresTour& chiffres, const ChiffresTour* reference);
    // Les lignes du tableau, ou la seule qui porte ce nom.
    void MontreLignes(const ChiffresTour& chiffres, double coupleMoyen, const TourMoteur* reference,
                      double vitesse, std::string_view seule = {});

    QTableWidget* table_ = nullptr;
    QLabel* notePuissance_ = nullptr;
    std::unique_ptr<TableauChiffres> tableau_;
};
