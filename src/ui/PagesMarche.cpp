#include "PagesMarche.h"

#include "KelVaria.h"

#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>

// --- Le diagramme P-V

PagePV::PagePV(QWidget* parent)
    : VueGraphique(NouveauGraphique(tr("Diagramme P-V des chambres")), parent, false) {
    QChart* graphique = Graphique();
    axes_[0] = NouvelAxe(graphique, tr("Volume de la chambre (mm³)"), Qt::AlignBottom);
    axes_[1] = NouvelAxe(graphique, tr("Pression relative (bar)"), Qt::AlignLeft);
    const QString noms[4] = {tr("Haut, quasi-statique"), tr("Bas, quasi-statique"),
                             tr("Haut, à vitesse"), tr("Bas, à vitesse")};
    const QColor couleurs[4] = {CouleurHaut, CouleurBas, CouleurHautMarche, CouleurBasMarche};
    for (std::size_t i = 0; i < 4; ++i)
        series_.Boucles[i] =
            AjouteSerie(graphique, noms[i], {couleurs[i], i < 2 ? Qt::SolidLine : Qt::DotLine},
                        axes_[0], axes_[1]);
    for (std::size_t i = 0; i < 4; ++i)
        series_.Reference[i] =
            SerieDeReference(graphique, couleurs[i], Qt::DashLine, axes_[0], axes_[1]);
    series_.LegendeReference =
        SerieDeReference(graphique, CouleurLegendeReference, Qt::DashLine, axes_[0], axes_[1]);
    setObjectName(QStringLiteral("GraphiquePV"));
    setMinimumSize(480, 300);
}

void PagePV::Affiche(const ResultatsMoteur& courant, const ReferenceAnalyse* reference,
                     const ResultatsMoteur& resultatsReference) {
    std::array<QLineSeries*, 4>& b = series_.Boucles;
    if (const std::optional<Marche>& m = courant.MarcheFaite) {
        b[2]->replace(PointsPV(m->Tables.VolumeHaut, m->Tables.PressionHaut));
        b[3]->replace(PointsPV(m->Tables.VolumeBas, m->Tables.PressionBas));
    } else {
        b[2]->clear();
        b[3]->clear();
    }
    b[0]->replace(PointsPV(VolumeHaut, PressionHaut));
    b[1]->replace(PointsPV(VolumeBas, PressionBas));

    std::array<QLineSeries*, 4>& r = series_.Reference;
    VideReference(series_.LegendeReference, {r[0], r[1], r[2], r[3]},
                  reference != nullptr ? &reference->Nom : nullptr);
    if (reference != nullptr) {
        const TourMoteur& t = reference->Tour;
        r[0]->replace(PointsPV(t.VolumeHaut, t.PressionHaut));
        r[1]->replace(PointsPV(t.VolumeBas, t.PressionBas));
        if (const std::optional<Marche>& m = resultatsReference.MarcheFaite) {
            r[2]->replace(PointsPV(m->Tables.VolumeHaut, m->Tables.PressionHaut));
            r[3]->replace(PointsPV(m->Tables.VolumeBas, m->Tables.PressionBas));
        }
    }
    CadreAbscisses(axes_[0], {b[0], b[1], b[2], b[3], r[0], r[1], r[2], r[3]});
    CadreOrdonnees(axes_[1], {b[0], b[1], b[2], b[3], r[0], r[1], r[2], r[3]});
    Graphique()->setLocale(QLocale());
    Refait();
}

// --- La courbe de marche

PageCourbe::PageCourbe(QWidget* parent)
    : VueGraphique(NouveauGraphique(tr("Courbe de marche")), parent, false) {
    QChart* graphique = Graphique();
    axes_[0] = NouvelAxe(graphique, tr("Vitesse (tr/min)"), Qt::AlignBottom);
    axes_[1] = NouvelAxe(graphique, tr("Puissance indiquée (W)"), Qt::AlignLeft);
    axes_[2] = NouvelAxe(graphique, tr("Débit de vapeur (kg/h)"), Qt::AlignRight);
    series_.Puissance = AjouteSerie(graphique, tr("Puissance"), {CouleurHaut}, axes_[0], axes_[1]);
    series_.Debit =
        AjouteSerie(graphique, tr("Débit de vapeur"), {CouleurDebit}, axes_[0], axes_[2]);
    series_.VitesseChoisie = AjouteSerie(graphique, tr("Vitesse choisie"),
                                         {CouleurCurseur, Qt::DashLine}, axes_[0], axes_[1]);
    series_.PuissanceMaxi = new QScatterSeries(graphique);
    series_.PuissanceMaxi->setName(tr("Puissance maxi"));
    series_.PuissanceMaxi->setMarkerSize(9);
    series_.PuissanceMaxi->setColor(CouleurHautMarche);
    graphique->addSeries(series_.PuissanceMaxi);
    series_.PuissanceMaxi->attachAxis(axes_[0]);
    series_.PuissanceMaxi->attachAxis(axes_[1]);
    series_.Reference = {
        SerieDeReference(graphique, CouleurHaut, Qt::DashLine, axes_[0], axes_[1]),
        SerieDeReference(graphique, CouleurDebit, Qt::DashLine, axes_[0], axes_[2])};
    series_.LegendeReference =
        SerieDeReference(graphique, CouleurLegendeReference, Qt::DashLine, axes_[0], axes_[1]);
    setObjectName(QStringLiteral("GraphiqueCourbe"));
    setMinimumSize(480, 300);
}

void PageCourbe::Affiche(const ResultatsMoteur& courant, const ReferenceAnalyse* reference,
                         const ResultatsMoteur& resultatsReference, double vitesse) {
    Series& s = series_;
    VideReference(s.LegendeReference, {s.Reference[0], s.Reference[1]},
                  reference != nullptr ? &reference->Nom : nullptr);
    if (reference != nullptr && resultatsReference.Courbe) {
        s.Reference[0]->replace(
            PointsDeCourbe(*resultatsReference.Courbe, &PointCourbe::Puissance));
        s.Reference[1]->replace(
            PointsDeCourbe(*resultatsReference.Courbe, &PointCourbe::DebitVapeur));
    }
    s.Puissance->clear();
    s.Debit->clear();
    s.VitesseChoisie->clear();
    s.PuissanceMaxi->clear();
    if (const std::optional<CourbeMarche>& courbe = courant.Courbe) {
        s.Puissance->replace(PointsDeCourbe(*courbe, &PointCourbe::Puissance));
        s.Debit->replace(PointsDeCourbe(*courbe, &PointCourbe::DebitVapeur));
        s.PuissanceMaxi->append(courbe->VitessePuissanceMaxi, courbe->PuissanceMaxi);
        CadreAbscisses(axes_[0], {s.Puissance, s.Reference[0]});
        CadreOrdonnees(axes_[1], {s.Puissance, s.Reference[0]});
        CadreOrdonnees(axes_[2], {s.Debit, s.Reference[1]});
        s.VitesseChoisie->replace(
            {QPointF(vitesse, axes_[1]->min()), QPointF(vitesse, axes_[1]->max())});
    }
    Graphique()->setLocale(QLocale());
    Refait();
}
