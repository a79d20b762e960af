// Aide des tests des fichiers : les dialogues modaux (choix de fichier,
// question, boîte d'erreur) attendent une personne. Un minuteur qui tourne
// dans leur boucle leur donne, dans l'ordre, les réponses prévues, et note
// ce que chacun montrait.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <ostream>
#include <utility>
#include <vector>

// Un fichier choisi dans un dialogue de fichiers, un bouton d'une boîte
// désigné par son texte (sans « & »), ou, les deux vides, le dialogue fermé
// comme par Échap.
struct Reponse {
    QString Fichier;
    QString Bouton;
};
inline Reponse Choisit(const QString& fichier) {
    return {fichier, {}};
}
inline Reponse Clique(const QString& bouton) {
    return {{}, bouton};
}
inline Reponse Renonce() {
    return {};
}

// Ce que montrait un dialogue.
struct DialogueVu {
    QString Titre;
    QString Texte;       // texte d'une boîte de message
    QStringList Boutons; // ses boutons, dans l'ordre de la boîte
};

class RepondDialogues {
  public:
    explicit RepondDialogues(std::vector<Reponse> reponses) : reponses_(std::move(reponses)) {
        minuteur_.setInterval(1);
        QObject::connect(&minuteur_, &QTimer::timeout, [this] { Regarde(); });
        minuteur_.start();
        depuis_.start();
    }

    std::vector<DialogueVu> Vus;
    int Imprevus = 0; // dialogues venus sans réponse prévue, fermés par Échap
    bool ToutRepondu() const { return suivante_ == reponses_.size(); }

  private:
    void Regarde() {
        QWidget* dialogue = QApplication::activeModalWidget();
        if (dialogue == nullptr || !dialogue->isVisible() || enAttente_) return;
        // Répondre peut ouvrir un autre dialogue modal (la confirmation
        // d'écraser) : la réponse est donnée hors de ce minuteur, qui reste
        // libre de voir le suivant.
        enAttente_ = true;
        QMetaObject::invokeMethod(
            &minuteur_,
            [this, dialogue] {
                enAttente_ = false;
                Repond(dialogue);
            },
            Qt::QueuedConnection);
    }

    void Repond(QWidget* dialogue) {
        if (dialogue != QApplication::activeModalWidget() || !dialogue->isVisible()) return;
        Reponse reponse;
        if (suivante_ < reponses_.size() && depuis_.elapsed() < 10000)
            reponse = reponses_[suivante_++];
        else
            ++Imprevus;
        if (auto* fichiers = qobject_cast<QFileDialog*>(dialogue)) {
            Vus.push_back({fichiers->windowTitle(), {}, {}});
            if (reponse.Fichier.isEmpty()) return fichiers->reject();
            // Le chemin tapé dans la zone du nom, comme au clavier ; accept()
            // du dialogue le vérifie comme son bouton le ferait.
            auto* nom = fichiers->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (nom == nullptr) return fichiers->reject();
            nom->setText(reponse.Fichier);
            return static_cast<QDialog*>(fichiers)->accept();
        }
        if (auto* boite = qobject_cast<QMessageBox*>(dialogue)) {
            DialogueVu vu{boite->windowTitle(), boite->text(), {}};
            QAbstractButton* choisi = nullptr;
            for (QAbstractButton* bouton : boite->buttons()) {
                const QString texte = bouton->text().remove(QLatin1Char('&'));
                vu.Boutons << texte;
                if (texte == reponse.Bouton) choisi = bouton;
            }
            Vus.push_back(vu);
            if (choisi != nullptr) return choisi->click();
            return boite->reject();
        }
        Vus.push_back({dialogue->windowTitle(), {}, {}});
        dialogue->close();
    }

    std::vector<Reponse> reponses_;
    std::size_t suivante_ = 0;
    bool enAttente_ = false;
    QTimer minuteur_;
    QElapsedTimer depuis_;
};

// Les QString des messages d'échec, en clair.
inline void PrintTo(const QString& texte, std::ostream* flux) {
    *flux << '"' << texte.toStdString() << '"';
}
