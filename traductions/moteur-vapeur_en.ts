<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr_FR">
<context>
    <name>AnimationGif</name>
    <message>
        <source>L&apos;animation compte plus de 256 couleurs : un GIF ne peut pas les montrer exactement</source>
        <translation>The animation has more than 256 colours: a GIF cannot show them exactly</translation>
    </message>
    <message>
        <source>Le GIF n&apos;a pas pu être écrit : %1</source>
        <translation>The GIF could not be written: %1</translation>
    </message>
    <message>
        <source>erreur inconnue</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Une image de l&apos;animation a une couleur hors de sa palette</source>
        <translation>A frame of the animation has a colour outside its palette</translation>
    </message>
</context>
<context>
    <name>CalculsAnalyse</name>
    <message>
        <source>faute inconnue</source>
        <translation>unknown fault</translation>
    </message>
    <message>
        <source>à %1 tr/min, %2</source>
        <translation>at %1 rpm, %2</translation>
    </message>
</context>
<context>
    <name>ChiffresAffiches</name>
    <message>
        <source>Référence</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Écart</source>
        <translation>Difference</translation>
    </message>
</context>
<context>
    <name>ChoixLangue</name>
    <message>
        <source>Le choix de la langue n&apos;a pas pu être enregistré dans « %1 »</source>
        <translation>The choice of language could not be saved in “%1”</translation>
    </message>
    <message>
        <source>Langue du programme, à partir de son prochain démarrage :</source>
        <translation>Language of the program, from its next start:</translation>
    </message>
</context>
<context>
    <name>DialogueAnimation</name>
    <message>
        <source>Pas entre deux images</source>
        <translation>Step between two frames</translation>
    </message>
    <message>
        <source>Contenu</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>le moteur seul</source>
        <translation>the engine alone</translation>
    </message>
    <message>
        <source>le moteur et ses instruments</source>
        <translation>the engine and its instruments</translation>
    </message>
    <message>
        <source>Durée d&apos;un tour :</source>
        <translation>Duration of a revolution:</translation>
    </message>
    <message>
        <source>Exporter…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>À %1°, un tour dure au moins %2 s au lieu des %3 s de la fenêtre : un GIF ne montre aucune image moins de %4 centièmes de seconde.</source>
        <translation>At %1°, a revolution lasts at least %2 s instead of the window&apos;s %3 s: a GIF shows no frame for less than %4 hundredths of a second.</translation>
    </message>
    <message>
        <source>Par défaut, un tour dure %1 s, comme dans la fenêtre ; une durée plus longue le ralentit.</source>
        <translation>By default, a revolution lasts %1 s, as in the window; a longer duration slows it down.</translation>
    </message>
</context>
<context>
    <name>Ecriture</name>
    <message>
        <source>Impossible d&apos;écrire « %1 » : %2</source>
        <translation>Cannot write “%1”: %2</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>it is a folder</translation>
    </message>
</context>
<context>
    <name>ExportAnimation</name>
    <message>
        <source>Exporter l&apos;animation (GIF)</source>
        <translation>Export the animation (GIF)</translation>
    </message>
    <message>
        <source>Animations GIF (*.gif)</source>
        <translation>GIF animations (*.gif)</translation>
    </message>
    <message>
        <source>Écriture de l&apos;animation…</source>
        <translation>Writing the animation…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Exports</name>
    <message>
        <source>L&apos;image n&apos;a pas pu être convertie en PNG</source>
        <translation>The picture could not be converted to PNG</translation>
    </message>
    <message>
        <source>Moteurs à vapeur (*.moteur);;Tous les fichiers (*)</source>
        <translation>Steam engines (*.moteur);;All files (*)</translation>
    </message>
