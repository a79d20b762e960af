#include "FenetreAnalyse.h"

#include "Ecriture.h"
#include "EtatVectoriel.h"
#include "Exports.h"
#include "Garde.h"
#include "KelDimensions.h"
#include "KelFichier.h"
#include "KelTexte.h"
#include "KelVaria.h"
#include "Nombres.h"
#include "Polices.h"

#include <QAction>
#include <QChart>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>

TForm4* Form4 = nullptr;
ChiffresTour Chiffres{};
DistributionTour Distribution{};
std::optional<Marche> MarcheAffichee;
std::string FauteMarche;
std::optional<CourbeMarche> CourbeAffichee;
std::string FauteCourbe;
void (*ApresConditions)() = nullptr;
QString (*NomDuMoteurCourant)() = nullptr;
std::optional<ReferenceAnalyse> ReferenceAffichee;

namespace {

// --- Nombres montrés : la langue de l'utilisateur, une précision lisible

// Fixe : « décimales » chiffres après la virgule ; jamais « -0 ».
QString Nombre(double x, int decimales) {
    if (std::abs(x) < 0.5 * std::pow(10.0, -decimales)) x = 0;
    return QLocale().toString(x, 'f', decimales);
}

// Quelques chiffres significatifs, quelle que soit la taille du moteur.
QString Chiffre(double x, int significatifs = 4) {
    if (x == 0) return Nombre(0, 0);
    const int ordre = static_cast<int>(std::floor(std::log10(std::abs(x))));
    return Nombre(x, std::clamp(significatifs - 1 - ordre, 0, 9));
}

QString Angle(double degres, int decimales) {
    return Nombre(degres, decimales) + QStringLiteral(" °");
}

const QString SansObjet = QStringLiteral("sans objet");

// Un écart se lit avec son signe : « +0,12 », « -3,4 ».
QString AvecSigne(double x, const QString& texte) {
    return x > 0 && QLocale().toDouble(texte) > 0 ? QStringLiteral("+") + texte : texte;
}

// La colonne « Écart » : la différence et son % de la référence, ou, pour
// un angle, la différence prise sur le cercle ; vide sans l'un des deux.
QString TexteEcart(std::optional<double> valeur, std::optional<double> reference, int significatifs,
                   std::optional<int> decimalesAngle = std::nullopt) {
    if (decimalesAngle) {
        if (!valeur || !reference) return {};
        const double d = EcartAngulaire(*valeur, *reference);
        return AvecSigne(d, Nombre(d, *decimalesAngle)) + QStringLiteral(" °");
    }
    const std::optional<EcartChiffre> e = Ecart(valeur, reference);
    if (!e) return {};
    QString texte = AvecSigne(e->Difference, Chiffre(e->Difference, significatifs));
    if (e->Pourcentage)
        texte += QStringLiteral(" (") + AvecSigne(*e->Pourcentage, Nombre(*e->Pourcentage, 1)) +
                 QStringLiteral(" %)");
    return texte;
}

// --- Les chiffres du tour, une ligne chacun : le moteur, sa référence, l'écart
struct LigneChiffre {
    const char* Nom; // nom d'objet de la valeur ; « Ref » et « Ecart » pour les deux autres
    const char* Libelle;
    int Significatifs;
    std::optional<int> DecimalesAngle; // un angle : degrés, écart sur le cercle
    std::optional<double> (*Valeur)(const ChiffresTour& c, double vitesse);
};

const LigneChiffre LignesChiffres[] = {
    {"AvanceHaut",
     "Avance à l'admission, haut (mm²)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.Avance[0]; }},
    {"AvanceBas",
     "Avance à l'admission, bas (mm²)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.Avance[1]; }},
    {"AdmissionMaxiHaut",
     "Admission maxi, haut (mm²)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.AdmissionMaxi[0]; }},
    {"AngleAdmissionMaxiHaut", "  à l'angle", 4, 1,
     [](const ChiffresTour& c, double) -> std::optional<double> {
         return c.AngleAdmissionMaxi[0];
     }},
    {"AdmissionMaxiBas",
     "Admission maxi, bas (mm²)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.AdmissionMaxi[1]; }},
    {"AngleAdmissionMaxiBas", "  à l'angle", 4, 1,
     [](const ChiffresTour& c, double) -> std::optional<double> {
         return c.AngleAdmissionMaxi[1];
     }},
    {"EchappementMaxiHaut",
     "Échappement maxi, haut (mm²)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.EchappementMaxi[0]; }},
    {"AngleEchappementMaxiHaut", "  à l'angle", 4, 1,
     [](const ChiffresTour& c, double) -> std::optional<double> {
         return c.AngleEchappementMaxi[0];
     }},
    {"EchappementMaxiBas",
     "Échappement maxi, bas (mm²)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.EchappementMaxi[1]; }},
    {"AngleEchappementMaxiBas", "  à l'angle", 4, 1,
     [](const ChiffresTour& c, double) -> std::optional<double> {
         return c.AngleEchappementMaxi[1];
     }},
    {"TravailHaut",
     "Travail indiqué ∮p dV, haut (J)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.Travail[0]; }},
    {"TravailBas",
     "Travail indiqué ∮p dV, bas (J)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.Travail[1]; }},
    {"TravailTotal",
     "Travail indiqué ∮p dV, moteur (J)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.TravailTotal; }},
    {"PmeHaut",
     "Pression moyenne effective, haut (bar)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.Pme[0]; }},
    {"PmeBas",
     "Pression moyenne effective, bas (bar)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.Pme[1]; }},
    {"PmeMoteur",
     "Pression moyenne effective, moteur (bar)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.PmeMoteur; }},
    {"TravailCouple",
     "Travail au vilebrequin 2π × couple moyen (J)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.TravailCouple; }},
    {"EcartTravail",
     "Écart des deux travaux (%)",
     2,
     {},
     [](const ChiffresTour& c, double) { return c.EcartTravail; }},
    {"CoupleMaxi",
     "Couple total maxi (N·m)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.CoupleMaxi; }},
    {"AngleCoupleMaxi", "  à l'angle", 4, 0,
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.AngleCoupleMaxi; }},
    {"CoupleMini",
     "Couple total mini (N·m)",
     4,
     {},
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.CoupleMini; }},
    {"AngleCoupleMini", "  à l'angle", 4, 0,
     [](const ChiffresTour& c, double) -> std::optional<double> { return c.AngleCoupleMini; }},
    {"Fluctuation",
     "Coefficient de fluctuation",
     3,
     {},
     [](const ChiffresTour& c, double) { return c.Fluctuation; }},
    {"Puissance",
     "Puissance indiquée (W)",
     4,
     {},
     [](const ChiffresTour& c, double vitesse) -> std::optional<double> {
         return PuissanceIndiquee(c.TravailTotal, vitesse);
     }},
};

QString TexteChiffre(std::optional<double> x, const LigneChiffre& l) {
    if (!x) return SansObjet;
    return l.DecimalesAngle ? Angle(*x, *l.DecimalesAngle) : Chiffre(*x, l.Significatifs);
}

// --- Les chiffres de la marche à vitesse, une ligne chacun
struct LigneMarche {
    const char* Libelle;
    const char* QuasiStatique; // nullptr : à vitesse seulement
    const char* AVitesse;
    int Significatifs;
    const char* SiRien; // texte d'un chiffre qui manque
    std::optional<double> (*Valeur)(const ChiffresMarche& m);
};

const LigneMarche LignesMarche[] = {
    {"Travail indiqué ∮p dV (J)", "TravailQS", "TravailMarche", 4, "",
     [](const ChiffresMarche& m) -> std::optional<double> { return m.TravailTotal; }},
    {"Couple moyen (N·m)", "CoupleMoyenQS", "CoupleMoyenMarche", 4, "",
     [](const ChiffresMarche& m) -> std::optional<double> { return m.CoupleMoyen; }},
    {"Puissance indiquée (W)", "PuissanceQS", "PuissanceMarche", 4, "",
     [](const ChiffresMarche& m) -> std::optional<double> { return m.Puissance; }},
    {"Débit de vapeur (kg/h)", nullptr, "DebitVapeur", 4, "",
     [](const ChiffresMarche& m) -> std::optional<double> { return m.DebitVapeur; }},
    {"Consommation spécifique (kg/kWh)", nullptr, "ConsommationSpecifique", 4, "sans objet",
     [](const ChiffresMarche& m) { return m.ConsommationSpecifique; }},
    {"Chaleur de la chaudière (W)", nullptr, "ChaleurChaudiere", 4, "",
     [](const ChiffresMarche& m) -> std::optional<double> { return m.ChaleurChaudiere; }},
    {"Rendement indiqué (%)", nullptr, "Rendement", 3, "sans objet",
     [](const ChiffresMarche& m) { return m.Rendement; }},
    {"Pression à la coupure, haut (bar)", nullptr, "PressionCoupureHaut", 4, "sans coupure",
     [](const ChiffresMarche& m) { return m.PressionCoupure[0]; }},
    {"Pression à la coupure, bas (bar)", nullptr, "PressionCoupureBas", 4, "sans coupure",
     [](const ChiffresMarche& m) { return m.PressionCoupure[1]; }},
    {"Vapeur d'admission (°C)", nullptr, "TemperatureAdmission", 4, "",
     [](const ChiffresMarche& m) -> std::optional<double> {
         return m.Vapeur.Temperature - 273.15;
     }},
    {"Densité de la vapeur d'admission (kg/m³)", nullptr, "DensiteAdmission", 4, "",
     [](const ChiffresMarche& m) -> std::optional<double> { return m.Vapeur.Densite; }},
};

QString TexteMarche(std::optional<double> x, const LigneMarche& l) {
    return x ? Chiffre(*x, l.Significatifs) : QString::fromUtf8(l.SiRien);
}

// Une condition de marche hors de ses bornes : le message du dialogue des cotes.
class ErreurCondition : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// --- Couleurs des courbes : le haut en chaud, le bas en froid ; les droites
// de référence en tirets, de teintes qu'aucune chambre ne porte, pour ne pas
// passer pour la pression d'une chambre ; le curseur en vert, comme rien d'autre.
const QColor CouleurHaut(0xC8, 0x32, 0x28);
const QColor CouleurBas(0x28, 0x5A, 0xC8);
const QColor CouleurTotal(0xA8, 0xA8, 0xA8);
const QColor CouleurAdmission(0xD0, 0x8C, 0x00);
const QColor CouleurEchappement(0x60, 0x60, 0x60);
const QColor CouleurCurseur(0x10, 0x90, 0x30);
// La marche à vitesse : les couleurs des chambres, en pointillés plus sombres.
const QColor CouleurHautMarche(0x80, 0x10, 0x10);
const QColor CouleurBasMarche(0x10, 0x30, 0x80);
const QColor CouleurDebit(0x20, 0x90, 0x90);

// Bord gauche commun des zones de courbes (pixels) : la place d'un titre
// d'ordonnée et de libellés comme « -0,035 ».
constexpr qreal GaucheDesCourbes = 76;

QLineSeries* AjouteSerie(QChart* graphique, const QString& nom, const QColor& couleur,
                         Qt::PenStyle style = Qt::SolidLine, qreal epaisseur = 1.5) {
    auto* serie = new QLineSeries(graphique);
    serie->setName(nom);
    QPen plume(couleur, epaisseur, style);
    plume.setCapStyle(Qt::FlatCap);
    serie->setPen(plume);
    graphique->addSeries(serie);
    for (QAbstractAxis* axe : graphique->axes())
        serie->attachAxis(axe);
    return serie;
}

// La référence : la teinte de la série qu'elle double, éclaircie, en tirets,
// sans entrée de légende ; le graphique en a une seule pour toute la référence.
QColor Eclaircie(const QColor& c) {
    return QColor((c.red() + 255) / 2, (c.green() + 255) / 2, (c.blue() + 255) / 2);
}

QLineSeries* SerieDeReference(QChart* graphique, const QColor& couleur,
                              Qt::PenStyle style = Qt::DashLine, QAbstractAxis* x = nullptr,
                              QAbstractAxis* y = nullptr) {
    auto* serie = new QLineSeries(graphique);
    QPen plume(Eclaircie(couleur), 1.5, style);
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

QList<QPointF> PointsDuTour(const auto& valeurDuDegre) {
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

// Les légendes de la référence des deux graphiques de la marche, après
// celles des trois graphiques du tour.
constexpr int LegendePV = NbGraphiques, LegendeCourbe = NbGraphiques + 1;

// Une grandeur de la courbe de marche en fonction de la vitesse.
QList<QPointF> PointsDeCourbe(const CourbeMarche& courbe, double PointCourbe::*grandeur) {
    QList<QPointF> points;
    for (const PointCourbe& p : courbe.Points)
        points.append(QPointF(p.Vitesse, p.*grandeur));
    return points;
}

QList<QPointF> Horizontale(double y) {
    return {QPointF(0, y), QPointF(360, y)};
}

// Bornes arrondies qui contiennent toutes les séries du graphique, et des
// graduations dont les libellés ont juste assez de décimales.
void CadreOrdonnees(QValueAxis* axe, const std::initializer_list<const QLineSeries*>& series) {
    double bas = 0, haut = 0;
    bool premier = true;
    for (const QLineSeries* serie : series)
        for (const QPointF& p : serie->points()) {
            bas = premier ? p.y() : std::min(bas, p.y());
            haut = premier ? p.y() : std::max(haut, p.y());
            premier = false;
        }
    // Une courbe plate (une lumière jamais ouverte) garde un cadre visible.
    if (haut - bas < 1e-9) {
        bas -= 1;
        haut += 1;
    }
    axe->setTickCount(7);
    axe->setRange(bas, haut);
    axe->applyNiceNumbers();
    const double pas = (axe->max() - axe->min()) / (axe->tickCount() - 1);
    const int decimales = std::clamp(static_cast<int>(std::ceil(-std::log10(pas) - 1e-9)), 0, 6);
    axe->setLabelFormat(QStringLiteral("%.%1f").arg(decimales));
}

const char* const NomsFichiersGraphiques[NbGraphiques] = {"couples.png", "pressions.png",
                                                          "ouvertures.png"};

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

// --- Construction

TForm4::TForm4(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Analyse du tour"));
    setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 13));
    auto* separation = new QSplitter(Qt::Horizontal, this);
    separation->setObjectName(QStringLiteral("Separation"));
    separation->setChildrenCollapsible(false);
    auto* pages = new QTabWidget(separation);
    pages->setObjectName(QStringLiteral("PagesChiffres"));
    pages->addTab(ConstruitChiffres(), QStringLiteral("Tour quasi statique"));
    pages->addTab(ConstruitMarche(), QStringLiteral("Marche à vitesse"));
    separation->addWidget(pages);

    auto* pagesGraphiques = new QTabWidget(separation);
    pagesGraphiques->setObjectName(QStringLiteral("PagesGraphiques"));
    auto* graphiques = new QWidget(pagesGraphiques);
    auto* pile = new QVBoxLayout(graphiques);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(4);
    pile->addWidget(ConstruitGraphique(GraphiqueCouple, QStringLiteral("Couples sur un tour"),
                                       QStringLiteral("Couple (N·m)")));
    pile->addWidget(ConstruitGraphique(GraphiquePression,
                                       QStringLiteral("Pressions dans les chambres"),
                                       QStringLiteral("Pression relative (bar)")));
    pile->addWidget(ConstruitGraphique(GraphiqueOuvertures,
                                       QStringLiteral("Ouvertures des lumières"),
                                       QStringLiteral("Ouverture (mm²)")));
    pagesGraphiques->addTab(graphiques, QStringLiteral("Sur le tour"));
    // Chacun sa page : avec leurs légendes et leurs titres d'axes, deux
    // graphiques l'un sous l'autre n'y tiendraient pas.
    pagesGraphiques->addTab(ConstruitPV(), QStringLiteral("Diagramme P-V"));
    pagesGraphiques->addTab(ConstruitCourbe(), QStringLiteral("Courbe de marche"));
    separation->addWidget(pagesGraphiques);
    separation->setStretchFactor(0, 0);
    separation->setStretchFactor(1, 1);
    separation->setSizes({430, 750});
    setCentralWidget(separation);

    QMenu* menu = menuBar()->addMenu(QStringLiteral("Exporter"));
    menu->setObjectName(QStringLiteral("MenuExporter"));
    const QString textes[NbGraphiques] = {QStringLiteral("Graphique des couples (PNG)…"),
                                          QStringLiteral("Graphique des pressions (PNG)…"),
                                          QStringLiteral("Graphique des ouvertures (PNG)…")};
    for (int g = 0; g < NbGraphiques; ++g) {
        const auto graphique = static_cast<GraphiqueAnalyse>(g);
        Exporter[g] = menu->addAction(textes[g]);
        connect(Exporter[g], &QAction::triggered, this,
                [this, graphique] { Garde([this, graphique] { ExporterGraphique(graphique); }); });
        // Le même export au clic droit sur le graphique.
        auto* local = new QAction(QStringLiteral("Exporter ce graphique en PNG…"), Vues[g]);
        connect(local, &QAction::triggered, this,
                [this, graphique] { Garde([this, graphique] { ExporterGraphique(graphique); }); });
        Vues[g]->addAction(local);
        Vues[g]->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    for (bool courbe : {false, true}) {
        QAction* action = menu->addAction(courbe ? QStringLiteral("Courbe de marche (PNG)…")
                                                 : QStringLiteral("Diagramme P-V (PNG)…"));
        connect(action, &QAction::triggered, this,
                [this, courbe] { Garde([this, courbe] { ExporterGraphiqueMarche(courbe); }); });
        VueGraphique* vue = courbe ? VueCourbe : VuePV;
        auto* local = new QAction(QStringLiteral("Exporter ce graphique en PNG…"), vue);
        connect(local, &QAction::triggered, this,
                [this, courbe] { Garde([this, courbe] { ExporterGraphiqueMarche(courbe); }); });
        vue->addAction(local);
        vue->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    menu->addSeparator();
    ExporterTablesVitesse =
        menu->addAction(QStringLiteral("Exporter les tables à la vitesse (CSV)…"));
    connect(ExporterTablesVitesse, &QAction::triggered, this,
            [this] { Garde([this] { ExporterTablesMarche(); }); });
    ExporterCourbe = menu->addAction(QStringLiteral("Exporter la courbe de marche (CSV)…"));
    connect(ExporterCourbe, &QAction::triggered, this,
            [this] { Garde([this] { ExporterCourbeMarche(); }); });

    // La référence : un second moteur, montré à côté du moteur courant.
    QMenu* menuReference = menuBar()->addMenu(QStringLiteral("Référence"));
    menuReference->setObjectName(QStringLiteral("MenuReference"));
    ComparerFichier = menuReference->addAction(QStringLiteral("Comparer avec un fichier…"));
    connect(ComparerFichier, &QAction::triggered, this,
            [this] { Garde([this] { ComparerAvecUnFichier(); }); });
    PrendreActuel =
        menuReference->addAction(QStringLiteral("Prendre le moteur actuel comme référence"));
    connect(PrendreActuel, &QAction::triggered, this,
            [this] { Garde([this] { PrendreMoteurActuel(); }); });
    menuReference->addSeparator();
    Oublier = menuReference->addAction(QStringLiteral("Oublier la référence"));
    Oublier->setEnabled(ReferenceAffichee.has_value());
    connect(Oublier, &QAction::triggered, this, [this] { Garde([this] { OublierReference(); }); });

    // La courbe de marche arrive des fils de Qt : la progression au fil des
    // points, puis la fin, chacune par la garde.
    connect(&SuiviPoints, &QFutureWatcherBase::progressValueChanged, this,
            [this](int n) { ProgressionCourbe->setValue(n); });
    connect(&SuiviMarche, &QFutureWatcherBase::finished, this,
            [this] { Garde([this] { RecoitMarche(GenerationCourbe); }); });
    connect(&SuiviPoints, &QFutureWatcherBase::finished, this,
            [this] { Garde([this] { RecoitPoints(GenerationCourbe); }); });
    connect(&SuiviFin, &QFutureWatcherBase::finished, this,
            [this] { Garde([this] { RecoitCourbe(GenerationCourbe); }); });

    // Assez grande pour lire le tableau et trois graphiques sans les tasser,
    // et tenir sur un écran de 1280 × 1024.
    resize(1180, 880);
    // Non modale : la fenêtre principale reste utilisable, la rotation continue.
    setWindowModality(Qt::NonModal);
}

QWidget* TForm4::ConstruitChiffres() {
    auto* panneau = new QWidget;
    auto* colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(6, 6, 6, 6);

    auto* cadreEvenements = new QGroupBox(QStringLiteral("Événements de la distribution"));
    auto* pileEvenements = new QVBoxLayout(cadreEvenements);
    TableEvenements = new QTableWidget(0, 4, cadreEvenements);
    TableEvenements->setObjectName(QStringLiteral("TableEvenements"));
    TableEvenements->setHorizontalHeaderLabels({QStringLiteral("Angle"), QStringLiteral("Chambre"),
                                                QStringLiteral("Événement"),
                                                QStringLiteral("Course (%)")});
    TableEvenements->verticalHeader()->hide();
    TableEvenements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableEvenements->setSelectionBehavior(QAbstractItemView::SelectRows);
    TableEvenements->setAlternatingRowColors(true);
    TableEvenements->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TableEvenements->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    TableEvenements->verticalHeader()->setDefaultSectionSize(20);
    // Le tableau prend la hauteur de ses lignes : quatre événements par
    // chambre d'habitude, davantage pour les moteurs qui en ont plus.
    TableEvenements->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    TableEvenements->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pileEvenements->addWidget(TableEvenements);
    colonne->addWidget(cadreEvenements, 0);

    auto* cadreChiffres = new QGroupBox(QStringLiteral("Chiffres du tour"));
    auto* grille = new QGridLayout(cadreChiffres);
    grille->setHorizontalSpacing(14);
    grille->setVerticalSpacing(5);
    int ligne = 0;
    const auto titre = [&](const QString& texte, int col) {
        auto* l = new QLabel(texte);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grille->addWidget(l, ligne, col);
    };
    const auto libelle = [&](const QString& texte) {
        grille->addWidget(new QLabel(texte), ligne, 0);
    };
    titre(QStringLiteral("Moteur"), 1);
    AjouteTitresReference(grille, ligne, 2);
    ++ligne;
    for (const LigneChiffre& l : LignesChiffres) {
        libelle(QString::fromUtf8(l.Libelle));
        QLabel* valeur = AjouteValeur(grille, ligne, 1, l.Nom);
        if (std::string_view(l.Nom) == "Puissance") NotePuissance = valeur;
        AjouteValeursReference(grille, ligne++, 2, l.Nom);
    }
    QFont grasse = NotePuissance->font();
    grasse.setBold(true);
    NotePuissance->setFont(grasse);
    grille->setColumnStretch(0, 1);
    colonne->addWidget(cadreChiffres, 0);
    colonne->addStretch(1);
    return panneau;
}

QLabel* TForm4::AjouteValeur(QGridLayout* grille, int ligne, int colonne, const char* nom) {
    auto* valeur = new QLabel;
    valeur->setObjectName(QLatin1String(nom));
    valeur->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valeur->setTextInteractionFlags(Qt::TextSelectableByMouse);
    valeur->setMinimumWidth(64);
    grille->addWidget(valeur, ligne, colonne);
    return valeur;
}

// Les colonnes « Référence » et « Écart », cachées tant qu'il n'y a pas de référence.
void TForm4::AjouteTitresReference(QGridLayout* grille, int ligne, int colonne) {
    const QString titres[2] = {QStringLiteral("Référence"), QStringLiteral("Écart")};
    for (int k = 0; k < 2; ++k) {
        auto* l = new QLabel(titres[k]);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grille->addWidget(l, ligne, colonne + k);
        ColonnesReference.push_back(l);
    }
}

void TForm4::AjouteValeursReference(QGridLayout* grille, int ligne, int colonne, const char* nom) {
    for (const char* suffixe : {"Ref", "Ecart"}) {
        QLabel* valeur =
            AjouteValeur(grille, ligne, colonne++, (std::string(nom) + suffixe).c_str());
        valeur->setStyleSheet(QStringLiteral("color: #666"));
        // Toute sa largeur : un écart coupé ne se lirait plus ; le partage de
        // la fenêtre cède plutôt de la place aux graphiques.
        valeur->setMinimumWidth(0);
        ColonnesReference.push_back(valeur);
    }
}

QLabel* TForm4::Valeur(const char* nom) const {
    return findChild<QLabel*>(QLatin1String(nom));
}

VueGraphique* TForm4::ConstruitGraphique(GraphiqueAnalyse g, const QString& titre,
                                         const QString& titreOrdonnees) {
    auto* graphique = new QChart;
    graphique->setTitle(titre);
    graphique->setLocalizeNumbers(true);
    graphique->setBackgroundRoundness(0);
    graphique->setMargins(QMargins(2, 2, 2, 2));
    // La légende dessous : les trois zones de courbes ont ainsi la même
    // largeur, et les angles se lisent d'un graphique à l'autre.
    graphique->legend()->setAlignment(Qt::AlignBottom);

    auto* abscisses = new QValueAxis(graphique);
    abscisses->setTitleText(QStringLiteral("Angle du vilebrequin (°)"));
    abscisses->setRange(0, 360);
    abscisses->setTickCount(9); // tous les 45°
    abscisses->setMinorTickCount(2);
    abscisses->setLabelFormat(QStringLiteral("%.0f"));
    graphique->addAxis(abscisses, Qt::AlignBottom);
    AxesY[g] = new QValueAxis(graphique);
    AxesY[g]->setTitleText(titreOrdonnees);
    graphique->addAxis(AxesY[g], Qt::AlignLeft);

    switch (g) {
    case GraphiqueCouple:
        // Le total d'abord, large et clair : là où une chambre ne pousse pas,
        // l'autre le recouvre et reste visible par-dessus.
        SeriesCouple[2] =
            AjouteSerie(graphique, QStringLiteral("Total"), CouleurTotal, Qt::SolidLine, 4);
        SeriesCouple[0] = AjouteSerie(graphique, QStringLiteral("Haut"), CouleurHaut);
        SeriesCouple[1] = AjouteSerie(graphique, QStringLiteral("Bas"), CouleurBas);
        CoupleMoyenSerie = AjouteSerie(graphique, QStringLiteral("Moyen"), QColor(0x20, 0x20, 0x20),
                                       Qt::DashLine, 1);
        break;
    case GraphiquePression:
        SeriesPression[0] = AjouteSerie(graphique, QStringLiteral("Haut"), CouleurHaut);
        SeriesPression[1] = AjouteSerie(graphique, QStringLiteral("Bas"), CouleurBas);
        PressionsReference[0] =
            AjouteSerie(graphique, QStringLiteral("Admission"), CouleurAdmission, Qt::DashLine, 1);
        PressionsReference[1] = AjouteSerie(graphique, QStringLiteral("Échappement"),
                                            CouleurEchappement, Qt::DashLine, 1);
        SeriesPressionMarche[0] = AjouteSerie(graphique, QStringLiteral("Haut, à vitesse"),
                                              CouleurHautMarche, Qt::DotLine, 1.5);
        SeriesPressionMarche[1] = AjouteSerie(graphique, QStringLiteral("Bas, à vitesse"),
                                              CouleurBasMarche, Qt::DotLine, 1.5);
        break;
    default:
        SeriesOuverture[0] = AjouteSerie(graphique, QStringLiteral("Admission haut"), CouleurHaut);
        SeriesOuverture[1] = AjouteSerie(graphique, QStringLiteral("Admission bas"), CouleurBas);
        SeriesOuverture[2] =
            AjouteSerie(graphique, QStringLiteral("Échappement haut"), CouleurHaut, Qt::DashLine);
        SeriesOuverture[3] =
            AjouteSerie(graphique, QStringLiteral("Échappement bas"), CouleurBas, Qt::DashLine);
        break;
    }
    switch (g) {
    case GraphiqueCouple:
        CoupleRef = {SerieDeReference(graphique, CouleurHaut),
                     SerieDeReference(graphique, CouleurBas),
                     SerieDeReference(graphique, CouleurTotal)};
        break;
    case GraphiquePression:
        PressionRef = {SerieDeReference(graphique, CouleurHaut),
                       SerieDeReference(graphique, CouleurBas),
                       SerieDeReference(graphique, CouleurHautMarche),
                       SerieDeReference(graphique, CouleurBasMarche)};
        break;
    default:
        // L'échappement en tirets et points : ses tirets seuls sont ceux du moteur courant.
        OuvertureRef = {SerieDeReference(graphique, CouleurHaut),
                        SerieDeReference(graphique, CouleurBas),
                        SerieDeReference(graphique, CouleurHaut, Qt::DashDotLine),
                        SerieDeReference(graphique, CouleurBas, Qt::DashDotLine)};
        break;
    }
    LegendesReference[g] = SerieDeReference(graphique, QColor(0x60, 0x60, 0x60));
    auto* vue = new VueGraphique(graphique, nullptr);
    vue->setObjectName(QStringLiteral("Graphique%1").arg(g));
    vue->setMinimumSize(480, 220);
    Vues[g] = vue;
    return vue;
}

QWidget* TForm4::ConstruitMarche() {
    auto* panneau = new QWidget;
    auto* colonne = new QVBoxLayout(panneau);
    colonne->setContentsMargins(6, 6, 6, 6);

    // Les conditions : Entrée les prend, Échap rend celles en vigueur.
    auto* cadreConditions = new QGroupBox(QStringLiteral("Conditions de marche"));
    auto* grilleConditions = new QGridLayout(cadreConditions);
    for (int i = 0; i < NbConditions; ++i) {
        const LigneCondition& l = TableConditions[static_cast<std::size_t>(i)];
        QString libelle = TexteUtf8(l.Libelle);
        if (!l.Unite.empty()) libelle += QStringLiteral(" (") + TexteUtf8(l.Unite) + ')';
        grilleConditions->addWidget(new QLabel(libelle), i, 0);
        auto* champ = new Saisie(nullptr, 0, 0, 0, 0);
        champ->setObjectName(i == 0 ? QStringLiteral("EditVitesse")
                                    : QStringLiteral("Edit") + TexteUtf8(l.Nom));
        champ->setAlignment(Qt::AlignRight);
        champ->setMaximumWidth(90);
        champ->FixeTexte(ReelEnTexte(Conditions.*l.Membre));
        champ->setToolTip(
            QStringLiteral("Entrée : prendre cette valeur ; Échap : valeur en cours"));
        champ->QuandTouche = [this, i](int touche) { SaisirCondition(i, touche); };
        grilleConditions->addWidget(champ, i, 1, Qt::AlignRight);
        EditConditions[static_cast<std::size_t>(i)] = champ;
    }
    EditVitesse = EditConditions[0];
    grilleConditions->setColumnStretch(0, 1);
    colonne->addWidget(cadreConditions, 0);

    // Les chiffres des deux modèles côte à côte.
    auto* cadre = new QGroupBox(QStringLiteral("Quasi statique et à vitesse"));
    auto* grille = new QGridLayout(cadre);
    grille->setHorizontalSpacing(14);
    grille->setVerticalSpacing(5);
    int ligne = 0;
    const auto titre = [&](const QString& texte, int col, const char* nom = nullptr) {
        auto* l = new QLabel(texte);
        if (nom) l->setObjectName(QLatin1String(nom));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grille->addWidget(l, ligne, col);
    };
    const auto libelle = [&](const QString& texte) {
        grille->addWidget(new QLabel(texte), ligne, 0);
    };
    titre(QStringLiteral("quasi-statique"), 1);
    titre(QString(), 2, "TitreMarche");
    AjouteTitresReference(grille, ligne, 3);
    ++ligne;
    for (const LigneMarche& l : LignesMarche) {
        libelle(QString::fromUtf8(l.Libelle));
        if (l.QuasiStatique) AjouteValeur(grille, ligne, 1, l.QuasiStatique);
        AjouteValeur(grille, ligne, 2, l.AVitesse);
        AjouteValeursReference(grille, ligne++, 3, l.AVitesse);
    }
    grille->setColumnStretch(0, 1);
    colonne->addWidget(cadre, 0);

    NoteMarche = new QLabel(panneau);
    NoteMarche->setObjectName(QStringLiteral("NoteMarche"));
    NoteMarche->setWordWrap(true);
    colonne->addWidget(NoteMarche);
    ProgressionCourbe = new QProgressBar(panneau);
    ProgressionCourbe->setObjectName(QStringLiteral("ProgressionCourbe"));
    ProgressionCourbe->setFormat(QStringLiteral("Courbe de marche : %p %"));
    ProgressionCourbe->hide();
    colonne->addWidget(ProgressionCourbe);
    NoteCourbe = new QLabel(panneau);
    NoteCourbe->setObjectName(QStringLiteral("NoteCourbe"));
    NoteCourbe->setWordWrap(true);
    colonne->addWidget(NoteCourbe);
    auto* note = new QLabel(QStringLiteral(
        "Modèle à vitesse : la vapeur passe les lumières en un temps fini et suit la loi "
        "p / ρⁿ ; ni échange de chaleur, ni condensation, ni fuite, ni frottement. Chiffres "
        "indiqués, consommation surestimée (voir le README)."));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #555"));
    colonne->addWidget(note);
    colonne->addStretch(1);
    return panneau;
}

namespace {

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

// Une série attachée à deux axes choisis (les autres séries en prennent tous).
QLineSeries* SerieSurAxes(QChart* graphique, const QString& nom, const QColor& couleur,
                          Qt::PenStyle style, QAbstractAxis* x, QAbstractAxis* y) {
    auto* serie = new QLineSeries(graphique);
    serie->setName(nom);
    QPen plume(couleur, 1.5, style);
    plume.setCapStyle(Qt::FlatCap);
    serie->setPen(plume);
    graphique->addSeries(serie);
    serie->attachAxis(x);
    serie->attachAxis(y);
    return serie;
}

// Bornes arrondies des abscisses de séries.
void CadreAbscisses(QValueAxis* axe, const std::initializer_list<const QLineSeries*>& series) {
    double bas = 0, haut = 0;
    bool premier = true;
    for (const QLineSeries* serie : series)
        for (const QPointF& p : serie->points()) {
            bas = premier ? p.x() : std::min(bas, p.x());
            haut = premier ? p.x() : std::max(haut, p.x());
            premier = false;
        }
    if (haut - bas < 1e-9) haut = bas + 1;
    axe->setTickCount(7);
    axe->setRange(bas, haut);
    axe->applyNiceNumbers();
    axe->setLabelFormat(QStringLiteral("%.0f"));
}

} // namespace

VueGraphique* TForm4::ConstruitPV() {
    QChart* graphique = NouveauGraphique(QStringLiteral("Diagramme P-V des chambres"));
    AxesPV[0] = NouvelAxe(graphique, QStringLiteral("Volume de la chambre (mm³)"), Qt::AlignBottom);
    AxesPV[1] = NouvelAxe(graphique, QStringLiteral("Pression relative (bar)"), Qt::AlignLeft);
    const QString noms[4] = {QStringLiteral("Haut, quasi-statique"),
                             QStringLiteral("Bas, quasi-statique"),
                             QStringLiteral("Haut, à vitesse"), QStringLiteral("Bas, à vitesse")};
    const QColor couleurs[4] = {CouleurHaut, CouleurBas, CouleurHautMarche, CouleurBasMarche};
    for (int i = 0; i < 4; ++i)
        SeriesPV[static_cast<std::size_t>(i)] =
            SerieSurAxes(graphique, noms[i], couleurs[i], i < 2 ? Qt::SolidLine : Qt::DotLine,
                         AxesPV[0], AxesPV[1]);
    for (int i = 0; i < 4; ++i)
        PVRef[static_cast<std::size_t>(i)] =
            SerieDeReference(graphique, couleurs[i], Qt::DashLine, AxesPV[0], AxesPV[1]);
    LegendesReference[LegendePV] =
        SerieDeReference(graphique, QColor(0x60, 0x60, 0x60), Qt::DashLine, AxesPV[0], AxesPV[1]);
    VuePV = new VueGraphique(graphique, nullptr, false);
    VuePV->setObjectName(QStringLiteral("GraphiquePV"));
    VuePV->setMinimumSize(480, 300);
    return VuePV;
}

VueGraphique* TForm4::ConstruitCourbe() {
    QChart* graphique = NouveauGraphique(QStringLiteral("Courbe de marche"));
    AxesCourbe[0] = NouvelAxe(graphique, QStringLiteral("Vitesse (tr/min)"), Qt::AlignBottom);
    AxesCourbe[1] = NouvelAxe(graphique, QStringLiteral("Puissance indiquée (W)"), Qt::AlignLeft);
    AxesCourbe[2] = NouvelAxe(graphique, QStringLiteral("Débit de vapeur (kg/h)"), Qt::AlignRight);
    SeriePuissance = SerieSurAxes(graphique, QStringLiteral("Puissance"), CouleurHaut,
                                  Qt::SolidLine, AxesCourbe[0], AxesCourbe[1]);
    SerieDebit = SerieSurAxes(graphique, QStringLiteral("Débit de vapeur"), CouleurDebit,
                              Qt::SolidLine, AxesCourbe[0], AxesCourbe[2]);
    SerieVitesseChoisie = SerieSurAxes(graphique, QStringLiteral("Vitesse choisie"), CouleurCurseur,
                                       Qt::DashLine, AxesCourbe[0], AxesCourbe[1]);
    SeriePuissanceMaxi = new QScatterSeries(graphique);
    SeriePuissanceMaxi->setName(QStringLiteral("Puissance maxi"));
    SeriePuissanceMaxi->setMarkerSize(9);
    SeriePuissanceMaxi->setColor(CouleurHautMarche);
    graphique->addSeries(SeriePuissanceMaxi);
    SeriePuissanceMaxi->attachAxis(AxesCourbe[0]);
    SeriePuissanceMaxi->attachAxis(AxesCourbe[1]);
    CourbeRef = {
        SerieDeReference(graphique, CouleurHaut, Qt::DashLine, AxesCourbe[0], AxesCourbe[1]),
        SerieDeReference(graphique, CouleurDebit, Qt::DashLine, AxesCourbe[0], AxesCourbe[2])};
    LegendesReference[LegendeCourbe] = SerieDeReference(graphique, QColor(0x60, 0x60, 0x60),
                                                        Qt::DashLine, AxesCourbe[0], AxesCourbe[1]);
    VueCourbe = new VueGraphique(graphique, nullptr, false);
    VueCourbe->setObjectName(QStringLiteral("GraphiqueCourbe"));
    VueCourbe->setMinimumSize(480, 300);
    return VueCourbe;
}

// --- Procédures

void TForm4::AfficheMarche() {
    const QString vitesse = QStringLiteral("à %1 tr/min").arg(ReelEnTexte(Conditions.Vitesse));
    Valeur("TitreMarche")->setText(vitesse);
    const auto fixe = [this](const char* nom, const QString& texte) {
        Valeur(nom)->setText(texte);
    };
    fixe("TravailQS", Chiffre(Chiffres.TravailTotal));
    fixe("CoupleMoyenQS", Chiffre(CoupleMoyen));
    fixe("PuissanceQS", Chiffre(PuissanceIndiquee(Chiffres.TravailTotal, Conditions.Vitesse)));
    NoteMarche->setText(!FauteMarche.empty() ? TexteUtf8(FauteMarche) + '.'
                        : MarcheAffichee     ? QString()
                                             : QStringLiteral("Marche à vitesse en calcul…"));
    // La marche de la référence, quand elle est faite, ou ce qui l'empêche.
    const std::optional<Marche>* reference =
        ReferenceAffichee ? &ReferenceAffichee->MarcheRef : nullptr;
    if (ReferenceAffichee && !ReferenceAffichee->FauteMarche.empty())
        NoteMarche->setText(NoteMarche->text() + QStringLiteral(" Référence : ") +
                            TexteUtf8(ReferenceAffichee->FauteMarche) + '.');
    for (const LigneMarche& l : LignesMarche) {
        const std::optional<double> valeur =
            MarcheAffichee ? l.Valeur(MarcheAffichee->Chiffres) : std::nullopt;
        fixe(l.AVitesse, MarcheAffichee ? TexteMarche(valeur, l) : QString());
        if (!reference) continue;
        const std::optional<double> sienne =
            *reference ? l.Valeur((*reference)->Chiffres) : std::nullopt;
        const std::string nom(l.AVitesse);
        fixe((nom + "Ref").c_str(), *reference ? TexteMarche(sienne, l) : QString());
        fixe((nom + "Ecart").c_str(), TexteEcart(valeur, sienne, l.Significatifs));
    }
    if (!MarcheAffichee) {
        for (QLineSeries* serie : SeriesPressionMarche)
            serie->clear();
        for (QLineSeries* serie : SeriesPV)
            serie->clear();
    } else {
        const TablesMarche& t = MarcheAffichee->Tables;
        SeriesPressionMarche[0]->replace(PointsDuTour([&](int i) { return t.PressionHaut[i]; }));
        SeriesPressionMarche[1]->replace(PointsDuTour([&](int i) { return t.PressionBas[i]; }));
        SeriesPV[2]->replace(PointsPV(t.VolumeHaut, t.PressionHaut));
        SeriesPV[3]->replace(PointsPV(t.VolumeBas, t.PressionBas));
    }
    SeriesPV[0]->replace(PointsPV(VolumeHaut, PressionHaut));
    SeriesPV[1]->replace(PointsPV(VolumeBas, PressionBas));
    for (QLineSeries* serie : SeriesPressionMarche)
        serie->setName(QStringLiteral("%1, %2").arg(
            serie == SeriesPressionMarche[0] ? QStringLiteral("Haut") : QStringLiteral("Bas"),
            vitesse));
    RemplitReferencePV();
    CadreAbscisses(AxesPV[0], {SeriesPV[0], SeriesPV[1], SeriesPV[2], SeriesPV[3], PVRef[0],
                               PVRef[1], PVRef[2], PVRef[3]});
    CadreOrdonnees(AxesPV[1], {SeriesPV[0], SeriesPV[1], SeriesPV[2], SeriesPV[3], PVRef[0],
                               PVRef[1], PVRef[2], PVRef[3]});
    VuePV->Graphique()->setLocale(QLocale());
    VuePV->Refait();
}

void TForm4::AfficheCourbe() {
    RemplitReferenceCourbe();
    SeriePuissance->clear();
    SerieDebit->clear();
    SerieVitesseChoisie->clear();
    SeriePuissanceMaxi->clear();
    if (CourbeAffichee) {
        SeriePuissance->replace(PointsDeCourbe(*CourbeAffichee, &PointCourbe::Puissance));
        SerieDebit->replace(PointsDeCourbe(*CourbeAffichee, &PointCourbe::DebitVapeur));
        SeriePuissanceMaxi->append(CourbeAffichee->VitessePuissanceMaxi,
                                   CourbeAffichee->PuissanceMaxi);
        CadreAbscisses(AxesCourbe[0], {SeriePuissance, CourbeRef[0]});
        CadreOrdonnees(AxesCourbe[1], {SeriePuissance, CourbeRef[0]});
        CadreOrdonnees(AxesCourbe[2], {SerieDebit, CourbeRef[1]});
        SerieVitesseChoisie->replace({QPointF(Conditions.Vitesse, AxesCourbe[1]->min()),
                                      QPointF(Conditions.Vitesse, AxesCourbe[1]->max())});
        QString note = QStringLiteral("Puissance maxi : %1 W à %2 tr/min")
                           .arg(Chiffre(CourbeAffichee->PuissanceMaxi),
                                Nombre(CourbeAffichee->VitessePuissanceMaxi, 0));
        if (ReferenceAffichee && ReferenceAffichee->Courbe)
            note += QStringLiteral(" ; référence : %1 W à %2 tr/min")
                        .arg(Chiffre(ReferenceAffichee->Courbe->PuissanceMaxi),
                             Nombre(ReferenceAffichee->Courbe->VitessePuissanceMaxi, 0));
        else if (ReferenceAffichee && !ReferenceAffichee->FauteCourbe.empty())
            note += QStringLiteral(" ; pas de courbe de la référence : ") +
                    TexteUtf8(ReferenceAffichee->FauteCourbe);
        NoteCourbe->setText(note);
    } else if (!FauteCourbe.empty()) {
        NoteCourbe->setText(QStringLiteral("Pas de courbe de marche : ") + TexteUtf8(FauteCourbe) +
                            '.');
    } else {
        NoteCourbe->setText(QStringLiteral("Courbe de marche en calcul…"));
    }
    VueCourbe->Graphique()->setLocale(QLocale());
    VueCourbe->Refait();
}

void TForm4::AfficheChiffres() {
    AfficheEvenements();
    for (QWidget* w : ColonnesReference)
        w->setVisible(ReferenceAffichee.has_value());
    for (const LigneChiffre& l : LignesChiffres) {
        if (std::string_view(l.Nom) == "Puissance") continue; // par AffichePuissance
        const std::optional<double> valeur = l.Valeur(Chiffres, Conditions.Vitesse);
        Valeur(l.Nom)->setText(TexteChiffre(valeur, l));
        const std::string nom(l.Nom);
        if (!ReferenceAffichee) continue;
        const std::optional<double> reference =
            l.Valeur(ReferenceAffichee->Tour.Chiffres, Conditions.Vitesse);
        Valeur((nom + "Ref").c_str())->setText(TexteChiffre(reference, l));
        Valeur((nom + "Ecart").c_str())
            ->setText(TexteEcart(valeur, reference, l.Significatifs, l.DecimalesAngle));
    }
    AffichePuissance();
}

void TForm4::AfficheEvenements() {
    TableEvenements->setRowCount(0);
    const bool avecReference = ReferenceAffichee.has_value();
    TableEvenements->setColumnCount(avecReference ? 6 : 4);
    QStringList titres = {QStringLiteral("Angle"), QStringLiteral("Chambre"),
                          QStringLiteral("Événement"), QStringLiteral("Course (%)")};
    if (avecReference) titres << QStringLiteral("Référence") << QStringLiteral("Écart");
    TableEvenements->setHorizontalHeaderLabels(titres);
    TableEvenements->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TableEvenements->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Une ligne : l'angle, la chambre, l'événement, la course, puis, avec une
    // référence, l'angle de son partenaire et l'écart.
    const auto ajouteLigne = [this](std::vector<QString> cellules, const QString& bulle) {
        const int r = TableEvenements->rowCount();
        TableEvenements->insertRow(r);
        for (int c = 0; c < static_cast<int>(cellules.size()); ++c) {
            auto* cellule = new QTableWidgetItem(cellules[static_cast<std::size_t>(c)]);
            if (c != 1 && c != 2) cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!bulle.isEmpty()) cellule->setToolTip(bulle);
            TableEvenements->setItem(r, c, cellule);
        }
    };
    const auto chambre = [](Chambre cote) {
        return cote == Chambre::Haut ? QStringLiteral("Haut") : QStringLiteral("Bas");
    };
    const auto evenement = [](TypeEvenement type) {
        return TexteUtf8(LibellesEvenements[static_cast<int>(type)]);
    };
    const auto permanence = [](std::optional<Permanence> p) {
        return !p                         ? QString()
               : *p == Permanence::Jamais ? QStringLiteral("jamais")
                                          : QStringLiteral("toujours");
    };
    const auto ouverture = [](bool admission) {
        return admission ? TypeEvenement::OuvertureAdmission : TypeEvenement::OuvertureEchappement;
    };
    const auto bulleDe = [](bool admission, Permanence p) {
        const QString lumiere =
            admission ? QStringLiteral("d'admission") : QStringLiteral("d'échappement");
        return p == Permanence::Jamais
                   ? QStringLiteral("La lumière %1 ne s'ouvre jamais du tour.").arg(lumiere)
                   : QStringLiteral("La lumière %1 reste ouverte tout le tour.").arg(lumiere);
    };
    if (!avecReference) {
        for (const EvenementDistribution& e : Chiffres.Evenements)
            ajouteLigne(
                {Angle(e.Angle, 2), chambre(e.Cote), evenement(e.Type), Nombre(e.Course, 1)}, {});
        for (const LumierePermanente& p : Chiffres.Permanentes)
            ajouteLigne(
                {permanence(p.Etat), chambre(p.Cote), evenement(ouverture(p.Admission)), QString()},
                bulleDe(p.Admission, p.Etat));
    } else {
        const EvenementsCompares compares =
            CompareEvenements(Chiffres, ReferenceAffichee->Tour.Chiffres);
        for (const PaireEvenements& p : compares.Evenements)
            ajouteLigne({p.Courant ? Angle(p.Courant->Angle, 2) : QString(), chambre(p.Cote),
                         evenement(p.Type), p.Courant ? Nombre(p.Courant->Course, 1) : QString(),
                         p.Reference ? Angle(p.Reference->Angle, 2) : QString(),
                         p.Ecart ? AvecSigne(*p.Ecart, Nombre(*p.Ecart, 2)) + QStringLiteral(" °")
                                 : QString()},
                        {});
        for (const PairePermanentes& p : compares.Permanentes)
            ajouteLigne({permanence(p.Courant), chambre(p.Cote), evenement(ouverture(p.Admission)),
                         QString(), permanence(p.Reference), QString()},
                        p.Courant ? bulleDe(p.Admission, *p.Courant) : QString());
    }
    // Aucune ligne choisie d'avance : le tableau se lit, il ne s'édite pas.
    TableEvenements->setCurrentCell(-1, -1);
}

void TForm4::AffichePuissance() {
    const LigneChiffre& l = LignesChiffres[std::size(LignesChiffres) - 1];
    const std::optional<double> puissance = l.Valeur(Chiffres, Conditions.Vitesse);
    NotePuissance->setText(TexteChiffre(puissance, l));
    if (!ReferenceAffichee) return;
    const std::optional<double> reference =
        l.Valeur(ReferenceAffichee->Tour.Chiffres, Conditions.Vitesse);
    Valeur("PuissanceRef")->setText(TexteChiffre(reference, l));
    Valeur("PuissanceEcart")->setText(TexteEcart(puissance, reference, l.Significatifs));
}

// Les séries de la référence d'un graphique vidées, avant d'être remplies
// s'il y a une référence ; une seule entrée de légende, celle qui la nomme,
// montrée seulement alors.
void TForm4::VideReference(int graphique, std::initializer_list<QLineSeries*> series) {
    for (QLineSeries* serie : series) {
        serie->clear();
        for (QLegendMarker* marque : serie->chart()->legend()->markers(serie))
            marque->setVisible(false);
    }
    QLineSeries* legende = LegendesReference[static_cast<std::size_t>(graphique)];
    legende->setName(ReferenceAffichee ? QStringLiteral("référence : ") + ReferenceAffichee->Nom
                                       : QString());
    for (QLegendMarker* marque : legende->chart()->legend()->markers(legende))
        marque->setVisible(ReferenceAffichee.has_value());
}

void TForm4::RemplitReferenceTour() {
    VideReference(GraphiqueCouple, {CoupleRef[0], CoupleRef[1], CoupleRef[2]});
    VideReference(GraphiquePression,
                  {PressionRef[0], PressionRef[1], PressionRef[2], PressionRef[3]});
    VideReference(GraphiqueOuvertures,
                  {OuvertureRef[0], OuvertureRef[1], OuvertureRef[2], OuvertureRef[3]});
    if (!ReferenceAffichee) return;
    const TourMoteur& t = ReferenceAffichee->Tour;
    CoupleRef[0]->replace(PointsDuTour([&](int i) { return t.CoupleHaut[i]; }));
    CoupleRef[1]->replace(PointsDuTour([&](int i) { return t.CoupleBas[i]; }));
    CoupleRef[2]->replace(
        PointsDuTour([&](int i) { return static_cast<float>(t.CoupleHaut[i] + t.CoupleBas[i]); }));
    PressionRef[0]->replace(PointsDuTour([&](int i) { return t.PressionHaut[i]; }));
    PressionRef[1]->replace(PointsDuTour([&](int i) { return t.PressionBas[i]; }));
    OuvertureRef[0]->replace(PointsDuTour([&](int i) { return t.Distribution[i].OuvAdmHaut; }));
    OuvertureRef[1]->replace(PointsDuTour([&](int i) { return t.Distribution[i].OuvAdmBas; }));
    OuvertureRef[2]->replace(PointsDuTour([&](int i) { return t.Distribution[i].OuvEchHaut; }));
    OuvertureRef[3]->replace(PointsDuTour([&](int i) { return t.Distribution[i].OuvEchBas; }));
    if (const std::optional<Marche>& m = ReferenceAffichee->MarcheRef) {
        const TablesMarche& tm = m->Tables;
        PressionRef[2]->replace(PointsDuTour([&](int i) { return tm.PressionHaut[i]; }));
        PressionRef[3]->replace(PointsDuTour([&](int i) { return tm.PressionBas[i]; }));
    }
}

void TForm4::RemplitReferencePV() {
    VideReference(LegendePV, {PVRef[0], PVRef[1], PVRef[2], PVRef[3]});
    if (!ReferenceAffichee) return;
    const TourMoteur& t = ReferenceAffichee->Tour;
    PVRef[0]->replace(PointsPV(t.VolumeHaut, t.PressionHaut));
    PVRef[1]->replace(PointsPV(t.VolumeBas, t.PressionBas));
    if (const std::optional<Marche>& m = ReferenceAffichee->MarcheRef) {
        PVRef[2]->replace(PointsPV(m->Tables.VolumeHaut, m->Tables.PressionHaut));
        PVRef[3]->replace(PointsPV(m->Tables.VolumeBas, m->Tables.PressionBas));
    }
}

void TForm4::RemplitReferenceCourbe() {
    VideReference(LegendeCourbe, {CourbeRef[0], CourbeRef[1]});
    if (!ReferenceAffichee || !ReferenceAffichee->Courbe) return;
    CourbeRef[0]->replace(PointsDeCourbe(*ReferenceAffichee->Courbe, &PointCourbe::Puissance));
    CourbeRef[1]->replace(PointsDeCourbe(*ReferenceAffichee->Courbe, &PointCourbe::DebitVapeur));
}

void TForm4::AfficheSeries() {
    RemplitReferenceTour();
    SeriesCouple[0]->replace(PointsDuTour([](int i) { return CoupleHaut[i]; }));
    SeriesCouple[1]->replace(PointsDuTour([](int i) { return CoupleBas[i]; }));
    // Le total tel que le CSV l'écrit : la somme des deux tables, en simple.
    SeriesCouple[2]->replace(
        PointsDuTour([](int i) { return static_cast<float>(CoupleHaut[i] + CoupleBas[i]); }));
    CoupleMoyenSerie->replace(Horizontale(CoupleMoyen));
    SeriesPression[0]->replace(PointsDuTour([](int i) { return PressionHaut[i]; }));
    SeriesPression[1]->replace(PointsDuTour([](int i) { return PressionBas[i]; }));
    PressionsReference[0]->replace(Horizontale(PressionAdm));
    PressionsReference[1]->replace(Horizontale(PressionEch));
    SeriesOuverture[0]->replace(PointsDuTour([](int i) { return Distribution[i].OuvAdmHaut; }));
    SeriesOuverture[1]->replace(PointsDuTour([](int i) { return Distribution[i].OuvAdmBas; }));
    SeriesOuverture[2]->replace(PointsDuTour([](int i) { return Distribution[i].OuvEchHaut; }));
    SeriesOuverture[3]->replace(PointsDuTour([](int i) { return Distribution[i].OuvEchBas; }));

    CadreOrdonnees(AxesY[GraphiqueCouple],
                   {SeriesCouple[0], SeriesCouple[1], SeriesCouple[2], CoupleMoyenSerie,
                    CoupleRef[0], CoupleRef[1], CoupleRef[2]});
    CadreOrdonnees(AxesY[GraphiquePression],
                   {SeriesPression[0], SeriesPression[1], PressionsReference[0],
                    PressionsReference[1], SeriesPressionMarche[0], SeriesPressionMarche[1],
                    PressionRef[0], PressionRef[1], PressionRef[2], PressionRef[3]});
    CadreOrdonnees(AxesY[GraphiqueOuvertures],
                   {SeriesOuverture[0], SeriesOuverture[1], SeriesOuverture[2], SeriesOuverture[3],
                    OuvertureRef[0], OuvertureRef[1], OuvertureRef[2], OuvertureRef[3]});
    for (VueGraphique* vue : Vues) {
        // La langue peut avoir changé depuis la construction.
        vue->Graphique()->setLocale(QLocale());
        vue->Refait();
    }
    PlaceCurseurs();
}

void TForm4::PlaceCurseurs() {
    for (VueGraphique* vue : Vues)
        vue->PlaceCurseur(Alpha);
}

// --- Gestionnaires

void TForm4::SaisirVitesse(int Touche) {
    SaisirCondition(IndiceCondition("Vitesse"), Touche);
}

void TForm4::SaisirCondition(int ligne, int Touche) {
    const LigneCondition& l = TableConditions[static_cast<std::size_t>(ligne)];
    Saisie* champ = EditConditions[static_cast<std::size_t>(ligne)];
    if (Touche == ToucheEntree) {
        // Une saisie illisible ou hors des bornes lève ici : les conditions
        // et tout ce qui en est tiré restent.
        ConditionsMarche essai = Conditions;
        essai.*l.Membre = TexteEnReel(champ->Texte());
        if (VerifieConditions(essai))
            throw ErreurCondition(MessageRefus(
                l.Libelle, ReelEnTexteRelisible(essai.*l.Membre).toStdString(), l.Attendu));
        const bool change = !MemesConditions(essai, Conditions);
        Conditions = essai;
        champ->FixeTexte(ReelEnTexte(Conditions.*l.Membre));
        if (!change) return;
        AffichePuissance();
        AfficheMarcheAnalyse();
        if (ApresConditions) ApresConditions();
    } else if (Touche == ToucheEchappe) {
        champ->FixeTexte(ReelEnTexte(Conditions.*l.Membre));
    }
}

void TForm4::ExporterGraphique(GraphiqueAnalyse graphique) {
    const QString chemin = DemandeFichierAEcrire(
        this, QStringLiteral("Exporter le graphique (PNG)"), QStringLiteral("Images PNG (*.png)"),
        QStringLiteral("png"), QLatin1String(NomsFichiersGraphiques[graphique]));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin, ImageEnPng(Vues[graphique]->Image()));
}

void TForm4::ExporterGraphiqueMarche(bool courbe) {
    const QString chemin = DemandeFichierAEcrire(
        this, QStringLiteral("Exporter le graphique (PNG)"), QStringLiteral("Images PNG (*.png)"),
        QStringLiteral("png"),
        courbe ? QStringLiteral("courbe-marche.png") : QStringLiteral("pv.png"));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin, ImageEnPng((courbe ? VueCourbe : VuePV)->Image()));
}

void TForm4::ExporterTablesMarche() {
    if (!MarcheAffichee) throw ErreurCondition("Pas de marche à exporter : " + FauteMarche);
    const QString chemin =
        DemandeFichierAEcrire(this, QStringLiteral("Exporter les tables à la vitesse (CSV)"),
                              QStringLiteral("Tables CSV (*.csv)"), QStringLiteral("csv"),
                              QStringLiteral("tables-marche.csv"));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin, QByteArray::fromStdString(
                             TablesMarcheEnCsv(MarcheAffichee->Tables, VirguleDecimale())));
}

void TForm4::ExporterCourbeMarche() {
    if (!CourbeAffichee)
        throw ErreurCondition(FauteCourbe.empty()
                                  ? std::string("La courbe de marche n'est pas encore calculée")
                                  : "Pas de courbe à exporter : " + FauteCourbe);
    const QString chemin =
        DemandeFichierAEcrire(this, QStringLiteral("Exporter la courbe de marche (CSV)"),
                              QStringLiteral("Tables CSV (*.csv)"), QStringLiteral("csv"),
                              QStringLiteral("courbe-marche.csv"));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin,
                 QByteArray::fromStdString(CourbeEnCsv(*CourbeAffichee, VirguleDecimale())));
}

// --- La référence

void TForm4::ComparerAvecUnFichier() {
    QFileDialog dialogue(this, QStringLiteral("Comparer avec un fichier"));
    PrepareDialogueDeQt(dialogue, FiltreMoteurs, QString::fromUtf8(ExtensionMoteur.substr(1)));
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
    const QString chemin = dialogue.selectedFiles().constFirst();
    // Lu et vérifié comme « Ouvrir » le fait : un fichier refusé lève ici, et
    // rien ne change. Ses conditions de marche ne comptent pas : la
    // référence suit celles du moteur courant.
    ReferenceAnalyse reference;
    reference.Tour = TourDuMoteur(LitFichierMoteur(std::filesystem::path(chemin.toStdU16String())));
    reference.Nom = QFileInfo(chemin).fileName();
    ReferenceAffichee = std::move(reference);
    AfficheReference();
}

void TForm4::PrendreMoteurActuel() {
    ReferenceAnalyse reference;
    reference.Tour = TourDuMoteur(DimensionsActuelles());
    reference.Nom = NomDuMoteurCourant ? NomDuMoteurCourant() : QStringLiteral("moteur actuel");
    ReferenceAffichee = std::move(reference);
    AfficheReference();
}

void TForm4::OublierReference() {
    ReferenceAffichee.reset();
    AfficheReference();
}

void TForm4::AfficheReference() {
    Oublier->setEnabled(ReferenceAffichee.has_value());
    AfficheChiffres();
    // Une nouvelle référence : sa marche et sa courbe aux conditions en
    // vigueur. Oubliée : ce qui la montrait s'efface.
    if (ReferenceAffichee) {
        LanceMarche();
    } else {
        AfficheMarche();
        AfficheCourbe();
    }
    AfficheSeries();
    LibereRegistresAvx();
}

// --- La courbe de marche sur les fils de Qt

void TForm4::AbandonneCourbe() {
    ++GenerationCourbe;
    if (Abandon) Abandon->store(true);
    Abandon.reset();
    SuiviPoints.cancel();
    ProgressionCourbe->hide();
}

void TForm4::LanceMarche() {
    AbandonneCourbe();
    const int generation = GenerationCourbe;
    MarcheAffichee.reset();
    FauteMarche.clear();
    CourbeAffichee.reset();
    FauteCourbe.clear();
    // La référence se refait quand les conditions ont changé depuis sa
    // dernière marche ; un autre moteur courant ne la change pas.
    std::optional<MoteurMarche> reference;
    if (ReferenceAffichee &&
        !(ReferenceAffichee->ConditionsMarcheFaite &&
          MemesConditions(*ReferenceAffichee->ConditionsMarcheFaite, Conditions))) {
        ReferenceAffichee->MarcheRef.reset();
        ReferenceAffichee->FauteMarche.clear();
        ReferenceAffichee->Courbe.reset();
        ReferenceAffichee->FauteCourbe.clear();
        ReferenceAffichee->ConditionsMarcheFaite.reset();
        ReferenceAffichee->ConditionsCourbeFaite.reset();
        reference = ReferenceAffichee->Tour.Marche;
    }
    AfficheMarche();
    AfficheCourbe();
    // Le calcul lit ses propres copies : le moteur peut changer pendant qu'il
    // tourne, et un changement plus récent l'arrête par Abandon.
    const MoteurMarche moteur = MoteurEnCours = MoteurMarcheActuel(Chiffres);
    const ConditionsMarche conditions = ConditionsEnCours = Conditions;
    const std::shared_ptr<std::atomic<bool>> abandon = Abandon =
        std::make_shared<std::atomic<bool>>(false);
    SuiviMarche.setFuture(QtConcurrent::run([moteur, conditions, abandon, generation, reference] {
        MarcheOuFaute r;
        r.Generation = generation;
        try {
            r.Resultat = CalculMarche(moteur, conditions, abandon.get());
        } catch (const std::exception& e) {
            r.Faute = e.what();
        }
        if (reference) {
            r.AvecReference = true;
            try {
                r.Reference = CalculMarche(*reference, conditions, abandon.get());
            } catch (const std::exception& e) {
                r.FauteReference = e.what();
            }
        }
        return r;
    }));
}

void TForm4::RecoitMarche(int generation) {
    const MarcheOuFaute r = SuiviMarche.result();
    if (r.Generation != generation) return; // périmé
    MarcheAffichee = r.Resultat;
    FauteMarche = r.Faute;
    if (r.AvecReference && ReferenceAffichee) {
        ReferenceAffichee->MarcheRef = r.Reference;
        ReferenceAffichee->FauteMarche = r.FauteReference;
        ReferenceAffichee->ConditionsMarcheFaite = ConditionsEnCours;
    }
    AfficheMarche();
    AfficheSeries();
    LanceCourbe(generation);
}

void TForm4::LanceCourbe(int generation) {
    if (!MarcheAffichee) {
        FauteCourbe = FauteMarche;
        AfficheCourbe();
        return;
    }
    // Le moteur et les conditions de la marche qui vient de finir.
    const MoteurMarche moteur = MoteurEnCours;
    const ConditionsMarche conditions = ConditionsEnCours;
    const double maxi =
        std::min(TableConditions[0].Maxi, std::max(VitesseMaxiCourbe, 2 * conditions.Vitesse));
    VitessesEnCours = VitessesCourbe(VitesseMiniCourbe, maxi, PointsCourbe);
    // La courbe de la référence, si sa marche est faite et sa courbe à refaire.
    std::optional<MoteurMarche> reference;
    if (ReferenceAffichee && ReferenceAffichee->MarcheRef &&
        !(ReferenceAffichee->ConditionsCourbeFaite &&
          MemesConditions(*ReferenceAffichee->ConditionsCourbeFaite, conditions)))
        reference = ReferenceAffichee->Tour.Marche;
    CourbeReferenceEnCours = reference.has_value();
    const std::shared_ptr<std::atomic<bool>> abandon = Abandon;
    ProgressionCourbe->setRange(0, PointsCourbe);
    ProgressionCourbe->setValue(0);
    ProgressionCourbe->show();
    AfficheCourbe();
    SuiviPoints.setFuture(QtConcurrent::mapped(
        VitessesEnCours, [moteur, conditions, generation, abandon, reference](double vitesse) {
            PointOuFaute r;
            r.Generation = generation;
            try {
                r.Point = PointDeCourbe(moteur, conditions, vitesse, abandon.get());
            } catch (const std::exception& e) {
                r.Faute = "à " + TexteDouble(vitesse) + " tr/min, " + e.what();
            }
            if (reference) try {
                    r.PointReference =
                        PointDeCourbe(*reference, conditions, vitesse, abandon.get());
                } catch (const std::exception& e) {
                    r.FauteReference = "à " + TexteDouble(vitesse) + " tr/min, " + e.what();
                }
            return r;
        }));
}

void TForm4::RecoitPoints(int generation) {
    if (SuiviPoints.isCanceled()) return;
    const QList<PointOuFaute> resultats = SuiviPoints.future().results();
    std::vector<PointCourbe> points, siens;
    std::string fauteReference;
    for (const PointOuFaute& r : resultats) {
        if (r.Generation != generation) return; // périmé
        if (r.PointReference)
            siens.push_back(*r.PointReference);
        else if (fauteReference.empty())
            fauteReference = r.FauteReference;
        if (!r.Faute.empty()) {
            FauteCourbe = r.Faute;
            ProgressionCourbe->hide();
            AfficheCourbe();
            return;
        }
        points.push_back(r.Point);
    }
    if (points.size() != VitessesEnCours.size()) return;
    const MoteurMarche moteur = MoteurEnCours;
    const ConditionsMarche conditions = ConditionsEnCours;
    const std::shared_ptr<std::atomic<bool>> abandon = Abandon;
    std::optional<MoteurMarche> reference;
    if (CourbeReferenceEnCours && ReferenceAffichee) reference = ReferenceAffichee->Tour.Marche;
    SuiviFin.setFuture(QtConcurrent::run(
        [moteur, conditions, points, abandon, generation, reference, siens, fauteReference] {
            CourbeOuFaute r;
            r.Generation = generation;
            try {
                r.Courbe = AcheveCourbe(moteur, conditions, points, abandon.get());
            } catch (const std::exception& e) {
                r.Faute = e.what();
            }
            if (reference) {
                r.AvecReference = true;
                r.FauteReference = fauteReference;
                if (fauteReference.empty()) try {
                        r.Reference = AcheveCourbe(*reference, conditions, siens, abandon.get());
                    } catch (const std::exception& e) {
                        r.FauteReference = e.what();
                    }
            }
            return r;
        }));
}

void TForm4::RecoitCourbe(int generation) {
    const CourbeOuFaute r = SuiviFin.result();
    if (r.Generation != generation) return; // périmé
    ProgressionCourbe->hide();
    CourbeAffichee = r.Courbe;
    FauteCourbe = r.Faute;
    if (r.AvecReference && ReferenceAffichee) {
        ReferenceAffichee->Courbe = r.Reference;
        ReferenceAffichee->FauteCourbe = r.FauteReference;
        ReferenceAffichee->ConditionsCourbeFaite = ConditionsEnCours;
    }
    AfficheCourbe();
}

void TForm4::hideEvent(QHideEvent* evenement) {
    // Fermée, la fenêtre ne fait plus rien calculer.
    AbandonneCourbe();
    QMainWindow::hideEvent(evenement);
}

// --- Suite de la fenêtre principale

void AfficheAnalyse() {
    if (Form4 == nullptr || !Form4->isVisible()) return;
    Chiffres = AnalyseTour();
    Distribution = DistributionDuTour();
    // Un fichier ouvert apporte ses conditions.
    for (int i = 0; i < NbConditions; ++i)
        Form4->EditConditions[static_cast<std::size_t>(i)]->FixeTexte(
            ReelEnTexte(Conditions.*TableConditions[static_cast<std::size_t>(i)].Membre));
    Form4->AfficheChiffres();
    // La marche et sa courbe sur les fils de Qt : ce qui l'empêche est dit
    // dans la fenêtre, sans boîte, et le tour quasi statique reste lisible.
    Form4->LanceMarche();
    Form4->AfficheSeries();
    // Le rendu des graphiques par le peintre de Qt peut laisser les registres
    // AVX occupés ; appelée au milieu d'une application des cotes, la suite
    // (CalculCycle, dessin de la coupe) paierait chaque instruction.
    LibereRegistresAvx();
}

void AfficheMarcheAnalyse() {
    if (Form4 == nullptr || !Form4->isVisible()) return;
    Form4->AffichePuissance();
    Form4->LanceMarche();
    Form4->AfficheSeries();
    LibereRegistresAvx();
}

void AfficheCurseurAnalyse() {
    if (Form4 == nullptr || !Form4->isVisible()) return;
    Form4->PlaceCurseurs();
}
