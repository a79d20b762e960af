#include "KelPrinc.h"

#include "Arrondi.h"
#include "CadreFenetre.h"
#include "ChoixLangue.h"
#include "Ecriture.h"
#include "ExportAnimation.h"
#include "Exports.h"
#include "Garde.h"
#include "Icone.h"
#include "KelCalc.h"
#include "KelFichier.h"
#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"
#include "Kelinfo.h"
#include "ModuleAnalyse.h"
#include "Nombres.h"
#include "Polices.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <filesystem>

TForm1* Form1 = nullptr;

namespace {

// Taille extérieure de la maquette ; le menu prend le haut de la zone
// cliente, au-dessus des contrôles.
constexpr int LargeurExterieure = 880, HauteurExterieure = 656;

QGroupBox* CadreGroupe(QWidget* parent, const char* nom, int x, int y, int largeur, int hauteur,
                       const QString& legende) {
    auto* groupe = new QGroupBox(legende, parent);
    groupe->setObjectName(QLatin1String(nom));
    groupe->setGeometry(x, y, largeur, hauteur);
    return groupe;
}

// Le dossier et le nom du moteur courant, proposés au dialogue.
void PrepareDialogue(QFileDialog& dialogue) {
    PrepareDialogueDeQt(dialogue, FiltreMoteurs, QString::fromUtf8(ExtensionMoteur.substr(1)));
    if (!FichierMoteur.isEmpty()) {
        dialogue.setDirectory(QFileInfo(FichierMoteur).absolutePath());
        dialogue.selectFile(QFileInfo(FichierMoteur).fileName());
    } else {
        dialogue.setDirectory(QDir::currentPath());
    }
}

template <typename Controle> Controle* Nomme(Controle* controle, const char* nom) {
    controle->setObjectName(QLatin1String(nom));
    return controle;
}

} // namespace

TForm1::TForm1() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(TitreFenetre.Texte() + QStringLiteral("[*]"));
    setWindowIcon(QIcon(QPixmap::fromImage(DessineIcone().Image())));
    setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 13));
    setBackgroundRole(QPalette::Button);
    ConstruitMenu();
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(client);
    ConstruitControles(client);
    Principale = {this, ScrollBar2, Edit2, Timer1};
    move(209, 116);
    resize(LargeurExterieure - 2 * BordFenetre, HauteurExterieure - BarreDeTitre - 2 * BordFenetre);
    Creation();
}

TForm1::~TForm1() {
    if (Form1 == this) Form1 = nullptr;
    if (Principale.Fenetre == this) Principale = {};
}

void TForm1::ConstruitMenu() {
    QMenu* Fichiers1 = menuBar()->addMenu(QCoreApplication::translate("KelPrinc", "Fichiers"));
    Fichiers1->setObjectName(QStringLiteral("Fichiers1"));
    Ouvrir1 = Fichiers1->addAction(QCoreApplication::translate("KelPrinc", "Ouvrir"));
    Ouvrir1->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    Fichiers1->addSeparator();
    Enregistrer1 = Fichiers1->addAction(QCoreApplication::translate("KelPrinc", "Enregistrer"));
    Enregistrer1->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    Enregistrersous1 =
        Fichiers1->addAction(QCoreApplication::translate("KelPrinc", "Enregistrer sous"));
    Enregistrersous1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    Fichiers1->addSeparator();
    ExporterTables1 =
        Fichiers1->addAction(QCoreApplication::translate("KelPrinc", "Exporter les tables (CSV)…"));
    ExporterImage1 =
        Fichiers1->addAction(QCoreApplication::translate("KelPrinc", "Exporter l'image (PNG)…"));
    ExporterAnimation1 = Fichiers1->addAction(
        QCoreApplication::translate("KelPrinc", "Exporter l'animation (GIF)…"));
    Fichiers1->addSeparator();
    // Dans les deux langues : on le trouve sans lire celle des fenêtres.
    Langue1 = Fichiers1->addAction(QStringLiteral("Langue / Language…"));
    Quitter1 = Fichiers1->addAction(QCoreApplication::translate("KelPrinc", "Quitter"));
    Analyse1 = menuBar()->addAction(QCoreApplication::translate("KelPrinc", "Analyse"));
    Infos1 = menuBar()->addAction(QCoreApplication::translate("KelPrinc", "Infos"));
    connect(Ouvrir1, &QAction::triggered, this, [this] { Garde([this] { Ouvrir1Click(); }); });
    connect(Enregistrer1, &QAction::triggered, this,
            [this] { Garde([this] { Enregistrer1Click(); }); });
    connect(Enregistrersous1, &QAction::triggered, this,
            [this] { Garde([this] { Enregistrersous1Click(); }); });
    connect(Langue1, &QAction::triggered, this, [this] { Garde([this] { Langue1Click(); }); });
    connect(Quitter1, &QAction::triggered, this, [this] { Garde([this] { Quitter1Click(); }); });
    connect(Infos1, &QAction::triggered, this, [this] { Garde([this] { Infos1Click(); }); });
    connect(Analyse1, &QAction::triggered, this, [this] { Garde([this] { Analyse1Click(); }); });
    connect(ExporterTables1, &QAction::triggered, this,
            [this] { Garde([this] { ExporterTables1Click(); }); });
    connect(ExporterImage1, &QAction::triggered, this,
            [this] { Garde([this] { ExporterImage1Click(); }); });
    connect(ExporterAnimation1, &QAction::triggered, this,
            [this] { Garde([this] { ExporterAnimation1Click(); }); });
}

