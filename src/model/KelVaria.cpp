#include "KelVaria.h"

#include "ErreursCalcul.h"
#include "KelDimensions.h"

double DiamPiston, CoursePiston, EpPiston, DiamTige, LongTige, LongCoulisseau, PosAxeTete;
double LongBielle, CourseTiroir, DiamExcentrique, LongBielleDist, DiamTigeDist, DiamArbre;
double DistAxeGlace, EspMortHaut, EspMortBas, DiamCulasse, EpCulasse, EpBoite, EpCouvercle,
    DiamGlissiere, LongGlissiere;
double LargLumAdm, LongLumAdm, LargLumEch, LongLumEch, EspLumieres, VolMortHaut, VolMortBas;
double CalageExc, LongTiroir, LongPoche, ProfPoche;
double PressionAdm, PressionEch, CoefPoly, PressionAtm;

double AxeTiroir, CentreCylindre, LongTigeDist;
double Alpha, AlphaExc, Beta, BetaDist, PosPied, PosPiston, PosPiedDist, PosTiroir;
double Vitesse;
bool DimPrete;

double OuvAdmHaut, OuvAdmBas, OuvEchHaut, OuvEchBas;
Etat EtatHaut, EtatBas;
CouleurRVB CoulHaut, CoulBas;

TableCycle VolumeHaut, VolumeBas, PressionHaut, PressionBas, CoupleHaut, CoupleBas;
double CoupleMoyen;
double VHaut, VBas, PHaut, PBas, KHaut, KBas;

void ValeursParDefaut() {
    // Moteur de modèle réduit : alésage et course de 13 mm, vapeur à 3 bar ;
    // les 36 valeurs sont celles de la table du dialogue.
    for (const LigneDimension& ligne : TableDimensions)
        *ligne.Parametre = ligne.Defaut;
    PressionAtm = 1;

    // Tout le reste de l'état repart de zéro, comme au lancement du programme.
    Alpha = 0;
    AlphaExc = CalageExc;
    Beta = BetaDist = PosPied = PosPiston = PosPiedDist = PosTiroir = 0;
    Vitesse = 1;
    OuvAdmHaut = OuvAdmBas = OuvEchHaut = OuvEchBas = 0;
    EtatHaut = EtatBas = 0;
    CoulHaut = CoulBas = 0;
    for (TableCycle* t :
         {&VolumeHaut, &VolumeBas, &PressionHaut, &PressionBas, &CoupleHaut, &CoupleBas})
        t->fill(0.0f);
    CoupleMoyen = 0;
    VHaut = VBas = PHaut = PBas = KHaut = KBas = 0;

    CalculGeometrie();
}

void CalculGeometrie() {
    AxeTiroir = Fini(-DistAxeGlace - EpBoite / 2);
    CentreCylindre = Fini(MilieuAlesage());
    // Tige de tiroir : du pied de bielle de distribution (tiroir à mi-course)
    // jusqu'à une demi-course au-delà de la face extérieure de la culasse haute.
    LongTigeDist = Fini(CourseTiroir / 2 + CentreCylindre + CoursePiston / 2 + EpPiston / 2 +
                        EspMortHaut + EpCulasse - LongBielleDist);
}

double HautAlesage() {
    // Axe de pied de bielle au point mort haut, remonté de la tête de bielle,
    // de la tige, du piston et de l'espace mort haut.
    return EspMortHaut + EpPiston + LongTige + PosAxeTete + LongBielle + CoursePiston / 2;
}

double LongueurAlesage() {
    return CoursePiston + EpPiston + EspMortHaut + EspMortBas;
}

double MilieuAlesage() {
    return HautAlesage() - LongueurAlesage() / 2;
}
