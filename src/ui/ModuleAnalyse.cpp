#include "ModuleAnalyse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <stdexcept>

#ifndef KEL_MODULE_ANALYSE
#error "KEL_MODULE_ANALYSE : nom du fichier du module de l'analyse"
#endif
#ifndef KEL_DOSSIER_MODULES
#error "KEL_DOSSIER_MODULES : dossier des modules, relatif au préfixe (lib/moteur-vapeur/modules)"
#endif

const FonctionsAnalyse* AnalyseChargee = nullptr;
LiensAnalyse LiensPrincipale;

namespace {

[[noreturn]] void Refuse(const QString& raison) {
    throw std::runtime_error(QCoreApplication::translate(
                                 "ModuleAnalyse", "La fenêtre d'analyse ne peut pas s'ouvrir : %1")
                                 .arg(raison)
                                 .toStdString());
}

} // namespace

QStringList CheminsModuleAnalyse(const QString& dossierProgramme) {
    const QDir dossier(dossierProgramme);
    const QString module = QStringLiteral(KEL_DOSSIER_MODULES "/" KEL_MODULE_ANALYSE);
    return {QDir::cleanPath(dossier.filePath(QStringLiteral("../") + module)),
            QDir::cleanPath(dossier.filePath(module))};
}

const FonctionsAnalyse& ChargeModuleAnalyse(const QStringList& chemins) {
    for (const QString& chemin : chemins) {
        if (!QFileInfo(chemin).isFile()) continue;
        // Jamais déchargé : la fenêtre et ses graphiques vivent jusqu'à la fin.
        QLibrary module(chemin);
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!module.load())
            Refuse(
                QCoreApplication::translate("ModuleAnalyse", "son module %1 ne se charge pas (%2)")
                    .arg(QDir::toNativeSeparators(chemin), module.errorString()));
        const auto entree = reinterpret_cast<EntreeAnalyse>(module.resolve(NomEntreeAnalyse));
        if (entree == nullptr)
            Refuse(QCoreApplication::translate("ModuleAnalyse", "%1 n'est pas son module")
                       .arg(QDir::toNativeSeparators(chemin)));
        return *entree();
    }
    Refuse(QCoreApplication::translate("ModuleAnalyse", "son module est introuvable (%1)")
               .arg(QDir::toNativeSeparators(chemins.join(QStringLiteral(" ; ")))));
}

void SuitAnalyse() {
    if (AnalyseChargee != nullptr) AnalyseChargee->Affiche();
}

void SuitCurseurAnalyse() {
    if (AnalyseChargee != nullptr) AnalyseChargee->AfficheCurseur();
}
