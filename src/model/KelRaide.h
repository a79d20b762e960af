// KelRaide : intégration d'un système d'équations différentielles raide par
// les formules de différentiation rétrograde (BDF) à ordre et pas variables
// de CVODE (SUNDIALS), avec un jacobien fourni par le modèle. L'intégrateur
// relève l'état aux instants demandés et repart à neuf à chaque borne de
// segment, là où les dérivées sautent.
#pragma once

#include "Fautes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// --- Le système : x' = f(x, t), et son jacobien ∂f/∂x rangé ligne par ligne
struct SystemeRaide {
    std::size_t Taille;
    std::function<void(const double* x, double t, double* dxdt)> Derivees;
    std::function<void(const double* x, double t, double* jacobien)> Jacobien;
};

// --- Tolérances de l'erreur locale, |e| ≤ abs + rel × |x|, et pas le plus long
struct ReglagesRaide {
    double ToleranceAbsolue, ToleranceRelative, PasMaxi;
};

// --- L'intégrateur n'a pas pu avancer : le message dit où et pourquoi
class ErreurIntegration : public ErreurModele {
  public:
    using ErreurModele::ErreurModele;
};

// --- Un intégrateur gardé d'un appel à l'autre : la mémoire de CVODE, sa
// matrice et son solveur linéaire ne sont créés qu'une fois pour toutes les
// intégrations d'un même système (le système et les réglages sont copiés).
class IntegrateurRaide {
  public:
    IntegrateurRaide(const SystemeRaide& systeme, const ReglagesRaide& reglages);
    ~IntegrateurRaide();
    IntegrateurRaide(const IntegrateurRaide&) = delete;
    IntegrateurRaide& operator=(const IntegrateurRaide&) = delete;

    // Intègre x de instants[0] à instants[nb − 1] (croissants, nb ≥ 2), en
    // s'arrêtant exactement sur chaque instant dont l'indice est dans bornes
    // (croissants, 0 et nb − 1 compris) pour y repartir à neuf. releve(i, état)
    // à chaque instant, le premier compris ; x rend l'état au dernier instant.
    // Une exception levée par le système traverse l'intégrateur et ressort ici.
    void Integre(std::vector<double>& x, const double* instants, std::size_t nb,
                 const std::vector<std::size_t>& bornes,
                 const std::function<void(std::size_t, const double*)>& releve);

  private:
    struct Contexte;
    std::unique_ptr<Contexte> c_;
};
