#include "Vue.h"

namespace {

// Pièces fixes du moteur par défaut, sondées au pixel près.
TEST_F(VueParDefaut, PiecesFixes) {
    GardeImage garde(FondMoteur);
    const Sonde sondes[] = {
        // Boîte à vapeur : intérieur rose sans bord noir, colonnes 87 à 132, lignes 36 à 121.
        {"boîte", 110, 60, CoulAdmission},
        {"paroi haute de la boîte", 110, 40, CoulBoite},
        {"bord de la paroi haute", 110, 36, CoulTrait},
        {"dessous de la paroi haute", 110, 45, CoulTrait},
        {"sous la paroi haute", 110, 46, CoulAdmission},
        {"paroi basse de la boîte", 110, 116, CoulBoite},
        {"dessus de la paroi basse", 110, 112, CoulTrait},
        // Couvercle : colonnes 78 à 87.
        {"couvercle", 82, 78, CoulCouvercle},
        {"bord gauche du couvercle", 78, 78, CoulTrait},
        {"bord droit du couvercle", 87, 78, CoulTrait},
        {"à gauche du couvercle", 77, 78, CoulFond},
        // Culasses : lignes 27 à 36 et 121 à 130, colonnes 145 à 261.
        {"culasse haute", 200, 30, CoulCulasse},
        {"au-dessus de la culasse haute", 200, 26, CoulFond},
        {"culasse basse", 250, 125, CoulCulasse},
        {"bord droit des culasses", 261, 30, CoulTrait},
        {"à droite des culasses", 262, 30, CoulFond},
        // Germes du bloc cylindre et de la glissière.
        {"paroi droite de l'alésage", 247, 78, CoulCylindre},
        {"paroi entre alésage et transferts", 169, 78, CoulCylindre},
        {"coin au-dessus du transfert haut", 137, 39, CoulCylindre},
        {"coin sous le transfert bas", 137, 117, CoulCylindre},
        {"glissière gauche", 163, 134, CoulGlissiere},
        {"glissière droite", 243, 134, CoulGlissiere},
        {"tube gauche de la glissière", 176, 200, CoulGlissiere},
        // Ce qui reste au fond : alésages, transferts, cavité d'échappement.
        {"alésage", 210, 78, CoulFond},
        {"alésage de la glissière", 210, 200, CoulFond},
        {"cavité d'échappement", 153, 78, CoulFond},
        {"transfert haut", 154, 50, CoulFond},
        // Glace : noire, sauf devant les trois lumières.
        {"glace au-dessus des lumières", 132, 50, CoulTrait},
        {"lumière d'admission haute", 132, 64, CoulAdmission},
        {"pont haut", 132, 70, CoulTrait},
        {"lumière d'échappement", 132, 78, CoulAdmission},
        {"pont bas", 132, 86, CoulTrait},
        {"lumière d'admission basse", 132, 93, CoulAdmission},
        {"glace sous les lumières", 132, 110, CoulTrait},
    };
    for (const Sonde& s : sondes)
        EXPECT_EQ(Hex(FondMoteur.Pixel(s.x, s.y)), Hex(s.couleur)) << s.nom;
    EXPECT_EQ(ImageMoteur.Image(), FondMoteur.Image());
}

// Par les lumières ouvertes de la glace, boîte, transferts, alésage et cavité
// d'échappement ne forment qu'une région ; les parois du bloc en sont séparées.
TEST_F(VueParDefaut, RegionsDuFond) {
    ImageMoteur.CopieDe(FondMoteur);
    EXPECT_TRUE(Relies(210, 50, 110, 60));  // alésage et boîte, par le transfert haut
    EXPECT_TRUE(Relies(153, 78, 110, 60));  // cavité et boîte, par la lumière d'échappement
    EXPECT_TRUE(Relies(210, 110, 154, 50)); // alésage haut et bas
    EXPECT_FALSE(Relies(247, 78, 210, 78)); // paroi et alésage
    EXPECT_FALSE(Relies(169, 78, 153, 78)); // paroi et cavité
}

TEST_F(VueParDefaut, FondRetraceALIdentique) {
    const QImage premier = FondMoteur.Image().copy();
    Rafraichit(77); // l'image affichée change, le fond ne bouge pas
    EXPECT_EQ(FondMoteur.Image(), premier);
    TraceFond();
    EXPECT_EQ(FondMoteur.Image(), premier);
    EXPECT_EQ(ImageMoteur.Image(), premier);
}

} // namespace
