#include "PageTour.h"

#include "Affichages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// La grandeur qui se refait seule quand la vitesse change.
constexpr std::string_view NomPuissance = "puissance";

} // namespace

PageTour::PageTour(QWidget* parent) : QWidget(parent) {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 6);

    auto* cadreEvenements = new QGroupBox(tr("Événements de la distribution"));
    auto* pileEvenements = new QVBoxLayout(cadreEvenements);
    table_ = new QTableWidget(0, 4, cadreEvenements);
    table_->setObjectName(QStringLiteral("TableEvenements"));
    table_->setHorizontalHeaderLabels(
        {tr("Angle"), tr("Chambre"), tr("Événement"), tr("Course (%)")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setAlternatingRowColors(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    table_->verticalHeader()->setDefaultSectionSize(20);
    // Le tableau prend la hauteur de ses lignes : quatre événements par
    // chambre d'habitude, davantage pour les moteurs qui en ont plus.
    table_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pileEvenements->addWidget(table_);
    colonne->addWidget(cadreEvenements, 0);

    // Les chiffres : les grandeurs du modèle qui ont un libellé, dans son ordre.
    auto* cadreChiffres = new QGroupBox(tr("Chiffres du tour"));
    auto* grille = new QGridLayout(cadreChiffres);
    grille->setHorizontalSpacing(14);
    grille->setVerticalSpacing(5);
    tableau_ = std::make_unique<TableauChiffres>(grille, 2);
    int ligne = 0;
    tableau_->AjouteTitre(ligne, 1, tr("Moteur"));
    tableau_->AjouteTitresReference(ligne);
    ++ligne;
    for (const Grandeur& g : GrandeursTour(ChiffresTour{}, 0, VitesseParDefaut)) {
        if (g.Libelle.empty()) continue;
        tableau_->AjouteLibelle(ligne, TexteDuModele(g.Libelle));
        QLabel* valeur = tableau_->AjouteLigne(ligne++, 1, g.Nom, NomObjet(g.Nom));
        if (g.Nom == NomPuissance) notePuissance_ = valeur;
    }
    QFont grasse = notePuissance_->font();
    grasse.setBold(true);
    notePuissance_->setFont(grasse);
    grille->setColumnStretch(0, 1);
    colonne->addWidget(cadreChiffres, 0);
    colonne->addStretch(1);
}

void PageTour::Affiche(const ChiffresTour& chiffres, double coupleMoyen,
                       const TourMoteur* reference, double vitesse) {
    AfficheEvenements(chiffres, reference != nullptr ? &reference->Chiffres : nullptr);
    tableau_->MontreReference(reference != nullptr);
    MontreLignes(chiffres, coupleMoyen, reference, vitesse);
}

void PageTour::AffichePuissance(const ChiffresTour& chiffres, double coupleMoyen,
                                const TourMoteur* reference, double vitesse) {
    MontreLignes(chiffres, coupleMoyen, reference, vitesse, NomPuissance);
}

void PageTour::MontreLignes(const ChiffresTour& chiffres, double coupleMoyen,
                            const TourMoteur* reference, double vitesse, std::string_view seule) {
    const std::vector<Grandeur> courantes = GrandeursTour(chiffres, coupleMoyen, vitesse);
    std::vector<Grandeur> siennes;
    if (reference != nullptr)
        siennes = GrandeursTour(reference->Chiffres, reference->CoupleMoyen, vitesse);
    for (const TableauChiffres::Ligne& l : tableau_->Lignes()) {
        if (!seule.empty() && l.Nom != seule) continue;
        TableauChiffres::Montre(l, Cherche(courantes, l.Nom),
                                reference != nullptr ? Cherche(siennes, l.Nom) : nullptr);
    }
}

void PageTour::AfficheEvenements(const ChiffresTour& chiffres, const ChiffresTour* reference) {
    table_->setRowCount(0);
    table_->setColumnCount(reference != nullptr ? 6 : 4);
    QStringList titres = {tr("Angle"), tr("Chambre"), tr("Événement"), tr("Course (%)")};
    if (reference != nullptr) titres << tr("Référence") << tr("Écart");
    table_->setHorizontalHeaderLabels(titres);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // Une ligne : l'angle, la chambre, l'événement, la course, puis, avec une
    // référence, l'angle de son partenaire et l'écart.
    const auto ajouteLigne = [this](std::vector<QString> cellules, const QString& bulle) {
        const int r = table_->rowCount();
        table_->insertRow(r);
        for (int c = 0; c < static_cast<int>(cellules.size()); ++c) {
            auto* cellule = new QTableWidgetItem(cellules[static_cast<std::size_t>(c)]);
            if (c != 1 && c != 2) cellule->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (!bulle.isEmpty()) cellule->setToolTip(bulle);
            table_->setItem(r, c, cellule);
        }
    };
    const auto chambre = [](Chambre cote) {
        return cote == Chambre::Haut ? tr("Haut") : tr("Bas");
    };
    const auto evenement = [](TypeEvenement type) {
        return TexteDuModele(LibellesEvenements[static_cast<int>(type)]);
    };
    const auto permanence = [](std::optional<Permanence> p) {
        return !p ? QString() : *p == Permanence::Jamais ? tr("jamais") : tr("toujours");
    };
    const auto ouverture = [](bool admission) {
        return admission ? TypeEvenement::OuvertureAdmission : TypeEvenement::OuvertureEchappement;
    };
    const auto bulleDe = [](bool admission, Permanence p) {
        if (p == Permanence::Jamais)
            return admission ? tr("La lumière d'admission ne s'ouvre jamais du tour.")
                             : tr("La lumière d'échappement ne s'ouvre jamais du tour.");
        return admission ? tr("La lumière d'admission reste ouverte tout le tour.")
                         : tr("La lumière d'échappement reste ouverte tout le tour.");
    };
    if (reference == nullptr) {
        for (const EvenementDistribution& e : chiffres.Evenements)
            ajouteLigne(
                {Angle(e.Angle, 2), chambre(e.Cote), evenement(e.Type), Nombre(e.Course, 1)}, {});
        for (const LumierePermanente& p : chiffres.Permanentes)
            ajouteLigne(
                {permanence(p.Etat), chambre(p.Cote), evenement(ouverture(p.Admission)), QString()},
                bulleDe(p.Admission, p.Etat));
    } else {
        const EvenementsCompares compares = CompareEvenements(chiffres, *reference);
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
    table_->setCurrentCell(-1, -1);
}
