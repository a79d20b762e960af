#include "PageGraphiquesTour.h"

#include "KelVaria.h"
#include "Nombres.h"

#include <QLineSeries>
#include <QLocale>
#include <QVBoxLayout>
#include <QValueAxis>

PageGraphiquesTour::PageGraphiquesTour(QWidget* parent) : QWidget(parent) {
    auto* pile = new QVBoxLayout(this);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(4);
    pile->addWidget(
        ConstruitGraphique(GraphiqueCouple, tr("Couples sur un tour"), tr("Couple (N·m)")));
    pile->addWidget(ConstruitGraphique(GraphiquePression, tr("Pressions dans les chambres"),
                                       tr("Pression relative (bar)")));
    pile->addWidget(ConstruitGraphique(GraphiqueOuvertures, tr("Ouvertures des lumières"),
                                       tr("Ouverture (mm²)")));
}

VueGraphique* PageGraphiquesTour::ConstruitGraphique(GraphiqueAnalyse g, const QString& titre,
                                                     const QString& titreOrdonnees) {
    QChart* graphique = NouveauGraphique(titre);
    QValueAxis* abscisses = NouvelAxe(graphique, tr("Angle du vilebrequin (°)"), Qt::AlignBottom);
    abscisses->setRange(0, 360);
    abscisses->setTickCount(9); // tous les 45°
    abscisses->setMinorTickCount(2);
    abscisses->setLabelFormat(QStringLiteral("%.0f"));
    axesY_[g] = NouvelAxe(graphique, titreOrdonnees, Qt::AlignLeft);

    Series& s = series_;
    const auto serie = [graphique](const QString& nom, const TraitSerie& trait) {
        return AjouteSerie(graphique, nom, trait);
    };
    const auto reference = [graphique](const QColor& couleur, Qt::PenStyle style = Qt::DashLine) {
        return SerieDeReference(graphique, couleur, style);
    };
    switch (g) {
    case GraphiqueCouple:
        // Le total d'abord, large et clair : là où une chambre ne pousse pas,
        // l'autre le recouvre et reste visible par-dessus.
        s.Couple[2] = serie(tr("Total"), {CouleurTotal, Qt::SolidLine, 4});
        s.Couple[0] = serie(tr("Haut"), {CouleurHaut});
        s.Couple[1] = serie(tr("Bas"), {CouleurBas});
        s.CoupleMoyen = serie(tr("Moyen"), {CouleurMoyen, Qt::DashLine, 1});
        s.CoupleRef = {reference(CouleurHaut), reference(CouleurBas), reference(CouleurTotal)};
        break;
    case GraphiquePression:
        s.Pression[0] = serie(tr("Haut"), {CouleurHaut});
        s.Pression[1] = serie(tr("Bas"), {CouleurBas});
        s.PressionsReference[0] = serie(tr("Admission"), {CouleurAdmission, Qt::DashLine, 1});
        s.PressionsReference[1] = serie(tr("Échappement"), {CouleurEchappement, Qt::DashLine, 1});
        s.PressionMarche[0] = serie(tr("Haut, à vitesse"), {CouleurHautMarche, Qt::DotLine});
        s.PressionMarche[1] = serie(tr("Bas, à vitesse"), {CouleurBasMarche, Qt::DotLine});
        s.PressionRef = {reference(CouleurHaut), reference(CouleurBas),
                         reference(CouleurHautMarche), reference(CouleurBasMarche)};
        break;
    default:
        s.Ouverture[0] = serie(tr("Admission haut"), {CouleurHaut});
        s.Ouverture[1] = serie(tr("Admission bas"), {CouleurBas});
        s.Ouverture[2] = serie(tr("Échappement haut"), {CouleurHaut, Qt::DashLine});
        s.Ouverture[3] = serie(tr("Échappement bas"), {CouleurBas, Qt::DashLine});
        // L'échappement en tirets et points : ses tirets seuls sont ceux du moteur courant.
        s.OuvertureRef = {reference(CouleurHaut), reference(CouleurBas),
                          reference(CouleurHaut, Qt::DashDotLine),
                          reference(CouleurBas, Qt::DashDotLine)};
        break;
    }
    s.LegendesReference[g] = reference(CouleurLegendeReference);
    auto* vue = new VueGraphique(graphique, nullptr);
    vue->setObjectName(QStringLiteral("Graphique%1").arg(g));
    vue->setMinimumSize(480, 220);
    vues_[g] = vue;
    return vue;
}