</context>
<context>
    <name>Fautes</name>
    <message>
        <source>Division par zéro en virgule flottante</source>
        <translation>Floating-point division by zero</translation>
    </message>
    <message>
        <source>Opération en virgule flottante incorrecte</source>
        <translation>Invalid floating-point operation</translation>
    </message>
    <message>
        <source>Débordement en virgule flottante</source>
        <translation>Floating-point overflow</translation>
    </message>
    <message>
        <source>Hors du domaine de la ligne de saturation (IAPWS-IF97, région %1) : %2</source>
        <translation>Outside the range of the saturation line (IAPWS-IF97, region %1): %2</translation>
    </message>
    <message>
        <source>Hors du domaine des propriétés de l&apos;eau liquide (IAPWS-IF97, région %1) : %2</source>
        <translation>Outside the range of the liquid water properties (IAPWS-IF97, region %1): %2</translation>
    </message>
    <message>
        <source>Hors du domaine des propriétés de la vapeur (IAPWS-IF97, région %1) : %2</source>
        <translation>Outside the range of the steam properties (IAPWS-IF97, region %1): %2</translation>
    </message>
    <message>
        <source>La marche à vitesse suit la loi p / ρⁿ, qui demande un coefficient polytropique plus grand que 1 (il vaut %1)</source>
        <translation>Running at speed follows the law p / ρⁿ, which needs a polytropic index greater than 1 (it is %1)</translation>
    </message>
    <message>
        <source>La marche demande une vitesse positive</source>
        <translation>Running needs a positive speed</translation>
    </message>
    <message>
        <source>Pas de marche périodique à %1 tr/min après %2 tours : les masses des chambres changent encore d&apos;un tour à l&apos;autre</source>
        <translation>No periodic running at %1 rpm after %2 revolutions: the masses in the chambers still change from one revolution to the next</translation>
    </message>
    <message>
        <source>Une courbe de marche demande des vitesses</source>
        <translation>A running curve needs speeds</translation>
    </message>
    <message>
        <source>Calcul annulé</source>
        <translation>Calculation cancelled</translation>
    </message>
    <message>
        <source>L&apos;intégration n&apos;a pas pu avancer (%1 de CVODE : « %2 », à t = %3)</source>
        <translation>The integration could not advance (%1 of CVODE: “%2”, at t = %3)</translation>
    </message>
    <message>
        <source>L&apos;intégration demande au moins deux instants, bornés aux deux bouts</source>
        <translation>The integration needs at least two instants, bounded at both ends</translation>
    </message>
    <message>
        <source>L&apos;état à intégrer n&apos;a pas la taille du système</source>
        <translation>The state to integrate does not have the size of the system</translation>
    </message>
    <message>
        <source>lecture impossible, le fichier n&apos;existe pas</source>
        <translation>cannot read, the file does not exist</translation>
    </message>
    <message>
        <source>lecture impossible, permission refusée</source>
        <translation>cannot read, permission denied</translation>
    </message>
    <message>
        <source>lecture impossible, c&apos;est un dossier</source>
        <translation>cannot read, it is a folder</translation>
    </message>
    <message>
        <source>lecture impossible, %1</source>
        <translation>cannot read, %1</translation>
    </message>
    <message>
        <source>lecture impossible, erreur d&apos;entrée-sortie</source>
        <translation>cannot read, input/output error</translation>
    </message>
    <message>
        <source>trop grand (%1 octets) ; un fichier de moteur fait au plus %2 Kio</source>
        <translation>too large (%1 bytes); an engine file is at most %2 KiB</translation>
    </message>
    <message>
        <source>trop grand ; un fichier de moteur fait au plus %1 Kio</source>
        <translation>too large; an engine file is at most %1 KiB</translation>
    </message>
    <message>
        <source>octets qui ne sont pas du texte UTF-8</source>
        <translation>bytes that are not UTF-8 text</translation>
    </message>
    <message>
        <source>fichier vide ; la première ligne doit être « %1 »</source>
        <translation>empty file; the first line must be “%1”</translation>
    </message>
    <message>
        <source>version %1 inconnue ; ce programme lit les versions %2 et %3</source>
        <translation>unknown version %1; this program reads versions %2 and %3</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier de moteur : la première ligne doit être « %1 »</source>
        <translation>not an engine file: the first line must be “%1”</translation>
    </message>
    <message>
        <source>ligne illisible « %1 » ; une ligne « Nom = valeur » est attendue</source>
        <translation>unreadable line “%1”; a line “Name = value” is expected</translation>
    </message>
    <message>
        <source>nom inconnu « %1 »</source>
        <translation>unknown name “%1”</translation>
    </message>
    <message>
        <source>%1 en double ; déjà donné ligne %2</source>
        <translation>%1 given twice; already given on line %2</translation>
    </message>
    <message>
        <source>texte en trop après la valeur de %1 : « %2 »</source>
        <translation>extra text after the value of %1: “%2”</translation>
    </message>
    <message>
        <source>la valeur de %1, « %2 », n&apos;est pas un nombre fini écrit avec un point</source>
        <translation>the value of %1, “%2”, is not a finite number written with a point</translation>
    </message>
    <message>
        <source>fin du fichier sans %1 (%2)</source>
        <translation>end of file without %1 (%2)</translation>
    </message>
    <message>
        <source>%1 : %2 ne convient pas. Attendu : %3.</source>
        <translation>%1: %2 is not suitable. Expected: %3.</translation>
    </message>
    <message>
        <source>Fichier « %1 » : %2</source>
        <translation>File “%1”: %2</translation>
    </message>
    <message>
        <source>Fichier « %1 », ligne %2 : %3</source>
        <translation>File “%1”, line %2: %3</translation>
    </message>
</context>
<context>
    <name>Fenetres</name>
    <message>
        <source>moteur sans fichier</source>
        <translation>engine without a file</translation>
    </message>
    <message>
        <source>%1 (modifié)</source>
        <translation>%1 (modified)</translation>
    </message>
</context>
<context>
    <name>Garde</name>
    <message>
        <source>Moteur à vapeur</source>
        <translation>Steam engine</translation>
    </message>
    <message>
        <source>Erreur inconnue</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>GraphiquesAnalyse</name>
    <message>
        <source>référence : </source>
        <translation>reference: </translation>
    </message>
