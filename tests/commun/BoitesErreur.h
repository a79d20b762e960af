// Aide des tests de la garde : la boîte d'erreur est modale et bloque jusqu'à
// son OK ; un minuteur qui tourne dans sa boucle la note puis la ferme.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

// Ce que montrait une boîte d'erreur.
struct BoiteVue {
    QString Texte;
    QString Titre;
    QMessageBox::Icon Icone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Boutons;
    qsizetype NombreBoutons = 0;
    bool Modale = false;
};

// Tant qu'il vit, note chaque boîte de message modale qui s'ouvre puis la
// ferme par son bouton OK. Si « pendant » est donné, il tourne une fois, la
// première boîte ouverte, comme un événement de sa boucle ; la première boîte
// reste ouverte jusqu'à ce qu'il ait fini et que « assez » (si donné) le dise.
// Une boîte qui ne se fermerait pas d'elle-même est fermée au bout de 10 s :
// le test échoue sur ce qu'il vérifie au lieu de rester bloqué.
class FermeBoites {
  public:
    explicit FermeBoites(std::function<void()> pendant = {}, std::function<bool()> assez = {})
        : pendant_(std::move(pendant)), assez_(std::move(assez)) {
        minuteur_.setInterval(1);
        QObject::connect(&minuteur_, &QTimer::timeout, [this] { Regarde(); });
        minuteur_.start();
        depuis_.start();
    }

    std::vector<BoiteVue> Boites;

  private:
    void Regarde() {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (boite == nullptr) return;
        if (std::find(ouvertes_.begin(), ouvertes_.end(), boite) == ouvertes_.end()) {
            ouvertes_.push_back(boite);
            Boites.push_back({boite->text(), boite->windowTitle(), boite->icon(),
                              boite->standardButtons(), boite->buttons().size(), boite->isModal()});
            if (Boites.size() == 1) premiere_ = boite;
            if (Boites.size() == 1 && pendant_) {
                QMetaObject::invokeMethod(
                    &minuteur_,
                    [this] {
                        pendant_();
                        pendantFini_ = true;
                    },
                    Qt::QueuedConnection);
            }
        }
        const bool retenue =
            boite == premiere_ && ((pendant_ && !pendantFini_) || (assez_ && !assez_()));
        if (retenue && depuis_.elapsed() < 10000) return;
        ouvertes_.erase(std::find(ouvertes_.begin(), ouvertes_.end(), boite));
        if (QAbstractButton* ok = boite->button(QMessageBox::Ok))
            ok->click();
        else
            boite->reject();
    }

    std::function<void()> pendant_;
    std::function<bool()> assez_;
    bool pendantFini_ = false;
    QMessageBox* premiere_ = nullptr;
    std::vector<QMessageBox*> ouvertes_; // notées, pas encore fermées
    QTimer minuteur_;
    QElapsedTimer depuis_;
};
