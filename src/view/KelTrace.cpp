#include "KelTrace.h"

#include "Arrondi.h"
#include "KelCalc.h"

Bitmap FondMoteur;
Bitmap ImageMoteur;

double LimiteHaut, LimiteBas, LimiteGauche, LimiteDroite, Echelle;
std::int32_t X0, Y0;

void CreeImagesMoteur() {
    FondMoteur = Bitmap(LargeurImage, HauteurImage, CoulFond);
    ImageMoteur = Bitmap();
    ImageMoteur.CopieDe(FondMoteur);
}

// --- Cadre

void CalculEchelle() {
    // Sommet de la culasse haute, manivelle et tête de bielle en bas, boîte et
    // excentrique à gauche, culasses ou manivelle à droite : chacun avec une
    // marge d'un diamètre d'arbre.
    LimiteHaut = EpCulasse + HautAlesage() + DiamArbre;
    LimiteBas = CoursePiston / 2 + DiamArbre + DiamArbre;
    LimiteGauche = Maxi(DistAxeGlace + EpBoite + EpCouvercle + DiamArbre,
                        DistAxeGlace + EpBoite / 2 +
                            (CourseTiroir + DiamExcentrique + DiamArbre) / 2 + DiamArbre);
    LimiteDroite =
        Maxi(DiamCulasse / 2 + DiamArbre, 2.5 * DiamArbre + CoursePiston / 2 + DiamArbre);
    // Le cadre remplit l'image moins 5 pixels de marge dans le sens le plus
    // serré, et y est centré dans l'autre.
    Echelle = Mini((HauteurImage - 10) / (LimiteHaut + LimiteBas),
                   (LargeurImage - 10) / (LimiteGauche + LimiteDroite));
    X0 = Sature(
        std::int64_t{Arrondi(Echelle * LimiteGauche +
                             ((LargeurImage - 10) - (LimiteGauche + LimiteDroite) * Echelle) / 2)} +
        5);
    Y0 = Sature(
        std::int64_t{Arrondi(Echelle * LimiteHaut +
                             ((HauteurImage - 10) - (LimiteHaut + LimiteBas) * Echelle) / 2)} +
        5);
}

int PixelX(double x) {
    return Sature(std::int64_t{X0} + Arrondi(x * Echelle));
}

int PixelY(double y) {
    return Sature(std::int64_t{Y0} - Arrondi(y * Echelle));
}

// --- Primitives

void RegleCrayon(StylePlume Style, CouleurRVB Couleur, std::int32_t Epaisseur) {
    if (Style != StyleTrait) {
        // Petit carré de 2 × 2 pixels au coin haut gauche, à la couleur du fond,
        // tracé avec la plume précédente.
        ImageMoteur.Plume.Couleur = CoulFond;
        ImageMoteur.Brosse.Pleine = false;
        ImageMoteur.Rectangle(0, 0, 2, 2);
    }
    ImageMoteur.Plume = {Couleur, Epaisseur, Style, ModePlume::Copie};
}

void LigneVers(double X, double Y) {
    ImageMoteur.TraceVers(PixelX(X), PixelY(Y));
}

void Ligne(double X1, double Y1, double X2, double Y2) {
    ImageMoteur.DeplaceVers(PixelX(X1), PixelY(Y1));
    ImageMoteur.TraceVers(PixelX(X2), PixelY(Y2));
}

void Disque(CouleurRVB Couleur, double X, double Y, double Rayon) {
    ImageMoteur.Brosse = {Couleur, true};
    // Chaque coin est projeté d'un bloc, pas le centre moins un rayon arrondi.
    ImageMoteur.Ellipse(PixelX(X - Rayon), PixelY(Y - Rayon), PixelX(X + Rayon), PixelY(Y + Rayon));
    ImageMoteur.Brosse.Pleine = false;
}

void Pave(CouleurRVB Couleur, double X1, double Y1, double X2, double Y2) {
    // Le rectangle du canevas laisse sa dernière colonne et sa dernière ligne :
    // le +1 fait couvrir au pavé ses deux bords.
    const int gauche = PixelX(Mini(X2, X1));
    const int haut = PixelY(Maxi(Y2, Y1));
    const int droite = Sature(std::int64_t{PixelX(Maxi(X2, X1))} + 1);
    const int bas = Sature(std::int64_t{PixelY(Mini(Y2, Y1))} + 1);
    ImageMoteur.Brosse = {Couleur, true};
    ImageMoteur.Rectangle(gauche, haut, droite, bas);
    ImageMoteur.Brosse.Pleine = false;
}

