#include "ExportAnimation.h"

#include "AnimationGif.h"
#include "Arrondi.h"
#include "Ecriture.h"
#include "Exports.h"
#include "Garde.h"
#include "Nombres.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString TitreExport() {
    return QCoreApplication::translate("ExportAnimation", "Exporter l'animation (GIF)");
}

// Une écriture plus courte que cela se passe de boîte de progression.
constexpr int AttenteAvantProgression = 400; // ms

QString Secondes(int centiemes) {
    return ReelEnTexte(centiemes / 100.0);
}

} // namespace

// --- Le dialogue des choix

DialogueAnimation::DialogueAnimation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DialogueAnimation"));
    setWindowTitle(TitreExport());
    auto* colonne = new QVBoxLayout(this);

    auto* cadrePas = new QGroupBox(tr("Pas entre deux images"), this);
    auto* lignePas = new QHBoxLayout(cadrePas);
    for (std::size_t i = 0; i < PasAnimation.size(); ++i) {
        const int pas = PasAnimation[i];
        BoutonsPas[i] = new QRadioButton(QStringLiteral("%1°").arg(pas), cadrePas);
        BoutonsPas[i]->setChecked(pas == PasAnimationParDefaut);
        lignePas->addWidget(BoutonsPas[i]);
        connect(BoutonsPas[i], &QRadioButton::toggled, this, [this, pas](bool coche) {
            if (coche) Garde([this, pas] { ChangePas(pas); });
        });
    }
    colonne->addWidget(cadrePas);

    auto* cadreContenu = new QGroupBox(tr("Contenu"), this);
    auto* pileContenu = new QVBoxLayout(cadreContenu);
    MoteurSeul = new QRadioButton(tr("le moteur seul"), cadreContenu);
    AvecInstruments = new QRadioButton(tr("le moteur et ses instruments"), cadreContenu);
    MoteurSeul->setChecked(true);
    pileContenu->addWidget(MoteurSeul);
    pileContenu->addWidget(AvecInstruments);
    colonne->addWidget(cadreContenu);

    auto* ligneDuree = new QHBoxLayout;
    ligneDuree->addWidget(new QLabel(tr("Durée d'un tour :"), this));
    DureeTour = new QDoubleSpinBox(this);
    DureeTour->setDecimals(2); // le centième, l'unité des délais du GIF
    DureeTour->setSingleStep(0.1);
    DureeTour->setSuffix(QStringLiteral(" s"));
    DureeTour->setMaximum(DureeTourMaximale / 100.0);
    ligneDuree->addWidget(DureeTour);
    ligneDuree->addStretch();
    colonne->addLayout(ligneDuree);
    NoteDuree = new QLabel(this);
    NoteDuree->setWordWrap(true);
    NoteDuree->setMinimumWidth(340); // la note sur trois lignes au plus
    colonne->addWidget(NoteDuree);

    auto* boutons = new QDialogButtonBox(this);
    boutons->addButton(tr("Exporter…"), QDialogButtonBox::AcceptRole)->setDefault(true);
    boutons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    connect(boutons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    colonne->addWidget(boutons);

    ChangePas(PasAnimationParDefaut);
    DureeTour->setValue(DureeTourMinimale(PasAnimationParDefaut) / 100.0);
}

void DialogueAnimation::ChangePas(int pas) {
    const int avant = DureeTourMinimale(pas_);
    const int minimale = DureeTourMinimale(pas);
    const bool laPlusCourte = Arrondi(DureeTour->value() * 100) == avant;
    pas_ = pas;
    DureeTour->setMinimum(minimale / 100.0); // remonte une durée plus courte
    if (laPlusCourte) DureeTour->setValue(minimale / 100.0);
    if (minimale > DureeTourFenetre)
        NoteDuree->setText(tr("À %1°, un tour dure au moins %2 s au lieu des %3 s de la fenêtre : "
                              "un GIF ne montre aucune image moins de %4 centièmes de seconde.")
                               .arg(pas)
                               .arg(Secondes(minimale), Secondes(DureeTourFenetre))
                               .arg(DelaiMinimal));
    else
        NoteDuree->setText(
            tr("Par défaut, un tour dure %1 s, comme dans la fenêtre ; une durée plus "
               "longue le ralentit.")
                .arg(Secondes(DureeTourFenetre)));
}

ChoixAnimation DialogueAnimation::Choix() const {
    ChoixAnimation choix;
    choix.Pas = pas_;
    choix.Contenu = AvecInstruments->isChecked() ? ContenuAnimation::MoteurEtInstruments
                                                 : ContenuAnimation::MoteurSeul;
    choix.Duree = std::max(Arrondi(DureeTour->value() * 100), DureeTourMinimale(pas_));
    return choix;
}

// --- L'export depuis le menu

void ExporteAnimation(QWidget* parent) {
    DialogueAnimation dialogue(parent);
    if (dialogue.exec() != QDialog::Accepted) return;
    const ChoixAnimation choix = dialogue.Choix();
    const QString chemin = DemandeFichierAEcrire(
        parent, TitreExport(),
        QCoreApplication::translate("ExportAnimation", "Animations GIF (*.gif)"),
        QStringLiteral("gif"), QStringLiteral("moteur.gif"));
    if (chemin.isEmpty()) return;

    // Modale pour toute l'application : rien ne peut changer le moteur entre
    // deux images, et les événements ne passent qu'entre deux images, l'état
    // partagé déjà rendu tel qu'il était.
    QProgressDialog progression(
        QCoreApplication::translate("ExportAnimation", "Écriture de l'animation…"),
        QCoreApplication::translate("ExportAnimation", "Annuler"), 0, 1, parent);
    progression.setObjectName(QStringLiteral("ProgressionAnimation"));
    progression.setWindowTitle(TitreExport());
    progression.setWindowModality(Qt::ApplicationModal);
    progression.setMinimumDuration(AttenteAvantProgression);
    progression.setAutoClose(false);
    progression.setAutoReset(false);
    const std::optional<QByteArray> gif =
        AnimationGif(choix.Pas, choix.Contenu, choix.Duree, [&progression](int fait, int total) {
            if (progression.maximum() != total) progression.setMaximum(total);
            progression.setValue(fait);
            return !progression.wasCanceled();
        });
    progression.close();
    if (!gif) return; // annulé : rien n'est écrit
    EcritFichier(chemin, *gif);
}
