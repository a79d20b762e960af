// La fenêtre d'analyse et les exports : séries égales aux tables, curseur à
// l'angle, mise à jour par la pression et les cotes, chiffres montrés,
// fichiers CSV et PNG relus, échec d'écriture.
#include "DialoguesExport.h"
#include "Langue.h"
#include "MontageFenetres.h"
#include "TailleBornee.h"

#include "FenetreAnalyse.h"
#include "KelAnalyse.h"
#include "KelFichier.h"
#include "KelMarche.h"
#include "KelTexte.h"
#include "KelTrace.h"
#include "KelVaria.h"
#include "LangueSysteme.h"
#include "Nombres.h"
#include "PageMarche.h"
#include "PageTour.h"
#include "PagesMarche.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QMenuBar>
#include <QProgressBar>
#include <QScatterSeries>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

class Analyse : public FenetresDemarrees {
  protected:
    static void OuvreAnalyse() { Form1->Analyse1->trigger(); }

    // Chaque courbe d'un tour : 361 points, x le degré, y la table.
    static void VerifieCourbe(const QLineSeries* serie, const std::function<double(int)>& table) {
        const QList<QPointF> points = serie->points();
        ASSERT_EQ(points.size(), NbPointsCycle) << serie->name().toStdString();
        for (int i = 0; i < NbPointsCycle; ++i) {
            ASSERT_EQ(points[i].x(), i) << serie->name().toStdString();
            ASSERT_EQ(points[i].y(), table(i)) << serie->name().toStdString() << " à " << i << "°";
        }
    }

    static void VerifieHorizontale(const QLineSeries* serie, double y) {
        const QList<QPointF> attendus = {QPointF(0, y), QPointF(360, y)};
        EXPECT_EQ(serie->points(), attendus) << serie->name().toStdString();
    }

    // Toutes les séries du tour égales aux tables et à la distribution du moment.
    static void VerifieSeries() {
        const DistributionTour d = DistributionDuTour();
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Couple[0],
                      [](int i) { return CoupleHaut[i]; });
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Couple[1],
                      [](int i) { return CoupleBas[i]; });
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Couple[2],
                      [](int i) { return static_cast<float>(CoupleHaut[i] + CoupleBas[i]); });
        VerifieHorizontale(Form4->GraphiquesTour()->LesSeries().CoupleMoyen, CoupleMoyen);
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Pression[0],
                      [](int i) { return PressionHaut[i]; });
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Pression[1],
                      [](int i) { return PressionBas[i]; });
        VerifieHorizontale(Form4->GraphiquesTour()->LesSeries().PressionsReference[0], PressionAdm);
        VerifieHorizontale(Form4->GraphiquesTour()->LesSeries().PressionsReference[1], PressionEch);
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Ouverture[0],
                      [&](int i) { return d[i].OuvAdmHaut; });
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Ouverture[1],
                      [&](int i) { return d[i].OuvAdmBas; });
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Ouverture[2],
                      [&](int i) { return d[i].OuvEchHaut; });
        VerifieCourbe(Form4->GraphiquesTour()->LesSeries().Ouverture[3],
                      [&](int i) { return d[i].OuvEchBas; });
    }

    // Le curseur de chaque graphique : à l'angle, et dessiné dans sa colonne.
    static void VerifieCurseurs(double angle) {
        for (VueGraphique* vue : Form4->GraphiquesTour()->Vues()) {
            EXPECT_EQ(vue->Curseur(), angle);
            const int x = vue->ColonneCurseur();
            const QPointF attendu = vue->Graphique()->mapToPosition(
                QPointF(angle, 0), vue->Graphique()->series().constFirst());
            EXPECT_NEAR(x, attendu.x(), 0.5);
            const QImage vu = vue->grab().toImage();
            const int milieu = static_cast<int>(vue->Graphique()->plotArea().center().y());
            EXPECT_EQ(vu.pixelColor(x, milieu), QColor(0x10, 0x90, 0x30))
                << vue->objectName().toStdString() << " à " << angle << "°";
        }
    }

    static std::vector<QLineSeries*> SeriesDuTour() {
        std::vector<QLineSeries*> s(Form4->GraphiquesTour()->LesSeries().Couple.begin(),
                                    Form4->GraphiquesTour()->LesSeries().Couple.end());
        s.insert(s.end(), Form4->GraphiquesTour()->LesSeries().Pression.begin(),
                 Form4->GraphiquesTour()->LesSeries().Pression.end());
        s.insert(s.end(), Form4->GraphiquesTour()->LesSeries().Ouverture.begin(),
                 Form4->GraphiquesTour()->LesSeries().Ouverture.end());
        s.push_back(Form4->GraphiquesTour()->LesSeries().CoupleMoyen);
        s.insert(s.end(), Form4->GraphiquesTour()->LesSeries().PressionsReference.begin(),
                 Form4->GraphiquesTour()->LesSeries().PressionsReference.end());
        return s;
    }

    static std::string Montre(const char* nom) { return Form4->Valeur(nom)->text().toStdString(); }

    static std::vector<std::string> LigneDuTableau(int ligne) {
        std::vector<std::string> cellules;
        for (int c = 0; c < Form4->Tour()->TableEvenements()->columnCount(); ++c)
            cellules.push_back(
                Form4->Tour()->TableEvenements()->item(ligne, c)->text().toStdString());
        return cellules;
    }
};

