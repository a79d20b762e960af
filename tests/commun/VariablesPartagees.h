// L'état partagé du modèle, variable par variable, en octets : la liste
// tenue ici à la main, pour que les tests ne dépendent pas de celle du modèle.
#pragma once

#include "KelCalc.h"
#include "KelDimensions.h"
#include "KelVaria.h"

#include <cmath>
#include <cstddef>
#include <vector>

struct Variable {
    const char* nom;
    const void* adresse;
    std::size_t taille;
};

#define KEL_VARIABLE(v)                                                                            \
    Variable {                                                                                     \
#v, &(v), sizeof(v)                                                                        \
    }

inline std::vector<Variable> VariablesPartagees() {
    std::vector<Variable> variables = {
        KEL_VARIABLE(AxeTiroir),   KEL_VARIABLE(CentreCylindre), KEL_VARIABLE(LongTigeDist),
        KEL_VARIABLE(Alpha),       KEL_VARIABLE(AlphaExc),       KEL_VARIABLE(Beta),
        KEL_VARIABLE(BetaDist),    KEL_VARIABLE(PosPied),        KEL_VARIABLE(PosPiston),
        KEL_VARIABLE(PosPiedDist), KEL_VARIABLE(PosTiroir),      KEL_VARIABLE(Vitesse),
        KEL_VARIABLE(DimPrete),    KEL_VARIABLE(OuvAdmHaut),     KEL_VARIABLE(OuvAdmBas),
        KEL_VARIABLE(OuvEchHaut),  KEL_VARIABLE(OuvEchBas),      KEL_VARIABLE(EtatHaut),
        KEL_VARIABLE(EtatBas),     KEL_VARIABLE(CoulHaut),       KEL_VARIABLE(CoulBas),
        KEL_VARIABLE(VolumeHaut),  KEL_VARIABLE(VolumeBas),      KEL_VARIABLE(PressionHaut),
        KEL_VARIABLE(PressionBas), KEL_VARIABLE(CoupleHaut),     KEL_VARIABLE(CoupleBas),
        KEL_VARIABLE(CoupleMoyen), KEL_VARIABLE(VHaut),          KEL_VARIABLE(VBas),
        KEL_VARIABLE(PHaut),       KEL_VARIABLE(PBas),           KEL_VARIABLE(KHaut),
        KEL_VARIABLE(KBas),        KEL_VARIABLE(PressionAtm)};
    for (const LigneDimension& ligne : TableDimensions)
        variables.push_back({ligne.Champ.data(), ligne.Parametre, sizeof(double)});
    return variables;
}

inline std::vector<std::vector<unsigned char>> Octets(const std::vector<Variable>& variables) {
    std::vector<std::vector<unsigned char>> octets;
    for (const Variable& v : variables) {
        const auto* debut = static_cast<const unsigned char*>(v.adresse);
        octets.emplace_back(debut, debut + v.taille);
    }
    return octets;
}

// Un état qu'aucun calcul ne saurait refaire : angle non entier, phases et
// couleurs d'un autre angle, grandeurs de travail et zéro négatif posés à la
// main, position décalée d'un cheveu.
inline void DerangeEtatPartage() {
    Alpha = 123.456;
    CalculPositions();
    CalculEtats();
    EtatHaut = EtatCompression;
    CoulBas = 0x123456;
    OuvEchBas = -0.0;
    VHaut = 1.0 / 3;
    PosTiroir = std::nextafter(PosTiroir, 1e9);
}