void Remplit(CouleurRVB Couleur, CouleurRVB CouleurBord, double X, double Y) {
    ImageMoteur.Brosse = {Couleur, true};
    ImageMoteur.RemplitJusquA(PixelX(X), PixelY(Y), CouleurBord);
    ImageMoteur.Brosse.Pleine = false;
}

// --- Pièces fixes

namespace {

// Cotes de l'alésage et des lumières, recalculées à chaque tracé.
struct Cotes {
    double yH, L, yM, yB,
        yF; // haut, longueur, milieu et bas de l'alésage, dessous de la culasse basse
    double yE1, yE2, yP1, yP2, yQ1, yQ2; // lumières d'échappement, d'admission haute et basse
    double xG, rP, rC, rG, q, xI, xE;    // glace, rayons, quart de paroi, lignes des transferts
};

Cotes CalculCotes() {
    Cotes c;
    c.yH = HautAlesage();
    c.L = LongueurAlesage();
    c.yM = MilieuAlesage();
    c.yB = c.yH - c.L;
    c.yF = c.yB - EpCulasse;
    c.yE1 = c.yM - LargLumEch / 2;
    c.yE2 = c.yM + LargLumEch / 2;
    c.yP1 = c.yE2 + EspLumieres;
    c.yP2 = c.yP1 + LargLumAdm;
    c.yQ1 = c.yE1 - EspLumieres;
    c.yQ2 = c.yQ1 - LargLumAdm;
    c.xG = -DistAxeGlace;
    c.rP = DiamPiston / 2;
    c.rC = DiamCulasse / 2;
    c.rG = DiamGlissiere / 2;
    c.q = (DistAxeGlace - DiamPiston / 2) / 4;
    c.xI = -c.rP - c.q;
    c.xE = c.xG + c.q;
    return c;
}

} // namespace

void TraceFond() {
    FondMoteur.Plume.Couleur = CoulFond;
    FondMoteur.Brosse = {CoulFond, true};
    FondMoteur.Rectangle(0, 0, LargeurImage, HauteurImage);
    FondMoteur.Plume.Couleur = CoulTrait;
    FondMoteur.Brosse.Pleine = false;
    ImageMoteur.CopieDe(FondMoteur);
    // Ordre voulu : les remplissages de la glissière et du cylindre s'arrêtent
    // sur tous les traits noirs tracés avant eux, culasses comprises.
    TraceBoite();
    TraceCouvercle();
    TraceCulasses();
    TraceGlissiere();
    TraceCylindre();
    FondMoteur.CopieDe(ImageMoteur);
}

void TraceBoite() {
    const Cotes c = CalculCotes();
    // L'intérieur de la boîte n'a pas de bord noir : par une lumière ouverte,
    // le remplissage d'une chambre s'y propage.
    RegleCrayon(StyleTrait, CoulAdmission, 1);
    Pave(CoulAdmission, -DistAxeGlace - EpBoite, c.yB, -DistAxeGlace, c.yH);
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Pave(CoulBoite, -DistAxeGlace - EpBoite, c.yB, -DistAxeGlace, c.yB + EpCouvercle);
    Pave(CoulBoite, -DistAxeGlace - EpBoite, c.yH, -DistAxeGlace, c.yH - EpCouvercle);
}

void TraceCouvercle() {
    const Cotes c = CalculCotes();
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Pave(CoulCouvercle, -DistAxeGlace - EpBoite - EpCouvercle, c.yH, -DistAxeGlace - EpBoite, c.yB);
}

void TraceCulasses() {
    const Cotes c = CalculCotes();
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Pave(CoulCulasse, c.rC, c.yH + EpCulasse, -c.rC, c.yH);
    Pave(CoulCulasse, c.rC, c.yB, -c.rC, c.yF);
}

void TraceGlissiere() {
    const Cotes c = CalculCotes();
    RegleCrayon(StyleTrait, CoulTrait, 1);
    // Bride contre la culasse basse prolongée d'un tube ; le trait du haut
    // traverse tout, alésage compris.
    Ligne(-c.rC, c.yF, c.rC, c.yF);
    LigneVers(c.rC, c.yF - EpCulasse);
    LigneVers(c.rG + EpCulasse, c.yF - EpCulasse);
    LigneVers(c.rG + EpCulasse, c.yF - LongGlissiere);
    LigneVers(-c.rG - EpCulasse, c.yF - LongGlissiere);
    LigneVers(-c.rG - EpCulasse, c.yF - EpCulasse);
    LigneVers(-c.rC, c.yF - EpCulasse);
    LigneVers(-c.rC, c.yF);
    // Les parois de l'alésage coupent la bride : deux régions à remplir.
    Ligne(-c.rG, c.yF, -c.rG, c.yF - LongGlissiere);
    Ligne(c.rG, c.yF, c.rG, c.yF - LongGlissiere);
    Remplit(CoulGlissiere, CoulTrait, -(DiamCulasse + DiamGlissiere) / 4, c.yF - EpCulasse / 2);
    Remplit(CoulGlissiere, CoulTrait, (DiamCulasse + DiamGlissiere) / 4, c.yF - EpCulasse / 2);
}