TEST_F(Analyse, MenuEntreFichiersEtInfosFenetreNonModale) {
    QStringList menus;
    for (QAction* a : Form1->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, QStringList({QStringLiteral("Fichiers"), QStringLiteral("Analyse"),
                                  QStringLiteral("Infos")}));
    EXPECT_EQ(Form4, nullptr);
    OuvreAnalyse();
    ASSERT_NE(Form4, nullptr);
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_FALSE(Form4->isModal());
    EXPECT_TRUE(Form1->isEnabled());
}

TEST_F(Analyse, SeriesEgalesAuxTables) {
    OuvreAnalyse();
    VerifieSeries();
    VerifieCurseurs(0);
}

// Les graphiques l'un sous l'autre : un même angle à la même abscisse, même
// quand les libellés des ordonnées n'ont pas la même largeur (« -0,1 » et « 8 »).
TEST_F(Analyse, GraphiquesAlignesSurLeurAxeDesAngles) {
    OuvreAnalyse();
    const QRectF couple = Form4->GraphiquesTour()->Vues()[GraphiqueCouple]->Graphique()->plotArea();
    for (VueGraphique* vue : Form4->GraphiquesTour()->Vues()) {
        EXPECT_EQ(vue->Graphique()->plotArea().left(), couple.left());
        EXPECT_EQ(vue->Graphique()->plotArea().right(), couple.right());
        EXPECT_EQ(vue->ColonneCurseur(),
                  Form4->GraphiquesTour()->Vues()[GraphiqueCouple]->ColonneCurseur());
    }
}

TEST_F(Analyse, LeCurseurSuitLAngleSansRefaireLesSeries) {
    OuvreAnalyse();
    std::vector<std::unique_ptr<QSignalSpy>> espions;
    for (QLineSeries* s : SeriesDuTour())
        espions.push_back(std::make_unique<QSignalSpy>(s, &QXYSeries::pointsReplaced));

    Form1->ScrollBar1->FixePosition(905);
    VerifieCurseurs(90.5);
    Tape(Form1->Edit1, QStringLiteral("200,3"));
    VerifieCurseurs(200.3);
    Form1->TimerRotation(); // un tic de la rotation : 10° de plus
    VerifieCurseurs(210.3);

    for (const auto& espion : espions)
        EXPECT_EQ(espion->count(), 0);
}

TEST_F(Analyse, CacheeElleNeSuitRienPuisSeRemetAJourALOuverture) {
    Form1->ScrollBar1->FixePosition(450);
    Form1->ScrollBar2->FixePosition(50);
    // Jamais ouverte : elle n'existe pas encore.
    EXPECT_EQ(Form4, nullptr);

    OuvreAnalyse();
    VerifieSeries();
    VerifieCurseurs(45);
    Form4->close();
    Form1->ScrollBar1->FixePosition(1200);
    Form1->ScrollBar2->FixePosition(20);
    VerifieCurseurs(45); // fermée, elle n'a pas bougé

    OuvreAnalyse();
    VerifieSeries();
    VerifieCurseurs(120);
}

TEST_F(Analyse, UnePressionRefaitLAnalyse) {
    OuvreAnalyse();
    const std::string travail = Montre("TravailTotal");
    Tape(Form1->Edit2, QStringLiteral("5,5"));
    EXPECT_EQ(PressionAdm, 5.5);
    VerifieSeries();
    EXPECT_NE(Montre("TravailTotal"), travail);
}

