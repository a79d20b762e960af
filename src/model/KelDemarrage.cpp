#include "KelDemarrage.h"

#include "KelCalc.h"
#include "KelVaria.h"

#include <cmath>

int PositionBarrePression(double pression) {
    // 10 × p formé en précision étendue, comme la fenêtre le fait : une
    // pression saisie au dixième y reste exacte, et ses moitiés des moitiés.
    const long double dixiemes = std::nearbyintl(10.0L * pression);
    if (!(dixiemes >= 0)) return 0; // NaN compris
    if (dixiemes > PositionPressionMaxi) return PositionPressionMaxi;
    return static_cast<int>(dixiemes);
}

double PressionDeLaBarre(int position) {
    return position / 10.0;
}

// Les tables ne dépendent pas seulement des cotes : CalculCycle reprend dans
// KHaut et KBas les constantes polytropiques que le calcul précédent a
// laissées, et une chambre dont les lumières ne s'ouvrent jamais du tour
// garde celle du moteur par défaut. Les appels du modèle sont donc faits ici
// dans l'ordre exact du programme (Initialisation et la création de la
// fenêtre principale, puis AppliqueDimensions, que « Ouvrir » partage), le
// dessin en moins ; toute retouche de ces gestionnaires doit se retrouver ici.
void DemarreAvecDimensions(const ValeursDimensions& valeurs) {
    // Initialisation : la barre de pression part de 0 ; y poser la pression
    // par défaut lance ChangePression, donc un premier cycle, à 0°.
    ValeursParDefaut();
    DimPrete = false;
    PosPiston = 0;
    PosTiroir = 0;
    Alpha = 0;
    int barre = 0;
    if (const int position = PositionBarrePression(PressionAdm); position != barre) {
        barre = position;
        PressionAdm = PressionDeLaBarre(barre);
        CalculCycle();
    }
    AlphaExc = CalageExc;
    Vitesse = 1;
    // Création de la fenêtre principale.
    CalculPositions();
    CalculCycle();

    // AppliqueDimensions : les cotes, puis la pression par la barre
    // (ChangePression si sa position change), le moteur repart de 0°.
    RangeDimensions(valeurs);
    if (const int position = PositionBarrePression(PressionAdm); position != barre) {
        barre = position;
        PressionAdm = PressionDeLaBarre(barre);
        CalculCycle();
    }
    PressionAdm = PressionDeLaBarre(barre);
    Alpha = 0;
    AlphaExc = Alpha + CalageExc;
    CalculGeometrie();
    CalculPositions();
    CalculCycle();
}
