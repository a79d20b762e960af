// La fenêtre des dimensions : application des 36 champs, erreurs de saisie,
// jeux refusés, ordre du clavier.
#include "MontageFenetres.h"

#include "DimensionsAppliquees.h"
#include "Saisies.h"

#include "KelTrace.h"
#include "KelVaria.h"
#include "Kelindic.h"
#include "Nombres.h"

#include <QTabWidget>

#include <limits>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// Champ d'un paramètre, par la table.
std::size_t Ligne(const double* parametre) {
    const int i = IndiceDimension(*parametre);
    EXPECT_GE(i, 0) << "paramètre absent de la table";
    return static_cast<std::size_t>(std::max(i, 0));
}

Saisie* Champ(const double* parametre) {
    return Form2->Champs[Ligne(parametre)];
}

// Compte les images remises à un contrôle, sans couper son lien au widget.
class CompteImages {
  public:
    explicit CompteImages(ImageAffichee& image) : image_(image), avant_(image.QuandChange) {
        image_.QuandChange = [this] {
            ++Nombre;
            if (avant_) avant_();
        };
    }
    ~CompteImages() { image_.QuandChange = avant_; }
    int Nombre = 0;

  private:
    ImageAffichee& image_;
    std::function<void()> avant_;
};

class Dimensions : public FenetresDemarrees {};

struct CasPression {
    const char* texte;
    int position;
    const char* montre;
};

class PressionDuDialogue : public Dimensions, public ::testing::WithParamInterface<CasPression> {};

TEST_P(PressionDuDialogue, QuantifieeParLaBarre) {
    Form2->Edit19->FixeTexte(QString::fromUtf8(GetParam().texte));
    Form2->Construire();
    EXPECT_EQ(Form1->ScrollBar2->Position(), GetParam().position);
    EXPECT_DOUBLE_EQ(PressionAdm, GetParam().position / 10.0);
    EXPECT_EQ(Texte(Form2->Edit19), GetParam().montre);
    EXPECT_EQ(Texte(Form1->Edit2), GetParam().montre);
}

INSTANTIATE_TEST_SUITE_P(Textes, PressionDuDialogue,
                         ::testing::Values(CasPression{"3,14", 31, "3,1"},
                                           CasPression{"3,25", 32, "3,2"},
                                           CasPression{"10", 80, "8"}, CasPression{"-1", 0, "0"},
                                           CasPression{"-1,5", 0, "0"},
                                           CasPression{"1E300", 80, "8"}));

TEST_F(Dimensions, ConstruireNeReecritQueLaPressionAnnulerToutes) {
    Champ(&CoursePiston)->FixeTexte(QStringLiteral("13,0"));
    Champ(&DiamPiston)->FixeTexte(QStringLiteral("14,50"));
    Form2->Construire();
    EXPECT_EQ(Texte(Champ(&CoursePiston)), "13,0");
    EXPECT_EQ(Texte(Champ(&DiamPiston)), "14,50");
    EXPECT_EQ(DiamPiston, 14.5);
    Champ(&LongBielle)->FixeTexte(QStringLiteral("31"));
    Form2->AnnuleModif();
    EXPECT_EQ(Texte(Champ(&CoursePiston)), "13");
    EXPECT_EQ(Texte(Champ(&DiamPiston)), "14,5");
    EXPECT_EQ(Texte(Champ(&LongBielle)), "30"); // le texte non appliqué est perdu
    EXPECT_EQ(LongBielle, 30);
}