TEST_F(Analyse, ConstruireRefaitLAnalyseEtRemetLeCurseurAZero) {
    OuvreAnalyse();
    Form1->ScrollBar1->FixePosition(1000);
    const std::vector<std::string> premiere = LigneDuTableau(0);
    Form2->Champs[static_cast<std::size_t>(IndiceDimension(CalageExc))]->FixeTexte(
        QStringLiteral("100"));
    Form2->Button1->click(); // Construire
    ASSERT_EQ(CalageExc, 100);
    VerifieSeries();
    VerifieCurseurs(0); // le moteur repart de 0°, la barre reste à 100°
    const ChiffresTour attendus = AnalyseTour();
    EXPECT_EQ(Form4->Tour()->TableEvenements()->rowCount(),
              static_cast<int>(attendus.Evenements.size() + attendus.Permanentes.size()));
    EXPECT_NE(LigneDuTableau(0), premiere);
}

TEST_F(Analyse, OuvrirUnFichierRefaitLAnalyse) {
    OuvreAnalyse();
    const std::string travail = Montre("TravailTotal");
    RepondExport reponses(QStringLiteral(KEL_EXEMPLES "/longue-course.moteur"));
    Form1->Ouvrir1->trigger();
    ASSERT_EQ(reponses.Dialogues.size(), 1u);
    EXPECT_TRUE(reponses.Boites.empty());
    VerifieSeries();
    VerifieCurseurs(0);
    EXPECT_NE(Montre("TravailTotal"), travail);
}

TEST_F(Analyse, ChiffresEnFrancaisAvecLeursUnites) {
    OuvreAnalyse();
    const ChiffresTour c = AnalyseTour();
    ASSERT_FALSE(c.Evenements.empty());
    // Chaque événement dans l'ordre du tour, son angle au centième de degré.
    for (std::size_t k = 0; k < c.Evenements.size(); ++k) {
        const std::vector<std::string> l = LigneDuTableau(static_cast<int>(k));
        const EvenementDistribution& e = c.Evenements[k];
        EXPECT_EQ(l[0], QLocale().toString(e.Angle, 'f', 2).toStdString() + " °");
        EXPECT_EQ(l[1], e.Cote == Chambre::Haut ? "Haut" : "Bas");
        EXPECT_EQ(l[2], LibellesEvenements[static_cast<std::size_t>(e.Type)]);
    }
    // Les nombres se relisent dans la langue, à la précision montrée.
    struct Cas {
        const char* nom;
        double valeur;
    };
    const Cas cas[] = {{"TravailHaut", c.Travail[0]},
                       {"TravailBas", c.Travail[1]},
                       {"TravailTotal", c.TravailTotal},
                       {"TravailCouple", c.TravailCouple},
                       {"PmeMoteur", c.PmeMoteur},
                       {"CoupleMaxi", c.CoupleMaxi},
                       {"CoupleMini", c.CoupleMini},
                       {"AdmissionMaxiHaut", c.AdmissionMaxi[0]},
                       {"Puissance", PuissanceIndiquee(c.TravailTotal, 1500)}};
    for (const Cas& k : cas) {
        bool lu = false;
        const double montre = QLocale().toDouble(Form4->Valeur(k.nom)->text(), &lu);
        EXPECT_TRUE(lu) << k.nom << " : " << Montre(k.nom);
        EXPECT_NEAR(montre, k.valeur, 1e-3 * std::abs(k.valeur)) << k.nom;
    }
    EXPECT_NE(Montre("TravailTotal").find(','), std::string::npos);
    EXPECT_EQ(Texte(Form4->AVitesse()->EditVitesse()), "1500");
}

// --- La marche à vitesse

