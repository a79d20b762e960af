#include "FenetreAnalyse.h"

#include "Ecriture.h"
#include "EtatVectoriel.h"
#include "Exports.h"
#include "Garde.h"
#include "KelDimensions.h"
#include "KelFichier.h"
#include "KelVaria.h"
#include "Nombres.h"
#include "PageMarche.h"
#include "PageTour.h"
#include "PagesMarche.h"
#include "Polices.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>

#include <filesystem>
#include <stdexcept>

TForm4* Form4 = nullptr;

namespace {

// Une demande refusée : le message, déjà dans la langue, dit pourquoi.
class ErreurAnalyse : public std::runtime_error {
  public:
    explicit ErreurAnalyse(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Une condition de marche hors de ses bornes : refusée comme une cote l'est,
// et dite de même dans la langue de la fenêtre.
class ErreurCondition : public ErreurModele {
  public:
    using ErreurModele::ErreurModele;
};

const char* const NomsFichiersGraphiques[NbGraphiques] = {"couples.png", "pressions.png",
                                                          "ouvertures.png"};

} // namespace

// --- Construction

TForm4::TForm4(QWidget* parent, const LiensAnalyse& liens) : QMainWindow(parent), liens_(liens) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(tr("Analyse du tour"));
    setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 13));
    auto* separation = new QSplitter(Qt::Horizontal, this);
    separation->setObjectName(QStringLiteral("Separation"));
    separation->setChildrenCollapsible(false);
    auto* pages = new QTabWidget(separation);
    pages->setObjectName(QStringLiteral("PagesChiffres"));
    pageTour_ = new PageTour;
    pages->addTab(pageTour_, tr("Tour quasi statique"));
    pageMarche_ = new PageMarche([this](int ligne, int touche) { SaisirCondition(ligne, touche); });
    pages->addTab(pageMarche_, tr("Marche à vitesse"));
    separation->addWidget(pages);

    auto* pagesGraphiques = new QTabWidget(separation);
    pagesGraphiques->setObjectName(QStringLiteral("PagesGraphiques"));
    pageGraphiques_ = new PageGraphiquesTour(pagesGraphiques);
    pagesGraphiques->addTab(pageGraphiques_, tr("Sur le tour"));
    // Chacun sa page : avec leurs légendes et leurs titres d'axes, deux
    // graphiques l'un sous l'autre n'y tiendraient pas.
    pagePV_ = new PagePV;
    pagesGraphiques->addTab(pagePV_, tr("Diagramme P-V"));
    pageCourbe_ = new PageCourbe;
    pagesGraphiques->addTab(pageCourbe_, tr("Courbe de marche"));
    separation->addWidget(pagesGraphiques);
    separation->setStretchFactor(0, 0);
    separation->setStretchFactor(1, 1);
    separation->setSizes({430, 750});
    setCentralWidget(separation);
    ConstruitMenus();

    // Les résultats arrivent des fils de Qt, chacun par la garde.
    calculs_.QuandMarche = [this] { MarcheRecue(); };
    calculs_.QuandProgression = [this](int n) { pageMarche_->AvanceProgression(n); };
    calculs_.QuandCourbe = [this] { CourbeRecue(); };

    // Assez grande pour lire le tableau et trois graphiques sans les tasser,
    // et tenir sur un écran de 1280 × 1024.
    resize(1180, 880);
    // Non modale : la fenêtre principale reste utilisable, la rotation continue.
    setWindowModality(Qt::NonModal);
}

void TForm4::ConstruitMenus() {
    QMenu* menu = menuBar()->addMenu(tr("Exporter"));
    menu->setObjectName(QStringLiteral("MenuExporter"));
    // Chaque graphique s'exporte par le menu, et au clic droit sur lui.
    const auto exporte = [this, menu](const QString& texte, VueGraphique* vue, auto gestionnaire) {
        QAction* action = menu->addAction(texte);
        connect(action, &QAction::triggered, this, [gestionnaire] { Garde(gestionnaire); });
        auto* local = new QAction(tr("Exporter ce graphique en PNG…"), vue);
        connect(local, &QAction::triggered, this, [gestionnaire] { Garde(gestionnaire); });
        vue->addAction(local);
        vue->setContextMenuPolicy(Qt::ActionsContextMenu);
        return action;
    };
    const QString textes[NbGraphiques] = {tr("Graphique des couples (PNG)…"),
                                          tr("Graphique des pressions (PNG)…"),
                                          tr("Graphique des ouvertures (PNG)…")};
    for (int g = 0; g < NbGraphiques; ++g) {
        const auto graphique = static_cast<GraphiqueAnalyse>(g);
        actions_.Exporter[g] = exporte(textes[g], pageGraphiques_->Vues()[g],
                                       [this, graphique] { ExporterGraphique(graphique); });
    }
    exporte(tr("Diagramme P-V (PNG)…"), pagePV_, [this] { ExporterGraphiqueMarche(false); });
    exporte(tr("Courbe de marche (PNG)…"), pageCourbe_, [this] { ExporterGraphiqueMarche(true); });
    menu->addSeparator();
    actions_.ExporterTablesVitesse = menu->addAction(tr("Exporter les tables à la vitesse (CSV)…"));
    connect(actions_.ExporterTablesVitesse, &QAction::triggered, this,
            [this] { Garde([this] { ExporterTablesMarche(); }); });
    actions_.ExporterCourbe = menu->addAction(tr("Exporter la courbe de marche (CSV)…"));
    connect(actions_.ExporterCourbe, &QAction::triggered, this,
            [this] { Garde([this] { ExporterCourbeMarche(); }); });

    // La référence : un second moteur, montré à côté du moteur courant.
    QMenu* menuReference = menuBar()->addMenu(tr("Référence"));
    menuReference->setObjectName(QStringLiteral("MenuReference"));
    actions_.ComparerFichier = menuReference->addAction(tr("Comparer avec un fichier…"));
    connect(actions_.ComparerFichier, &QAction::triggered, this,
            [this] { Garde([this] { ComparerAvecUnFichier(); }); });
    actions_.PrendreActuel =
        menuReference->addAction(tr("Prendre le moteur actuel comme référence"));
    connect(actions_.PrendreActuel, &QAction::triggered, this,
            [this] { Garde([this] { PrendreMoteurActuel(); }); });
    menuReference->addSeparator();
    actions_.Oublier = menuReference->addAction(tr("Oublier la référence"));
    actions_.Oublier->setEnabled(false);
    connect(actions_.Oublier, &QAction::triggered, this,
            [this] { Garde([this] { OublierReference(); }); });
}

