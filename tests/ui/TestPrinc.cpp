// La fenêtre principale : démarrage, saisies, rotation, diagrammes, menu,
// erreurs montrées par la garde.
#include "MontageFenetres.h"
#include "Peintures.h"

#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QPaintEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char* const MessageConversion = "'%1' n'est pas une valeur en virgule flottante correcte.";

TEST_F(FenetresDemarrees, EtatApresLeDemarrage) {
    EXPECT_EQ(Texte(Form1->Edit1), "0");
    EXPECT_EQ(Form1->ScrollBar1->Position(), 0);
    EXPECT_EQ(Texte(Form1->Edit2), "3");
    EXPECT_EQ(Form1->ScrollBar2->Position(), 30);
    EXPECT_TRUE(RadioPVH.Cochee());
    EXPECT_FALSE(Form1->RadioPVB->Cochee());
    EXPECT_FALSE(Form1->Timer1->Active());
    EXPECT_EQ(Form1->Timer1->Intervalle(), 50);
    EXPECT_EQ(Alpha, 0);
    EXPECT_EQ(PressionAdm, 3);
    EXPECT_TRUE(DimPrete);
    EXPECT_EQ(Texte(Form2->Edit19), "3");
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form3->isVisible());
    // Tout est dessiné : moteur, trois barres, couple moyen, diagramme haut.
    EXPECT_EQ(Form1->CadreSimul->size(), QSize(LargeurImage, HauteurImage));
    EXPECT_TRUE(ImageSimul.Image().Image() == ImageMoteur.Image());
    EXPECT_FALSE(ImageMoteur.Image() == FondMoteur.Image());
    for (const ImageAffichee* vu : {&ImgVuH, &ImgVuB, &ImgVuT})
        EXPECT_EQ(vu->Image().Hauteur(), 2 * DemiHauteurVu);
    EXPECT_EQ(CMoy.Texte().toStdString(), "0,142 Nm");
    EXPECT_TRUE(ImgCycle.Image().Image() == ImagePVHaut.Image());
    EXPECT_EQ(NoteEtatH.Texte().toStdString(), "Haut : ADMISSION");
    EXPECT_EQ(NoteEtatB.Texte().toStdString(), "Bas  : ECHAPPEMENT");
}

struct CasSaisie {
    const char* texte;
    int position;       // de la barre après Entrée
    const char* montre; // texte de la saisie après Entrée
};

class SaisieAngle : public FenetresDemarrees, public ::testing::WithParamInterface<CasSaisie> {};

TEST_P(SaisieAngle, EntreePasseParLaBarre) {
    Tape(Form1->Edit1, QString::fromUtf8(GetParam().texte));
    EXPECT_EQ(Form1->ScrollBar1->Position(), GetParam().position);
    EXPECT_EQ(Texte(Form1->Edit1), GetParam().montre);
    EXPECT_DOUBLE_EQ(Alpha, GetParam().position / 10.0);
}

// −5 à 0° : la barre ne bouge pas, rien ne tourne, la saisie garde le texte tapé.
INSTANTIATE_TEST_SUITE_P(Textes, SaisieAngle,
                         ::testing::Values(CasSaisie{"400", 3600, "360"}, CasSaisie{"-5", 0, "-5"},
                                           CasSaisie{"45,25", 452, "45,2"},
                                           CasSaisie{"45,75", 458, "45,8"},
                                           CasSaisie{" 1E2 ", 1000, "100"}));

TEST_F(FenetresDemarrees, EchapRemetLAngleDeLaBarre) {
    Tape(Form1->Edit1, QStringLiteral("-5"));
    Tape(Form1->Edit1, QStringLiteral("-5"), Qt::Key_Escape);
    EXPECT_EQ(Texte(Form1->Edit1), "0");
    Tape(Form1->Edit1, QStringLiteral("90"));
    Tape(Form1->Edit1, QStringLiteral("12"), Qt::Key_Escape);
    EXPECT_EQ(Texte(Form1->Edit1), "90");
}

class SaisiePression : public FenetresDemarrees, public ::testing::WithParamInterface<CasSaisie> {};

