// « Fichiers → Exporter l'animation (GIF)… » : chaque image du fichier, relue
// par le lecteur de GIF de Qt, est ce que la fenêtre montre à son angle ; le
// nombre d'images, les délais et la boucle ; l'état partagé rendu octet pour
// octet ; la rotation arrêtée pendant l'export ; l'annulation et l'échec
// d'écriture ; le dialogue des choix ; le même GIF écrit par la ligne de
// commande sans fenêtre.
#include "MontageFenetres.h"
#include "TailleBornee.h"

#include "AnimationEnLigne.h"
#include "AnimationGif.h"
#include "ExportAnimation.h"
#include "KelDimensions.h"
#include "KelFichier.h"
#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"

#include <QAction>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#ifndef KEL_EXEMPLES
#error "KEL_EXEMPLES : dossier des moteurs d'exemple"
#endif

namespace {

// --- Une personne devant l'export : elle règle le dialogue des choix et le
// valide (ou y renonce), donne le nom du fichier, accepte de remplacer, note
// et ferme les boîtes d'erreur, et annule la progression si on le lui dit. À
// chaque fenêtre, elle note si la rotation tournait.

struct Reglage {
    std::optional<int> Pas;         // bouton de pas à cocher
    bool Instruments = false;       // « le moteur et ses instruments »
    std::optional<double> Secondes; // durée d'un tour à taper
    bool Renonce = false;           // « Annuler » dans le dialogue des choix
};

class PersonneQuiExporte {
  public:
    PersonneQuiExporte(Reglage reglage, QString fichier, bool annuleProgression = false)
        : reglage_(std::move(reglage)), fichier_(std::move(fichier)), annule_(annuleProgression) {
        minuteur_.setInterval(1);
        QObject::connect(&minuteur_, &QTimer::timeout, [this] { Regarde(); });
        minuteur_.start();
        depuis_.start();
    }

    int Choix = 0;               // dialogues des choix vus
    int Fichiers = 0;            // dialogues de fichiers vus
    int Progressions = 0;        // boîtes de progression vues
    std::vector<QString> Boites; // textes des boîtes d'erreur
    bool RotationVue = false;    // la rotation tournait pendant une fenêtre de l'export

  private:
    void Regarde() {
        QWidget* modale = QApplication::activeModalWidget();
        if (modale == nullptr || !modale->isVisible()) return;
        if (depuis_.elapsed() > 20000) { // un test qui ne bloque jamais
            if (auto* d = qobject_cast<QDialog*>(modale)) d->reject();
            return;
        }
        if (std::find(vues_.begin(), vues_.end(), modale) != vues_.end()) return;
        vues_.emplace_back(modale);
        RotationVue = RotationVue || Form1->Timer1->Active();
        if (auto* choix = dynamic_cast<DialogueAnimation*>(modale)) {
            ++Choix;
            if (reglage_.Pas) {
                const auto i = std::find(PasAnimation.begin(), PasAnimation.end(), *reglage_.Pas);
                choix->BoutonsPas[static_cast<std::size_t>(i - PasAnimation.begin())]->click();
            }
            if (reglage_.Instruments) choix->AvecInstruments->click();
            if (reglage_.Secondes) choix->DureeTour->setValue(*reglage_.Secondes);
            QMetaObject::invokeMethod(choix, reglage_.Renonce ? "reject" : "accept",
                                      Qt::QueuedConnection);
        } else if (auto* dialogue = qobject_cast<QFileDialog*>(modale)) {
            ++Fichiers;
            dialogue->selectFile(fichier_);
            QMetaObject::invokeMethod(dialogue, "accept", Qt::QueuedConnection);
        } else if (auto* progression = qobject_cast<QProgressDialog*>(modale)) {
            ++Progressions;
            if (annule_) progression->cancel();
        } else if (auto* boite = qobject_cast<QMessageBox*>(modale)) {
            if (qobject_cast<QFileDialog*>(boite->parentWidget()) != nullptr) {
                boite->button(QMessageBox::Yes)->click(); // remplacer
            } else {
                Boites.push_back(boite->text());
                boite->button(QMessageBox::Ok)->click();
            }
        }
    }

