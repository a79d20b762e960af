#include "KelRaide.h"

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace {

// Ce que les fonctions de rappel reçoivent : le système, et la première
// exception qu'il a levée, gardée pour être relancée hors du code C.
struct Rappel {
    const SystemeRaide* Systeme;
    std::vector<double> Jacobien;
    std::exception_ptr Faute;
};

int Derivees(sunrealtype t, N_Vector x, N_Vector dxdt, void* donnees) {
    Rappel& r = *static_cast<Rappel*>(donnees);
    try {
        r.Systeme->Derivees(N_VGetArrayPointer(x), t, N_VGetArrayPointer(dxdt));
        return 0;
    } catch (...) {
        r.Faute = std::current_exception();
        return -1; // irrécupérable : CVODE s'arrête
    }
}

int Jacobien(sunrealtype t, N_Vector x, N_Vector, SUNMatrix j, void* donnees, N_Vector, N_Vector,
             N_Vector) {
    Rappel& r = *static_cast<Rappel*>(donnees);
    try {
        const std::size_t n = r.Systeme->Taille;
        r.Systeme->Jacobien(N_VGetArrayPointer(x), t, r.Jacobien.data());
        // CVODE range ses matrices denses colonne par colonne.
        for (std::size_t l = 0; l < n; ++l)
            for (std::size_t c = 0; c < n; ++c)
                SM_ELEMENT_D(j, static_cast<sunindextype>(l), static_cast<sunindextype>(c)) =
                    r.Jacobien[l * n + c];
        return 0;
    } catch (...) {
        r.Faute = std::current_exception();
        return -1;
    }
}

// Pas internes que CVODE peut faire pour atteindre un instant demandé (500
// par défaut) : une garde contre un système qui n'avance plus, loin au-delà
// de ce qu'un intervalle entre deux instants relevés demande.
constexpr long PasInternesMaxi = 1000000;

// Les fautes de CVODE ressortent en exceptions, avec leur code : rien n'est
// écrit sur la sortie d'erreur, en anglais, au milieu des messages du programme.
void Silence(int, const char*, const char*, char*, void*) {}

void Verifie(int code, const char* appel, const Rappel& r, double t) {
    if (r.Faute) std::rethrow_exception(r.Faute);
    if (code >= 0) return;
    // Le nom du code est alloué par CVODE (malloc) et rendu à l'appelant.
    const std::unique_ptr<char, decltype(&std::free)> nom(CVodeGetReturnFlagName(code), &std::free);
    const std::string drapeau = nom ? nom.get() : std::to_string(code);
    const std::string instant = std::to_string(t);
    throw ErreurIntegration(std::string("L'intégration n'a pas pu avancer (") + appel +
                                " de CVODE : « " + drapeau + " », à t = " + instant + ")",
                            {CodeFaute::IntegrationBloquee, {appel, drapeau, instant}});
}

} // namespace

// --- Les objets de SUNDIALS, rendus à la destruction quoi qu'il arrive
struct IntegrateurRaide::Contexte {
    SystemeRaide Systeme;
    Rappel Rappels{nullptr, {}, nullptr};
    SUNContext Ctx = nullptr;
    N_Vector X = nullptr;
    SUNMatrix A = nullptr;
    SUNLinearSolver Ls = nullptr;
    void* Memoire = nullptr;
    ~Contexte() {
        if (Memoire) CVodeFree(&Memoire);
        if (Ls) SUNLinSolFree(Ls);
        if (A) SUNMatDestroy(A);
        if (X) N_VDestroy(X);
        if (Ctx) SUNContext_Free(&Ctx);
    }
};