</context>
<context>
    <name>KelDimen</name>
    <message>
        <source>Dimensions du moteur</source>
        <translation>Engine dimensions</translation>
    </message>
    <message>
        <source>Construire</source>
        <translation>Build</translation>
    </message>
    <message>
        <source>Annuler Modif</source>
        <translation>Undo Changes</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>KelPrinc</name>
    <message>
        <source>Fichiers</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Ouvrir</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Enregistrer sous</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Exporter les tables (CSV)…</source>
        <translation>Export the tables (CSV)…</translation>
    </message>
    <message>
        <source>Exporter l&apos;image (PNG)…</source>
        <translation>Export the picture (PNG)…</translation>
    </message>
    <message>
        <source>Exporter l&apos;animation (GIF)…</source>
        <translation>Export the animation (GIF)…</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Infos</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Rotation M/A</source>
        <translation>Run/Stop</translation>
    </message>
    <message>
        <source>Réglages</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Angle de rotation du vilbrequin 0° - 360°</source>
        <translation>Crankshaft angle 0° - 360°</translation>
    </message>
    <message>
        <source>Pression d&apos;alimentation vapeur 0-8 bar</source>
        <translation>Steam supply pressure 0-8 bar</translation>
    </message>
    <message>
        <source>Couple</source>
        <translation>Torque</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Couple moyen</source>
        <translation>Mean torque</translation>
    </message>
    <message>
        <source>Cycle &quot;P.V&quot;</source>
        <translation>&quot;P-V&quot; cycle</translation>
    </message>
    <message>
        <source>Exporter les tables (CSV)</source>
        <translation>Export the tables (CSV)</translation>
    </message>
    <message>
        <source>Tables CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>Exporter l&apos;image (PNG)</source>
        <translation>Export the picture (PNG)</translation>
    </message>
    <message>
        <source>Images PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Ouvrir un moteur</source>
        <translation>Open an engine</translation>
    </message>
    <message>
        <source>Enregistrer le moteur sous</source>
        <translation>Save the engine as</translation>
    </message>
    <message>
        <source>Enregistrer les modifications du moteur ?</source>
        <translation>Save the changes to the engine?</translation>
    </message>
    <message>
        <source>Enregistrer les modifications de « %1 » ?</source>
        <translation>Save the changes to “%1”?</translation>
    </message>
    <message>
        <source>Sans enregistrement, elles seront perdues.</source>
        <translation>If you do not save them, they will be lost.</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Haut</source>
        <comment>tête de barre de couple</comment>
        <translation>Upr.</translation>
    </message>
    <message>
        <source>Bas</source>
        <comment>tête de barre de couple</comment>
        <translation>Lwr.</translation>
    </message>
</context>
<context>
    <name>Kelindic</name>
    <message>
        <source>Haut</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Haut : %1</source>
        <translation>Upper: %1</translation>
    </message>
    <message>
        <source>Bas  : %1</source>
        <translation>Lower: %1</translation>
    </message>
</context>
<context>
    <name>Kelinfo</name>
    <message>
        <source>Informations</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Par l&apos;équipe du simulateur</source>
        <translation>By the simulator team</translation>
    </message>
</context>
<context>
    <name>LigneDeCommande</name>
    <message>
        <source>Affiche cette aide et quitte.</source>
        <translation>Displays this help and exits.</translation>
    </message>
    <message>
        <source>Affiche la version et quitte.</source>
        <translation>Displays the version and exits.</translation>
    </message>
    <message>
        <source>Écrit un tour du moteur animé en GIF dans SORTIE.gif, sans fenêtre ni écran, puis quitte.</source>
        <translation>Writes one revolution of the engine as an animated GIF to OUTPUT.gif, without a window or a screen, then exits.</translation>
    </message>
    <message>
        <source>SORTIE.gif</source>
        <translation>OUTPUT.gif</translation>
    </message>
    <message>
        <source>Avec --animation : degrés entre deux images, 1, 2, 5 ou 10 (5 par défaut).</source>
        <translation>With --animation: degrees between two frames, 1, 2, 5 or 10 (5 by default).</translation>
    </message>
    <message>
        <source>DEGRES</source>
        <translation>DEGREES</translation>
    </message>
    <message>
        <source>Avec --animation : les barres de couple et le diagramme P-V à côté du moteur.</source>
        <translation>With --animation: the torque bars and the P-V diagram beside the engine.</translation>
    </message>
    <message>
        <source>Langue des fenêtres et des messages : fr ou en. Sans elle, celle choisie par « Fichiers → Langue / Language… », sinon l&apos;anglais si le système est en anglais, et le français dans tous les autres cas.</source>
        <translation>Language of the windows and messages: fr or en. Without it, the one chosen with “File → Langue / Language…”, otherwise English if the system is in English, and French in every other case.</translation>
    </message>
    <message>
        <source>LANGUE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>Simulation d&apos;un petit moteur à vapeur à double effet et tiroir.</source>
        <translation>Simulation of a small double-acting steam engine with a slide valve.</translation>
    </message>
    <message>
        <source>FICHIER</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Moteur à ouvrir au démarrage, comme par « Fichiers → Ouvrir ». Sans fichier, le moteur par défaut.</source>
        <translation>Engine to open at start, as with “File → Open”. Without a file, the default engine.</translation>
    </message>
    <message>
        <source>[FICHIER.moteur]</source>
        <translation>[FILE.moteur]</translation>
    </message>
    <message>
        <source>Un seul fichier de moteur à la fois.</source>
        <translation>Only one engine file at a time.</translation>
    </message>
    <message>
        <source>--pas et --instruments ne vont qu&apos;avec --animation.</source>
        <translation>--pas and --instruments only go with --animation.</translation>
    </message>
    <message>
        <source>--pas attend 1, 2, 5 ou 10 degrés, et non « %1 ».</source>
        <translation>--pas expects 1, 2, 5 or 10 degrees, not “%1”.</translation>
    </message>
    <message>
        <source>--langue attend fr ou en, et non « %1 ».</source>
        <translation>--langue expects fr or en, not “%1”.</translation>
    </message>
    <message>
        <source>moteur-vapeur : %1

