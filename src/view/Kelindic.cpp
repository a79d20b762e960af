#include "Kelindic.h"

#include "Arrondi.h"
#include "ErreursCalcul.h"
#include "Nombres.h"
#include "Traduction.h"
#include "Unites.h"

#include <cmath>
#include <cstdint>

ImageAffichee ImgVuH, ImgVuB, ImgVuT;
LegendeAffichee CMoy;
ImageAffichee ImgCycle;
LegendeAffichee NoteEtatH, NoteEtatB;
CocheAffichee RadioPVH;

Bitmap FondVu;
Bitmap ImageVu;
double EchelleCouple;
double CHaut, CBas;

Bitmap FondPVHaut, FondPVBas;
Bitmap ImagePVHaut, ImagePVBas;
double EchellePVV;
double EchellePVP;

void CreeImagesInstruments() {
    // Une image neuve est blanche ; le remplissage jusqu'au noir la couvre toute.
    ImageVu = Bitmap(LargeurVu, 2 * DemiHauteurVu);
    FondVu = Bitmap(LargeurVu, 2 * DemiHauteurVu);
    FondVu.Brosse = {CoulFondVu, true};
    FondVu.RemplitJusquA(2, 2, 0x000000);
    ImageVu.CopieDe(FondVu);
    // Les diagrammes prennent leur taille au premier tracé des courbes.
    FondPVHaut = Bitmap();
    ImagePVHaut = Bitmap();
    FondPVBas = Bitmap();
    ImagePVBas = Bitmap();
}

double ValeurALAngle(const TableCycle& table, double angle) {
    // Hors de [0, 360] l'index sortirait de la table.
    if (!(angle >= 0 && angle <= 360)) throw ErreurOperationIncorrecte();
    const int a = static_cast<int>(angle);
    if (angle == a) return table[a];
    const int b = a + 1;
    return ((angle - a) * (double{table[b]} - double{table[a]})) / (b - a) + table[a];
}

// --- Barres de couple

void CalculEchelleCouple() {
    // Inclinaison la plus forte de la bielle : tangente de la demi-course sur sa longueur.
    const double x = Quotient(CoursePiston, Fini(2 * LongBielle));
    const double k = std::cos(std::atan(x));
    // Demi-course (mm) × pression (bar) × aire du piston (mm²) : des bar·mm³,
    // 10⁻⁴ N·m chacun.
    const double T =
        Fini(Fini(Fini(CoursePiston / 2 * PressionAdm) * Fini(DiamPiston * DiamPiston * Pi / 4)) /
             k / BarMm3ParJoule);
    const double n = ArrondiReel(Fini(100 * T));
    const double F = (n + 1) / 100;
    EchelleCouple = Quotient(DemiHauteurVu, F);
}

namespace {

// Une barre sur une copie du fond, de la ligne du zéro vers le haut si le
// couple est positif, vers le bas sinon ; le contour reste à la plume grise.
void TraceBarre(int hauteur, bool positif, ImageAffichee& controle) {
    ImageVu.CopieDe(FondVu);
    ImageVu.Brosse.Couleur = positif ? CoulPositif : CoulNegatif;
    ImageVu.Rectangle(0, DemiHauteurVu, LargeurVu, Sature(std::int64_t{DemiHauteurVu} - hauteur));
    controle.Montre(ImageVu);
}

} // namespace

void AfficheCouples() {
    CHaut = ValeurALAngle(CoupleHaut, Alpha);
    CBas = ValeurALAngle(CoupleBas, Alpha);

    ImageVu.Plume.Couleur = CoulFondVu;
    ImageVu.Brosse.Pleine = true;
    TraceBarre(Arrondi(Fini(EchelleCouple * CHaut)), CHaut >= 0, ImgVuH);
    TraceBarre(Arrondi(Fini(EchelleCouple * CBas)), CBas >= 0, ImgVuB);
    // La barre totale vient de la somme des couples, pas des deux hauteurs arrondies.
    const double total = CHaut + CBas;
    TraceBarre(Arrondi(Fini(total * EchelleCouple)), total >= 0, ImgVuT);

    // Au millième ; + 0.0 fait d'un −0 un 0, qui s'écrit sans signe.
    const double m = ArrondiReel(Fini(CoupleMoyen * 1000)) / 1000 + 0.0;
    CMoy.FixeTexte(ReelEnTexte(m) + QStringLiteral(" Nm"));
}

// --- Diagrammes P-V

