#include "Fenetres.h"

#include "KelDimen.h"
#include "KelPrinc.h"
#include "Kelinfo.h"
#include "ModuleAnalyse.h"
#include "MoteurCourant.h"

#include <QCoreApplication>
#include <QFileInfo>

void CreeFenetres() {
    try {
        new TForm1();
    } catch (...) {
        Form1 = nullptr; // à moitié construite, elle n'existe déjà plus
        throw;
    }
    // Ni l'une ni l'autre ne paraît dans la première image : elles attendent
    // qu'on les ouvre ou qu'on touche à leurs contrôles.
    PrevoitDimensions(Form1);
    Form3.Prevoit([] { return new TForm3(Form1); });
    // Ce que l'analyse, chargée plus tard, demandera à la principale. Les
    // conditions de marche font partie du moteur : le titre le marque modifié.
    LiensPrincipale.ApresConditions = [] { AfficheTitre(); };
    // Le moteur courant pris comme référence porte le nom de son fichier.
    LiensPrincipale.NomDuMoteurCourant = [] {
        if (FichierMoteur.isEmpty())
            return QCoreApplication::translate("Fenetres", "moteur sans fichier");
        const QString nom = QFileInfo(FichierMoteur).fileName();
        return MoteurModifie() ? QCoreApplication::translate("Fenetres", "%1 (modifié)").arg(nom)
                               : nom;
    };
}

void DetruitFenetres() {
    delete Form1;
    Form1 = nullptr;
    Form2.Oublie();
    Form3.Oublie();
}