%2</source>
        <translation>moteur-vapeur: %1

%2</translation>
    </message>
</context>
<context>
    <name>Modele</name>
    <message>
        <source>Général</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>Valve gear</translation>
    </message>
    <message>
        <source>Paramètres</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Caractéristiques de la structure (mm)</source>
        <translation>Frame dimensions (mm)</translation>
    </message>
    <message>
        <source>Piston et course (mm)</source>
        <translation>Piston and stroke (mm)</translation>
    </message>
    <message>
        <source>Vilbrequin et excentrique (mm)</source>
        <translation>Crankshaft and eccentric (mm)</translation>
    </message>
    <message>
        <source>Lumières et transferts du cylindre (mm)</source>
        <translation>Cylinder ports and passages (mm)</translation>
    </message>
    <message>
        <source>Tiroir (mm)</source>
        <translation>Slide valve (mm)</translation>
    </message>
    <message>
        <source>Caractéristiques de la vapeur</source>
        <translation>Steam conditions</translation>
    </message>
    <message>
        <source>Distance entre axe cylindre et glace</source>
        <translation>Cylinder axis to valve face</translation>
    </message>
    <message>
        <source>Espace mort coté haut</source>
        <translation>Upper clearance</translation>
    </message>
    <message>
        <source>Espace mort coté bas</source>
        <translation>Lower clearance</translation>
    </message>
    <message>
        <source>Diamètre des culasses</source>
        <translation>Cylinder cover diameter</translation>
    </message>
    <message>
        <source>Epaisseur des culasses</source>
        <translation>Cylinder cover thickness</translation>
    </message>
    <message>
        <source>Epaisseur boite à vapeur</source>
        <translation>Steam chest thickness</translation>
    </message>
    <message>
        <source>Epaisseur couvercle boite</source>
        <translation>Chest cover thickness</translation>
    </message>
    <message>
        <source>Diamètre glissière</source>
        <translation>Guide diameter</translation>
    </message>
    <message>
        <source>Longueur glissière</source>
        <translation>Guide length</translation>
    </message>
    <message>
        <source>Diamètre du piston</source>
        <translation>Piston diameter</translation>
    </message>
    <message>
        <source>Course du piston</source>
        <translation>Piston stroke</translation>
    </message>
    <message>
        <source>Epaisseur du piston</source>
        <translation>Piston thickness</translation>
    </message>
    <message>
        <source>Diamètre tige de piston</source>
        <translation>Piston rod diameter</translation>
    </message>
    <message>
        <source>Longeur tige de piston</source>
        <translation>Piston rod length</translation>
    </message>
    <message>
        <source>Longueur du coulisseau</source>
        <translation>Crosshead length</translation>
    </message>
    <message>
        <source>Position axe tête de bielle</source>
        <translation>Crosshead pin position</translation>
    </message>
    <message>
        <source>Longueur bielle motrice</source>
        <translation>Connecting rod length</translation>
    </message>
    <message>
        <source>Longueur bielle distribution</source>
        <translation>Eccentric rod length</translation>
    </message>
    <message>
        <source>Course du tiroir</source>
        <translation>Valve travel</translation>
    </message>
    <message>
        <source>Diamètre tige distribution</source>
        <translation>Valve rod diameter</translation>
    </message>
    <message>
        <source>Diamètre d&apos;excentrique</source>
        <translation>Eccentric diameter</translation>
    </message>
    <message>
        <source>Diamètre arbre et maneton</source>
        <translation>Shaft and crankpin diameter</translation>
    </message>
    <message>
        <source>Largeur</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Longueur</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Espace entre les lumières</source>
        <translation>Space between the ports</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Calage de l&apos;excentrique (°)</source>
        <translation>Eccentric angle (°)</translation>
    </message>
    <message>
        <source>Longueur du tiroir</source>
        <translation>Slide valve length</translation>
    </message>
    <message>
        <source>Longeur de la poche du tiroir</source>
        <translation>Valve cavity length</translation>
    </message>
    <message>
        <source>Profondeur de la poche du tiroir</source>
        <translation>Valve cavity depth</translation>
    </message>
    <message>
        <source>Pression admission</source>
        <translation>Admission pressure</translation>
    </message>
    <message>
        <source>Pression d&apos;échappement</source>
        <translation>Exhaust pressure</translation>
    </message>
    <message>
        <source>Coefficient polytropique</source>
        <translation>Polytropic index</translation>
    </message>
    <message>
        <source>Lumière d&apos;admission :</source>
        <translation>Admission port:</translation>
    </message>
    <message>
        <source>Lumière d&apos;échappement :</source>
        <translation>Exhaust port:</translation>
    </message>
    <message>
        <source>Volume mort dans les transferts :</source>
        <translation>Clearance volume of the passages:</translation>
    </message>
    <message>
        <source>( pressions en bar )</source>
        <translation>( pressures in bar )</translation>
    </message>
    <message>
        <source>Lumière d&apos;admission, largeur</source>
        <translation>Admission port, width</translation>
    </message>
    <message>
        <source>Lumière d&apos;admission, longueur</source>
        <translation>Admission port, length</translation>
    </message>
    <message>
        <source>Lumière d&apos;échappement, largeur</source>
        <translation>Exhaust port, width</translation>
    </message>
    <message>
        <source>Lumière d&apos;échappement, longueur</source>
        <translation>Exhaust port, length</translation>
    </message>
    <message>
        <source>Volume mort dans les transferts, haut</source>
        <translation>Clearance volume of the passages, upper</translation>
    </message>
    <message>
        <source>Volume mort dans les transferts, bas</source>
        <translation>Clearance volume of the passages, lower</translation>
    </message>
    <message>
        <source>une longueur positive d&apos;au plus 1000 mm</source>
        <translation>a positive length of at most 1000 mm</translation>
    </message>
    <message>
        <source>une longueur positive ou nulle d&apos;au plus 1000 mm</source>
        <translation>a positive or zero length of at most 1000 mm</translation>
    </message>
    <message>
        <source>un diamètre positif, plus petit que celui du piston</source>
        <translation>a positive diameter, smaller than the piston&apos;s</translation>
    </message>
    <message>
        <source>une longueur d&apos;au plus 1000 mm, plus grande que la moitié de la course du piston</source>
        <translation>a length of at most 1000 mm, greater than half the piston stroke</translation>
    </message>
    <message>
        <source>une course positive ou nulle d&apos;au plus 1000 mm, plus petite que deux fois la longueur de la bielle de distribution</source>
        <translation>a positive or zero travel of at most 1000 mm, less than twice the length of the eccentric rod</translation>
    </message>
    <message>
        <source>un volume de 0 à 10⁹ mm³ qui, avec l&apos;espace mort haut, laisse au moins 1 mm³ à la chambre haute</source>
        <translation>a volume from 0 to 10⁹ mm³ that, with the upper clearance, leaves at least 1 mm³ to the upper chamber</translation>
    </message>
    <message>
        <source>un volume de 0 à 10⁹ mm³ qui, avec l&apos;espace mort bas, laisse au moins 1 mm³ à la chambre basse</source>
        <translation>a volume from 0 to 10⁹ mm³ that, with the lower clearance, leaves at least 1 mm³ to the lower chamber</translation>
    </message>
    <message>
        <source>un angle de -360 à 360°</source>
        <translation>an angle from -360 to 360°</translation>
    </message>
    <message>
        <source>un nombre, ramené ensuite entre 0 et 8 bar</source>
        <translation>a number, then brought between 0 and 8 bar</translation>
    </message>
    <message>
        <source>une pression relative de -1 à 8 bar</source>
        <translation>a gauge pressure from -1 to 8 bar</translation>
    </message>
    <message>
        <source>un coefficient positif d&apos;au plus 2</source>
        <translation>a positive index of at most 2</translation>
    </message>
    <message>
        <source>Vitesse</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>une vitesse de 1 à 100000 tr/min</source>
        <translation>a speed from 1 to 100000 rpm</translation>
    </message>
    <message>
        <source>Coefficient de débit des lumières</source>
        <translation>Discharge coefficient of the ports</translation>
    </message>
    <message>
        <source>un coefficient plus grand que 0 et d&apos;au plus 1</source>
        <translation>a coefficient greater than 0 and at most 1</translation>
    </message>
    <message>
        <source>Surchauffe de la vapeur</source>
        <translation>Steam superheat</translation>
    </message>
    <message>
        <source>une surchauffe de 0 à 500 K</source>
        <translation>a superheat from 0 to 500 K</translation>
    </message>
    <message>
        <source>Température de l&apos;eau d&apos;alimentation</source>
        <translation>Feed water temperature</translation>
    </message>
    <message>
        <source>une température de 1 à 99 °C</source>
        <translation>a temperature from 1 to 99 °C</translation>
    </message>
    <message>
        <source>ADMISSION</source>
        <translation>ADMISSION</translation>
    </message>
    <message>
        <source>DETENTE</source>
        <translation>EXPANSION</translation>
    </message>
    <message>
        <source>ECHAPPEMENT</source>
        <translation>EXHAUST</translation>
    </message>
    <message>
        <source>COMPRESSION</source>
        <translation>COMPRESSION</translation>
    </message>
    <message>
        <source>Avance à l&apos;admission, haut (mm²)</source>
        <translation>Admission lead, upper (mm²)</translation>
    </message>
    <message>
        <source>sans objet</source>
        <translation>not applicable</translation>
    </message>
    <message>
        <source>Admission maxi, haut (mm²)</source>
        <translation>Maximum admission, upper (mm²)</translation>
    </message>
    <message>
        <source>  à l&apos;angle</source>
        <translation>  at the angle</translation>
    </message>
    <message>
        <source>Échappement maxi, haut (mm²)</source>
        <translation>Maximum exhaust, upper (mm²)</translation>
    </message>
    <message>
        <source>Avance à l&apos;admission, bas (mm²)</source>
        <translation>Admission lead, lower (mm²)</translation>
    </message>
    <message>
        <source>Admission maxi, bas (mm²)</source>
        <translation>Maximum admission, lower (mm²)</translation>
    </message>
    <message>
        <source>Échappement maxi, bas (mm²)</source>
        <translation>Maximum exhaust, lower (mm²)</translation>
    </message>
    <message>
        <source>Travail indiqué ∮p dV, haut (J)</source>
        <translation>Indicated work ∮p dV, upper (J)</translation>
    </message>
    <message>
        <source>Travail indiqué ∮p dV, bas (J)</source>
        <translation>Indicated work ∮p dV, lower (J)</translation>
    </message>
    <message>
        <source>Travail indiqué ∮p dV, moteur (J)</source>
        <translation>Indicated work ∮p dV, engine (J)</translation>
    </message>
    <message>
        <source>Travail au vilebrequin 2π × couple moyen (J)</source>
        <translation>Crankshaft work 2π × mean torque (J)</translation>
    </message>
    <message>
        <source>Écart des deux travaux (%)</source>
        <translation>Difference of the two works (%)</translation>
    </message>
    <message>
        <source>Pression moyenne effective, haut (bar)</source>
        <translation>Mean effective pressure, upper (bar)</translation>
    </message>
    <message>
        <source>Pression moyenne effective, bas (bar)</source>
        <translation>Mean effective pressure, lower (bar)</translation>
    </message>
    <message>
        <source>Pression moyenne effective, moteur (bar)</source>
        <translation>Mean effective pressure, engine (bar)</translation>
    </message>
    <message>
        <source>Puissance indiquée (W)</source>
        <translation>Indicated power (W)</translation>
    </message>
    <message>
        <source>Couple total maxi (N·m)</source>
        <translation>Maximum total torque (N·m)</translation>
    </message>
    <message>
        <source>Couple total mini (N·m)</source>
        <translation>Minimum total torque (N·m)</translation>
    </message>
    <message>
        <source>Coefficient de fluctuation</source>
        <translation>Coefficient of fluctuation</translation>
    </message>
    <message>
        <source>Vapeur d&apos;admission (°C)</source>
        <translation>Admission steam (°C)</translation>
    </message>
    <message>
        <source>Densité de la vapeur d&apos;admission (kg/m³)</source>
        <translation>Admission steam density (kg/m³)</translation>
    </message>
    <message>
        <source>Travail indiqué ∮p dV (J)</source>
        <translation>Indicated work ∮p dV (J)</translation>
    </message>
    <message>
        <source>Couple moyen (N·m)</source>
        <translation>Mean torque (N·m)</translation>
    </message>
    <message>
        <source>Débit de vapeur (kg/h)</source>
        <translation>Steam flow (kg/h)</translation>
    </message>
    <message>
        <source>Consommation spécifique (kg/kWh)</source>
        <translation>Specific consumption (kg/kWh)</translation>
    </message>
    <message>
        <source>Chaleur de la chaudière (W)</source>
        <translation>Boiler heat (W)</translation>
    </message>
    <message>
        <source>Rendement indiqué (%)</source>
        <translation>Indicated efficiency (%)</translation>
    </message>
    <message>
        <source>Pression à la coupure, haut (bar)</source>
        <translation>Pressure at cut-off, upper (bar)</translation>
    </message>
    <message>
        <source>sans coupure</source>
        <translation>no cut-off</translation>
    </message>
    <message>
        <source>Pression à la coupure, bas (bar)</source>
        <translation>Pressure at cut-off, lower (bar)</translation>
    </message>
    <message>
        <source>Début d&apos;admission</source>
        <translation>Admission opens</translation>
    </message>
    <message>
        <source>Fin d&apos;admission</source>
        <translation>Cut-off</translation>
    </message>
    <message>
        <source>Ouverture de l&apos;échappement</source>
        <translation>Exhaust opens</translation>
    </message>
    <message>
        <source>Fermeture de l&apos;échappement</source>
        <translation>Exhaust closes</translation>
    </message>
