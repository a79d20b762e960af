#include "GraphiquesAnalyse.h"

#include "Unites.h"

#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Bord gauche commun des zones de courbes (pixels) : la place d'un titre
// d'ordonnée et de libellés comme « -0,035 ».
constexpr qreal GaucheDesCourbes = 76;

// En dessous, une étendue est plate : son cadre est élargi pour rester visible.
constexpr double EtendueNulle = 1e-9;
// Un pas de graduation de 0,1 tout juste arrondi demande une décimale, pas deux.
constexpr double MargeDecimales = 1e-9;

QColor Eclaircie(const QColor& c) {
    return QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
}

// Bornes des points de séries, en x ou en y ; faux sans aucun point.
bool Bornes(std::initializer_list<const QLineSeries*> series, qreal (QPointF::*coordonnee)() const,
            double& bas, double& haut) {
    bool premier = true;
    for (const QLineSeries* serie : series)
        for (const QPointF& p : serie->points()) {
            const double v = (p.*coordonnee)();
            bas = premier ? v : std::min(bas, v);
            haut = premier ? v : std::max(haut, v);
            premier = false;
        }
    return !premier;
}

} // namespace

// --- Graphique rendu une fois

VueGraphique::VueGraphique(QChart* graphique, QWidget* parent, bool avecCurseur)
    : QWidget(parent), graphique_(graphique), avecCurseur_(avecCurseur) {
    scene_.addItem(graphique_); // la scène le possède
    // Tout est peint par paintEvent, opaque : Qt ne repeint rien dessous.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void VueGraphique::Refait() {
    const qreal densite = devicePixelRatioF();
    graphique_->resize(size());
    // La disposition du graphique (zone des courbes, libellés des axes) se
    // fait d'habitude au prochain tour de la boucle ; elle est faite ici pour
    // rendre tout de suite.
    graphique_->setPlotArea(QRectF()); // disposition automatique
    // Invalidée d'abord : un changement de taille seul ne la refait pas
    // toujours, et la zone des courbes garderait l'ancienne.
    if (graphique_->layout() != nullptr) {
        graphique_->layout()->invalidate();
        graphique_->layout()->activate();
    }
    // Les trois graphiques, l'un sous l'autre, gardent leurs angles à la même
    // abscisse : la zone des courbes commence au même bord, quelle que soit
    // la largeur des libellés de l'ordonnée, tant qu'ils y tiennent.
    QRectF zone = graphique_->plotArea();
    if (zone.left() < GaucheDesCourbes) {
        zone.setLeft(GaucheDesCourbes);
        graphique_->setPlotArea(zone);
        if (graphique_->layout() != nullptr) {
            graphique_->layout()->invalidate();
            graphique_->layout()->activate();
        }
    }
    // Le format où le peintre de Qt dessine le plus vite.
    image_ = QImage(size() * densite, QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(densite);
    image_.fill(Qt::white);
    QPainter peintre(&image_);
    peintre.setRenderHint(QPainter::Antialiasing);
    scene_.render(&peintre, QRectF(QPointF(0, 0), QSizeF(size())),
                  QRectF(QPointF(0, 0), QSizeF(size())));
    peintre.end();
    update();
}

int VueGraphique::ColonneCurseur() const {
    const QList<QAbstractSeries*> series = graphique_->series();
    if (series.isEmpty()) return 0;
    return static_cast<int>(
        std::lround(graphique_->mapToPosition(QPointF(angle_, 0), series[0]).x()));
}

QRect VueGraphique::BandeCurseur() const {
    if (!avecCurseur_) return {};
    const QRectF zone = graphique_->plotArea();
    return QRect(ColonneCurseur() - 1, static_cast<int>(zone.top()), 3,
                 static_cast<int>(zone.height()) + 1);
}

void VueGraphique::PlaceCurseur(double angle) {
    if (angle == angle_) return;
    // Un seul rectangle, qui couvre l'ancienne et la nouvelle place : une zone
    // de deux rectangles oblige le peintre à une découpe complexe, et l'image
    // se pose alors en 0,1 ms au lieu de 5 µs.
    const QRect avant = BandeCurseur();
    angle_ = angle;
    update(avant.united(BandeCurseur()));
}

void VueGraphique::paintEvent(QPaintEvent* evenement) {
    QPainter peintre(this);
    const QRect zone = evenement->rect();
    const qreal densite = image_.devicePixelRatio();
    peintre.drawImage(zone, image_,
                      QRect((QPointF(zone.topLeft()) * densite).toPoint(),
                            (QSizeF(zone.size()) * densite).toSize()));
    const QRect bande = BandeCurseur();
    if (!bande.intersects(zone)) return;
    peintre.setPen(QPen(CouleurCurseur, 1));
    peintre.drawLine(bande.center().x(), bande.top(), bande.center().x(), bande.bottom());
}

void VueGraphique::resizeEvent(QResizeEvent* evenement) {
    QWidget::resizeEvent(evenement);
    Refait();
}

void VueGraphique::showEvent(QShowEvent* evenement) {
    QWidget::showEvent(evenement);
    // Sur une page d'onglets cachée, la vue a pu changer de taille sans être
    // rendue à la nouvelle.
    if (image_.size() != size() * image_.devicePixelRatio()) Refait();
}

// --- Graphiques, axes et séries

QChart* NouveauGraphique(const QString& titre) {
    auto* graphique = new QChart;
    graphique->setTitle(titre);
    graphique->setLocalizeNumbers(true);
    graphique->setBackgroundRoundness(0);
    graphique->setMargins(QMargins(2, 2, 2, 2));
    graphique->legend()->setAlignment(Qt::AlignBottom);
    return graphique;
}

QValueAxis* NouvelAxe(QChart* graphique, const QString& titre, Qt::Alignment cote) {
    auto* axe = new QValueAxis(graphique);
    axe->setTitleText(titre);
    graphique->addAxis(axe, cote);
    return axe;
}

QLineSeries* AjouteSerie(QChart* graphique, const QString& nom, const TraitSerie& trait,
                         QAbstractAxis* x, QAbstractAxis* y) {
    auto* serie = new QLineSeries(graphique);
    serie->setName(nom);
    QPen plume(trait.Couleur, trait.Epaisseur, trait.Style);
    plume.setCapStyle(Qt::FlatCap);
    serie->setPen(plume);
    graphique->addSeries(serie);
    if (x != nullptr) {
        serie->attachAxis(x);
        serie->attachAxis(y);
    } else {
        for (QAbstractAxis* axe : graphique->axes())
            serie->attachAxis(axe);
    }
    return serie;
}

QLineSeries* SerieDeReference(QChart* graphique, const QColor& couleur, Qt::PenStyle style,
                              QAbstractAxis* x, QAbstractAxis* y) {
    return AjouteSerie(graphique, QString(), {Eclaircie(couleur), style}, x, y);
}

void VideReference(QLineSeries* legende, std::initializer_list<QLineSeries*> series,
                   const QString* nomReference) {
    for (QLineSeries* serie : series) {
        serie->clear();
        for (QLegendMarker* marque : serie->chart()->legend()->markers(serie))
            marque->setVisible(false);
    }
    legende->setName(nomReference != nullptr
                         ? QCoreApplication::translate("GraphiquesAnalyse", "référence : ") +
                               *nomReference
                         : QString());
    for (QLegendMarker* marque : legende->chart()->legend()->markers(legende))
        marque->setVisible(nomReference != nullptr);
}

// --- Cadres

void CadreOrdonnees(QValueAxis* axe, std::initializer_list<const QLineSeries*> series) {
    double bas = 0, haut = 0;
    Bornes(series, &QPointF::y, bas, haut);
    // Une courbe plate (une lumière jamais ouverte) garde un cadre visible.
    if (haut - bas < EtendueNulle) {
        bas -= 1;
        haut += 1;
    }
    axe->setTickCount(7);
    axe->setRange(bas, haut);
    axe->applyNiceNumbers();
    const double pas = (axe->max() - axe->min()) / (axe->tickCount() - 1);
    const int decimales =
        std::clamp(static_cast<int>(std::ceil(-std::log10(pas) - MargeDecimales)), 0, 6);
    axe->setLabelFormat(QStringLiteral("%.%1f").arg(decimales));
}

void CadreAbscisses(QValueAxis* axe, std::initializer_list<const QLineSeries*> series) {
    double bas = 0, haut = 0;
    Bornes(series, &QPointF::x, bas, haut);
    if (haut - bas < EtendueNulle) haut = bas + 1;
    axe->setTickCount(7);
    axe->setRange(bas, haut);
    axe->applyNiceNumbers();
    axe->setLabelFormat(QStringLiteral("%.0f"));
}

// --- Points

QList<QPointF> PointsDeCourbe(const CourbeMarche& courbe, double PointCourbe::*grandeur) {
    QList<QPointF> points;
    for (const PointCourbe& p : courbe.Points)
        points.append(QPointF(p.Vitesse, p.*grandeur));
    return points;
}

QList<QPointF> Horizontale(double y) {
    return {QPointF(0, y), QPointF(DegresParTour, y)};
}