namespace {

PointPixel PointPV(double volume, double pression) {
    return {Sature(std::int64_t{Arrondi(Fini(EchellePVV * volume))} + 10),
            Sature(std::int64_t{HauteurPV - 10} -
                   Arrondi(Fini(Fini(pression + PressionAtm) * EchellePVP)))};
}

void TraceDiagramme(Bitmap& fond, Bitmap& image, const QString& nom, const TableCycle& volumes,
                    const TableCycle& pressions) {
    fond.Plume.Couleur = CoulFondPV;
    fond.Brosse = {CoulFondPV, true};
    fond.Rectangle(0, 0, LargeurPV, HauteurPV);
    // Axe des pressions jusqu'à l'origine, puis axe des volumes.
    fond.Plume.Couleur = 0x000000;
    fond.DeplaceVers(10, 5);
    fond.TraceVers(10, HauteurPV - 10);
    fond.TraceVers(LargeurPV - 5, HauteurPV - 10);
    // Le fond du texte prend la brosse, à la couleur du diagramme.
    fond.Police = {QStringLiteral("times new roman"), TaillePolicePV, 0x000000};
    fond.EcritTexte(1, 1, QStringLiteral("P"));
    fond.EcritTexte(LargeurPV - 12, HauteurPV - 15, QStringLiteral("V"));
    fond.EcritTexte(LargeurPV - 30, 1, nom);
    fond.Plume.Couleur = CoulCourbePV;
    const PointPixel depart = PointPV(volumes[0], pressions[0]);
    fond.DeplaceVers(depart.X, depart.Y);
    for (int i = 1; i < NbPointsCycle; ++i) {
        const PointPixel p = PointPV(volumes[i], pressions[i]);
        fond.TraceVers(p.X, p.Y);
    }
    image.CopieDe(fond);
}

void MontreDiagrammeChoisi() {
    ImgCycle.Montre(RadioPVH.Cochee() ? ImagePVHaut : ImagePVBas);
}

void TracePoint(Bitmap& fond, Bitmap& image, const TableCycle& volumes,
                const TableCycle& pressions) {
    const PointPixel p = PointPV(ValeurALAngle(volumes, Alpha), ValeurALAngle(pressions, Alpha));
    image.CopieDe(fond);
    image.Plume.Couleur = CoulCourbePV;
    image.Brosse = {CoulPointPV, true};
    const auto decale = [](int v, int d) { return Sature(std::int64_t{v} + d); };
    image.Ellipse(decale(p.X, -5), decale(p.Y, -5), decale(p.X, 5), decale(p.Y, 5));
}

QString NomEtat(Etat etat) {
    // Les phases vont de 1 à 4 dès le premier calcul ; rien d'autre n'est lu.
    if (etat < 1 || etat > NomsEtats.size()) return {};
    return TexteDuModele(NomsEtats[etat - 1]);
}

} // namespace

void TraceCyclesPV() {
    const double pMax = Fini(Fini(PressionAdm + PressionAtm) + 1);
    // Plus grand volume de la chambre haute : espace mort et course sur toute
    // l'aire du piston, plus les transferts.
    const double vMax =
        Fini(Fini(Fini(Fini(Fini(EspMortHaut + CoursePiston) * Pi) * DiamPiston) * DiamPiston) / 4 +
             VolMortHaut);
    EchellePVV = Quotient(LargeurPV - 20, vMax);
    EchellePVP = Quotient(HauteurPV - 20, pMax);

    FondPVHaut.Redimensionne(LargeurPV, HauteurPV);
    FondPVBas.Redimensionne(LargeurPV, HauteurPV);
    TraceDiagramme(FondPVHaut, ImagePVHaut, QCoreApplication::translate("Kelindic", "Haut"),
                   VolumeHaut, PressionHaut);
    TraceDiagramme(FondPVBas, ImagePVBas, QCoreApplication::translate("Kelindic", "Bas"), VolumeBas,
                   PressionBas);
    // Les deux points ici, l'angle ne déplaçant ensuite que celui du diagramme
    // montré : l'autre est juste dès que les boutons le montrent, car ils
    // repassent par ici.
    TracePoint(FondPVHaut, ImagePVHaut, VolumeHaut, PressionHaut);
    TracePoint(FondPVBas, ImagePVBas, VolumeBas, PressionBas);
    MontreDiagrammeChoisi();
}

void AffichePointPV() {
    if (RadioPVH.Cochee())
        TracePoint(FondPVHaut, ImagePVHaut, VolumeHaut, PressionHaut);
    else
        TracePoint(FondPVBas, ImagePVBas, VolumeBas, PressionBas);
    MontreDiagrammeChoisi();
    NoteEtatH.FixeTexte(
        QCoreApplication::translate("Kelindic", "Haut : %1").arg(NomEtat(EtatHaut)));
    NoteEtatB.FixeTexte(QCoreApplication::translate("Kelindic", "Bas  : %1").arg(NomEtat(EtatBas)));
}