</context>
<context>
    <name>ModuleAnalyse</name>
    <message>
        <source>La fenêtre d&apos;analyse ne peut pas s&apos;ouvrir : %1</source>
        <translation>The analysis window cannot open: %1</translation>
    </message>
    <message>
        <source>son module %1 ne se charge pas (%2)</source>
        <translation>its module %1 does not load (%2)</translation>
    </message>
    <message>
        <source>%1 n&apos;est pas son module</source>
        <translation>%1 is not its module</translation>
    </message>
    <message>
        <source>son module est introuvable (%1)</source>
        <translation>its module cannot be found (%1)</translation>
    </message>
</context>
<context>
    <name>MoteurCourant</name>
    <message>
        <source>Simulation d&apos;un moteur à vapeur</source>
        <translation>Simulation of a steam engine</translation>
    </message>
</context>
<context>
    <name>Nombres</name>
    <message>
        <source>&apos;%1&apos; n&apos;est pas une valeur en virgule flottante correcte</source>
        <translation>&apos;%1&apos; is not a valid floating-point value</translation>
    </message>
</context>
<context>
    <name>PageCourbe</name>
    <message>
        <source>Courbe de marche</source>
        <translation>Speed curve</translation>
    </message>
    <message>
        <source>Vitesse (tr/min)</source>
        <translation>Speed (rpm)</translation>
    </message>
    <message>
        <source>Puissance indiquée (W)</source>
        <translation>Indicated power (W)</translation>
    </message>
    <message>
        <source>Débit de vapeur (kg/h)</source>
        <translation>Steam flow (kg/h)</translation>
    </message>
    <message>
        <source>Puissance</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Débit de vapeur</source>
        <translation>Steam flow</translation>
    </message>
    <message>
        <source>Vitesse choisie</source>
        <translation>Chosen speed</translation>
    </message>
    <message>
        <source>Puissance maxi</source>
        <translation>Maximum power</translation>
    </message>
