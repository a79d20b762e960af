// PageMarche : la page de la marche à vitesse dans la fenêtre d'analyse. Ses
// conditions, à saisir ; ses chiffres (GrandeursMarche) à côté des chiffres
// quasi statiques du même nom, et ceux de la référence ; ce qui empêche la
// marche ou sa courbe, et la progression de la courbe en calcul.
#pragma once

#include "CalculsAnalyse.h"
#include "ChiffresAffiches.h"
#include "Controles.h"
#include "KelConditions.h"

#include <QCoreApplication>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QProgressBar;

class PageMarche : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(PageMarche)

  public:
    // quandTouche : une touche dans le champ d'une condition (sa ligne de
    // TableConditions) ; le gestionnaire est celui de la fenêtre.
    explicit PageMarche(std::function<void(int ligne, int touche)> quandTouche,
                        QWidget* parent = nullptr);

    // Les champs des conditions, d'après celles-ci ; ou le seul d'une ligne.
    void MontreConditions(const ConditionsMarche& conditions);
    void MontreCondition(int ligne, const ConditionsMarche& conditions);
    // Les chiffres : quasi statiques (GrandeursTour du moteur), à la vitesse des
    // conditions, et de la référence (nulle sans référence).
    void Affiche(const std::vector<Grandeur>& tour, const ConditionsMarche& conditions,
                 const ResultatsMoteur& courant, const ResultatsMoteur* reference);
    // La note de la courbe : son maximum, ce qui l'empêche, ou qu'elle est en calcul.
    void AfficheCourbe(const ResultatsMoteur& courant, const ResultatsMoteur* reference,
                       bool enCalcul);
    void AvanceProgression(int pointsFaits);
    void CacheProgression();

    Saisie* EditVitesse() const { return champs_[0]; } // tr/min
    const std::array<Saisie*, NbConditions>& EditConditions() const { return champs_; }
    QProgressBar* ProgressionCourbe() const { return progression_; }

  private:
    std::array<Saisie*, NbConditions> champs_{}; // dans l'ordre de TableConditions
    std::unique_ptr<TableauChiffres> tableau_;
    QLabel* titreMarche_ = nullptr;
    QLabel* noteMarche_ = nullptr; // ce qui empêche la marche, ou vide
    QLabel* noteCourbe_ = nullptr; // puissance maxi, ou ce qui empêche la courbe
    QProgressBar* progression_ = nullptr;
    // Les valeurs quasi statiques, par nom de grandeur.
    std::vector<std::pair<std::string, QLabel*>> quasiStatiques_;
};