TEST_P(SaisiePression, EntreePasseParLaBarre) {
    Tape(Form1->Edit2, QString::fromUtf8(GetParam().texte));
    EXPECT_EQ(Form1->ScrollBar2->Position(), GetParam().position);
    EXPECT_EQ(Texte(Form1->Edit2), GetParam().montre);
    EXPECT_DOUBLE_EQ(PressionAdm, GetParam().position / 10.0);
    EXPECT_EQ(Texte(Form2->Edit19), ReelEnTexte(PressionAdm).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Textes, SaisiePression,
                         ::testing::Values(CasSaisie{"12", 80, "8"}, CasSaisie{"2,25", 22, "2,2"},
                                           CasSaisie{"2,75", 28, "2,8"}, CasSaisie{"-3", 0, "0"},
                                           CasSaisie{"3", 30, "3"}));

TEST_F(FenetresDemarrees, DouzeBarDeuxFoisNeFaitRienLaSeconde) {
    Tape(Form1->Edit2, QStringLiteral("12"));
    EXPECT_EQ(Texte(Form1->Edit2), "8");
    const qint64 cycle = FondPVHaut.Image().cacheKey();
    Tape(Form1->Edit2, QStringLiteral("12"));
    EXPECT_EQ(Texte(Form1->Edit2), "12");
    EXPECT_EQ(FondPVHaut.Image().cacheKey(), cycle); // rien n'a été redessiné
    Tape(Form1->Edit2, QStringLiteral("12"), Qt::Key_Escape);
    EXPECT_EQ(Texte(Form1->Edit2), "8");
}

struct CasRefus {
    bool angle; // sinon la pression
    const char* texte;
};

class SaisieRefusee : public FenetresDemarrees, public ::testing::WithParamInterface<CasRefus> {};

// La garde montre le message suivi d'un point ; rien d'autre ne change.
TEST_P(SaisieRefusee, MessageDeConversionEtRienNeChange) {
    Saisie* saisie = GetParam().angle ? Form1->Edit1 : Form1->Edit2;
    const QString texte = QString::fromUtf8(GetParam().texte);
    const qint64 moteur = ImageMoteur.Image().cacheKey(), cycle = FondPVHaut.Image().cacheKey();
    FermeBoites boites;
    Tape(saisie, texte);
    ASSERT_EQ(boites.Boites.size(), 1u);
    const BoiteVue& b = boites.Boites[0];
    EXPECT_EQ(b.Texte, QString::fromUtf8(MessageConversion).arg(texte));
    EXPECT_EQ(b.Titre, TitreApplication);
    EXPECT_EQ(b.Icone, QMessageBox::Critical);
    EXPECT_EQ(b.Boutons, QMessageBox::Ok);
    EXPECT_EQ(b.NombreBoutons, 1);
    EXPECT_EQ(saisie->Texte(), texte);
    EXPECT_EQ(Form1->ScrollBar1->Position(), 0);
    EXPECT_EQ(Form1->ScrollBar2->Position(), 30);
    EXPECT_EQ(Alpha, 0);
    EXPECT_EQ(PressionAdm, 3);
    EXPECT_EQ(ImageMoteur.Image().cacheKey(), moteur);
    EXPECT_EQ(FondPVHaut.Image().cacheKey(), cycle);
}

INSTANTIATE_TEST_SUITE_P(Textes, SaisieRefusee,
                         ::testing::Values(CasRefus{true, "abc"}, CasRefus{true, "45.5"},
                                           CasRefus{false, ""}, CasRefus{false, "3,5 bar"}));

TEST_F(FenetresDemarrees, FauteImbriqueeArreteLeGestionnaireDehors) {
    // Une bielle nulle fait lever la cinématique dans ChangeAlpha, imbriqué
    // dans SaisirAlpha : la saisie est déjà réécrite, le moteur pas redessiné.
    LongBielle = 0;
    const qint64 moteur = ImageSimul.Image().Image().cacheKey();
    FermeBoites boites;
    Tape(Form1->Edit1, QStringLiteral("30"));
    ASSERT_EQ(boites.Boites.size(), 1u);
    EXPECT_TRUE(boites.Boites[0].Texte.startsWith(QStringLiteral("Division par zéro")) ||
                boites.Boites[0].Texte.startsWith(QStringLiteral("Opération")))
        << boites.Boites[0].Texte.toStdString();
    EXPECT_TRUE(boites.Boites[0].Texte.endsWith(QLatin1Char('.')));
    EXPECT_EQ(Form1->ScrollBar1->Position(), 300);
    EXPECT_EQ(Texte(Form1->Edit1), "30");
    EXPECT_EQ(ImageSimul.Image().Image().cacheKey(), moteur);
}

// --- Rotation

std::vector<std::string> Tours(int tics) {
    std::vector<std::string> angles;
    for (int i = 0; i < tics; ++i) {
        Form1->TimerRotation();
        angles.push_back(Form1->Edit1->Texte().toStdString());
    }
    return angles;
}

TEST_F(FenetresDemarrees, RotationDixDegresParTicPuisRetourAZero) {
    const std::vector<std::string> angles = Tours(36);
    for (int i = 0; i < 35; ++i)
        EXPECT_EQ(angles[i], std::to_string(10 * (i + 1)));
    EXPECT_EQ(angles[35], "0");
    EXPECT_EQ(Form1->ScrollBar1->Position(), 0);
}

TEST_F(FenetresDemarrees, RotationDepuis355Virgule5RepartDeZero) {
    Tape(Form1->Edit1, QStringLiteral("355,5"));
    EXPECT_EQ(Tours(1), std::vector<std::string>{"0"});
    EXPECT_EQ(Alpha, 0);
}

TEST_F(FenetresDemarrees, LeBoutonDeRotationDemarreEtArreteLaMinuterie) {
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    EXPECT_TRUE(Form1->Timer1->Active());
    // Les tics viennent de la boucle d'événements : l'angle avance.
    EXPECT_TRUE(QTest::qWaitFor([] { return Form1->ScrollBar1->Position() > 0; }, 5000));
    QTest::mouseClick(Form1->Button3, Qt::LeftButton);
    EXPECT_FALSE(Form1->Timer1->Active());
    const int arret = Form1->ScrollBar1->Position();
    QTest::qWait(120);
    EXPECT_EQ(Form1->ScrollBar1->Position(), arret);
}

// --- Ce que chaque changement laisse tel quel

TEST_F(FenetresDemarrees, LAngleNeTouchePasAuCoupleMoyenNiALaCourbe) {
    const QString moyen = CMoy.Texte();
    const QImage courbe = FondPVHaut.Image();
    const QImage barre = ImgVuH.Image().Image(), point = ImagePVHaut.Image();
    Form1->ScrollBar1->FixePosition(900);
    EXPECT_EQ(CMoy.Texte(), moyen);
    EXPECT_TRUE(FondPVHaut.Image() == courbe);
    EXPECT_FALSE(ImgVuH.Image().Image() == barre);
    EXPECT_FALSE(ImagePVHaut.Image() == point);
}

TEST_F(FenetresDemarrees, LaPressionNeTouchePasAuMoteur) {
    const QImage moteur = ImageSimul.Image().Image();
    const QImage courbe = FondPVHaut.Image();
    Form1->ScrollBar2->FixePosition(60);
    EXPECT_TRUE(ImageSimul.Image().Image() == moteur);
    EXPECT_FALSE(FondPVHaut.Image() == courbe);
    EXPECT_EQ(Texte(Form1->Edit2), "6");
}

// --- Diagrammes

TEST_F(FenetresDemarrees, BasMontreLeDiagrammeBasEtUnSecondClicNeFaitRien) {
    QTest::mouseClick(Form1->RadioPVB, Qt::LeftButton);
    EXPECT_FALSE(RadioPVH.Cochee());
    EXPECT_TRUE(ImgCycle.Image().Image() == ImagePVBas.Image());
    EXPECT_EQ(NoteEtatH.Texte().toStdString(), "Haut : ADMISSION");
    const qint64 haut = FondPVHaut.Image().cacheKey();
    QTest::mouseClick(Form1->RadioPVB, Qt::LeftButton);
    EXPECT_EQ(FondPVHaut.Image().cacheKey(), haut);
    EXPECT_TRUE(ImgCycle.Image().Image() == ImagePVBas.Image());
}

// --- Menu et autres fenêtres

TEST_F(FenetresDemarrees, MenuFichiersEtInfos) {
    const QList<QAction*> barre = Form1->menuBar()->actions();
    ASSERT_EQ(barre.size(), 3);
    EXPECT_EQ(barre[0]->text(), QStringLiteral("Fichiers"));
    EXPECT_EQ(barre[2]->text(), QStringLiteral("Infos"));
    EXPECT_EQ(barre[2]->menu(), nullptr);
    QStringList fichiers;
    for (QAction* a : barre[0]->menu()->actions())
        fichiers << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(fichiers.join(QLatin1Char('|')),
              QStringLiteral("Ouvrir|-|Enregistrer|Enregistrer sous|-|Exporter les tables "
                             "(CSV)…|Exporter l'image (PNG)…|Exporter l'animation (GIF)…|-|"
                             "Langue / Language…|Quitter"));
}

TEST_F(FenetresDemarrees, InfosMontreLaBoiteQueSaCroixCache) {
    EXPECT_EQ(Form3->windowTitle(), QStringLiteral("Informations"));
    EXPECT_EQ(Form3->size(), QSize(240, 92));
    EXPECT_FALSE(Form3->windowFlags() & Qt::WindowMinMaxButtonsHint);
    Form1->Infos1->trigger();
    EXPECT_TRUE(Form3->isVisible());
    Form3->close();
    EXPECT_FALSE(Form3->isVisible());
    Form1->Infos1->trigger();
    EXPECT_TRUE(Form3->isVisible());
}

TEST_F(FenetresDemarrees, QuitterPendantLaRotationFermeTout) {
    Form1->show();
    Form1->Rotation();
    Form1->Button1Click();
    EXPECT_TRUE(Form2->isVisible());
    Form1->Quitter1->trigger();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Form1->Timer1->Active());
}