</context>
<context>
    <name>PageGraphiquesTour</name>
    <message>
        <source>Couples sur un tour</source>
        <translation>Torques over a revolution</translation>
    </message>
    <message>
        <source>Couple (N·m)</source>
        <translation>Torque (N·m)</translation>
    </message>
    <message>
        <source>Pressions dans les chambres</source>
        <translation>Pressures in the chambers</translation>
    </message>
    <message>
        <source>Pression relative (bar)</source>
        <translation>Gauge pressure (bar)</translation>
    </message>
    <message>
        <source>Ouvertures des lumières</source>
        <translation>Port openings</translation>
    </message>
    <message>
        <source>Ouverture (mm²)</source>
        <translation>Opening (mm²)</translation>
    </message>
    <message>
        <source>Angle du vilebrequin (°)</source>
        <translation>Crank angle (°)</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>Moyen</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>Admission</source>
        <translation>Admission</translation>
    </message>
    <message>
        <source>Échappement</source>
        <translation>Exhaust</translation>
    </message>
    <message>
        <source>Haut, à vitesse</source>
        <translation>Upper, at speed</translation>
    </message>
    <message>
        <source>Bas, à vitesse</source>
        <translation>Lower, at speed</translation>
    </message>
    <message>
        <source>Admission haut</source>
        <translation>Admission upper</translation>
    </message>
    <message>
        <source>Admission bas</source>
        <translation>Admission lower</translation>
    </message>
    <message>
        <source>Échappement haut</source>
        <translation>Exhaust upper</translation>
    </message>
    <message>
        <source>Échappement bas</source>
        <translation>Exhaust lower</translation>
    </message>
    <message>
        <source>à %1 tr/min</source>
        <translation>at %1 rpm</translation>
    </message>
    <message>
        <source>Haut, %1</source>
        <translation>Upper, %1</translation>
    </message>
    <message>
        <source>Bas, %1</source>
        <translation>Lower, %1</translation>
    </message>