    Reglage reglage_;
    QString fichier_;
    bool annule_;
    std::vector<QPointer<QWidget>> vues_;
    QTimer minuteur_;
    QElapsedTimer depuis_;
};

QByteArray Lit(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// --- Ce que la fenêtre montre à l'angle courant, assemblé comme l'export le
// promet : la coupe à gauche ; avec les instruments, à 10 pixels de la coupe
// et du haut, les barres haut, bas, total et le diagramme montré, à 10
// pixels l'un de l'autre, sur le gris du fond de la coupe.
QImage CeQueMontreLaFenetre(bool instruments) {
    const QImage coupe = ImageSimul.Image().Image();
    if (!instruments) return coupe;
    QImage image(595, 450, QImage::Format_RGB32);
    image.fill(QColor(0xD2, 0xD2, 0xD2));
    const auto colle = [&image](const QImage& i, int x, int y) {
        for (int j = 0; j < i.height(); ++j)
            std::memcpy(image.scanLine(y + j) + 4 * x, i.constScanLine(j),
                        4 * static_cast<std::size_t>(i.width()));
    };
    colle(coupe, 0, 0);
    colle(ImgVuH.Image().Image(), 360, 10);
    colle(ImgVuB.Image().Image(), 380, 10);
    colle(ImgVuT.Image().Image(), 400, 10);
    colle(ImgCycle.Image().Image(), 420, 10);
    return image;
}

void EnregistreEnEchec(const QImage& image, const std::string& nom) {
    QDir().mkpath(QStringLiteral(KEL_REPERTOIRE_ECHECS));
    const QString chemin =
        QStringLiteral(KEL_REPERTOIRE_ECHECS "/") + QString::fromStdString(nom) + ".png";
    image.save(chemin, "PNG");
    std::cerr << "Image du test en échec : " << chemin.toStdString() << '\n';
}

class Animation : public FenetresDemarrees {
  protected:
    QString Chemin(const QString& nom) const { return dossier_.filePath(nom); }
    QTemporaryDir dossier_;
};

// --- Chaque image est celle de la fenêtre à son angle

struct CasImages {
    const char* Nom;
    int Pas;
    bool Instruments;
    bool DiagrammeBas;              // le diagramme P-V montré est celui du bas
    std::optional<double> Secondes; // durée tapée, sinon celle proposée
    int Images;
    int Duree; // centièmes, somme des délais
};

class ImagesDuTour : public Animation, public ::testing::WithParamInterface<CasImages> {};

TEST_P(ImagesDuTour, CellesDeLaFenetreAChaqueAngle) {
    const CasImages c = GetParam();
    // Un autre moteur, une autre pression, un angle quelconque : rien de ce
    // qui est montré avant l'export ne doit s'y glisser.
    Form1->OuvreFichier(QStringLiteral(KEL_EXEMPLES "/longue-course.moteur"));
    Tape(Form1->Edit2, QStringLiteral("4,5"));
    if (c.DiagrammeBas) Form1->RadioPVB->click();
    Form1->ScrollBar1->FixePosition(1234);
    const QString chemin = Chemin(QStringLiteral("tour.gif"));
    {
        PersonneQuiExporte personne(
            {c.Pas == PasAnimationParDefaut ? std::nullopt : std::optional<int>(c.Pas),
             c.Instruments, c.Secondes, false},
            chemin);
        Form1->ExporterAnimation1->trigger();
        EXPECT_EQ(personne.Choix, 1);
        EXPECT_EQ(personne.Fichiers, 1);
        EXPECT_TRUE(personne.Boites.empty());
    }

    QFile fichier(chemin);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    QImageReader lecteur(&fichier, "gif");
    EXPECT_EQ(lecteur.loopCount(), -1); // sans fin
    std::vector<int> delais;
    int differentes = 0;
    for (int k = 0; lecteur.canRead(); ++k) {
        const QImage lue = lecteur.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(lue.isNull()) << k;
        delais.push_back(lecteur.nextImageDelay());
        ASSERT_LT(k, c.Images);
        // L'angle k × pas, amené par la barre comme la rotation le fait.
        Form1->ScrollBar1->FixePosition(10 * k * c.Pas);
        const QImage attendue = CeQueMontreLaFenetre(c.Instruments);
        if (lue != attendue && differentes++ == 0) {
            const std::string nom = std::string("Animation.") + c.Nom + "-" + std::to_string(k);
            EnregistreEnEchec(lue, nom + "-lue");
            EnregistreEnEchec(attendue, nom + "-attendue");
        }
        EXPECT_TRUE(lue == attendue) << "image " << k << ", " << k * c.Pas << "°";
    }
    EXPECT_EQ(static_cast<int>(delais.size()), c.Images);
    EXPECT_EQ(std::accumulate(delais.begin(), delais.end(), 0), 10 * c.Duree);
    const auto [mini, maxi] = std::minmax_element(delais.begin(), delais.end());
    EXPECT_GE(*mini, 10 * DelaiMinimal);
    EXPECT_LE(*maxi - *mini, 10); // l'arrondi réparti : deux valeurs voisines au plus
}

INSTANTIATE_TEST_SUITE_P(
    Exports, ImagesDuTour,
    ::testing::Values(CasImages{"ParDefaut", 5, false, false, std::nullopt, 72, 180},
                      CasImages{"InstrumentsBasPlusLent", 10, true, true, 2.5, 36, 250},
                      CasImages{"Moteur2Allonge", 2, false, false, std::nullopt, 180, 360}),
    [](const auto& info) { return std::string(info.param.Nom); });

// --- La ligne de commande, sans fenêtre : pour le même moteur, le GIF que
// le menu écrit, octet pour octet, quoi que la fenêtre ait montré avant.

// Le moteur : un fichier de exemples/, sinon un jeu retouché écrit pour le
// test, sinon (ni l'un ni l'autre) celui du démarrage, sans fichier.
struct CasLigne {
    const char* Nom;
    const char* Exemple;
    void (*Retouche)(ValeursDimensions&);
    int Pas;
    ContenuAnimation Contenu;
};

void PrintTo(const CasLigne& c, std::ostream* flux) {
    *flux << c.Nom;
}

double& Cote(ValeursDimensions& v, const double& parametre) {
    return v[static_cast<std::size_t>(IndiceDimension(parametre))];
}

class AnimationSansFenetre : public Animation, public ::testing::WithParamInterface<CasLigne> {};

TEST_P(AnimationSansFenetre, LeGifDuMenuOctetPourOctet) {
    const CasLigne c = GetParam();
    QString moteur;
    if (c.Exemple != nullptr) {
        moteur = QStringLiteral(KEL_EXEMPLES "/") + QLatin1String(c.Exemple);
    } else if (c.Retouche != nullptr) {
        ValeursDimensions v = DimensionsParDefaut();
        c.Retouche(v);
        ASSERT_FALSE(VerifieDimensions(v));
        moteur = Chemin(QStringLiteral("jeu.moteur"));
        QFile f(moteur);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(TexteMoteur(v)));
    }
    // La fenêtre démarrée, le fichier ouvert comme par « Ouvrir » : ce que le
    // menu exporterait.
    if (!moteur.isEmpty()) Form1->OuvreFichier(moteur);
    const QByteArray attendu = AnimationGif(c.Pas, c.Contenu, DureeTourMinimale(c.Pas)).value();

    // Un autre moteur, une autre pression, l'autre diagramme, un autre angle :
    // la ligne de commande repart de rien.
    Form1->OuvreFichier(QStringLiteral(KEL_EXEMPLES "/longue-course.moteur"));
    Tape(Form1->Edit2, QStringLiteral("4,5"));
    Form1->RadioPVB->click();
    Form1->ScrollBar1->FixePosition(1234);
    const QString sortie = Chemin(QStringLiteral("tour.gif"));
    ASSERT_EQ(EcritAnimationEnLigne(sortie, c.Pas, c.Contenu, moteur), 0);
    const QByteArray ecrit = Lit(sortie);
    ASSERT_FALSE(ecrit.isEmpty());
    EXPECT_TRUE(ecrit == attendu) << ecrit.size() << " octets écrits, " << attendu.size()
                                  << " attendus";
}

INSTANTIATE_TEST_SUITE_P(
    Ligne, AnimationSansFenetre,
    ::testing::Values(
        CasLigne{"SansFichier", nullptr, nullptr, 5, ContenuAnimation::MoteurSeul},
        CasLigne{"SansFichierInstruments", nullptr, nullptr, 10,
                 ContenuAnimation::MoteurEtInstruments},
        CasLigne{"DetenteLongue", "detente-longue.moteur", nullptr, 10,
                 ContenuAnimation::MoteurEtInstruments},
        CasLigne{"MarcheArriere", "marche-arriere.moteur", nullptr, 10,
                 ContenuAnimation::MoteurEtInstruments},
        // La pression ramenée par la barre : ChangePression passe à l'ouverture.
        CasLigne{"PressionHorsDeLaBarre", nullptr,
                 [](ValeursDimensions& v) { Cote(v, PressionAdm) = 12.25; }, 10,
                 ContenuAnimation::MoteurEtInstruments},
        // Aucune lumière ne s'ouvre : les chambres gardent les constantes du démarrage.
        CasLigne{"TiroirSansCourse", nullptr,
                 [](ValeursDimensions& v) {
                     Cote(v, CourseTiroir) = 0;
                     Cote(v, PressionAdm) = 6.5;
                 },
                 10, ContenuAnimation::MoteurEtInstruments},
        // Plus grand que le moteur par défaut, dessiné à l'échelle de celui-ci.
        CasLigne{"GrandeCourse", nullptr,
                 [](ValeursDimensions& v) {
                     Cote(v, CoursePiston) = 40;
                     Cote(v, LongBielle) = 70;
                     Cote(v, LongTige) = 60;
                 },
                 10, ContenuAnimation::MoteurSeul}),
    [](const auto& info) { return std::string(info.param.Nom); });

// --- L'état partagé, octet pour octet

struct Octets {
    std::string Nom;
    QByteArray Valeur;
};

void AjouteVariable(std::vector<Octets>& etat, const char* nom, const void* adresse,
                    std::size_t taille) {
    etat.push_back(
        {nom, QByteArray(static_cast<const char*>(adresse), static_cast<qsizetype>(taille))});
}

void AjouteImage(std::vector<Octets>& etat, const std::string& nom, const Bitmap& image) {
    const QImage& i = image.Image();
    QByteArray pixels(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
    pixels += QByteArray::number(i.width()) + 'x' + QByteArray::number(i.height()) + ' ' +
              QByteArray::number(i.format());
    etat.push_back({nom + " (pixels)", pixels});
    QByteArray dessin;
    const auto ajoute = [&dessin](const auto& v) {
        dessin.append(reinterpret_cast<const char*>(&v), sizeof v);
    };
    ajoute(image.Plume.Couleur);
    ajoute(image.Plume.Epaisseur);
    ajoute(image.Plume.Style);
    ajoute(image.Plume.Mode);
    ajoute(image.Brosse.Couleur);
    ajoute(image.Brosse.Pleine);
    ajoute(image.Police.Taille);
    ajoute(image.Police.Couleur);
    ajoute(image.Position().X);
    ajoute(image.Position().Y);
    dessin += image.Police.Nom.toUtf8();
    etat.push_back({nom + " (plume, brosse, police, position)", dessin});
}

void AjouteControle(std::vector<Octets>& etat, const std::string& nom, const ImageAffichee& c) {
    AjouteImage(etat, nom, c.Image());
    QByteArray zone;
    for (const QRect& r : c.ZoneChangee())
        zone += QByteArray::number(r.x()) + ',' + QByteArray::number(r.y()) + ',' +
                QByteArray::number(r.width()) + ',' + QByteArray::number(r.height()) + ';';
    etat.push_back({nom + " (zone changée)", zone});
    etat.push_back({nom + " (relié)", QByteArray(c.QuandChange ? "oui" : "non")});
}

#define KEL_VARIABLE(v) AjouteVariable(etat, #v, &(v), sizeof(v))

std::vector<Octets> EtatPartage() {
    std::vector<Octets> etat;
    // Modèle
    KEL_VARIABLE(AxeTiroir), KEL_VARIABLE(CentreCylindre), KEL_VARIABLE(LongTigeDist);
    KEL_VARIABLE(Alpha), KEL_VARIABLE(AlphaExc), KEL_VARIABLE(Beta), KEL_VARIABLE(BetaDist);
    KEL_VARIABLE(PosPied), KEL_VARIABLE(PosPiston), KEL_VARIABLE(PosPiedDist);
    KEL_VARIABLE(PosTiroir), KEL_VARIABLE(Vitesse), KEL_VARIABLE(DimPrete);
    KEL_VARIABLE(OuvAdmHaut), KEL_VARIABLE(OuvAdmBas), KEL_VARIABLE(OuvEchHaut);
    KEL_VARIABLE(OuvEchBas), KEL_VARIABLE(EtatHaut), KEL_VARIABLE(EtatBas);
    KEL_VARIABLE(CoulHaut), KEL_VARIABLE(CoulBas);
    KEL_VARIABLE(VolumeHaut), KEL_VARIABLE(VolumeBas), KEL_VARIABLE(PressionHaut);
    KEL_VARIABLE(PressionBas), KEL_VARIABLE(CoupleHaut), KEL_VARIABLE(CoupleBas);
    KEL_VARIABLE(CoupleMoyen), KEL_VARIABLE(VHaut), KEL_VARIABLE(VBas), KEL_VARIABLE(PHaut);
    KEL_VARIABLE(PBas), KEL_VARIABLE(KHaut), KEL_VARIABLE(KBas), KEL_VARIABLE(PressionAtm);
    for (const LigneDimension& ligne : TableDimensions)
        AjouteVariable(etat, ligne.Nom.data(), ligne.Parametre, sizeof(double));
    // Vue et instruments
    KEL_VARIABLE(LimiteHaut), KEL_VARIABLE(LimiteBas), KEL_VARIABLE(LimiteGauche);
    KEL_VARIABLE(LimiteDroite), KEL_VARIABLE(Echelle), KEL_VARIABLE(X0), KEL_VARIABLE(Y0);
    KEL_VARIABLE(EchelleCouple), KEL_VARIABLE(CHaut), KEL_VARIABLE(CBas);
    KEL_VARIABLE(EchellePVV), KEL_VARIABLE(EchellePVP);
    AjouteImage(etat, "FondMoteur", FondMoteur);
    AjouteImage(etat, "ImageMoteur", ImageMoteur);
    AjouteImage(etat, "FondVu", FondVu);
    AjouteImage(etat, "ImageVu", ImageVu);
    AjouteImage(etat, "FondPVHaut", FondPVHaut);
    AjouteImage(etat, "FondPVBas", FondPVBas);
    AjouteImage(etat, "ImagePVHaut", ImagePVHaut);
    AjouteImage(etat, "ImagePVBas", ImagePVBas);
    // Ce que la fenêtre montre
    AjouteControle(etat, "ImageSimul", ImageSimul);
    AjouteControle(etat, "ImgVuH", ImgVuH);
    AjouteControle(etat, "ImgVuB", ImgVuB);
    AjouteControle(etat, "ImgVuT", ImgVuT);
    AjouteControle(etat, "ImgCycle", ImgCycle);
    etat.push_back({"CMoy", CMoy.Texte().toUtf8()});
    etat.push_back({"NoteEtatH", NoteEtatH.Texte().toUtf8()});
    etat.push_back({"NoteEtatB", NoteEtatB.Texte().toUtf8()});
    etat.push_back({"RadioPVH", QByteArray(RadioPVH.Cochee() ? "cochée" : "non")});
    etat.push_back({"ScrollBar1", QByteArray::number(Form1->ScrollBar1->Position())});
    etat.push_back({"ScrollBar2", QByteArray::number(Form1->ScrollBar2->Position())});
    etat.push_back({"Edit1", Form1->Edit1->Texte().toUtf8()});
    etat.push_back({"Edit2", Form1->Edit2->Texte().toUtf8()});
    etat.push_back({"Timer1", QByteArray(Form1->Timer1->Active() ? "tourne" : "arrêté")});
    return etat;
}

#undef KEL_VARIABLE

void CompareEtats(const std::vector<Octets>& avant, const std::vector<Octets>& apres) {
    ASSERT_EQ(avant.size(), apres.size());
    for (std::size_t i = 0; i < avant.size(); ++i)
        EXPECT_TRUE(avant[i].Valeur == apres[i].Valeur) << avant[i].Nom;
}

// Un état que l'export ne saurait pas refaire en retraçant : angle non
// entier, diagramme du bas, grandeurs de travail et couleur posées à la
// main ; la rotation tourne.
void PrepareEtatDifficile() {
    Form1->ScrollBar1->FixePosition(1234);
    Form1->RadioPVB->click();
    VHaut = 1.0 / 3;
    OuvEchBas = -0.0;
    ImageMoteur.Plume.Epaisseur = 7;
    Form1->Timer1->FixeActive(true);
}

TEST_F(Animation, EtatPartageRenduOctetPourOctetEtRotationArreteePendantLExport) {
    PrepareEtatDifficile();
    const std::vector<Octets> avant = EtatPartage();
    const QString chemin = Chemin(QStringLiteral("tour.gif"));
    PersonneQuiExporte personne({10, false, std::nullopt, false}, chemin);
    Form1->ExporterAnimation1->trigger();
    CompareEtats(avant, EtatPartage());
    EXPECT_EQ(personne.Fichiers, 1);
    EXPECT_FALSE(Lit(chemin).isEmpty());
    EXPECT_FALSE(personne.RotationVue);
    EXPECT_TRUE(Form1->Timer1->Active()); // reprise
}

// Une image tracée hors de tout dialogue : la même promesse pour chaque
// contenu, à tout angle.
TEST_F(Animation, EtatPartageRenduParChaqueImage) {
    PrepareEtatDifficile();
    const std::vector<Octets> avant = EtatPartage();
    for (ContenuAnimation contenu :
         {ContenuAnimation::MoteurSeul, ContenuAnimation::MoteurEtInstruments})
        for (int angle : {0, 123, 359}) {
            EXPECT_FALSE(ImageAnimation(angle, contenu).isNull());
            CompareEtats(avant, EtatPartage());
        }
}

// --- Annuler, renoncer, échouer

TEST_F(Animation, AnnulerLaProgressionNeLaisseAucunFichier) {
    PrepareEtatDifficile();
    const std::vector<Octets> avant = EtatPartage();
    // Le plus long des exports : sa progression se montre à coup sûr.
    PersonneQuiExporte personne({1, true, std::nullopt, false}, Chemin(QStringLiteral("tour.gif")),
                                true);
    Form1->ExporterAnimation1->trigger();
    EXPECT_EQ(personne.Progressions, 1);
    EXPECT_TRUE(personne.Boites.empty());
    EXPECT_TRUE(QDir(dossier_.path()).isEmpty())
        << QDir(dossier_.path()).entryList().join(' ').toStdString();
    CompareEtats(avant, EtatPartage());
}

TEST_F(Animation, RenoncerAuxChoixNeDemandeRienDAutre) {
    Form1->Timer1->FixeActive(true);
    PersonneQuiExporte personne({std::nullopt, false, std::nullopt, true},
                                Chemin(QStringLiteral("tour.gif")));
    Form1->ExporterAnimation1->trigger();
    EXPECT_EQ(personne.Choix, 1);
    EXPECT_EQ(personne.Fichiers, 0);
    EXPECT_TRUE(QDir(dossier_.path()).isEmpty());
    EXPECT_TRUE(Form1->Timer1->Active());
}

TEST_F(Animation, EchecDEcritureGardeLAncienFichierEtLeDit) {
    Form1->Timer1->FixeActive(true);
    const QString chemin = Chemin(QStringLiteral("tour.gif"));
    const QByteArray ancien = "l'ancien contenu, plus long que la borne de 16 octets\n";
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ancien);
    }
    PersonneQuiExporte personne({10, false, std::nullopt, false}, chemin);
    {
        TailleBornee borne;
        Form1->ExporterAnimation1->trigger();
    }
    EXPECT_EQ(Lit(chemin), ancien);
    ASSERT_EQ(personne.Boites.size(), 1u);
    EXPECT_TRUE(personne.Boites[0].startsWith(
        QStringLiteral("Impossible d'écrire « %1 » : ").arg(QDir::toNativeSeparators(chemin))))
        << personne.Boites[0].toStdString();
    EXPECT_EQ(QDir(dossier_.path()).entryList(QDir::Files).size(), 1); // aucun fichier temporaire
    EXPECT_TRUE(Form1->Timer1->Active()); // la rotation reprend aussi après un échec
}