void PageGraphiquesTour::RemplitReference(const ReferenceAnalyse* reference,
                                          const ResultatsMoteur& resultatsReference) {
    Series& s = series_;
    const QString* nom = reference != nullptr ? &reference->Nom : nullptr;
    VideReference(s.LegendesReference[GraphiqueCouple],
                  {s.CoupleRef[0], s.CoupleRef[1], s.CoupleRef[2]}, nom);
    VideReference(s.LegendesReference[GraphiquePression],
                  {s.PressionRef[0], s.PressionRef[1], s.PressionRef[2], s.PressionRef[3]}, nom);
    VideReference(s.LegendesReference[GraphiqueOuvertures],
                  {s.OuvertureRef[0], s.OuvertureRef[1], s.OuvertureRef[2], s.OuvertureRef[3]},
                  nom);
    if (reference == nullptr) return;
    const TourMoteur& t = reference->Tour;
    s.CoupleRef[0]->replace(PointsDuTour([&](int i) { return t.CoupleHaut[i]; }));
    s.CoupleRef[1]->replace(PointsDuTour([&](int i) { return t.CoupleBas[i]; }));
    s.CoupleRef[2]->replace(
        PointsDuTour([&](int i) { return static_cast<float>(t.CoupleHaut[i] + t.CoupleBas[i]); }));
    s.PressionRef[0]->replace(PointsDuTour([&](int i) { return t.PressionHaut[i]; }));
    s.PressionRef[1]->replace(PointsDuTour([&](int i) { return t.PressionBas[i]; }));
    s.OuvertureRef[0]->replace(PointsDuTour([&](int i) { return t.Distribution[i].OuvAdmHaut; }));
    s.OuvertureRef[1]->replace(PointsDuTour([&](int i) { return t.Distribution[i].OuvAdmBas; }));
    s.OuvertureRef[2]->replace(PointsDuTour([&](int i) { return t.Distribution[i].OuvEchHaut; }));
    s.OuvertureRef[3]->replace(PointsDuTour([&](int i) { return t.Distribution[i].OuvEchBas; }));
    if (const std::optional<Marche>& m = resultatsReference.MarcheFaite) {
        const TablesMarche& tm = m->Tables;
        s.PressionRef[2]->replace(PointsDuTour([&](int i) { return tm.PressionHaut[i]; }));
        s.PressionRef[3]->replace(PointsDuTour([&](int i) { return tm.PressionBas[i]; }));
    }
}

void PageGraphiquesTour::Affiche(const DistributionTour& distribution,
                                 const ResultatsMoteur& courant, const ReferenceAnalyse* reference,
                                 const ResultatsMoteur& resultatsReference, double vitesse,
                                 double angle) {
    Series& s = series_;
    // Les pressions de la marche à vitesse, nommées par leur vitesse.
    if (const std::optional<Marche>& m = courant.MarcheFaite) {
        const TablesMarche& t = m->Tables;
        s.PressionMarche[0]->replace(PointsDuTour([&](int i) { return t.PressionHaut[i]; }));
        s.PressionMarche[1]->replace(PointsDuTour([&](int i) { return t.PressionBas[i]; }));
    } else {
        for (QLineSeries* serie : s.PressionMarche)
            serie->clear();
    }
    const QString aVitesse = tr("à %1 tr/min").arg(ReelEnTexte(vitesse));
    s.PressionMarche[0]->setName(tr("Haut, %1").arg(aVitesse));
    s.PressionMarche[1]->setName(tr("Bas, %1").arg(aVitesse));

    RemplitReference(reference, resultatsReference);
    s.Couple[0]->replace(PointsDuTour([](int i) { return CoupleHaut[i]; }));
    s.Couple[1]->replace(PointsDuTour([](int i) { return CoupleBas[i]; }));
    // Le total tel que le CSV l'écrit : la somme des deux tables, en simple.
    s.Couple[2]->replace(
        PointsDuTour([](int i) { return static_cast<float>(CoupleHaut[i] + CoupleBas[i]); }));
    s.CoupleMoyen->replace(Horizontale(CoupleMoyen));
    s.Pression[0]->replace(PointsDuTour([](int i) { return PressionHaut[i]; }));
    s.Pression[1]->replace(PointsDuTour([](int i) { return PressionBas[i]; }));
    s.PressionsReference[0]->replace(Horizontale(PressionAdm));
    s.PressionsReference[1]->replace(Horizontale(PressionEch));
    const auto& d = distribution;
    s.Ouverture[0]->replace(PointsDuTour([&](int i) { return d[i].OuvAdmHaut; }));
    s.Ouverture[1]->replace(PointsDuTour([&](int i) { return d[i].OuvAdmBas; }));
    s.Ouverture[2]->replace(PointsDuTour([&](int i) { return d[i].OuvEchHaut; }));
    s.Ouverture[3]->replace(PointsDuTour([&](int i) { return d[i].OuvEchBas; }));

    CadreOrdonnees(axesY_[GraphiqueCouple], {s.Couple[0], s.Couple[1], s.Couple[2], s.CoupleMoyen,
                                             s.CoupleRef[0], s.CoupleRef[1], s.CoupleRef[2]});
    CadreOrdonnees(axesY_[GraphiquePression],
                   {s.Pression[0], s.Pression[1], s.PressionsReference[0], s.PressionsReference[1],
                    s.PressionMarche[0], s.PressionMarche[1], s.PressionRef[0], s.PressionRef[1],
                    s.PressionRef[2], s.PressionRef[3]});
    CadreOrdonnees(axesY_[GraphiqueOuvertures],
                   {s.Ouverture[0], s.Ouverture[1], s.Ouverture[2], s.Ouverture[3],
                    s.OuvertureRef[0], s.OuvertureRef[1], s.OuvertureRef[2], s.OuvertureRef[3]});
    for (VueGraphique* vue : vues_) {
        // La langue peut avoir changé depuis la construction.
        vue->Graphique()->setLocale(QLocale());
        vue->Refait();
    }
    PlaceCurseurs(angle);
}

void PageGraphiquesTour::PlaceCurseurs(double angle) {
    for (VueGraphique* vue : vues_)
        vue->PlaceCurseur(angle);
}