// La marche montrée est celle du modèle aux conditions du moteur, ses séries
// en sont tirées, et la courbe finie marque la vitesse choisie et son maximum.
void VerifieMarche() {
    // La marche arrive des fils de Qt, puis sa courbe.
    QTRY_VERIFY_WITH_TIMEOUT(Form4->Calculs().Courant().MarcheFaite.has_value() ||
                                 Form4->Calculs().Courant().FauteMarche,
                             60000);
    ASSERT_TRUE(Form4->Calculs().Courant().MarcheFaite)
        << TexteFauteCalcul(Form4->Calculs().Courant().FauteMarche).toStdString();
    const Marche attendue = CalculMarche(MoteurMarcheActuel(AnalyseTour()), Conditions);
    EXPECT_EQ(Form4->Calculs().Courant().MarcheFaite->Chiffres.Puissance,
              attendue.Chiffres.Puissance);
    EXPECT_EQ(Form4->Calculs().Courant().MarcheFaite->Chiffres.Vitesse, Conditions.Vitesse);
    const TablesMarche& t = attendue.Tables;
    for (int i = 0; i < NbPointsCycle; ++i) {
        ASSERT_EQ(Form4->GraphiquesTour()->LesSeries().PressionMarche[0]->at(i).y(),
                  t.PressionHaut[i])
            << i;
        ASSERT_EQ(Form4->GraphiquesTour()->LesSeries().PressionMarche[1]->at(i).y(),
                  t.PressionBas[i])
            << i;
        ASSERT_EQ(Form4->PV()->LesSeries().Boucles[2]->at(i),
                  QPointF(t.VolumeHaut[i], t.PressionHaut[i]))
            << i;
        ASSERT_EQ(Form4->PV()->LesSeries().Boucles[1]->at(i), QPointF(VolumeBas[i], PressionBas[i]))
            << i;
    }
    EXPECT_NE(Form4->Valeur("TitreMarche")->text().indexOf(ReelEnTexte(Conditions.Vitesse)), -1);
    bool lu = false;
    const double puissance = QLocale().toDouble(Form4->Valeur("PuissanceMarche")->text(), &lu);
    ASSERT_TRUE(lu);
    EXPECT_NEAR(puissance, attendue.Chiffres.Puissance, 1e-3 * attendue.Chiffres.Puissance);
    EXPECT_FALSE(Form4->Valeur("DebitVapeur")->text().isEmpty());

    // La courbe arrive des fils de Qt.
    QTRY_VERIFY_WITH_TIMEOUT(Form4->Calculs().Courant().Courbe.has_value(), 120000);
    EXPECT_TRUE(!Form4->Calculs().Courant().FauteCourbe)
        << TexteFauteCalcul(Form4->Calculs().Courant().FauteCourbe).toStdString();
    EXPECT_EQ(Form4->Courbe()->LesSeries().Puissance->count(), PointsCourbe);
    ASSERT_EQ(Form4->Courbe()->LesSeries().VitesseChoisie->count(), 2);
    EXPECT_EQ(Form4->Courbe()->LesSeries().VitesseChoisie->at(0).x(), Conditions.Vitesse);
    ASSERT_EQ(Form4->Courbe()->LesSeries().PuissanceMaxi->count(), 1);
    EXPECT_EQ(Form4->Courbe()->LesSeries().PuissanceMaxi->at(0),
              QPointF(Form4->Calculs().Courant().Courbe->VitessePuissanceMaxi,
                      Form4->Calculs().Courant().Courbe->PuissanceMaxi));
    EXPECT_TRUE(Form4->AVitesse()->ProgressionCourbe()->isHidden());
}