// --- Le dialogue des choix

struct CasDialogue {
    int Pas;
    const char* Duree;      // texte montré, dans la langue (virgule en français)
    const char* DansLaNote; // la note dit la durée et pourquoi
};

class Dialogue : public Animation, public ::testing::WithParamInterface<CasDialogue> {};

TEST_P(Dialogue, LaDureeSuitLePasEtLaNoteLeDit) {
    DialogueAnimation dialogue(Form1);
    const CasDialogue c = GetParam();
    const auto i = std::find(PasAnimation.begin(), PasAnimation.end(), c.Pas);
    dialogue.BoutonsPas[static_cast<std::size_t>(i - PasAnimation.begin())]->click();
    EXPECT_EQ(dialogue.DureeTour->text().toStdString(), c.Duree);
    EXPECT_TRUE(dialogue.NoteDuree->text().contains(QString::fromUtf8(c.DansLaNote)))
        << dialogue.NoteDuree->text().toStdString();
    const ChoixAnimation choix = dialogue.Choix();
    EXPECT_EQ(choix.Pas, c.Pas);
    EXPECT_EQ(choix.Duree, DureeTourMinimale(c.Pas));
    // Plus court que permis : ramené au minimum.
    dialogue.DureeTour->setValue(0.5);
    EXPECT_EQ(dialogue.Choix().Duree, DureeTourMinimale(c.Pas));
}