</context>
<context>
    <name>PageMarche</name>
    <message>
        <source>Conditions de marche</source>
        <translation>Running conditions</translation>
    </message>
    <message>
        <source>Entrée : prendre cette valeur ; Échap : valeur en cours</source>
        <translation>Enter: take this value; Esc: current value</translation>
    </message>
    <message>
        <source>Quasi statique et à vitesse</source>
        <translation>Quasi-static and at speed</translation>
    </message>
    <message>
        <source>quasi-statique</source>
        <translation>quasi-static</translation>
    </message>
    <message>
        <source>Courbe de marche : %p %</source>
        <translation>Speed curve: %p %</translation>
    </message>
    <message>
        <source>Modèle à vitesse : la vapeur passe les lumières en un temps fini et suit la loi p / ρⁿ ; ni échange de chaleur, ni condensation, ni fuite, ni frottement. Chiffres indiqués, consommation surestimée (voir le README).</source>
        <translation>At-speed model: the steam passes the ports in a finite time and follows the law p / ρⁿ; no heat exchange, no condensation, no leakage, no friction. Indicated figures, overestimated consumption (see the README).</translation>
    </message>
    <message>
        <source>à %1 tr/min</source>
        <translation>at %1 rpm</translation>
    </message>
    <message>
        <source>Marche à vitesse en calcul…</source>
        <translation>Running at speed being computed…</translation>
    </message>
    <message>
        <source> Référence : </source>
        <translation> Reference: </translation>
    </message>
    <message>
        <source>Puissance maxi : %1 W à %2 tr/min</source>
        <translation>Maximum power: %1 W at %2 rpm</translation>
    </message>
    <message>
        <source> ; référence : %1 W à %2 tr/min</source>
        <translation>; reference: %1 W at %2 rpm</translation>
    </message>
    <message>
        <source> ; pas de courbe de la référence : </source>
        <translation>; no curve for the reference: </translation>
    </message>
    <message>
        <source>Pas de courbe de marche : </source>
        <translation>No speed curve: </translation>
    </message>
    <message>
        <source>Courbe de marche en calcul…</source>
        <translation>Speed curve being computed…</translation>
    </message>