TEST_F(Analyse, LaMarcheSuitVitessePressionConstruireEtFichier) {
    OuvreAnalyse();
    VerifieMarche();

    Tape(Form4->AVitesse()->EditVitesse(), QStringLiteral("3000"));
    EXPECT_EQ(Conditions.Vitesse, 3000);
    EXPECT_TRUE(Form1->isWindowModified()); // les conditions font partie du moteur
    VerifieMarche();

    Tape(Form1->Edit2, QStringLiteral("5,5"));
    VerifieMarche();

    Form2->Champs[static_cast<std::size_t>(IndiceDimension(CalageExc))]->FixeTexte(
        QStringLiteral("100"));
    Form2->Button1->click(); // Construire
    VerifieMarche();

    // Un fichier apporte ses conditions, et les champs les montrent.
    QTemporaryDir dossier;
    ConditionsMarche c;
    c.Vitesse = 4200, c.CoefDebit = 0.5, c.Surchauffe = 30, c.TempEau = 45;
    const QString chemin = dossier.filePath(QStringLiteral("c.moteur"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(TexteMoteur(DimensionsParDefaut(), c)));
    f.close();
    Form1->OuvreFichier(chemin);
    EXPECT_TRUE(MemesConditions(Conditions, c));
    EXPECT_EQ(Texte(Form4->AVitesse()->EditConditions()[2]), "30");
    EXPECT_FALSE(Form1->isWindowModified());
    VerifieMarche();
}

// Deux changements de suite : le calcul du premier est abandonné et sa
// courbe n'est jamais montrée, même un instant.
TEST_F(Analyse, UneCourbeAbandonneeNEstJamaisMontree) {
    OuvreAnalyse();
    Tape(Form4->AVitesse()->EditConditions()[1], QStringLiteral("0,3"));
    Tape(Form4->AVitesse()->EditConditions()[1], QStringLiteral("0,9"));
    const CourbeMarche attendue =
        CalculCourbe(MoteurMarcheActuel(Form4->Chiffres()), Conditions, VitesseMiniCourbe,
                     VitesseMaxiCourbe, PointsCourbe, 2);
    for (int attente = 0; attente < 24000 && !Form4->Calculs().Courant().Courbe; ++attente)
        QTest::qWait(5);
    ASSERT_TRUE(Form4->Calculs().Courant().Courbe)
        << TexteFauteCalcul(Form4->Calculs().Courant().FauteCourbe).toStdString();
    EXPECT_EQ(CourbeEnCsv(*Form4->Calculs().Courant().Courbe, false), CourbeEnCsv(attendue, false));
}

// Fermée au milieu d'un calcul, la fenêtre l'abandonne : rien n'arrive après.
TEST_F(Analyse, FermerAuMilieuDUnCalculLAbandonne) {
    OuvreAnalyse();
    Tape(Form4->AVitesse()->EditVitesse(), QStringLiteral("2000"));
    ASSERT_FALSE(Form4->Calculs().Courant().Courbe);
    Form4->close();
    QThreadPool::globalInstance()->waitForDone();
    QTest::qWait(50);
    EXPECT_FALSE(Form4->Calculs().Courant().Courbe);
    EXPECT_FALSE(Form4->isVisible());
}

TEST_F(Analyse, ExportDesTablesALaVitesseDansLaLangue) {
    AvecLangue francais(QLocale::French);
    OuvreAnalyse();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("marche.csv"));
    RepondExport reponse(chemin);
    QTRY_VERIFY_WITH_TIMEOUT(Form4->Calculs().Courant().MarcheFaite.has_value(), 60000);
    Form4->LesActions().ExporterTablesVitesse->trigger();
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray ecrit = f.readAll();
    ASSERT_TRUE(Form4->Calculs().Courant().MarcheFaite);
    EXPECT_EQ(ecrit.toStdString(),
              TablesMarcheEnCsv(Form4->Calculs().Courant().MarcheFaite->Tables, true));
    EXPECT_NE(ecrit.indexOf(';'), -1);
}

// Un tour fait à la main : une lumière jamais ouverte, une toujours ouverte,
// aucun événement, les deux rapports sans objet.
TEST_F(Analyse, JamaisToujoursSansObjet) {
    OuvreAnalyse();
    ChiffresTour chiffres{};
    chiffres.Permanentes = {{Chambre::Haut, true, Permanence::Jamais},
                            {Chambre::Bas, false, Permanence::Toujours}};
    Form4->Tour()->Affiche(chiffres, CoupleMoyen, nullptr, Conditions.Vitesse);
    ASSERT_EQ(Form4->Tour()->TableEvenements()->rowCount(), 2);
    EXPECT_EQ(LigneDuTableau(0),
              (std::vector<std::string>{"jamais", "Haut", "Début d'admission", ""}));
    EXPECT_EQ(LigneDuTableau(1),
              (std::vector<std::string>{"toujours", "Bas", "Ouverture de l'échappement", ""}));
    EXPECT_EQ(Montre("EcartTravail"), "sans objet");
    EXPECT_EQ(Montre("Fluctuation"), "sans objet");
    EXPECT_EQ(Montre("Puissance"), "0");
}

struct CasVitesse {
    const char* texte;
    double vitesse;     // en vigueur après Entrée
    const char* montre; // texte de la saisie après Entrée
};

class VitesseSaisie : public Analyse, public ::testing::WithParamInterface<CasVitesse> {};