TEST_F(Dimensions, LettresDansEdit30ArretentAuVingtHuitieme) {
    // Chaque champ reçoit sa valeur + 1 ; Edit30, le 28e, des lettres.
    const ValeursDimensions avant = DimensionsActuelles();
    for (std::size_t i = 0; i < TableDimensions.size(); ++i)
        Form2->Champs[i]->FixeTexte(ReelEnTexte(avant[i] + 1));
    const std::size_t fautif = Ligne(&VolMortHaut);
    ASSERT_EQ(fautif, 27u);
    Form2->Champs[fautif]->FixeTexte(QStringLiteral("trente"));
    Form1->ScrollBar1->FixePosition(450);
    Form1->Rotation();
    const qint64 moteur = ImageMoteur.Image().cacheKey(), cycle = FondPVHaut.Image().cacheKey();
    FermeBoites boites;
    QTest::mouseClick(Form2->Button1, Qt::LeftButton);
    ASSERT_EQ(boites.Boites.size(), 1u);
    EXPECT_EQ(boites.Boites[0].Texte.toStdString(),
              "'trente' n'est pas une valeur en virgule flottante correcte.");
    const ValeursDimensions apres = DimensionsActuelles();
    for (std::size_t i = 0; i < TableDimensions.size(); ++i)
        EXPECT_EQ(apres[i], i < fautif ? avant[i] + 1 : avant[i]) << TableDimensions[i].Champ;
    EXPECT_EQ(Alpha, 45);
    EXPECT_EQ(ImageMoteur.Image().cacheKey(), moteur);
    EXPECT_EQ(FondPVHaut.Image().cacheKey(), cycle);
    EXPECT_EQ(Form1->ScrollBar2->Position(), 30);
    EXPECT_TRUE(Form1->Timer1->Active());
}

TEST_F(Dimensions, LettresApresUneBielleImpossibleNeRangentRien) {
    // Les champs d'avant les lettres feraient un moteur refusé (bielle nulle) :
    // rien n'est rangé, sans quoi chaque tic de la rotation lèverait.
    const ValeursDimensions avant = DimensionsActuelles();
    Champ(&LongBielle)->FixeTexte(QStringLiteral("0"));
    Champ(&DiamPiston)->FixeTexte(QStringLiteral("14"));
    Champ(&VolMortHaut)->FixeTexte(QStringLiteral("trente"));
    Form1->Rotation();
    FermeBoites boites;
    Form2->Button1->click();
    ASSERT_EQ(boites.Boites.size(), 1u);
    EXPECT_EQ(boites.Boites[0].Texte.toStdString(),
              "'trente' n'est pas une valeur en virgule flottante correcte.");
    EXPECT_EQ(DimensionsActuelles(), avant);
    EXPECT_TRUE(Form1->Timer1->Active());
    Form1->TimerRotation(); // tourne sans faute
    EXPECT_EQ(Form1->ScrollBar1->Position(), 100);
}

TEST_F(Dimensions, ConstruireA120DegresRedessineA0) {
    const QImage a0 = ImageSimul.Image().Image();
    const QImage pv0 = ImgCycle.Image().Image();
    Form1->ScrollBar1->FixePosition(1200);
    Form2->Construire();
    EXPECT_EQ(Alpha, 0);
    EXPECT_EQ(Form1->ScrollBar1->Position(), 1200);
    EXPECT_EQ(Texte(Form1->Edit1), "120");
    EXPECT_TRUE(ImageSimul.Image().Image() == a0);
    EXPECT_TRUE(ImgCycle.Image().Image() == pv0);
    EXPECT_FALSE(Form1->Timer1->Active());
}

TEST_F(Dimensions, RotationEnCoursRepartDeZeroApresConstruire) {
    Form1->ScrollBar1->FixePosition(1200);
    Form1->Rotation();
    Form2->Construire();
    EXPECT_TRUE(Form1->Timer1->Active());
    Form1->TimerRotation();
    EXPECT_EQ(Form1->ScrollBar1->Position(), 100);
    EXPECT_EQ(Texte(Form1->Edit1), "10");
}

TEST_F(Dimensions, BarreDejaA10DegresLeTicSuivantNeRedessineRien) {
    Form1->ScrollBar1->FixePosition(100);
    Form2->Construire();
    CompteImages moteur(ImageSimul);
    Form1->TimerRotation();
    EXPECT_EQ(moteur.Nombre, 0);
    EXPECT_EQ(Alpha, 10);
    Form1->TimerRotation();
    EXPECT_EQ(Form1->ScrollBar1->Position(), 200);
    EXPECT_EQ(moteur.Nombre, 1);
}