QLabel* TForm4::Valeur(const char* nom) const {
    return findChild<QLabel*>(QLatin1String(nom));
}

const ReferenceAnalyse* TForm4::ReferenceMontree() const {
    return reference_ ? &*reference_ : nullptr;
}

const TourMoteur* TForm4::TourDeReference() const {
    return reference_ ? &reference_->Tour : nullptr;
}

const ResultatsMoteur* TForm4::ResultatsDeReference() const {
    return reference_ ? &calculs_.Reference() : nullptr;
}

// --- Procédures

void TForm4::AfficheTour() {
    chiffres_ = AnalyseTour();
    distribution_ = DistributionDuTour();
    // Un fichier ouvert apporte ses conditions.
    pageMarche_->MontreConditions(Conditions);
    pageTour_->Affiche(chiffres_, CoupleMoyen, TourDeReference(), Conditions.Vitesse);
    // La marche et sa courbe sur les fils de Qt : ce qui l'empêche est dit
    // dans la fenêtre, sans boîte, et le tour quasi statique reste lisible.
    LanceMarche();
}

void TForm4::AfficheConditions() {
    pageTour_->AffichePuissance(chiffres_, CoupleMoyen, TourDeReference(), Conditions.Vitesse);
    // Cachée, la fenêtre ne fait rien calculer : sa prochaine ouverture refait tout.
    if (isVisible()) LanceMarche();
}

void TForm4::PlaceCurseurs() {
    pageGraphiques_->PlaceCurseurs(Alpha);
}

void TForm4::AfficheMarche() {
    pageMarche_->Affiche(GrandeursTour(chiffres_, CoupleMoyen, Conditions.Vitesse), Conditions,
                         calculs_.Courant(), ResultatsDeReference());
    pagePV_->Affiche(calculs_.Courant(), ReferenceMontree(), calculs_.Reference());
    pageGraphiques_->Affiche(distribution_, calculs_.Courant(), ReferenceMontree(),
                             calculs_.Reference(), Conditions.Vitesse, Alpha);
}

void TForm4::AfficheCourbe() {
    pageMarche_->AfficheCourbe(calculs_.Courant(), ResultatsDeReference(),
                               calculs_.CourbeEnCalcul());
    pageCourbe_->Affiche(calculs_.Courant(), ReferenceMontree(), calculs_.Reference(),
                         Conditions.Vitesse);
}

void TForm4::LanceMarche() {
    calculs_.LanceMarche(MoteurMarcheActuel(chiffres_), Conditions,
                         reference_ ? std::optional(reference_->Tour.Marche) : std::nullopt);
    AfficheMarche();
    AfficheCourbe();
    // Le rendu des graphiques par le peintre de Qt peut laisser les registres
    // AVX occupés ; appelée au milieu d'une application des cotes, la suite
    // (CalculCycle, dessin de la coupe) paierait chaque instruction.
    LibereRegistresAvx();
}

void TForm4::AfficheReference() {
    actions_.Oublier->setEnabled(reference_.has_value());
    pageTour_->Affiche(chiffres_, CoupleMoyen, TourDeReference(), Conditions.Vitesse);
    // Une nouvelle référence : sa marche et sa courbe aux conditions en
    // vigueur. Oubliée : ce qui la montrait s'efface.
    calculs_.OublieReference();
    if (reference_) {
        LanceMarche();
    } else {
        AfficheMarche();
        AfficheCourbe();
        LibereRegistresAvx();
    }
}

// --- Gestionnaires