TEST_P(VitesseSaisie, EntreeDonneLaPuissance) {
    OuvreAnalyse();
    Tape(Form4->AVitesse()->EditVitesse(), QString::fromUtf8(GetParam().texte));
    EXPECT_EQ(Conditions.Vitesse, GetParam().vitesse);
    EXPECT_EQ(Texte(Form4->AVitesse()->EditVitesse()), GetParam().montre);
    bool lu = false;
    const double puissance = QLocale().toDouble(Form4->Tour()->NotePuissance()->text(), &lu);
    ASSERT_TRUE(lu) << Form4->Tour()->NotePuissance()->text().toStdString();
    const double attendue = PuissanceIndiquee(Form4->Chiffres().TravailTotal, GetParam().vitesse);
    EXPECT_NEAR(puissance, attendue, 1e-3 * attendue);
}

INSTANTIATE_TEST_SUITE_P(Textes, VitesseSaisie,
                         ::testing::Values(CasVitesse{"3000", 3000, "3000"},
                                           CasVitesse{" 1,5E3 ", 1500, "1500"},
                                           CasVitesse{"250,5", 250.5, "250,5"},
                                           CasVitesse{"1", 1, "1"},
                                           CasVitesse{"100000", 100000, "100000"}));

TEST_F(Analyse, VitesseIllisibleMontreLErreurEtNeChangeRien) {
    OuvreAnalyse();
    Tape(Form4->AVitesse()->EditVitesse(), QStringLiteral("3000"));
    const QString puissance = Form4->Tour()->NotePuissance()->text();
    FermeBoites boites;
    Tape(Form4->AVitesse()->EditVitesse(), QStringLiteral("1.5"));
    ASSERT_EQ(boites.Boites.size(), 1u);
    EXPECT_EQ(boites.Boites[0].Texte.toStdString(),
              "'1.5' n'est pas une valeur en virgule flottante correcte.");
    EXPECT_EQ(Conditions.Vitesse, 3000);
    EXPECT_EQ(Form4->Tour()->NotePuissance()->text(), puissance);
    Tape(Form4->AVitesse()->EditVitesse(), QStringLiteral("1.5"), Qt::Key_Escape);
    EXPECT_EQ(Texte(Form4->AVitesse()->EditVitesse()), "3000");
}

// Une condition hors de ses bornes est refusée avec le message du dialogue des
// cotes ; la condition, le titre et les chiffres restent.
TEST_F(Analyse, ConditionHorsDeSesBornesRefusee) {
    OuvreAnalyse();
    struct Cas {
        Saisie* Champ;
        const char* Texte;
        const char* Message;
    };
    const Cas cas[] = {
        {Form4->AVitesse()->EditVitesse(), "-10",
         "Vitesse : -10 ne convient pas. Attendu : une vitesse de 1 à 100000 tr/min."},
        {Form4->AVitesse()->EditVitesse(), "100001",
         "Vitesse : 100001 ne convient pas. Attendu : une vitesse de 1 à 100000 tr/min."},
        {Form4->AVitesse()->EditConditions()[1], "0",
         "Coefficient de débit des lumières : 0 ne convient pas. Attendu : un coefficient plus "
         "grand que 0 et d'au plus 1."},
        {Form4->AVitesse()->EditConditions()[2], "600",
         "Surchauffe de la vapeur : 600 ne convient pas. Attendu : une surchauffe de 0 à 500 K."},
        {Form4->AVitesse()->EditConditions()[3], "99,5",
         "Température de l'eau d'alimentation : 99,5 ne convient pas. Attendu : une température "
         "de 1 à 99 °C."},
    };
    const ConditionsMarche avant = Conditions;
    const QString puissance = Form4->Tour()->NotePuissance()->text();
    for (const Cas& c : cas) {
        FermeBoites boites;
        Tape(c.Champ, QString::fromUtf8(c.Texte));
        ASSERT_EQ(boites.Boites.size(), 1u) << c.Texte;
        EXPECT_EQ(boites.Boites[0].Texte.toStdString(), c.Message);
        EXPECT_TRUE(MemesConditions(Conditions, avant)) << c.Texte;
        EXPECT_EQ(Form4->Tour()->NotePuissance()->text(), puissance);
        EXPECT_FALSE(Form1->isWindowModified());
    }
}

// --- Exports

QByteArray LitFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Champs d'une ligne CSV (RFC 4180 : guillemets doublés dans un champ entre guillemets).
std::vector<std::string> Champs(const std::string& ligne, char separateur) {
    std::vector<std::string> champs(1);
    bool entre = false;
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        const char c = ligne[i];
        if (entre && c == '"' && i + 1 < ligne.size() && ligne[i + 1] == '"') {
            champs.back() += '"';
            ++i;
        } else if (c == '"') {
            entre = !entre;
        } else if (c == separateur && !entre) {
            champs.emplace_back();
        } else {
            champs.back() += c;
        }
    }
    return champs;
}

