// Aide des tests d'export : répond aux fenêtres modales d'un export comme une
// personne. Le dialogue de fichier reçoit le nom donné puis est validé (ou
// abandonné si le nom est vide) ; la question « remplacer ? » reçoit Oui ; une
// boîte d'erreur est notée puis fermée par OK. Tout ce qui resterait ouvert
// plus de 10 s est fermé : le test échoue sur ce qu'il vérifie au lieu de
// rester bloqué.
#pragma once

#include "BoitesErreur.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <vector>

struct DialogueExportVu {
    QString Titre;
    bool Natif = true;
    bool Enregistre = false; // mode d'enregistrement
    bool DemandeAvantDEcraser = false;
    QString Extension; // ajoutée à un nom qui n'en a pas
};

class RepondExport {
  public:
    explicit RepondExport(QString nom) : nom_(std::move(nom)) {
        minuteur_.setInterval(1);
        QObject::connect(&minuteur_, &QTimer::timeout, [this] { Regarde(); });
        minuteur_.start();
        depuis_.start();
    }

    std::vector<DialogueExportVu> Dialogues;
    std::vector<QString> Questions; // les « remplacer ? » du dialogue
    std::vector<BoiteVue> Boites;   // les boîtes d'erreur

  private:
    void Regarde() {
        QWidget* modale = QApplication::activeModalWidget();
        if (modale == nullptr) return;
        const bool vue = std::find(vus_.begin(), vus_.end(), modale) != vus_.end();
        if (depuis_.elapsed() > 10000) {
            qobject_cast<QDialog*>(modale)->reject();
            return;
        }
        if (vue) return;
        vus_.emplace_back(modale);
        if (auto* dialogue = qobject_cast<QFileDialog*>(modale)) {
            Dialogues.push_back({dialogue->windowTitle(),
                                 !dialogue->testOption(QFileDialog::DontUseNativeDialog),
                                 dialogue->acceptMode() == QFileDialog::AcceptSave,
                                 !dialogue->testOption(QFileDialog::DontConfirmOverwrite),
                                 dialogue->defaultSuffix()});
            if (!nom_.isEmpty()) dialogue->selectFile(nom_);
            // Validé hors de ce tic : la question « remplacer ? » ouvre sa propre
            // boucle, où ce minuteur doit pouvoir tourner.
            QMetaObject::invokeMethod(dialogue, nom_.isEmpty() ? "reject" : "accept",
                                      Qt::QueuedConnection);
        } else if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            if (qobject_cast<QFileDialog*>(boite->parentWidget()) != nullptr) {
                Questions.push_back(boite->text());
                boite->button(QMessageBox::Yes)->click();
            } else {
                Boites.push_back({boite->text(), boite->windowTitle(), boite->icon(),
                                  boite->standardButtons(), boite->buttons().size(),
                                  boite->isModal()});
                boite->button(QMessageBox::Ok)->click();
            }
        }
    }

    QString nom_;
    std::vector<QPointer<QWidget>> vus_; // une fenêtre détruite n'y est plus reconnue
    QTimer minuteur_;
    QElapsedTimer depuis_;
};
