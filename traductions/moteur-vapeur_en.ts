<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr_FR">
<context>
    <name>Modele</name>
    <message>
        <source>Général</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caractéristiques de la structure (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Piston et course (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vilbrequin et excentrique (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumières et transferts du cylindre (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tiroir (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Caractéristiques de la vapeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distance entre axe cylindre et glace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espace mort coté haut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espace mort coté bas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diamètre des culasses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Epaisseur des culasses</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Epaisseur boite à vapeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Epaisseur couvercle boite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diamètre glissière</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longueur glissière</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diamètre du piston</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course du piston</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Epaisseur du piston</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diamètre tige de piston</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longeur tige de piston</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longueur du coulisseau</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position axe tête de bielle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longueur bielle motrice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longueur bielle distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Course du tiroir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diamètre tige distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diamètre d&apos;excentrique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diamètre arbre et maneton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Largeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longueur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Espace entre les lumières</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calage de l&apos;excentrique (°)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longueur du tiroir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Longeur de la poche du tiroir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profondeur de la poche du tiroir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pression admission</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pression d&apos;échappement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient polytropique</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumière d&apos;admission :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumière d&apos;échappement :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume mort dans les transferts :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>( pressions en bar )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumière d&apos;admission, largeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumière d&apos;admission, longueur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumière d&apos;échappement, largeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lumière d&apos;échappement, longueur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume mort dans les transferts, haut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume mort dans les transferts, bas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une longueur positive d&apos;au plus 1000 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une longueur positive ou nulle d&apos;au plus 1000 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un diamètre positif, plus petit que celui du piston</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une longueur d&apos;au plus 1000 mm, plus grande que la moitié de la course du piston</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une course positive ou nulle d&apos;au plus 1000 mm, plus petite que deux fois la longueur de la bielle de distribution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un volume de 0 à 10⁹ mm³ qui, avec l&apos;espace mort haut, laisse au moins 1 mm³ à la chambre haute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un volume de 0 à 10⁹ mm³ qui, avec l&apos;espace mort bas, laisse au moins 1 mm³ à la chambre basse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un angle de -360 à 360°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un nombre, ramené ensuite entre 0 et 8 bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une pression relative de -1 à 8 bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un coefficient positif d&apos;au plus 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une vitesse de 1 à 100000 tr/min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient de débit des lumières</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>un coefficient plus grand que 0 et d&apos;au plus 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Surchauffe de la vapeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une surchauffe de 0 à 500 K</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Température de l&apos;eau d&apos;alimentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une température de 1 à 99 °C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ADMISSION</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DETENTE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ECHAPPEMENT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COMPRESSION</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