TEST_F(Dimensions, ChangePressionNeTourneQueSiLaBarreBouge) {
    {
        CompteImages barres(ImgVuH), moteur(ImageSimul);
        Form2->Construire(); // rien n'a changé : tout est redessiné une fois
        EXPECT_EQ(barres.Nombre, 1);
        EXPECT_EQ(moteur.Nombre, 1);
    }
    CompteImages barres(ImgVuH);
    Form2->Edit19->FixeTexte(QStringLiteral("5"));
    Form2->Construire(); // ChangePression, imbriqué, puis le reste
    EXPECT_EQ(barres.Nombre, 2);
}

TEST_F(Dimensions, BielleBeaucoupPlusLongueALEchelleDuDemarrage) {
    const double echelle = Echelle;
    const int x0 = X0, y0 = Y0;
    Champ(&LongBielle)->FixeTexte(QStringLiteral("200"));
    FermeBoites boites;
    Form2->Construire();
    EXPECT_TRUE(boites.Boites.empty());
    EXPECT_EQ(LongBielle, 200);
    EXPECT_EQ(Echelle, echelle);
    EXPECT_EQ(X0, x0);
    EXPECT_EQ(Y0, y0);
    // Le cylindre monte hors de l'image : la culasse haute n'y est plus.
    EXPECT_NE(ImageMoteur.Pixel(203, 30), CoulCulasse);
}

TEST_F(Dimensions, FermerCacheEtRouvrirMontreLaMemePage) {
    Form1->Button1Click();
    EXPECT_TRUE(Form2->isVisible());
    Form2->TableDim1->setCurrentIndex(1);
    Champ(&CoursePiston)->FixeTexte(QStringLiteral("12,0"));
    QTest::mouseClick(Form2->Button3, Qt::LeftButton);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(CoursePiston, 12);
    Form1->Button1Click();
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->TableDim1->currentIndex(), 1);
    EXPECT_EQ(Texte(Champ(&CoursePiston)), "12,0");
}

TEST_F(Dimensions, FermerSurUneErreurLaisseOuvert) {
    Form1->Button1Click();
    Champ(&CoefPoly)->FixeTexte(QStringLiteral("1.3"));
    FermeBoites boites;
    Form2->Button3->click();
    EXPECT_EQ(boites.Boites.size(), 1u);
    EXPECT_TRUE(Form2->isVisible());
}

TEST_F(Dimensions, LaCroixCacheSansAppliquer) {
    Form1->Button1Click();
    Champ(&CoursePiston)->FixeTexte(QStringLiteral("11"));
    Form2->close();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_EQ(CoursePiston, 13);
}

TEST_F(Dimensions, OrdreDuClavier) {
    const std::vector<std::string> ordre = OrdreDuClavier(Form2->TableDim1, Form2->Button3);
    // Les onglets d'abord, puis les champs (Qt saute ceux des pages cachées).
    const std::vector<std::string> attendu = {"qt_tabwidget_tabbar",
                                              "Edit1",
                                              "Edit2",
                                              "Edit3",
                                              "Edit4",
                                              "Edit5",
                                              "EDit6",
                                              "Edit7",
                                              "Edit8",
                                              "Edit9",
                                              "Edit10",
                                              "Edit11",
                                              "Edit12",
                                              "Edit13",
                                              "Edit14",
                                              "Edit15",
                                              "Edit36",
                                              "Edit16",
                                              "Edit17",
                                              "Edit18",
                                              "Edit20",
                                              "Edit21",
                                              "Edit22",
                                              "Edit25",
                                              "Edit26",
                                              "Edit27",
                                              "Edit28",
                                              "Edit29",
                                              "Edit30",
                                              "Edit31",
                                              "Edit32",
                                              "Edit33",
                                              "Edit34",
                                              "Edit35",
                                              "Edit19",
                                              "Edit23",
                                              "Edit24",
                                              "Button1",
                                              "Button2",
                                              "Button3"};
    EXPECT_EQ(ordre, attendu);
}