// --- Disposition

struct CasPlace {
    const char* nom;
    QRect place;
};

class Disposition : public FenetresDemarrees, public ::testing::WithParamInterface<CasPlace> {};

TEST_P(Disposition, PlaceEtTailleDeLaMaquette) {
    const auto* controle = Form1->findChild<QWidget*>(QLatin1String(GetParam().nom));
    ASSERT_NE(controle, nullptr);
    EXPECT_EQ(controle->geometry(), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(
    Controles, Disposition,
    ::testing::Values(
        CasPlace{"ImageSimul", {9, 9, 350, 450}}, CasPlace{"Button1", {487, 9, 89, 24}},
        CasPlace{"Button3", {751, 9, 88, 24}}, CasPlace{"GroupBox1", {486, 46, 364, 155}},
        CasPlace{"ScrollBar1", {20, 50, 206, 16}}, CasPlace{"Edit1", {245, 46, 52, 24}},
        CasPlace{"ScrollBar2", {20, 110, 206, 16}}, CasPlace{"Edit2", {245, 106, 52, 24}},
        CasPlace{"GroupBox2", {486, 215, 132, 279}}, CasPlace{"ImgVuH", {20, 41, 10, 139}},
        CasPlace{"ImgVuB", {60, 41, 10, 139}}, CasPlace{"ImgVuT", {100, 41, 10, 139}},
        CasPlace{"GroupBox3", {628, 215, 222, 279}}, CasPlace{"RadioPVH", {30, 20, 61, 16}},
        CasPlace{"RadioPVB", {100, 20, 61, 16}}, CasPlace{"ImgCycle", {10, 41, 200, 176}}));

TEST_F(FenetresDemarrees, LegendesEtOrdreDuClavier) {
    EXPECT_EQ(Form1->windowTitle(), QStringLiteral("Simulation d'un moteur à vapeur[*]"));
    EXPECT_EQ(Form1->findChild<QGroupBox*>(QStringLiteral("GroupBox3"))->title(),
              QStringLiteral("Cycle \"P.V\""));
    EXPECT_FALSE(Form1->windowIcon().isNull());
    const std::vector<std::string> attendu = {"Button3",    "ScrollBar1", "Edit1",
                                              "ScrollBar2", "Edit2",      "RadioPVH"};
    EXPECT_EQ(
        OrdreDuClavier(Form1->Button1, Form1->findChild<QWidget*>(QStringLiteral("RadioPVH"))),
        attendu);
}

} // namespace

namespace {

// --- Ce que chaque tic fait repeindre

// Compte les événements de peinture d'un widget et l'aire qu'ils couvrent.

void Peint() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class FenetreMontree : public FenetresDemarrees {
  protected:
    void SetUp() override {
        FenetresDemarrees::SetUp();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
        Peint();
    }
    static QWidget* Controle(const char* nom) {
        return Form1->findChild<QWidget*>(QLatin1String(nom));
    }
};

// Un tic repeint la barre, la saisie et la part de la coupe qui a changé,
// jamais la boîte de groupe sous la barre et la saisie.
TEST_F(FenetreMontree, UnTicNeRepeintQueCeQuiAChange) {
    Peintures groupe(Controle("GroupBox1")), barre(Form1->ScrollBar1), saisie(Form1->Edit1),
        coupe(Form1->CadreSimul);
    Form1->TimerRotation();
    Peint();
    EXPECT_EQ(groupe.Nombre, 0);
    EXPECT_GE(barre.Nombre, 1);
    EXPECT_GE(saisie.Nombre, 1);
    EXPECT_GE(coupe.Nombre, 1);
    EXPECT_GT(coupe.Aire, 0);
    EXPECT_LT(coupe.Aire, LargeurImage * HauteurImage / 4);
}

// La zone repeinte est simplifiée en bandes : elle couvre toujours chaque
// pixel changé, tic après tic, et reste loin de la coupe entière.
TEST_F(FenetreMontree, LaZoneRepeinteCouvreToutCeQuiAChange) {
    for (int tic = 0; tic < 12; ++tic) {
        Peintures coupe(Form1->CadreSimul);
        Form1->TimerRotation();
        Peint();
        ASSERT_FALSE(ImageSimul.ZoneChangee().isEmpty()) << tic;
        EXPECT_TRUE((ImageSimul.ZoneChangee() - coupe.Zone).isEmpty()) << tic;
        EXPECT_LT(coupe.Aire, LargeurImage * HauteurImage / 2) << tic;
    }
}

// Une barre de couple qui n'a pas changé n'est pas repeinte.
TEST_F(FenetreMontree, UneBarreInchangeeNEstPasRepeinte) {
    // Un pas d'un dixième de degré où la barre haute ne bouge pas d'un pixel.
    int position = 1000;
    for (Form1->ScrollBar1->FixePosition(position); position < 1100; ++position) {
        Form1->ScrollBar1->FixePosition(position + 1);
        if (ImgVuH.ZoneChangee().isEmpty()) break;
    }
    Form1->ScrollBar1->FixePosition(position);
    Peint();
    Peintures vuH(Controle("ImgVuH"));
    Form1->ScrollBar1->FixePosition(position + 1);
    ASSERT_TRUE(ImgVuH.ZoneChangee().isEmpty());
    Peint();
    EXPECT_EQ(vuH.Nombre, 0);
}

// La barre et la saisie peignent elles-mêmes le fond de la fenêtre : à l'écran,
// le même dessin que si Qt peignait la boîte de groupe dessous, aux coins
// arrondis de la saisie près, d'un niveau de gris au plus.
TEST_F(FenetreMontree, LesControlesOpaquesGardentLeurAspect) {
    for (QWidget* controle :
         {static_cast<QWidget*>(Form1->ScrollBar1), static_cast<QWidget*>(Form1->Edit1)}) {
        const QImage opaque = controle->grab().toImage().convertToFormat(QImage::Format_RGB32);
        controle->setAttribute(Qt::WA_OpaquePaintEvent, false);
        const QImage transparent =
            Form1->grab(QRect(controle->mapTo(Form1, QPoint(0, 0)), controle->size()))
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        controle->setAttribute(Qt::WA_OpaquePaintEvent, true);
        ASSERT_EQ(opaque.size(), transparent.size());
        int ecartMax = 0, differents = 0;
        for (int y = 0; y < opaque.height(); ++y)
            for (int x = 0; x < opaque.width(); ++x) {
                const QRgb a = opaque.pixel(x, y), b = transparent.pixel(x, y);
                const int e =
                    std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
                ecartMax = std::max(ecartMax, e);
                differents += e != 0;
            }
        EXPECT_LE(ecartMax, 1) << controle->objectName().toStdString();
        EXPECT_LE(differents, 8) << controle->objectName().toStdString();
    }
}

// Le diagramme caché ne suit pas l'angle ; montré, il est celui d'un dessin complet.
TEST_F(FenetresDemarrees, LeDiagrammeCacheEstJusteQuandOnLeMontre) {
    for (int i = 0; i < 7; ++i)
        Form1->TimerRotation();
    QTest::mouseClick(Form1->RadioPVB, Qt::LeftButton);
    const QImage montre = ImgCycle.Image().Image().copy();
    EXPECT_TRUE(montre == ImagePVBas.Image());
    CreeImagesInstruments();
    TraceCyclesPV();
    AffichePointPV();
    EXPECT_TRUE(montre == ImgCycle.Image().Image());
    EXPECT_FALSE(montre == FondPVBas.Image()); // le point y est
}

} // namespace