IntegrateurRaide::IntegrateurRaide(const SystemeRaide& systeme, const ReglagesRaide& reglages)
    : c_(std::make_unique<Contexte>()) {
    Contexte& c = *c_;
    c.Systeme = systeme;
    c.Rappels = {&c.Systeme, std::vector<double>(systeme.Taille * systeme.Taille), nullptr};
    const sunindextype n = static_cast<sunindextype>(systeme.Taille);
    if (SUNContext_Create(nullptr, &c.Ctx) != 0) throw std::bad_alloc();
    c.X = N_VNew_Serial(n, c.Ctx);
    c.A = SUNDenseMatrix(n, n, c.Ctx);
    if (!c.X || !c.A) throw std::bad_alloc();
    c.Ls = SUNLinSol_Dense(c.X, c.A, c.Ctx);
    c.Memoire = CVodeCreate(CV_BDF, c.Ctx);
    if (!c.Ls || !c.Memoire) throw std::bad_alloc();
    // Les réglages attendent la première intégration : CVodeInit doit les précéder.
    N_VConst(0.0, c.X);
    Rappel& r = c.Rappels;
    Verifie(CVodeInit(c.Memoire, Derivees, 0.0, c.X), "CVodeInit", r, 0.0);
    Verifie(CVodeSetUserData(c.Memoire, &r), "CVodeSetUserData", r, 0.0);
    Verifie(CVodeSetErrHandlerFn(c.Memoire, Silence, nullptr), "CVodeSetErrHandlerFn", r, 0.0);
    Verifie(CVodeSStolerances(c.Memoire, reglages.ToleranceRelative, reglages.ToleranceAbsolue),
            "CVodeSStolerances", r, 0.0);
    Verifie(CVodeSetLinearSolver(c.Memoire, c.Ls, c.A), "CVodeSetLinearSolver", r, 0.0);
    Verifie(CVodeSetJacFn(c.Memoire, Jacobien), "CVodeSetJacFn", r, 0.0);
    Verifie(CVodeSetMaxStep(c.Memoire, reglages.PasMaxi), "CVodeSetMaxStep", r, 0.0);
    Verifie(CVodeSetMaxNumSteps(c.Memoire, PasInternesMaxi), "CVodeSetMaxNumSteps", r, 0.0);
}

IntegrateurRaide::~IntegrateurRaide() = default;

void IntegrateurRaide::Integre(std::vector<double>& x, const double* instants, std::size_t nb,
                               const std::vector<std::size_t>& bornes,
                               const std::function<void(std::size_t, const double*)>& releve) {
    Contexte& c = *c_;
    Rappel& r = c.Rappels;
    if (nb < 2 || bornes.size() < 2 || bornes.front() != 0 || bornes.back() != nb - 1)
        throw ErreurIntegration(
            "L'intégration demande au moins deux instants, bornés aux deux bouts",
            {CodeFaute::IntegrationInstants});
    if (x.size() != c.Systeme.Taille)
        throw ErreurIntegration("L'état à intégrer n'a pas la taille du système",
                                {CodeFaute::IntegrationTaille});
    // Une faute d'une intégration précédente ne vaut plus pour celle-ci.
    r.Faute = nullptr;
    double* etat = N_VGetArrayPointer(c.X);
    std::copy(x.begin(), x.end(), etat);
    releve(0, etat);
    for (std::size_t s = 0; s + 1 < bornes.size(); ++s) {
        const double debut = instants[bornes[s]], fin = instants[bornes[s + 1]];
        // Chaque segment repart à neuf : les dérivées ont pu sauter à sa
        // borne, l'historique des pas d'avant ne vaut plus.
        Verifie(CVodeReInit(c.Memoire, debut, c.X), "CVodeReInit", r, debut);
        Verifie(CVodeSetStopTime(c.Memoire, fin), "CVodeSetStopTime", r, debut);
        for (std::size_t i = bornes[s] + 1; i <= bornes[s + 1]; ++i) {
            sunrealtype t = debut;
            Verifie(CVode(c.Memoire, instants[i], c.X, &t, CV_NORMAL), "CVode", r, instants[i]);
            releve(i, etat);
        }
    }
    std::copy(etat, etat + c.Systeme.Taille, x.begin());
}