void TForm1::ConstruitControles(QWidget* client) {
    CadreSimul = Nomme(new ControleImage(client, 9, 9, 466, 565), "ImageSimul");
    CadreSimul->Relie(ImageSimul);

    Button1 = Nomme(
        new Bouton(client, 487, 9, 89, 24, QCoreApplication::translate("KelPrinc", "Dimensions")),
        "Button1");
    Button1->setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 15));
    Button1->QuandClic = [this] { Button1Click(); };
    Button3 = Nomme(
        new Bouton(client, 751, 9, 88, 24, QCoreApplication::translate("KelPrinc", "Rotation M/A")),
        "Button3");
    Button3->QuandClic = [this] { Rotation(); };

    QGroupBox* GroupBox1 = CadreGroupe(client, "GroupBox1", 486, 46, 364, 155,
                                       QCoreApplication::translate("KelPrinc", "Réglages"));
    new Etiquette(
        GroupBox1, 50, 25, 229, 16,
        QCoreApplication::translate("KelPrinc", "Angle de rotation du vilbrequin 0° - 360°"));
    ScrollBar1 = Nomme(new BarreDefilement(GroupBox1, 20, 50, 206, 16), "ScrollBar1");
    ScrollBar1->FixeBornes(0, 3600); // dixièmes de degré
    ScrollBar1->FixePas(1, 20);
    ScrollBar1->QuandChange = [this] { ChangeAlpha(); };
    ScrollBar1->PeintSonFond(); // changés à chaque tic de la rotation
    Edit1 = Nomme(new Saisie(GroupBox1, 245, 46, 52, 24), "Edit1");
    Edit1->QuandTouche = [this](int touche) { SaisirAlpha(touche); };
    Edit1->PeintSonFond();
    new Etiquette(
        GroupBox1, 50, 85, 228, 16,
        QCoreApplication::translate("KelPrinc", "Pression d'alimentation vapeur 0-8 bar"));
    ScrollBar2 = Nomme(new BarreDefilement(GroupBox1, 20, 110, 206, 16), "ScrollBar2");
    ScrollBar2->FixeBornes(0, 80); // dixièmes de bar
    ScrollBar2->FixePas(1, 5);
    ScrollBar2->QuandChange = [this] { ChangePression(); };
    Edit2 = Nomme(new Saisie(GroupBox1, 245, 106, 52, 24), "Edit2");
    Edit2->QuandTouche = [this](int touche) { SaisirPression(touche); };

    QGroupBox* GroupBox2 = CadreGroupe(client, "GroupBox2", 486, 215, 132, 279,
                                       QCoreApplication::translate("KelPrinc", "Couple"));
    // Au-dessus de barres serrées : l'anglais les abrège.
    new Etiquette(GroupBox2, 10, 20, 28, 16,
                  QCoreApplication::translate("KelPrinc", "Haut", "tête de barre de couple"));
    new Etiquette(GroupBox2, 55, 20, 24, 16,
                  QCoreApplication::translate("KelPrinc", "Bas", "tête de barre de couple"));
    new Etiquette(GroupBox2, 90, 20, 31, 16, QCoreApplication::translate("KelPrinc", "Total"));
    // Les barres font 140 pixels ; leurs contrôles en montrent 139.
    Nomme(new ControleImage(GroupBox2, 20, 41, 10, 139), "ImgVuH")->Relie(ImgVuH);
    Nomme(new ControleImage(GroupBox2, 60, 41, 10, 139), "ImgVuB")->Relie(ImgVuB);
    Nomme(new ControleImage(GroupBox2, 100, 41, 10, 139), "ImgVuT")->Relie(ImgVuT);
    new Etiquette(GroupBox2, 20, 194, 87, 16,
                  QCoreApplication::translate("KelPrinc", "Couple moyen"));
    auto* cMoy =
        Nomme(new Etiquette(GroupBox2, 25, 215, 79, 20, QStringLiteral("0.000 Nm")), "CMoy");
    cMoy->setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 18, true));
    cMoy->FixeCouleurTexte(0x800000);
    cMoy->Relie(CMoy);

    QGroupBox* GroupBox3 = CadreGroupe(client, "GroupBox3", 628, 215, 222, 279,
                                       QCoreApplication::translate("KelPrinc", "Cycle \"P.V\""));
    auto* radioPVH = Nomme(
        new BoutonRadio(GroupBox3, 30, 20, 61, 16, QCoreApplication::translate("KelPrinc", "Haut")),
        "RadioPVH");
    radioPVH->FixeCoche(true);
    radioPVH->Relie(RadioPVH);
    radioPVH->QuandClic = [this] { AutreCyclePV(); };
    RadioPVB = Nomme(
        new BoutonRadio(GroupBox3, 100, 20, 61, 16, QCoreApplication::translate("KelPrinc", "Bas")),
        "RadioPVB");
    RadioPVB->QuandClic = [this] { AutreCyclePV(); };
    Nomme(new ControleImage(GroupBox3, 10, 41, 200, 176), "ImgCycle")->Relie(ImgCycle);
    Nomme(new Etiquette(GroupBox3, 20, 219, 88, 16, QStringLiteral("Haut : EtatHaut")), "NoteEtatH")
        ->Relie(NoteEtatH);
    Nomme(new Etiquette(GroupBox3, 20, 246, 83, 16, QStringLiteral("Bas  : EtatBas")), "NoteEtatB")
        ->Relie(NoteEtatB);

    Timer1 = new Minuterie(this, 50);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->QuandTic = [this] { TimerRotation(); };

    // Ordre du clavier : les deux boutons, puis les réglages, puis le diagramme.
    QWidget* ordre[] = {Button1, Button3, ScrollBar1, Edit1, ScrollBar2, Edit2, radioPVH, RadioPVB};
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
}