void TraceCylindre() {
    const Cotes c = CalculCotes();
    RegleCrayon(StyleTrait, CoulTrait, 1);
    // Contour extérieur : les deux segments obliques sont les parois extérieures
    // des transferts, du coin de l'alésage au bord extérieur de leur lumière.
    Ligne(c.xI, c.yH, c.xE, c.yP2);
    LigneVers(c.xG, c.yP2);
    LigneVers(c.xG, c.yH);
    LigneVers(c.rC, c.yH);
    LigneVers(c.rC, c.yB);
    LigneVers(c.xG, c.yB);
    LigneVers(c.xG, c.yQ2);
    LigneVers(c.xE, c.yQ2);
    LigneVers(c.xI, c.yB);
    Ligne(c.rP, c.yH, c.rP, c.yB);
    // Contour intérieur : paroi gauche de l'alésage, ouverte aux deux bouts où
    // entrent les transferts, ponts de la glace et cavité d'échappement.
    Ligne(-c.rP, c.yH - LargLumAdm, -c.rP, c.yB + LargLumAdm);
    LigneVers(c.xI, c.yB + LargLumAdm);
    LigneVers(c.xE, c.yQ1);
    LigneVers(c.xG, c.yQ1);
    LigneVers(c.xG, c.yE1);
    LigneVers(c.xI, c.yE1);
    LigneVers(c.xI, c.yE2);
    LigneVers(c.xG, c.yE2);
    LigneVers(c.xG, c.yP1);
    LigneVers(c.xE, c.yP1);
    LigneVers(c.xI, c.yH - LargLumAdm);
    LigneVers(-c.rP, c.yH - LargLumAdm);
    Remplit(CoulCylindre, CoulTrait, (DiamCulasse + DiamPiston) / 4, c.yM);
    Remplit(CoulCylindre, CoulTrait, -c.rP - c.q / 2, c.yM);
    Remplit(CoulCylindre, CoulTrait, c.xG + c.q / 2, c.yH - LargLumAdm / 2);
    Remplit(CoulCylindre, CoulTrait, c.xG + c.q / 2, c.yB + LargLumAdm / 2);
}

// --- Pièces mobiles

namespace {

double Radians(double degres) {
    return Pi * degres / 180;
}

// Centre du maneton : au-dessus du vilebrequin à 0°, il tourne dans le sens
// trigonométrique de l'image quand Alpha croît.
double ManetonX() {
    return std::sin(Radians(Alpha)) * (-CoursePiston) / 2;
}
double ManetonY() {
    return std::cos(Radians(Alpha)) * CoursePiston / 2;
}

// Centre de la poulie d'excentrique, qui tourne autour de (AxeTiroir, 0).
double ExcentriqueX() {
    return AxeTiroir - std::sin(Radians(AlphaExc)) * CourseTiroir / 2;
}
double ExcentriqueY() {
    return std::cos(Radians(AlphaExc)) * CourseTiroir / 2;
}

// Largeurs de plume des bielles et du bras de manivelle.
int LargeurBielle() {
    return Arrondi(0.75 * DiamArbre * Echelle);
}
int LargeurManivelle() {
    return Arrondi(1.5 * DiamArbre * Echelle);
}

// Trait noir puis le même trait, en couleur, deux pixels plus étroit : une
// bordure noire d'un pixel tout autour, bouts ronds compris.
void TraitBorde(CouleurRVB couleur, int largeur, double x1, double y1, double x2, double y2) {
    RegleCrayon(StyleTrait, CoulTrait, largeur);
    Ligne(x1, y1, x2, y2);
    RegleCrayon(StyleTrait, couleur, Sature(std::int64_t{largeur} - 2));
    Ligne(x1, y1, x2, y2);
}

} // namespace

void TraceMobiles() {
    ImageMoteur.CopieDe(FondMoteur);
    TracePiston();
    TraceBielle();
    TraceManivelle();
    TraceTiroir();
    TraceBielleDist();
    TraceExcentrique();
}