</context>
<context>
    <name>PagePV</name>
    <message>
        <source>Diagramme P-V des chambres</source>
        <translation>P-V diagram of the chambers</translation>
    </message>
    <message>
        <source>Volume de la chambre (mm³)</source>
        <translation>Chamber volume (mm³)</translation>
    </message>
    <message>
        <source>Pression relative (bar)</source>
        <translation>Gauge pressure (bar)</translation>
    </message>
    <message>
        <source>Haut, quasi-statique</source>
        <translation>Upper, quasi-static</translation>
    </message>
    <message>
        <source>Bas, quasi-statique</source>
        <translation>Lower, quasi-static</translation>
    </message>
    <message>
        <source>Haut, à vitesse</source>
        <translation>Upper, at speed</translation>
    </message>
    <message>
        <source>Bas, à vitesse</source>
        <translation>Lower, at speed</translation>
    </message>
</context>
<context>
    <name>PageTour</name>
    <message>
        <source>Événements de la distribution</source>
        <translation>Valve events</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>Chambre</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Événement</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Course (%)</source>
        <translation>Stroke (%)</translation>
    </message>
    <message>
        <source>Chiffres du tour</source>
        <translation>Figures of the revolution</translation>
    </message>
    <message>
        <source>Moteur</source>
        <translation>Engine</translation>
    </message>
    <message>
        <source>Référence</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Écart</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>Haut</source>
        <translation>Upper</translation>
    </message>
    <message>
        <source>Bas</source>
        <translation>Lower</translation>
    </message>
    <message>
        <source>jamais</source>
        <translation>never</translation>
    </message>
    <message>
        <source>toujours</source>
        <translation>always</translation>
    </message>
    <message>
        <source>La lumière d&apos;admission ne s&apos;ouvre jamais du tour.</source>
        <translation>The admission port never opens during the revolution.</translation>
    </message>
    <message>
        <source>La lumière d&apos;échappement ne s&apos;ouvre jamais du tour.</source>
        <translation>The exhaust port never opens during the revolution.</translation>
    </message>
    <message>
        <source>La lumière d&apos;admission reste ouverte tout le tour.</source>
        <translation>The admission port stays open all the revolution.</translation>
    </message>
    <message>
        <source>La lumière d&apos;échappement reste ouverte tout le tour.</source>
        <translation>The exhaust port stays open all the revolution.</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Analyse du tour</source>
        <translation>Analysis of the revolution</translation>
    </message>
    <message>
        <source>Tour quasi statique</source>
        <translation>Quasi-static revolution</translation>
    </message>
    <message>
        <source>Marche à vitesse</source>
        <translation>Running at speed</translation>
    </message>
    <message>
        <source>Sur le tour</source>
        <translation>Over the revolution</translation>
    </message>
    <message>
        <source>Diagramme P-V</source>
        <translation>P-V diagram</translation>
    </message>
    <message>
        <source>Courbe de marche</source>
        <translation>Speed curve</translation>
    </message>
    <message>
        <source>Exporter</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Exporter ce graphique en PNG…</source>
        <translation>Export this chart as PNG…</translation>
    </message>
    <message>
        <source>Graphique des couples (PNG)…</source>
        <translation>Torque chart (PNG)…</translation>
    </message>
    <message>
        <source>Graphique des pressions (PNG)…</source>
        <translation>Pressure chart (PNG)…</translation>
    </message>
    <message>
        <source>Graphique des ouvertures (PNG)…</source>
        <translation>Port opening chart (PNG)…</translation>
    </message>
    <message>
        <source>Diagramme P-V (PNG)…</source>
        <translation>P-V diagram (PNG)…</translation>
    </message>
    <message>
        <source>Courbe de marche (PNG)…</source>
        <translation>Speed curve (PNG)…</translation>
    </message>
    <message>
        <source>Exporter les tables à la vitesse (CSV)…</source>
        <translation>Export the tables at speed (CSV)…</translation>
    </message>
    <message>
        <source>Exporter la courbe de marche (CSV)…</source>
        <translation>Export the speed curve (CSV)…</translation>
    </message>
    <message>
        <source>Référence</source>
        <translation>Reference</translation>
    </message>
    <message>
        <source>Comparer avec un fichier…</source>
        <translation>Compare with a file…</translation>
    </message>
    <message>
        <source>Prendre le moteur actuel comme référence</source>
        <translation>Take the current engine as reference</translation>
    </message>
    <message>
        <source>Oublier la référence</source>
        <translation>Forget the reference</translation>
    </message>
    <message>
        <source>Exporter le graphique (PNG)</source>
        <translation>Export the chart (PNG)</translation>
    </message>
    <message>
        <source>Images PNG (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Pas de marche à exporter : </source>
        <translation>No running to export: </translation>
    </message>
    <message>
        <source>Exporter les tables à la vitesse (CSV)</source>
        <translation>Export the tables at speed (CSV)</translation>
    </message>
    <message>
        <source>Tables CSV (*.csv)</source>
        <translation>CSV tables (*.csv)</translation>
    </message>
    <message>
        <source>La courbe de marche n&apos;est pas encore calculée</source>
        <translation>The speed curve is not computed yet</translation>
    </message>
    <message>
        <source>Pas de courbe à exporter : </source>
        <translation>No curve to export: </translation>
    </message>
    <message>
        <source>Exporter la courbe de marche (CSV)</source>
        <translation>Export the speed curve (CSV)</translation>
    </message>
    <message>
        <source>Comparer avec un fichier</source>
        <translation>Compare with a file</translation>
    </message>
    <message>
        <source>moteur actuel</source>
        <translation>current engine</translation>
    </message>
</context>
</TS>