double Relu(std::string champ, bool virgule) {
    if (virgule)
        for (char& c : champ)
            if (c == ',') c = '.';
    const std::optional<double> v = LitDouble(champ);
    EXPECT_TRUE(v.has_value()) << champ;
    return v.value_or(0);
}

struct CasLangue {
    QLocale::Language langue;
    char separateur;
    bool virgule;
    const char* langueC =
        nullptr; // langue de la bibliothèque C aussi (setlocale), sinon celle du test
};

class ExportCsv : public Analyse, public ::testing::WithParamInterface<CasLangue> {};

TEST_P(ExportCsv, RelusEgalAuxTables) {
    std::optional<AvecLangueC> bibliotheque;
    if (GetParam().langueC != nullptr) {
        bibliotheque.emplace(GetParam().langueC);
        if (!bibliotheque->Fixee()) GTEST_SKIP() << LangueAbsente(GetParam().langueC);
        ASSERT_EQ(AvecLangueC::Separateur(), ",");
    }
    AvecLangue langue(GetParam().langue);
    Tape(Form1->Edit2, QLocale().toString(4.5)); // un autre tour que celui du démarrage
    Form1->ScrollBar1->FixePosition(1234);
    QTemporaryDir dossier;
    RepondExport reponses(dossier.filePath(QStringLiteral("tables"))); // sans extension
    Form1->ExporterTables1->trigger();
    ASSERT_EQ(reponses.Dialogues.size(), 1u);
    EXPECT_FALSE(reponses.Dialogues[0].Natif);
    EXPECT_TRUE(reponses.Dialogues[0].Enregistre);
    EXPECT_TRUE(reponses.Dialogues[0].DemandeAvantDEcraser);
    EXPECT_TRUE(reponses.Boites.empty());

    const QByteArray contenu = LitFichier(dossier.filePath(QStringLiteral("tables.csv")));
    ASSERT_FALSE(contenu.isEmpty());
    const DistributionTour d = DistributionDuTour();
    std::vector<std::string> lignes;
    for (const QByteArray& l : contenu.split('\n'))
        if (!l.isEmpty()) lignes.push_back(l.trimmed().toStdString());
    ASSERT_EQ(lignes.size(), 1u + NbPointsCycle);
    EXPECT_EQ(Champs(lignes[0], GetParam().separateur).size(), 14u);
    const bool v = GetParam().virgule;
    for (int i = 0; i < NbPointsCycle; ++i) {
        const std::vector<std::string> c = Champs(lignes[1 + i], GetParam().separateur);
        ASSERT_EQ(c.size(), 14u) << lignes[1 + i];
        EXPECT_EQ(Relu(c[0], v), i);
        const float tables[] = {VolumeHaut[i],
                                VolumeBas[i],
                                PressionHaut[i],
                                PressionBas[i],
                                CoupleHaut[i],
                                CoupleBas[i],
                                CoupleHaut[i] + CoupleBas[i]};
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(static_cast<float>(Relu(c[1 + k], v)), tables[k])
                << i << "°, colonne " << 1 + k;
        const double ouvertures[] = {d[i].OuvAdmHaut, d[i].OuvAdmBas, d[i].OuvEchHaut,
                                     d[i].OuvEchBas};
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Relu(c[8 + k], v), ouvertures[k]) << i << "°, colonne " << 8 + k;
        EXPECT_EQ(c[12], NomsEtats[d[i].EtatHaut - 1u]);
        EXPECT_EQ(c[13], NomsEtats[d[i].EtatBas - 1u]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Langues, ExportCsv,
    ::testing::Values(CasLangue{QLocale::French, ';', true}, CasLangue{QLocale::C, ',', false},
                      // Le programme lancé sous LANG=fr_FR.UTF-8.
                      CasLangue{QLocale::French, ';', true, LangueFrancaiseC}));

TEST_F(Analyse, PngEgalLaCoupeALAngleCourant) {
    Form1->ScrollBar1->FixePosition(1000);
    QTemporaryDir dossier;
    RepondExport reponses(dossier.filePath(QStringLiteral("coupe")));
    Form1->ExporterImage1->trigger();
    ASSERT_EQ(reponses.Dialogues.size(), 1u);
    EXPECT_EQ(reponses.Dialogues[0].Extension, "png");
    const QImage relue(dossier.filePath(QStringLiteral("coupe.png")));
    ASSERT_FALSE(relue.isNull());
    EXPECT_TRUE(relue.convertToFormat(QImage::Format_RGB32) == ImageSimul.Image().Image());
    EXPECT_TRUE(relue.convertToFormat(QImage::Format_RGB32) == ImageMoteur.Image());
}

TEST_F(Analyse, ChaqueGraphiqueSExporte) {
    OuvreAnalyse();
    QTemporaryDir dossier;
    for (int g = 0; g < NbGraphiques; ++g) {
        const QString nom = dossier.filePath(QStringLiteral("graphique%1.png").arg(g));
        RepondExport reponses(nom);
        Form4->LesActions().Exporter[g]->trigger();
        ASSERT_EQ(reponses.Dialogues.size(), 1u);
        EXPECT_FALSE(reponses.Dialogues[0].Natif);
        const QImage relue(nom);
        ASSERT_FALSE(relue.isNull()) << g;
        // Ce que montre la fenêtre, sans le curseur de l'angle.
        const QImage vu = Form4->GraphiquesTour()->Vues()[g]->grab().toImage().convertToFormat(
            QImage::Format_RGB32);
        const QImage png = relue.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(png.size(), vu.size());
        const int curseur = Form4->GraphiquesTour()->Vues()[g]->ColonneCurseur();
        int differents = 0;
        for (int y = 0; y < vu.height(); ++y)
            for (int x = 0; x < vu.width(); ++x)
                if (std::abs(x - curseur) > 1 && png.pixel(x, y) != vu.pixel(x, y)) ++differents;
        EXPECT_EQ(differents, 0) << g;
        int vert = 0;
        for (int y = 0; y < png.height(); ++y)
            vert += QColor(png.pixel(curseur, y)) == QColor(0x10, 0x90, 0x30);
        EXPECT_EQ(vert, 0) << g;
    }
}

TEST_F(Analyse, AbandonNEcritRien) {
    QTemporaryDir dossier;
    RepondExport reponses(QString{}); // le dialogue est abandonné
    Form1->ExporterTables1->trigger();
    ASSERT_EQ(reponses.Dialogues.size(), 1u);
    EXPECT_TRUE(reponses.Boites.empty());
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

struct CasEchec {
    const char* nom;
    std::function<void()> exporte;
};

class EchecDEcriture : public Analyse, public ::testing::WithParamInterface<CasEchec> {};

TEST_P(EchecDEcriture, LAncienFichierResteEtLaBoiteLeDit) {
    OuvreAnalyse();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QString::fromUtf8(GetParam().nom));
    const QByteArray ancien = "l'ancien contenu, plus long que la borne de 16 octets\n";
    {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ancien);
    }
    RepondExport reponses(chemin);
    {
        TailleBornee borne;
        GetParam().exporte();
    }
    EXPECT_EQ(reponses.Questions.size(), 1u); // « remplacer ? », Oui
    EXPECT_EQ(reponses.Dialogues.size(), 1u);
    EXPECT_EQ(LitFichier(chemin), ancien);
    ASSERT_EQ(reponses.Boites.size(), 1u);
    const BoiteVue& boite = reponses.Boites[0];
    EXPECT_TRUE(boite.Texte.startsWith(
        QStringLiteral("Impossible d'écrire « %1 » : ").arg(QDir::toNativeSeparators(chemin))))
        << boite.Texte.toStdString();
    EXPECT_TRUE(boite.Texte.endsWith(QLatin1Char('.')));
    EXPECT_EQ(boite.Icone, QMessageBox::Critical);
    EXPECT_EQ(boite.Titre, TitreApplication);
    EXPECT_EQ(LitFichier(chemin), ancien);
    // Rien d'autre n'est resté dans le dossier (fichier temporaire).
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Exports, EchecDEcriture,
    ::testing::Values(CasEchec{"tables.csv", [] { Form1->ExporterTables1->trigger(); }},
                      CasEchec{"coupe.png", [] { Form1->ExporterImage1->trigger(); }},
                      CasEchec{"couples.png",
                               [] { Form4->LesActions().Exporter[GraphiqueCouple]->trigger(); }}),
    [](const auto& info) {
        std::string nom = info.param.nom;
        for (char& c : nom)
            if (c == '.') c = '_';
        return nom;
    });

} // namespace
