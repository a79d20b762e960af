// La fonction d'entrée du module de l'analyse (ModuleAnalyse.h), seul symbole
// que le programme y cherche.
#include "FenetreAnalyse.h"
#include "ModuleAnalyse.h"

namespace {

QMainWindow* Fenetre(QWidget* principale, const LiensAnalyse& liens) {
    if (Form4 != nullptr) return Form4;
    Form4 = new TForm4(principale, liens);
    // Détruite avec la principale : la prochaine ouverture en refait une.
    QObject::connect(Form4, &QObject::destroyed, [] { Form4 = nullptr; });
    return Form4;
}

constexpr FonctionsAnalyse Fonctions{Fenetre, AfficheAnalyse, AfficheCurseurAnalyse};

} // namespace

extern "C" Q_DECL_EXPORT const FonctionsAnalyse* EntreeModuleAnalyse() {
    return &Fonctions;
}