void TracePiston() {
    const Cotes c = CalculCotes();
    const double yC = c.yH + PosPiston - c.L / 2;
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Pave(CoulPiston, -DiamPiston / 2, yC + EpPiston / 2, DiamPiston / 2, yC - EpPiston / 2);
    Pave(CoulTige, -DiamTige / 2, yC - EpPiston / 2, DiamTige / 2, yC - EpPiston / 2 - LongTige);
    Pave(CoulCoulisseau, -DiamGlissiere / 2, yC - EpPiston / 2 - LongTige, DiamGlissiere / 2,
         yC - EpPiston / 2 - LongTige - LongCoulisseau);
}

void TraceBielle() {
    const double xK = ManetonX(), yK = ManetonY();
    TraitBorde(CoulBielle, LargeurBielle(), xK, yK, 0, PosPied);
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Disque(CoulBielle, 0, PosPied, DiamArbre / 2);
    Disque(CoulBielle, xK, yK, DiamArbre); // tête de bielle : deux fois le rayon du maneton
}

void TraceManivelle() {
    const double xK = ManetonX(), yK = ManetonY();
    TraitBorde(CoulManivelle, LargeurManivelle(), 0, 0, xK, yK);
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Disque(CoulArbre, 0, 0, DiamArbre / 2);
    Disque(CoulArbre, xK, yK, DiamArbre / 2);
}

void TraceTiroir() {
    const double yV = CentreCylindre + PosTiroir;
    const double xF = AxeTiroir + EpBoite / 2;
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Pave(CoulTige, AxeTiroir - DiamTigeDist / 2, PosPiedDist, AxeTiroir + DiamTigeDist / 2,
         PosPiedDist + LongTigeDist);
    // Tiroir en D : deux portées sur la glace, qui ferment d'un trait noir les
    // lumières qu'elles couvrent, et la poche ouverte vers la glace.
    Ligne(xF, yV + LongPoche / 2, xF, yV + LongTiroir / 2);
    LigneVers(xF - 2 * ProfPoche, yV + LongTiroir / 2);
    LigneVers(xF - 2 * ProfPoche, yV - LongTiroir / 2);
    LigneVers(xF, yV - LongTiroir / 2);
    LigneVers(xF, yV - LongPoche / 2);
    LigneVers(xF - ProfPoche, yV - LongPoche / 2);
    LigneVers(xF - ProfPoche, yV + LongPoche / 2);
    LigneVers(xF, yV + LongPoche / 2);
    Remplit(CoulTiroir, CoulTrait, xF - 1.5 * ProfPoche, yV);
    Pave(CoulTiroir, AxeTiroir, yV - LongPoche / 2, xF - 2 * ProfPoche, yV + LongPoche / 2);
}

void TraceBielleDist() {
    const double xS = ExcentriqueX(), yS = ExcentriqueY();
    TraitBorde(CoulBielle, LargeurBielle(), xS, yS, AxeTiroir, PosPiedDist);
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Disque(CoulBielle, AxeTiroir, PosPiedDist, DiamArbre / 2);
    Disque(CoulBielle, xS, yS, (DiamArbre / 2 + DiamExcentrique) / 2);
}

void TraceExcentrique() {
    RegleCrayon(StyleTrait, CoulTrait, 1);
    Disque(CoulExcentrique, ExcentriqueX(), ExcentriqueY(), DiamExcentrique / 2);
    Disque(CoulArbre, AxeTiroir, 0, DiamArbre / 2);
}

void ColoreChambres() {
    CalculEtats();
    // Les remplissages ne s'arrêtent qu'au noir : chacun suit la vapeur dans
    // le transfert, la lumière, la boîte ou la poche reliés à sa chambre. Les
    // deux remplissages d'échappement passent en dernier.
    Remplit(CoulHaut, CoulTrait, 0, (CoursePiston + EpPiston + EspMortHaut) / 2 + CentreCylindre);
    // La tige coupe la chambre basse en deux : un germe de chaque côté.
    Remplit(CoulBas, CoulTrait, -DiamPiston / 4,
            CentreCylindre - (CoursePiston + EpPiston + EspMortBas) / 2);
    Remplit(CoulBas, CoulTrait, DiamPiston / 4,
            CentreCylindre - (CoursePiston + EpPiston + EspMortBas) / 2);
    Remplit(CoulEchappement, CoulTrait, -DistAxeGlace - ProfPoche / 2, CentreCylindre + PosTiroir);
    Remplit(CoulEchappement, CoulTrait, -(DiamPiston / 2 + DistAxeGlace) / 2, CentreCylindre);
}

void TraceAxes() {
    RegleCrayon(StyleAxe, CoulAxe, 1);
    Ligne(0, LimiteHaut, 0, -LimiteBas);
    Ligne(-LimiteGauche, 0, LimiteDroite, 0);
    Ligne(-DistAxeGlace - EpBoite / 2, LimiteHaut, -DistAxeGlace - EpBoite / 2, -LimiteBas);
}
