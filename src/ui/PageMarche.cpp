#include "PageMarche.h"

#include "Affichages.h"
#include "Nombres.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Le nom d'objet des valeurs d'une grandeur que le tour quasi statique a
// aussi ; le travail garde le nom court qu'il a toujours eu.
QString RacineAvecQuasiStatique(const std::string& nom) {
    return nom == "travail_total" ? QStringLiteral("Travail") : NomObjet(nom);
}

} // namespace

PageMarche::PageMarche(std::function<void(int ligne, int touche)> quandTouche, QWidget* parent)
    : QWidget(parent) {
    auto* colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(6, 6, 6, 6);

    // Les conditions : Entrée les prend, Échap rend celles en vigueur.
    auto* cadreConditions = new QGroupBox(tr("Conditions de marche"));
    auto* grilleConditions = new QGridLayout(cadreConditions);
    for (int i = 0; i < NbConditions; ++i) {
        const LigneCondition& l = TableConditions[static_cast<std::size_t>(i)];
        QString libelle = TexteDuModele(l.Libelle);
        if (!l.Unite.empty()) libelle += QStringLiteral(" (") + TexteUtf8(l.Unite) + ')';
        grilleConditions->addWidget(new QLabel(libelle), i, 0);
        auto* champ = new Saisie(nullptr, 0, 0, 0, 0);
        champ->setObjectName(i == 0 ? QStringLiteral("EditVitesse")
                                    : QStringLiteral("Edit") + TexteUtf8(l.Nom));
        champ->setAlignment(Qt::AlignRight);
        champ->setMaximumWidth(90);
        champ->setToolTip(tr("Entrée : prendre cette valeur ; Échap : valeur en cours"));
        champ->QuandTouche = [quandTouche, i](int touche) { quandTouche(i, touche); };
        grilleConditions->addWidget(champ, i, 1, Qt::AlignRight);
        champs_[static_cast<std::size_t>(i)] = champ;
    }
    MontreConditions(Conditions);
    grilleConditions->setColumnStretch(0, 1);
    colonne->addWidget(cadreConditions, 0);

    // Les chiffres des deux modèles côte à côte : les grandeurs de la marche
    // qui ont un libellé, et, à leur gauche, celles du tour du même nom.
    auto* cadre = new QGroupBox(tr("Quasi statique et à vitesse"));
    auto* grille = new QGridLayout(cadre);
    grille->setHorizontalSpacing(14);
    grille->setVerticalSpacing(5);
    tableau_ = std::make_unique<TableauChiffres>(grille, 3);
    int ligne = 0;
    tableau_->AjouteTitre(ligne, 1, tr("quasi-statique"));
    titreMarche_ = tableau_->AjouteTitre(ligne, 2, QString(), QStringLiteral("TitreMarche"));
    tableau_->AjouteTitresReference(ligne);
    ++ligne;
    const std::vector<Grandeur> tour = GrandeursTour(ChiffresTour{}, 0, VitesseParDefaut);
    for (const Grandeur& g : GrandeursMarche(ChiffresMarche{})) {
        if (g.Libelle.empty()) continue;
        tableau_->AjouteLibelle(ligne, TexteDuModele(g.Libelle));
        QString nom = NomObjet(g.Nom);
        if (Cherche(tour, g.Nom) != nullptr) {
            nom = RacineAvecQuasiStatique(g.Nom);
            quasiStatiques_.emplace_back(
                g.Nom, tableau_->AjouteValeur(ligne, 1, nom + QStringLiteral("QS")));
            nom += QStringLiteral("Marche");
        }
        tableau_->AjouteLigne(ligne++, 2, g.Nom, nom);
    }
    grille->setColumnStretch(0, 1);
    colonne->addWidget(cadre, 0);

    noteMarche_ = new QLabel(this);
    noteMarche_->setObjectName(QStringLiteral("NoteMarche"));
    noteMarche_->setWordWrap(true);
    colonne->addWidget(noteMarche_);
    progression_ = new QProgressBar(this);
    progression_->setObjectName(QStringLiteral("ProgressionCourbe"));
    progression_->setFormat(tr("Courbe de marche : %p %"));
    progression_->hide();
    colonne->addWidget(progression_);
    noteCourbe_ = new QLabel(this);
    noteCourbe_->setObjectName(QStringLiteral("NoteCourbe"));
    noteCourbe_->setWordWrap(true);
    colonne->addWidget(noteCourbe_);
    auto* note = new QLabel(
        tr("Modèle à vitesse : la vapeur passe les lumières en un temps fini et suit la loi "
           "p / ρⁿ ; ni échange de chaleur, ni condensation, ni fuite, ni frottement. Chiffres "
           "indiqués, consommation surestimée (voir le README)."));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #555"));
    colonne->addWidget(note);
    colonne->addStretch(1);
}