TEST_F(Dimensions, DispositionDeLaFenetre) {
    EXPECT_EQ(Form2->windowTitle(), QStringLiteral("Dimensions du moteur"));
    EXPECT_EQ(Form2->TableDim1->geometry(), QRect(10, 10, 450, 530));
    ASSERT_EQ(Form2->TableDim1->count(), 3);
    EXPECT_EQ(Form2->TableDim1->tabText(0), QStringLiteral("Général"));
    EXPECT_EQ(Form2->TableDim1->tabText(1), QStringLiteral("Distribution"));
    EXPECT_EQ(Form2->TableDim1->tabText(2), QStringLiteral("Paramètres"));
    EXPECT_EQ(Form2->Button2->geometry(), QRect(176, 544, 121, 25));
    EXPECT_EQ(Form2->Button2->text(), QStringLiteral("Annuler Modif"));
    EXPECT_EQ(Champ(&VolMortBas)->geometry(), QRect(195, 140, 41, 21));
    EXPECT_EQ(Champ(&VolMortBas)->parentWidget()->objectName(), QStringLiteral("GroupBox2"));
}

// --- Jeux refusés avant d'être rangés

struct CasRefusDim {
    double* parametre;
    const char* texte;
    int page;
};

class JeuRefuse : public Dimensions, public ::testing::WithParamInterface<CasRefusDim> {};

TEST_P(JeuRefuse, RienNEstRangeNiRedessine) {
    Form1->Button1Click();
    Form1->Rotation();
    const ValeursDimensions avant = DimensionsActuelles();
    const std::size_t ligne = Ligne(GetParam().parametre);
    // Un autre champ change aussi : rien ne doit être rangé, lui non plus.
    Champ(&EpPiston)->FixeTexte(QStringLiteral("4"));
    Form2->Champs[ligne]->FixeTexte(QString::fromUtf8(GetParam().texte));
    const qint64 moteur = ImageMoteur.Image().cacheKey(), cycle = FondPVHaut.Image().cacheKey();
    FermeBoites boites;
    Form2->Button3->click();
    ASSERT_EQ(boites.Boites.size(), 1u);
    const QString message = boites.Boites[0].Texte;
    const QString libelle = QString::fromUtf8(TableDimensions[ligne].Libelle.data(),
                                              qsizetype(TableDimensions[ligne].Libelle.size()));
    EXPECT_TRUE(message.contains(libelle + QStringLiteral(" : "), Qt::CaseInsensitive))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(GetParam().texte))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Attendu"))) << message.toStdString();
    EXPECT_EQ(DimensionsActuelles(), avant);
    EXPECT_EQ(ImageMoteur.Image().cacheKey(), moteur);
    EXPECT_EQ(FondPVHaut.Image().cacheKey(), cycle);
    EXPECT_TRUE(Form1->Timer1->Active());
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Form2->TableDim1->currentIndex(), GetParam().page);
    EXPECT_EQ(Form2->focusWidget(), Form2->Champs[ligne]);
}

TEST_F(Dimensions, UnLibelleDUnMotNommeSaRangee) {
    Champ(&LargLumEch)->FixeTexte(QStringLiteral("-1"));
    FermeBoites boites;
    Form2->Button1->click();
    ASSERT_EQ(boites.Boites.size(), 1u);
    EXPECT_TRUE(
        boites.Boites[0].Texte.startsWith(QStringLiteral("Lumière d'échappement, largeur : -1 ")))
        << boites.Boites[0].Texte.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Regles, JeuRefuse,
    ::testing::Values(CasRefusDim{&DiamPiston, "0", 0}, CasRefusDim{&LongTige, "-26", 0},
                      CasRefusDim{&DiamTige, "13", 0}, CasRefusDim{&LongBielle, "6", 0},
                      CasRefusDim{&CourseTiroir, "-1", 0}, CasRefusDim{&LargLumAdm, "1E300", 1},
                      CasRefusDim{&VolMortHaut, "-2000", 1}, CasRefusDim{&CalageExc, "400", 1},
                      CasRefusDim{&PressionEch, "-2", 2}, CasRefusDim{&CoefPoly, "0", 2},
                      // Tout juste dehors : à 15 chiffres, le message montrerait une valeur
                      // permise (« 2 » pour un coefficient d'au plus 2).
                      CasRefusDim{&DiamTige, "13,000000000000002", 0},
                      CasRefusDim{&LongBielle, "6,499999999999999", 0},
                      CasRefusDim{&CoefPoly, "2,0000000000000004", 2}));