void TForm1::closeEvent(QCloseEvent* evenement) {
    // Un moteur modifié n'est jamais perdu sans que la personne l'ait dit :
    // « Annuler », ou un enregistrement qui échoue, laisse tout tourner.
    if (!fermetureAcceptee_) {
        Garde([this] { fermetureAcceptee_ = AbandonAccepte(); });
        if (!fermetureAcceptee_) {
            evenement->ignore();
            return;
        }
    }
    // Fermer la fenêtre principale termine le programme, même si la boîte
    // d'informations ou les dimensions restent ouvertes.
    Dimensions.Cache();
    Timer1->FixeActive(false);
    evenement->accept();
    QApplication::quit();
}

// --- Démarrage

void Initialisation() {
    ValeursParDefaut(); // calcule aussi AxeTiroir, CentreCylindre et LongTigeDist
    // Le moteur de démarrage, sans fichier : rien n'est encore modifié.
    FichierMoteur.clear();
    DimensionsDuFichier = DimensionsActuelles();
    Conditions = ConditionsDuFichier = ConditionsMarche{};
    CreeImagesMoteur();
    DimPrete = false;
    CreeImagesInstruments();
    RadioPVH.FixeCoche(true);
    PosPiston = 0;
    PosTiroir = 0;
    Alpha = 0;
    Form1->ScrollBar1->FixePosition(0);
    Form1->Edit1->FixeTexte(QStringLiteral("0"));
    // De 0 à 30 : ChangePression tourne ici, en entier, avant que la fenêtre
    // des dimensions n'existe.
    Form1->ScrollBar2->FixePosition(ArrondiEtendu(10.0L * PressionAdm));
    Form1->Edit2->FixeTexte(ReelEnTexte(PressionAdm));
    AlphaExc = CalageExc;
    // Les valeurs de construction des paramètres par défaut sont déjà calculées.
    Form1->Timer1->FixeActive(false);
    Vitesse = 1;
    CalculEchelleCouple();
}

void TForm1::Creation() {
    CadreSimul->resize(CadreSimul->width(), HauteurImage);
    CadreSimul->resize(LargeurImage, HauteurImage);
    Form1 = this;
    Initialisation();
    CalculEchelle();
    TraceFond();
    CalculPositions();
    TraceMobiles();
    ColoreChambres();
    TraceAxes();
    ImageSimul.Montre(ImageMoteur);
    ImgVuH.Montre(ImageVu);
    ImgVuB.Montre(ImageVu);
    ImgVuT.Montre(ImageVu);
    CalculCycle();
    TraceCyclesPV();
    AfficheCouples();
    AffichePointPV();
}