void TForm4::MarcheRecue() {
    AfficheMarche();
    calculs_.LanceCourbe();
    AfficheCourbe();
}

void TForm4::CourbeRecue() {
    AfficheCourbe();
}

void TForm4::SaisirCondition(int ligne, int Touche) {
    const LigneCondition& l = TableConditions[static_cast<std::size_t>(ligne)];
    Saisie* champ = pageMarche_->EditConditions()[static_cast<std::size_t>(ligne)];
    if (Touche == ToucheEntree) {
        // Une saisie illisible ou hors des bornes lève ici : les conditions
        // et tout ce qui en est tiré restent.
        ConditionsMarche essai = Conditions;
        essai.*l.Membre = TexteEnReel(champ->Texte());
        if (VerifieConditions(essai)) {
            const std::string valeur = ReelEnTexteRelisible(essai.*l.Membre).toStdString();
            throw ErreurCondition(MessageRefus(l.Libelle, valeur, l.Attendu),
                                  FauteRefus(l.Libelle, valeur, l.Attendu));
        }
        const bool change = !MemesConditions(essai, Conditions);
        Conditions = essai;
        pageMarche_->MontreCondition(ligne, Conditions);
        if (!change) return;
        AfficheConditions();
        if (liens_.ApresConditions) liens_.ApresConditions();
    } else if (Touche == ToucheEchappe) {
        pageMarche_->MontreCondition(ligne, Conditions);
    }
}

void TForm4::ExporterGraphique(GraphiqueAnalyse graphique) {
    const QString chemin = DemandeFichierAEcrire(this, tr("Exporter le graphique (PNG)"),
                                                 tr("Images PNG (*.png)"), QStringLiteral("png"),
                                                 QLatin1String(NomsFichiersGraphiques[graphique]));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin, ImageEnPng(pageGraphiques_->Vues()[graphique]->Image()));
}

void TForm4::ExporterGraphiqueMarche(bool courbe) {
    const QString chemin = DemandeFichierAEcrire(
        this, tr("Exporter le graphique (PNG)"), tr("Images PNG (*.png)"), QStringLiteral("png"),
        courbe ? QStringLiteral("courbe-marche.png") : QStringLiteral("pv.png"));
    if (chemin.isEmpty()) return;
    const VueGraphique* vue = courbe ? static_cast<VueGraphique*>(pageCourbe_) : pagePV_;
    EcritFichier(chemin, ImageEnPng(vue->Image()));
}

void TForm4::ExporterTablesMarche() {
    const ResultatsMoteur& r = calculs_.Courant();
    if (!r.MarcheFaite)
        throw ErreurAnalyse(tr("Pas de marche à exporter : ") + TexteFauteCalcul(r.FauteMarche));
    const QString chemin = DemandeFichierAEcrire(this, tr("Exporter les tables à la vitesse (CSV)"),
                                                 tr("Tables CSV (*.csv)"), QStringLiteral("csv"),
                                                 QStringLiteral("tables-marche.csv"));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin, QByteArray::fromStdString(
                             TablesMarcheEnCsv(r.MarcheFaite->Tables, VirguleDecimale())));
}

void TForm4::ExporterCourbeMarche() {
    const ResultatsMoteur& r = calculs_.Courant();
    if (!r.Courbe)
        throw ErreurAnalyse(!r.FauteCourbe ? tr("La courbe de marche n'est pas encore calculée")
                                           : tr("Pas de courbe à exporter : ") +
                                                 TexteFauteCalcul(r.FauteCourbe));
    const QString chemin = DemandeFichierAEcrire(this, tr("Exporter la courbe de marche (CSV)"),
                                                 tr("Tables CSV (*.csv)"), QStringLiteral("csv"),
                                                 QStringLiteral("courbe-marche.csv"));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin, QByteArray::fromStdString(CourbeEnCsv(*r.Courbe, VirguleDecimale())));
}

void TForm4::ComparerAvecUnFichier() {
    QFileDialog dialogue(this, tr("Comparer avec un fichier"));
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
    reference_ = std::move(reference);
    AfficheReference();
}

void TForm4::PrendreMoteurActuel() {
    ReferenceAnalyse reference;
    reference.Tour = TourDuMoteur(DimensionsActuelles());
    reference.Nom = liens_.NomDuMoteurCourant ? liens_.NomDuMoteurCourant() : tr("moteur actuel");
    reference_ = std::move(reference);
    AfficheReference();
}

void TForm4::OublierReference() {
    reference_.reset();
    AfficheReference();
}

void TForm4::hideEvent(QHideEvent* evenement) {
    // Fermée, la fenêtre ne fait plus rien calculer.
    calculs_.Abandonne();
    pageMarche_->CacheProgression();
    QMainWindow::hideEvent(evenement);
}

// --- Suite de la fenêtre principale

void AfficheAnalyse() {
    if (Form4 == nullptr || !Form4->isVisible()) return;
    Form4->AfficheTour();
}

void AfficheCurseurAnalyse() {
    if (Form4 == nullptr || !Form4->isVisible()) return;
    Form4->PlaceCurseurs();
}
