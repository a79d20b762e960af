#include "KelVaria.h"

#include "ErreursCalcul.h"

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
    // Moteur de modèle réduit : alésage et course de 13 mm, vapeur à 3 bar.
    DiamPiston = 13;
    CoursePiston = 13;
    EpPiston = 5;
    DiamTige = 3;
    LongTige = 26;
    LongCoulisseau = 10;
    PosAxeTete = 7;

    LongBielle = 30;
    CourseTiroir = 4;
    DiamExcentrique = 12;
    LongBielleDist = 32.5;
    DiamTigeDist = 2;
    DiamArbre = 5;

    DistAxeGlace = 16;
    EspMortHaut = 0.5;
    EspMortBas = 0.5;
    DiamCulasse = 26;
    EpCulasse = 2;
    EpBoite = 10;
    EpCouvercle = 2;
    DiamGlissiere = 10;
    LongGlissiere = 35;

    LargLumAdm = 1.5;
    LongLumAdm = 4;
    LargLumEch = 2;
    LongLumEch = 4;
    EspLumieres = 1.5;
    VolMortHaut = 32;
    VolMortBas = 32;

    CalageExc = 120;
    LongTiroir = 10;
    LongPoche = 5;
    ProfPoche = 1.5;

    PressionAdm = 3;
    PressionEch = 0;
    CoefPoly = 1.28;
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