// --- Gestionnaires

void TForm1::ChangeAlpha() {
    Alpha = ScrollBar1->Position() / 10.0;
    Edit1->FixeTexte(ReelEnTexte(Alpha));
    CalculPositions();
    TraceMobiles();
    ColoreChambres();
    TraceAxes();
    ImageSimul.Montre(ImageMoteur);
    AfficheCouples();
    AffichePointPV();
    SuitCurseurAnalyse();
}

void TForm1::ChangePression() {
    PressionAdm = ScrollBar2->Position() / 10.0;
    AfficheTitre(); // la pression est l'une des 36 cotes du moteur
    Edit2->FixeTexte(ReelEnTexte(PressionAdm));
    if (DimPrete) Dimensions.AffichePression();
    CalculEchelleCouple();
    CalculCycle();
    AfficheCouples();
    TraceCyclesPV();
    AffichePointPV();
    SuitAnalyse();
}

void TForm1::SaisirAlpha(int Touche) {
    if (Touche == ToucheEntree) {
        // Une saisie illisible lève ici : angle, barre et texte restent tels quels.
        double v = TexteEnReel(Edit1->Texte());
        if (v < 0) v = 0;
        if (v > 360) v = 360;
        ScrollBar1->FixePosition(ArrondiEtendu(10.0L * v));
    } else if (Touche == ToucheEchappe) {
        Edit1->FixeTexte(ReelEnTexte(ScrollBar1->Position() / 10.0));
    }
}

void TForm1::SaisirPression(int Touche) {
    if (Touche == ToucheEntree) {
        double v = TexteEnReel(Edit2->Texte());
        if (v < 0) v = 0;
        // La barre ramène tout ce qui dépasse 8 bar à sa borne.
        ScrollBar2->FixePosition(ArrondiEtendu(10.0L * v));
    } else if (Touche == ToucheEchappe) {
        Edit2->FixeTexte(ReelEnTexte(ScrollBar2->Position() / 10.0));
    }
}

void TForm1::Rotation() {
    Timer1->FixeActive(!Timer1->Active());
}

void TForm1::TimerRotation() {
    Alpha = Alpha + 10 * Vitesse;
    // Le tour repart de 0 exactement, sans reporter l'excédent.
    if (Alpha >= 360) Alpha = 0;
    ScrollBar1->FixePosition(ArrondiEtendu(10.0L * Alpha));
}

void TForm1::AutreCyclePV() {
    TraceCyclesPV();
    AffichePointPV();
}

void TForm1::Button1Click() {
    Dimensions.Montre();
}

void TForm1::Quitter1Click() {
    // closeEvent demande s'il faut enregistrer, puis cache les dimensions.
    close();
}

void TForm1::Langue1Click() {
    ChoisitLangue(this);
}

void TForm1::Infos1Click() {
    Form3->show();
}

void TForm1::Analyse1Click() {
    // Son module n'est chargé qu'ici, à la première ouverture (ModuleAnalyse.h).
    if (AnalyseChargee == nullptr)
        AnalyseChargee =
            &ChargeModuleAnalyse(CheminsModuleAnalyse(QCoreApplication::applicationDirPath()));
    QMainWindow* analyse = AnalyseChargee->Fenetre(this, LiensPrincipale);
    analyse->show();
    analyse->raise();
    analyse->activateWindow();
    // Cachée, elle n'a rien suivi : tout est refait à l'ouverture.
    AnalyseChargee->Affiche();
}

void TForm1::ExporterTables1Click() {
    const QString chemin = DemandeFichierAEcrire(
        this, QCoreApplication::translate("KelPrinc", "Exporter les tables (CSV)"),
        QCoreApplication::translate("KelPrinc", "Tables CSV (*.csv)"), QStringLiteral("csv"),
        QStringLiteral("tables.csv"));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin, TablesDeLaLangue());
}

void TForm1::ExporterImage1Click() {
    const QString chemin = DemandeFichierAEcrire(
        this, QCoreApplication::translate("KelPrinc", "Exporter l'image (PNG)"),
        QCoreApplication::translate("KelPrinc", "Images PNG (*.png)"), QStringLiteral("png"),
        QStringLiteral("moteur.png"));
    if (chemin.isEmpty()) return;
    EcritFichier(chemin, ImageEnPng(ImageSimul.Image().Image()));
}