// --- Une cote écrite dans son champ se relit au même réel : « Construire »,
// « Annuler Modif », « Construire » encore range le même jeu, même au bord
// des règles, où 15 chiffres arrondiraient sur la borne ou au-delà.

struct CasRelu {
    const char* nom;
    std::vector<std::pair<double*, double>> valeurs; // rangées dans cet ordre
};

void PrintTo(const CasRelu& c, std::ostream* os) {
    *os << c.nom;
}

class ChampRelu : public Dimensions, public ::testing::WithParamInterface<CasRelu> {};

TEST_P(ChampRelu, ConstruireAnnulerConstruireRangeLeMemeJeu) {
    Form1->Button1Click();
    for (const auto& [parametre, valeur] : GetParam().valeurs)
        Champ(parametre)->FixeTexte(TexteExact(valeur));
    FermeBoites boites;
    Form2->Button1->click();
    ASSERT_TRUE(boites.Boites.empty()) << boites.Boites[0].Texte.toStdString();
    const ValeursDimensions range = DimensionsActuelles();
    for (const auto& [parametre, valeur] : GetParam().valeurs)
        ASSERT_EQ(*parametre, valeur);

    Form2->Button2->click();
    for (const auto& [parametre, valeur] : GetParam().valeurs) {
        const QString texte = Champ(parametre)->Texte();
        EXPECT_EQ(TexteEnReel(texte), valeur) << texte.toStdString();
    }
    // Et chaque champ montre le début de son texte, pas sa fin.
    for (Saisie* champ : Form2->Champs)
        EXPECT_TRUE(MontreLeDebut(*champ))
            << champ->objectName().toStdString() << " : " << Texte(champ);

    Form2->Button1->click();
    EXPECT_TRUE(boites.Boites.empty()) << boites.Boites[0].Texte.toStdString();
    EXPECT_EQ(DimensionsActuelles(), range);
}

INSTANTIATE_TEST_SUITE_P(
    Bornes, ChampRelu,
    ::testing::Values(
        CasRelu{"TigeAuRasDuPiston", {{&DiamTige, 12.999999999999999}}},
        CasRelu{"BielleAuRasDeLaDemiCourse", {{&LongBielle, std::nextafter(6.5, 7.0)}}},
        CasRelu{"LongueurSousLeMetre", {{&LongTige, std::nextafter(1000.0, 0.0)}}},
        CasRelu{"CalageSousUnTour", {{&CalageExc, std::nextafter(360.0, 0.0)}}},
        CasRelu{"EchappementSous8Bar", {{&PressionEch, std::nextafter(8.0, 0.0)}}},
        CasRelu{"CoefficientSous2", {{&CoefPoly, std::nextafter(2.0, 0.0)}}},
        CasRelu{"ChambreHauteDeJustePlusDe1mm3",
                {{&EspMortHaut, 0.0}, {&VolMortHaut, std::nextafter(1.0, 2.0)}}},
        CasRelu{"LongueursQuiNeTiennentPasEn15Chiffres",
                {{&DiamPiston, 26.0625}, {&CoursePiston, 1.0 / 3}, {&LongBielle, 0.1 + 0.2}}},
        CasRelu{"PlusPetiteLongueur", {{&EpPiston, std::numeric_limits<double>::denorm_min()}}}),
    [](const auto& info) { return std::string(info.param.nom); });

} // namespace