void PageMarche::MontreConditions(const ConditionsMarche& conditions) {
    for (int i = 0; i < NbConditions; ++i)
        MontreCondition(i, conditions);
}

void PageMarche::MontreCondition(int ligne, const ConditionsMarche& conditions) {
    champs_[static_cast<std::size_t>(ligne)]->FixeTexte(
        ReelEnTexte(conditions.*TableConditions[static_cast<std::size_t>(ligne)].Membre));
}

void PageMarche::Affiche(const std::vector<Grandeur>& tour, const ConditionsMarche& conditions,
                         const ResultatsMoteur& courant, const ResultatsMoteur* reference) {
    titreMarche_->setText(tr("à %1 tr/min").arg(ReelEnTexte(conditions.Vitesse)));
    for (const auto& [nom, valeur] : quasiStatiques_)
        if (const Grandeur* g = Cherche(tour, nom)) valeur->setText(Chiffre(*g->Valeur));
    noteMarche_->setText(courant.FauteMarche   ? TexteFauteCalcul(courant.FauteMarche) + '.'
                         : courant.MarcheFaite ? QString()
                                               : tr("Marche à vitesse en calcul…"));
    // La marche de la référence, quand elle est faite, ou ce qui l'empêche.
    if (reference != nullptr && reference->FauteMarche)
        noteMarche_->setText(noteMarche_->text() + tr(" Référence : ") +
                             TexteFauteCalcul(reference->FauteMarche) + '.');
    tableau_->MontreReference(reference != nullptr);
    std::vector<Grandeur> courantes, siennes;
    if (courant.MarcheFaite) courantes = GrandeursMarche(courant.MarcheFaite->Chiffres);
    if (reference != nullptr && reference->MarcheFaite)
        siennes = GrandeursMarche(reference->MarcheFaite->Chiffres);
    for (const TableauChiffres::Ligne& l : tableau_->Lignes())
        TableauChiffres::Montre(l, Cherche(courantes, l.Nom), Cherche(siennes, l.Nom));
}

void PageMarche::AfficheCourbe(const ResultatsMoteur& courant, const ResultatsMoteur* reference,
                               bool enCalcul) {
    if (const std::optional<CourbeMarche>& courbe = courant.Courbe) {
        QString note =
            tr("Puissance maxi : %1 W à %2 tr/min")
                .arg(Chiffre(courbe->PuissanceMaxi), Nombre(courbe->VitessePuissanceMaxi, 0));
        if (reference != nullptr && reference->Courbe)
            note += tr(" ; référence : %1 W à %2 tr/min")
                        .arg(Chiffre(reference->Courbe->PuissanceMaxi),
                             Nombre(reference->Courbe->VitessePuissanceMaxi, 0));
        else if (reference != nullptr && reference->FauteCourbe)
            note += tr(" ; pas de courbe de la référence : ") +
                    TexteFauteCalcul(reference->FauteCourbe);
        noteCourbe_->setText(note);
    } else if (courant.FauteCourbe) {
        noteCourbe_->setText(tr("Pas de courbe de marche : ") +
                             TexteFauteCalcul(courant.FauteCourbe) + '.');
    } else {
        noteCourbe_->setText(tr("Courbe de marche en calcul…"));
    }
    // Une courbe qui commence repart de zéro.
    if (!enCalcul) {
        progression_->hide();
    } else if (progression_->isHidden()) {
        progression_->setRange(0, PointsCourbe);
        progression_->setValue(0);
        progression_->show();
    }
}

void PageMarche::AvanceProgression(int pointsFaits) {
    progression_->setValue(pointsFaits);
}

void PageMarche::CacheProgression() {
    progression_->hide();
}
