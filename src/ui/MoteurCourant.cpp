#include "MoteurCourant.h"

#include "Arrondi.h"
#include "KelCalc.h"
#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"
#include "ModuleAnalyse.h"
#include "Nombres.h"

#include <QFileInfo>
#include <QWidget>

QString FichierMoteur;
ValeursDimensions DimensionsDuFichier = DimensionsParDefaut();
ConditionsMarche ConditionsDuFichier;
ImageAffichee ImageSimul;
ControlesPrincipaux Principale;
ProceduresDimensions Dimensions;

bool MoteurModifie() {
    return !MemesDimensions(DimensionsActuelles(), DimensionsDuFichier) ||
           !MemesConditions(Conditions, ConditionsDuFichier);
}

void AfficheTitre() {
    QString titre = TitreFenetre.Texte();
    if (!FichierMoteur.isEmpty())
        titre += QStringLiteral(" — ") + QFileInfo(FichierMoteur).fileName();
    Principale.Fenetre->setWindowTitle(titre + QStringLiteral("[*]"));
    Principale.Fenetre->setWindowModified(MoteurModifie());
}

// La suite de l'application des cotes, une seule fois pour « Construire » et
// pour l'ouverture d'un fichier : les 36 paramètres viennent d'être rangés.
void ReconstruitMoteur() {
    // 2. et 3. La pression passe par la barre du réglage, au dixième dans 0 à 8 bar ;
    // si la position change, ChangePression tourne ici, à l'angle d'avant.
    Principale.ScrollBar2->FixePosition(ArrondiEtendu(10.0L * PressionAdm));
    PressionAdm = Principale.ScrollBar2->Position() / 10.0;
    // Les 36 valeurs sont maintenant celles du moteur : le titre dit si elles
    // diffèrent du fichier.
    AfficheTitre();
    // 4.
    Dimensions.AffichePression();
    Principale.Edit2->FixeTexte(ReelEnTexte(PressionAdm));
    // 5. et 6. Le moteur repart de 0° ; la barre et la saisie de l'angle restent.
    Alpha = 0;
    AlphaExc = Alpha + CalageExc;
    CalculGeometrie();
    // 7. La rotation attend la fin de la reconstruction.
    const bool rotation = Principale.Timer1->Active();
    Principale.Timer1->FixeActive(false);
    // 8. Le moteur, à l'échelle du démarrage.
    CalculPositions();
    TraceFond();
    TraceMobiles();
    ColoreChambres();
    TraceAxes();
    ImageSimul.Montre(ImageMoteur);
    // 9. Les instruments.
    CalculEchelleCouple();
    CalculCycle();
    TraceCyclesPV();
    AfficheCouples();
    AffichePointPV();
    // 10.
    Principale.Timer1->FixeActive(rotation);
    SuitAnalyse();
}
