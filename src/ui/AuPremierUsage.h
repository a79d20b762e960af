// AuPremierUsage : une fenêtre construite au premier accès plutôt qu'au
// démarrage, pour que rien de ce que la première image ne montre pas ne la
// retarde. Les fenêtres des dimensions et des informations en sont.
#pragma once

#include <functional>
#include <utility>

// --- Une fenêtre construite à son premier usage, qui se lit comme un pointeur
// (Form2->Champs) : le premier accès la construit, cachée, par la procédure
// que sa création a prévue. Avant d'être prévue ou après avoir été oubliée,
// elle est nulle.
template <typename Fenetre> class AuPremierUsage {
  public:
    void Prevoit(std::function<Fenetre*()> construit) { construit_ = std::move(construit); }
    void Oublie() {
        construit_ = nullptr;
        fenetre_ = nullptr;
    }
    bool Construite() const { return fenetre_ != nullptr; }

    // Posée par la fenêtre elle-même pendant sa construction.
    AuPremierUsage& operator=(Fenetre* fenetre) {
        fenetre_ = fenetre;
        return *this;
    }

    Fenetre* operator->() { return Fenetre_(); }
    operator Fenetre*() { return Fenetre_(); }

  private:
    Fenetre* Fenetre_() {
        if (fenetre_ != nullptr || !construit_) return fenetre_;
        try {
            fenetre_ = construit_();
        } catch (...) {
            fenetre_ = nullptr; // à moitié construite, elle n'existe déjà plus
            throw;
        }
        return fenetre_;
    }

    std::function<Fenetre*()> construit_;
    Fenetre* fenetre_ = nullptr;
};
