// GraphiquesAnalyse : ce que les graphiques de la fenêtre d'analyse ont en
// commun. Une vue qui rend un graphique de Qt Charts une fois dans une image
// et pose le curseur de l'angle par-dessus ; une seule façon de faire un
// graphique, une série (celle d'une grandeur ou celle de la référence) et le
// cadre de ses axes ; les couleurs ; les points tirés des tables du modèle.
#pragma once

#include "KelMarche.h"

#include <QChart>
#include <QColor>
#include <QGraphicsScene>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <initializer_list>

class QAbstractAxis;
class QLineSeries;
class QValueAxis;

// --- Un graphique rendu une fois dans une image, puis montré tel quel avec
// le curseur de l'angle par-dessus : déplacer le curseur ne repeint que deux
// bandes de quelques pixels, sans rien retracer des courbes.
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

// --- Couleurs des courbes : le haut en chaud, le bas en froid ; les droites
// de référence en tirets, de teintes qu'aucune chambre ne porte, pour ne pas
// passer pour la pression d'une chambre ; le curseur en vert, comme rien d'autre.
inline const QColor CouleurHaut{0xC8, 0x32, 0x28};
inline const QColor CouleurBas{0x28, 0x5A, 0xC8};
inline const QColor CouleurTotal{0xA8, 0xA8, 0xA8};
inline const QColor CouleurAdmission{0xD0, 0x8C, 0x00};
inline const QColor CouleurEchappement{0x60, 0x60, 0x60};
inline const QColor CouleurCurseur{0x10, 0x90, 0x30};
inline const QColor CouleurMoyen{0x20, 0x20, 0x20};
// La marche à vitesse : les couleurs des chambres, en pointillés plus sombres.
inline const QColor CouleurHautMarche{0x80, 0x10, 0x10};
inline const QColor CouleurBasMarche{0x10, 0x30, 0x80};
inline const QColor CouleurDebit{0x20, 0x90, 0x90};
// L'entrée de légende qui nomme la référence.
inline const QColor CouleurLegendeReference{0x60, 0x60, 0x60};

// --- Un graphique : titre, nombres dans la langue, légende dessous (les zones
// de courbes de graphiques superposés ont ainsi la même largeur).
QChart* NouveauGraphique(const QString& titre);
QValueAxis* NouvelAxe(QChart* graphique, const QString& titre, Qt::Alignment cote);

// --- Une série : sur les deux axes donnés, ou sur tous ceux du graphique.
struct TraitSerie {
    QColor Couleur;
    Qt::PenStyle Style = Qt::SolidLine;
    qreal Epaisseur = 1.5;
};
QLineSeries* AjouteSerie(QChart* graphique, const QString& nom, const TraitSerie& trait,
                         QAbstractAxis* x = nullptr, QAbstractAxis* y = nullptr);
// La référence : la teinte de la série qu'elle double, éclaircie, en tirets
// par défaut, sans entrée de légende ; le graphique en a une seule pour toute
// la référence (LegendeReference).
QLineSeries* SerieDeReference(QChart* graphique, const QColor& couleur,
                              Qt::PenStyle style = Qt::DashLine, QAbstractAxis* x = nullptr,
                              QAbstractAxis* y = nullptr);

// --- La référence d'un graphique : ses séries vidées, avant d'être remplies
// s'il y en a une ; l'entrée de légende qui la nomme, montrée seulement alors.
void VideReference(QLineSeries* legende, std::initializer_list<QLineSeries*> series,
                   const QString* nomReference);

// --- Cadres : bornes arrondies qui contiennent toutes les séries, et des
// graduations dont les libellés ont juste assez de décimales.
void CadreOrdonnees(QValueAxis* axe, std::initializer_list<const QLineSeries*> series);
void CadreAbscisses(QValueAxis* axe, std::initializer_list<const QLineSeries*> series);

// --- Points tirés des tables
// Un point par degré, de 0 à 360.
template <typename ValeurDuDegre> QList<QPointF> PointsDuTour(const ValeurDuDegre& valeurDuDegre) {
    QList<QPointF> points(NbPointsCycle);
    for (int i = 0; i < NbPointsCycle; ++i)
        points[i] = QPointF(i, valeurDuDegre(i));
    return points;
}
// Une boucle P-V : les tables quasi statiques (float) comme celles de la marche (double).
template <typename Table> QList<QPointF> PointsPV(const Table& volume, const Table& pression) {
    QList<QPointF> points(NbPointsCycle);
    for (int i = 0; i < NbPointsCycle; ++i)
        points[i] = QPointF(volume[i], pression[i]);
    return points;
}
// Une grandeur de la courbe de marche en fonction de la vitesse.
QList<QPointF> PointsDeCourbe(const CourbeMarche& courbe, double PointCourbe::*grandeur);
// Une droite horizontale sur le tour.
QList<QPointF> Horizontale(double y);
