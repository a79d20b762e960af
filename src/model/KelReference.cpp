#include "KelReference.h"

#include "KelDemarrage.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

// --- L'état partagé

EtatPartage SauveEtatPartage() {
    EtatPartage e;
    e.Cotes = DimensionsActuelles();
    e.PressionAtm = ::PressionAtm;
    e.AxeTiroir = ::AxeTiroir, e.CentreCylindre = ::CentreCylindre;
    e.LongTigeDist = ::LongTigeDist;
    e.Alpha = ::Alpha, e.AlphaExc = ::AlphaExc, e.Beta = ::Beta, e.BetaDist = ::BetaDist;
    e.PosPied = ::PosPied, e.PosPiston = ::PosPiston, e.PosPiedDist = ::PosPiedDist;
    e.PosTiroir = ::PosTiroir;
    e.Vitesse = ::Vitesse;
    e.DimPrete = ::DimPrete;
    e.OuvAdmHaut = ::OuvAdmHaut, e.OuvAdmBas = ::OuvAdmBas;
    e.OuvEchHaut = ::OuvEchHaut, e.OuvEchBas = ::OuvEchBas;
    e.EtatHaut = ::EtatHaut, e.EtatBas = ::EtatBas, e.CoulHaut = ::CoulHaut, e.CoulBas = ::CoulBas;
    e.VolumeHaut = ::VolumeHaut, e.VolumeBas = ::VolumeBas;
    e.PressionHaut = ::PressionHaut, e.PressionBas = ::PressionBas;
    e.CoupleHaut = ::CoupleHaut, e.CoupleBas = ::CoupleBas;
    e.CoupleMoyen = ::CoupleMoyen;
    e.VHaut = ::VHaut, e.VBas = ::VBas, e.PHaut = ::PHaut, e.PBas = ::PBas;
    e.KHaut = ::KHaut, e.KBas = ::KBas;
    return e;
}

void RemetEtatPartage(const EtatPartage& e) {
    RangeDimensions(e.Cotes);
    ::PressionAtm = e.PressionAtm;
    ::AxeTiroir = e.AxeTiroir, ::CentreCylindre = e.CentreCylindre;
    ::LongTigeDist = e.LongTigeDist;
    ::Alpha = e.Alpha, ::AlphaExc = e.AlphaExc, ::Beta = e.Beta, ::BetaDist = e.BetaDist;
    ::PosPied = e.PosPied, ::PosPiston = e.PosPiston, ::PosPiedDist = e.PosPiedDist;
    ::PosTiroir = e.PosTiroir;
    ::Vitesse = e.Vitesse;
    ::DimPrete = e.DimPrete;
    ::OuvAdmHaut = e.OuvAdmHaut, ::OuvAdmBas = e.OuvAdmBas;
    ::OuvEchHaut = e.OuvEchHaut, ::OuvEchBas = e.OuvEchBas;
    ::EtatHaut = e.EtatHaut, ::EtatBas = e.EtatBas, ::CoulHaut = e.CoulHaut, ::CoulBas = e.CoulBas;
    ::VolumeHaut = e.VolumeHaut, ::VolumeBas = e.VolumeBas;
    ::PressionHaut = e.PressionHaut, ::PressionBas = e.PressionBas;
    ::CoupleHaut = e.CoupleHaut, ::CoupleBas = e.CoupleBas;
    ::CoupleMoyen = e.CoupleMoyen;
    ::VHaut = e.VHaut, ::VBas = e.VBas, ::PHaut = e.PHaut, ::PBas = e.PBas;
    ::KHaut = e.KHaut, ::KBas = e.KBas;
}

// --- Le tour d'un moteur

TourMoteur TourDuMoteur(const ValeursDimensions& valeurs) {
    const EtatPartage sauve = SauveEtatPartage();
    try {
        // Le moteur tel que « Ouvrir » le montre : mêmes appels, même ordre.
        DemarreAvecDimensions(valeurs);
        TourMoteur t;
        t.Cotes = DimensionsActuelles();
        t.VolumeHaut = ::VolumeHaut, t.VolumeBas = ::VolumeBas;
        t.PressionHaut = ::PressionHaut, t.PressionBas = ::PressionBas;
        t.CoupleHaut = ::CoupleHaut, t.CoupleBas = ::CoupleBas;
        t.CoupleMoyen = ::CoupleMoyen;
        t.Chiffres = AnalyseTour();
        t.Distribution = DistributionDuTour();
        t.Marche = MoteurMarcheActuel(t.Chiffres);
        RemetEtatPartage(sauve);
        return t;
    } catch (...) {
        RemetEtatPartage(sauve);
        throw;
    }
}

// --- Écarts

std::optional<EcartChiffre> Ecart(std::optional<double> valeur, std::optional<double> reference) {
    if (!valeur || !reference) return std::nullopt;
    EcartChiffre e{*valeur - *reference, std::nullopt};
    if (*reference != 0) e.Pourcentage = e.Difference / std::abs(*reference) * 100;
    return e;
}

double EcartAngulaire(double angle, double reference) {
    // Le reste pris dans [0, 360[, puis la moitié haute ramenée sous zéro :
    // −180 devient +180, la borne que l'intervalle garde.
    double d = std::fmod(angle - reference, 360.0);
    if (d < 0) d += 360;
    if (d > 180) d -= 360;
    return d;
}

EvenementsCompares CompareEvenements(const ChiffresTour& courant, const ChiffresTour& reference) {
    EvenementsCompares c;
    // Chaque événement est numéroté dans sa sorte (chambre, type) : le k-ième
    // du moteur courant va avec le k-ième de la référence.
    using Sorte = std::pair<Chambre, TypeEvenement>;
    std::map<Sorte, std::vector<const EvenementDistribution*>> references;
    for (const EvenementDistribution& e : reference.Evenements)
        references[{e.Cote, e.Type}].push_back(&e);
    std::map<Sorte, std::size_t> rangs;
    for (const EvenementDistribution& e : courant.Evenements) {
        PaireEvenements p{e.Cote, e.Type, e, std::nullopt, std::nullopt};
        const std::size_t k = rangs[{e.Cote, e.Type}]++;
        const auto& memes = references[{e.Cote, e.Type}];
        if (k < memes.size()) {
            p.Reference = *memes[k];
            p.Ecart = EcartAngulaire(e.Angle, memes[k]->Angle);
        }
        c.Evenements.push_back(p);
    }
    // Les événements de la référence restés seuls, à leur angle.
    for (const auto& [sorte, memes] : references)
        for (std::size_t k = rangs[sorte]; k < memes.size(); ++k)
            c.Evenements.push_back(
                {sorte.first, sorte.second, std::nullopt, *memes[k], std::nullopt});
    std::stable_sort(c.Evenements.begin(), c.Evenements.end(),
                     [](const PaireEvenements& a, const PaireEvenements& b) {
                         const auto angle = [](const PaireEvenements& p) {
                             return p.Courant ? p.Courant->Angle : p.Reference->Angle;
                         };
                         return angle(a) < angle(b);
                     });

    for (Chambre cote : {Chambre::Haut, Chambre::Bas})
        for (bool admission : {true, false}) {
            PairePermanentes p{cote, admission, std::nullopt, std::nullopt};
            for (const LumierePermanente& l : courant.Permanentes)
                if (l.Cote == cote && l.Admission == admission) p.Courant = l.Etat;
            for (const LumierePermanente& l : reference.Permanentes)
                if (l.Cote == cote && l.Admission == admission) p.Reference = l.Etat;
            if (p.Courant || p.Reference) c.Permanentes.push_back(p);
        }
    return c;
}