void TForm1::ExporterAnimation1Click() {
    // La rotation s'arrête le temps de l'export, dialogues compris, puis
    // reprend comme elle était, même après un échec.
    const bool tournait = Timer1->Active();
    Timer1->FixeActive(false);
    try {
        ExporteAnimation(this);
    } catch (...) {
        Timer1->FixeActive(tournait);
        throw;
    }
    Timer1->FixeActive(tournait);
}

// --- Fichiers de moteur

void TForm1::Ouvrir1Click() {
    // Ouvrir remplace le moteur : ses modifications d'abord.
    if (!AbandonAccepte()) return;
    QFileDialog dialogue(this, QCoreApplication::translate("KelPrinc", "Ouvrir un moteur"));
    PrepareDialogue(dialogue);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return;
    OuvreFichier(dialogue.selectedFiles().constFirst());
}

void TForm1::Enregistrer1Click() {
    if (FichierMoteur.isEmpty())
        ChoisitEtEnregistre();
    else
        EnregistreFichier(FichierMoteur);
}

void TForm1::Enregistrersous1Click() {
    ChoisitEtEnregistre();
}

void TForm1::OuvreFichier(const QString& chemin) {
    // Tout est lu et vérifié avant que rien ne change : un fichier refusé
    // laisse le moteur, les images, les tables et le nom du fichier.
    ConditionsMarche conditions;
    RangeDimensions(LitFichierMoteur(std::filesystem::path(chemin.toStdU16String()), &conditions));
    // Les conditions avant le moteur : la marche de l'analyse se refait avec lui.
    Conditions = ConditionsDuFichier = conditions;
    FichierMoteur = QFileInfo(chemin).absoluteFilePath();
    DimensionsDuFichier = DimensionsActuelles();
    ReconstruitMoteur();
    // La barre ramène la pression au dixième, entre 0 et 8 bar : le moteur
    // ouvert est celui qui tourne, non modifié.
    DimensionsDuFichier = DimensionsActuelles();
    AfficheTitre();
    Dimensions.AfficheValeurs();
}

void TForm1::EnregistreFichier(const QString& chemin) {
    // Les valeurs appliquées ; un texte tapé dans les dimensions et pas encore
    // construit n'en fait pas partie.
    const ValeursDimensions valeurs = DimensionsActuelles();
    EcritFichier(chemin, QByteArray::fromStdString(TexteMoteur(valeurs, Conditions)));
    FichierMoteur = QFileInfo(chemin).absoluteFilePath();
    DimensionsDuFichier = valeurs;
    ConditionsDuFichier = Conditions;
    AfficheTitre();
}

bool TForm1::ChoisitEtEnregistre() {
    QFileDialog dialogue(this,
                         QCoreApplication::translate("KelPrinc", "Enregistrer le moteur sous"));
    PrepareDialogue(dialogue);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
    EnregistreFichier(dialogue.selectedFiles().constFirst());
    return true;
}

bool TForm1::AbandonAccepte() {
    if (!MoteurModifie()) return true;
    const QString question =
        FichierMoteur.isEmpty()
            ? QCoreApplication::translate("KelPrinc", "Enregistrer les modifications du moteur ?")
            : QCoreApplication::translate("KelPrinc", "Enregistrer les modifications de « %1 » ?")
                  .arg(QFileInfo(FichierMoteur).fileName());
    QMessageBox boite(QMessageBox::Warning, TitreApplication, question, QMessageBox::NoButton,
                      this);
    boite.setInformativeText(
        QCoreApplication::translate("KelPrinc", "Sans enregistrement, elles seront perdues."));
    QPushButton* enregistrer = boite.addButton(
        QCoreApplication::translate("KelPrinc", "Enregistrer"), QMessageBox::AcceptRole);
    QPushButton* perdre =
        boite.addButton(QCoreApplication::translate("KelPrinc", "Ne pas enregistrer"),
                        QMessageBox::DestructiveRole);
    QPushButton* annuler = boite.addButton(QCoreApplication::translate("KelPrinc", "Annuler"),
                                           QMessageBox::RejectRole);
    boite.setDefaultButton(enregistrer);
    boite.setEscapeButton(annuler);
    boite.exec();
    if (boite.clickedButton() == perdre) return true;
    if (boite.clickedButton() != enregistrer) return false;
    // Un échec d'écriture lève et laisse le programme ouvert.
    if (FichierMoteur.isEmpty()) return ChoisitEtEnregistre();
    EnregistreFichier(FichierMoteur);
    return true;
}