INSTANTIATE_TEST_SUITE_P(
    Pas, Dialogue,
    ::testing::Values(CasDialogue{10, "1,80 s", "un tour dure 1,8 s, comme dans la fenêtre"},
                      CasDialogue{5, "1,80 s", "un tour dure 1,8 s, comme dans la fenêtre"},
                      CasDialogue{2, "3,60 s",
                                  "À 2°, un tour dure au moins 3,6 s au lieu des "
                                  "1,8 s de la fenêtre"},
                      CasDialogue{1, "7,20 s", "À 1°, un tour dure au moins 7,2 s"}));

TEST_F(Animation, DialogueParDefautEtDureeChoisieGardee) {
    DialogueAnimation dialogue(Form1);
    EXPECT_EQ(dialogue.windowTitle(), QStringLiteral("Exporter l'animation (GIF)"));
    EXPECT_TRUE(dialogue.MoteurSeul->isChecked());
    EXPECT_EQ(dialogue.MoteurSeul->text(), QStringLiteral("le moteur seul"));
    EXPECT_EQ(dialogue.AvecInstruments->text(), QStringLiteral("le moteur et ses instruments"));
    QStringList pas;
    for (QRadioButton* b : dialogue.BoutonsPas)
        pas << b->text() + (b->isChecked() ? QStringLiteral("*") : QString());
    EXPECT_EQ(pas.join(' '), QStringLiteral("1° 2° 5°* 10°"));
    ChoixAnimation choix = dialogue.Choix();
    EXPECT_EQ(choix.Pas, 5);
    EXPECT_EQ(choix.Contenu, ContenuAnimation::MoteurSeul);
    EXPECT_EQ(choix.Duree, 180);
    // Un tour plus lent, choisi à la main, reste le sien d'un pas à l'autre
    // tant que le pas le permet ; la durée la plus courte suit le pas.
    dialogue.DureeTour->setValue(5);
    dialogue.BoutonsPas[0]->click(); // 1° : au moins 7,2 s
    EXPECT_EQ(dialogue.Choix().Duree, 720);
    dialogue.BoutonsPas[1]->click(); // 2° : la plus courte suit, 3,6 s
    EXPECT_EQ(dialogue.Choix().Duree, 360);
    dialogue.BoutonsPas[3]->click(); // 10° : 1,8 s
    EXPECT_EQ(dialogue.Choix().Duree, 180);
    dialogue.DureeTour->setValue(2.5);
    dialogue.BoutonsPas[1]->click(); // 2° : 2,5 s ne suffit pas
    EXPECT_EQ(dialogue.Choix().Duree, 360);
    dialogue.DureeTour->setValue(4);
    dialogue.BoutonsPas[2]->click(); // 5° : 4 s restent
    dialogue.AvecInstruments->click();
    choix = dialogue.Choix();
    EXPECT_EQ(choix.Duree, 400);
    EXPECT_EQ(choix.Contenu, ContenuAnimation::MoteurEtInstruments);
}

// La durée d'un tour par défaut est celle de la rotation de la fenêtre :
// 360° par pas de 10 × Vitesse degrés, un pas par période de la minuterie.
TEST_F(Animation, DureeParDefautCelleDeLaRotation) {
    EXPECT_EQ(DureeTourFenetre * 10, 360 / (10 * Vitesse) * Form1->Timer1->interval());
}

} // namespace
