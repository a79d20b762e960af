<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr_FR">
<context>
    <name>AnimationGif</name>
    <message>
        <source>L&apos;animation compte plus de 256 couleurs : un GIF ne peut pas les montrer exactement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Le GIF n&apos;a pas pu être écrit : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Une image de l&apos;animation a une couleur hors de sa palette</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChoixLangue</name>
    <message>
        <source>Le choix de la langue n&apos;a pas pu être enregistré dans « %1 »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue du programme, à partir de son prochain démarrage :</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Ecriture</name>
    <message>
        <source>Impossible d&apos;écrire « %1 » : %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Exports</name>
    <message>
        <source>L&apos;image n&apos;a pas pu être convertie en PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moteurs à vapeur (*.moteur);;Tous les fichiers (*)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Fenetres</name>
    <message>
        <source>moteur sans fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (modifié)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Garde</name>
    <message>
        <source>Moteur à vapeur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erreur inconnue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KelDimen</name>
    <message>
        <source>Dimensions du moteur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Construire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler Modif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KelPrinc</name>
    <message>
        <source>Fichiers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter les tables (CSV)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter l&apos;image (PNG)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter l&apos;animation (GIF)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation M/A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle de rotation du vilbrequin 0° - 360°</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pression d&apos;alimentation vapeur 0-8 bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couple</source>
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
        <source>Total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couple moyen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cycle &quot;P.V&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter les tables (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tables CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter l&apos;image (PNG)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images PNG (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir un moteur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer le moteur sous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer les modifications du moteur ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer les modifications de « %1 » ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sans enregistrement, elles seront perdues.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Kelindic</name>
    <message>
        <source>Haut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Haut : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bas  : %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Kelinfo</name>
    <message>
        <source>Informations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Par l&apos;équipe du simulateur</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LigneDeCommande</name>
    <message>
        <source>Affiche cette aide et quitte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Affiche la version et quitte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Écrit un tour du moteur animé en GIF dans SORTIE.gif, sans fenêtre ni écran, puis quitte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SORTIE.gif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avec --animation : degrés entre deux images, 1, 2, 5 ou 10 (5 par défaut).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEGRES</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avec --animation : les barres de couple et le diagramme P-V à côté du moteur.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Langue des fenêtres et des messages : fr ou en. Sans elle, celle choisie par « Fichiers → Langue / Language… », sinon l&apos;anglais si le système est en anglais, et le français dans tous les autres cas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LANGUE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation d&apos;un petit moteur à vapeur à double effet et tiroir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FICHIER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moteur à ouvrir au démarrage, comme par « Fichiers → Ouvrir ». Sans fichier, le moteur par défaut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[FICHIER.moteur]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Un seul fichier de moteur à la fois.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pas et --instruments ne vont qu&apos;avec --animation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--pas attend 1, 2, 5 ou 10 degrés, et non « %1 ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--langue attend fr ou en, et non « %1 ».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moteur-vapeur : %1

%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
<context>
    <name>ModuleAnalyse</name>
    <message>
        <source>La fenêtre d&apos;analyse ne peut pas s&apos;ouvrir : %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>son module %1 ne se charge pas (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 n&apos;est pas son module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>son module est introuvable (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoteurCourant</name>
    <message>
        <source>Simulation d&apos;un moteur à vapeur</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Nombres</name>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une valeur en virgule flottante correcte</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
