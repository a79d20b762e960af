// La référence dans la fenêtre d'analyse : elle paraît et disparaît avec son
// menu, suit les conditions de marche mais pas le moteur courant, ne change
// rien de l'état partagé, et montre ce que le même moteur ouvert montrerait.
#include "MontageFenetres.h"
#include "RepondDialogues.h"
#include "VariablesPartagees.h"

#include "FenetreAnalyse.h"
#include "KelDemarrage.h"
#include "KelDimen.h"
#include "KelFichier.h"
#include "KelPrinc.h"
#include "KelReference.h"
#include "PageMarche.h"
#include "PageTour.h"
#include "PagesMarche.h"

#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const QString Exemples = QStringLiteral(KEL_EXEMPLES);

class ReferenceAnalyse : public FenetresDemarrees {
  protected:
    void SetUp() override { FenetresDemarrees::SetUp(); }
    void TearDown() override { FenetresDemarrees::TearDown(); }

    static void OuvreAnalyse() { Form1->Analyse1->trigger(); }

    static void Compare(const QString& chemin) {
        RepondDialogues reponses({Choisit(chemin)});
        Form4->LesActions().ComparerFichier->trigger();
        EXPECT_TRUE(reponses.ToutRepondu());
    }

    // La marche et la courbe des deux moteurs, arrivées des fils de Qt.
    static void AttendLesCalculs() {
        QTRY_VERIFY_WITH_TIMEOUT(Form4->Calculs().Courant().Courbe.has_value() ||
                                     Form4->Calculs().Courant().FauteCourbe,
                                 120000);
        ASSERT_TRUE(Form4->Reference());
        QTRY_VERIFY_WITH_TIMEOUT(Form4->Calculs().Reference().Courbe.has_value() ||
                                     Form4->Calculs().Reference().FauteCourbe,
                                 120000);
        ASSERT_TRUE(Form4->Calculs().Reference().MarcheFaite)
            << TexteFauteCalcul(Form4->Calculs().Reference().FauteMarche).toStdString();
    }

    static QString Montre(const std::string& nom) { return Form4->Valeur(nom.c_str())->text(); }

    // Les séries de la référence, dans l'ordre de la fenêtre.
    static std::vector<QLineSeries*> SeriesReference() {
        std::vector<QLineSeries*> s;
        for (const auto* groupe : {&Form4->GraphiquesTour()->LesSeries().CoupleRef[0],
                                   &Form4->GraphiquesTour()->LesSeries().PressionRef[0],
                                   &Form4->GraphiquesTour()->LesSeries().OuvertureRef[0],
                                   &Form4->PV()->LesSeries().Reference[0]})
            s.insert(s.end(), groupe,
                     groupe +
                         (groupe == &Form4->GraphiquesTour()->LesSeries().CoupleRef[0] ? 3 : 4));
        s.insert(s.end(), Form4->Courbe()->LesSeries().Reference.begin(),
                 Form4->Courbe()->LesSeries().Reference.end());
        return s;
    }

    // Une entrée de légende par graphique pour la référence, et aucune autre.
    static void VerifieLegendes(const QString& nom) {
        std::vector<QLineSeries*> legendes(
            Form4->GraphiquesTour()->LesSeries().LegendesReference.begin(),
            Form4->GraphiquesTour()->LesSeries().LegendesReference.end());
        legendes.push_back(Form4->PV()->LesSeries().LegendeReference);
        legendes.push_back(Form4->Courbe()->LesSeries().LegendeReference);
        for (QLineSeries* legende : legendes) {
            const QList<QLegendMarker*> marques = legende->chart()->legend()->markers(legende);
            ASSERT_EQ(marques.size(), 1);
            EXPECT_EQ(marques[0]->isVisible(), !nom.isEmpty());
            if (!nom.isEmpty()) {
                EXPECT_EQ(legende->name(), QStringLiteral("référence : ") + nom);
            }
        }
        for (QLineSeries* serie : SeriesReference())
            for (QLegendMarker* m : serie->chart()->legend()->markers(serie))
                EXPECT_FALSE(m->isVisible());
    }

    // Les noms des valeurs qui ont une colonne de référence.
    static std::vector<std::string> NomsComparés() {
        std::vector<std::string> noms;
        for (QLabel* l : Form4->findChildren<QLabel*>()) {
            const std::string nom = l->objectName().toStdString();
            if (nom.size() > 3 && nom.ends_with("Ref"))
                noms.push_back(nom.substr(0, nom.size() - 3));
        }
        return noms;
    }
};

TEST_F(ReferenceAnalyse, ParaitEtDisparaitAvecLeMenu) {
    OuvreAnalyse();
    EXPECT_FALSE(Form4->LesActions().Oublier->isEnabled());
    EXPECT_TRUE(Form4->Valeur("TravailTotalRef")->isHidden());
    VerifieLegendes({});

    const QString fichier = Exemples + QStringLiteral("/detente-longue.moteur");
    Compare(fichier);
    AttendLesCalculs();
    EXPECT_TRUE(Form4->LesActions().Oublier->isEnabled());
    EXPECT_FALSE(Form4->Valeur("TravailTotalRef")->isHidden());
    EXPECT_FALSE(Form4->Valeur("PuissanceMarcheEcart")->isHidden());
    VerifieLegendes(QStringLiteral("detente-longue.moteur"));
    // Les séries : celles du même moteur calculé à part.
    const TourMoteur t = TourDuMoteur(LitFichierMoteur(fichier.toStdString()));
    ASSERT_EQ(Form4->GraphiquesTour()->LesSeries().CoupleRef[2]->count(), NbPointsCycle);
    for (int i = 0; i < NbPointsCycle; ++i) {
        ASSERT_EQ(Form4->GraphiquesTour()->LesSeries().CoupleRef[0]->at(i),
                  QPointF(i, t.CoupleHaut[i]))
            << i;
        ASSERT_EQ(Form4->GraphiquesTour()->LesSeries().PressionRef[1]->at(i),
                  QPointF(i, t.PressionBas[i]))
            << i;
        ASSERT_EQ(Form4->GraphiquesTour()->LesSeries().OuvertureRef[3]->at(i),
                  QPointF(i, t.Distribution[i].OuvEchBas))
            << i;
        ASSERT_EQ(Form4->PV()->LesSeries().Reference[0]->at(i),
                  QPointF(t.VolumeHaut[i], t.PressionHaut[i]))
            << i;
    }
    const Marche m = CalculMarche(t.Marche, Conditions);
    for (int i = 0; i < NbPointsCycle; ++i)
        ASSERT_EQ(Form4->GraphiquesTour()->LesSeries().PressionRef[2]->at(i),
                  QPointF(i, m.Tables.PressionHaut[i]))
            << i;
    EXPECT_EQ(Form4->Courbe()->LesSeries().Reference[0]->count(), PointsCourbe);
    // Les événements : six colonnes, chaque événement avec son partenaire.
    ASSERT_EQ(Form4->Tour()->TableEvenements()->columnCount(), 6);
    EXPECT_EQ(Form4->Tour()->TableEvenements()->horizontalHeaderItem(4)->text(),
              QStringLiteral("Référence"));
    for (int r = 0; r < Form4->Tour()->TableEvenements()->rowCount(); ++r) {
        EXPECT_FALSE(Form4->Tour()->TableEvenements()->item(r, 0)->text().isEmpty()) << r;
        EXPECT_FALSE(Form4->Tour()->TableEvenements()->item(r, 4)->text().isEmpty()) << r;
    }

    Form4->LesActions().Oublier->trigger();
    EXPECT_FALSE(Form4->Reference());
    EXPECT_FALSE(Form4->LesActions().Oublier->isEnabled());
    EXPECT_TRUE(Form4->Valeur("TravailTotalRef")->isHidden());
    EXPECT_EQ(Form4->Tour()->TableEvenements()->columnCount(), 4);
    VerifieLegendes({});
    for (QLineSeries* serie : SeriesReference())
        EXPECT_EQ(serie->count(), 0);
}

// Le moteur comparé à lui-même : tout écart est nul, tout événement apparié.
TEST_F(ReferenceAnalyse, ComparéALuiMemeToutEcartEstNul) {
    OuvreAnalyse();
    Form4->LesActions().PrendreActuel->trigger();
    AttendLesCalculs();
    EXPECT_EQ(Form4->Reference()->Nom, QStringLiteral("moteur sans fichier"));
    const std::vector<std::string> noms = NomsComparés();
    ASSERT_GT(noms.size(), 30u);
    for (const std::string& nom : noms) {
        EXPECT_EQ(Montre(nom), Montre(nom + "Ref")) << nom;
        const QString ecart = Montre(nom + "Ecart");
        // « 0 », « 0 (0,0 %) », « 0,00 ° », ou vide pour un chiffre sans objet.
        EXPECT_TRUE(ecart.isEmpty() || ecart.startsWith(QLatin1Char('0')))
            << nom << " : " << ecart.toStdString();
        EXPECT_EQ(ecart.isEmpty(), Montre(nom) == QStringLiteral("sans objet") ||
                                       Montre(nom) == QStringLiteral("sans coupure"))
            << nom;
    }
    for (int r = 0; r < Form4->Tour()->TableEvenements()->rowCount(); ++r) {
        EXPECT_EQ(Form4->Tour()->TableEvenements()->item(r, 0)->text(),
                  Form4->Tour()->TableEvenements()->item(r, 4)->text());
        EXPECT_EQ(Form4->Tour()->TableEvenements()->item(r, 5)->text(), QStringLiteral("0,00 °"));
    }
}

// La référence montre ce que le même moteur, ouvert comme moteur courant,
// montrerait ; la calculer ne change rien de l'état partagé.
TEST_F(ReferenceAnalyse, LesChiffresDuMemeMoteurOuvertSansToucherLEtatPartage) {
    OuvreAnalyse();
    QTRY_VERIFY_WITH_TIMEOUT(Form4->Calculs().Courant().Courbe.has_value(), 120000);
    const std::vector<Variable> variables = VariablesPartagees();
    const auto avant = Octets(variables);
    const QString fichier = Exemples + QStringLiteral("/longue-course.moteur");
    Compare(fichier);
    const auto apres = Octets(variables);
    for (std::size_t i = 0; i < variables.size(); ++i)
        EXPECT_EQ(avant[i], apres[i]) << variables[i].nom;
    AttendLesCalculs();
    std::vector<std::pair<std::string, QString>> montres;
    for (const std::string& nom : NomsComparés())
        montres.emplace_back(nom, Montre(nom + "Ref"));

    Form1->OuvreFichier(fichier);
    QTRY_VERIFY_WITH_TIMEOUT(Form4->Calculs().Courant().Courbe.has_value(), 120000);
    for (const auto& [nom, texte] : montres)
        EXPECT_EQ(Montre(nom), texte) << nom;
}

// Les conditions refont les deux moteurs ; un moteur appliqué ne refait que le courant.
TEST_F(ReferenceAnalyse, SuitLesConditionsPasLeMoteurCourant) {
    OuvreAnalyse();
    Compare(Exemples + QStringLiteral("/detente-longue.moteur"));
    AttendLesCalculs();
    const double avant = Form4->Calculs().Reference().MarcheFaite->Chiffres.Puissance;

    Tape(Form4->AVitesse()->EditVitesse(), QStringLiteral("3000"));
    AttendLesCalculs();
    const ChiffresMarche attendus =
        CalculMarche(Form4->Reference()->Tour.Marche, Conditions).Chiffres;
    EXPECT_EQ(Form4->Calculs().Reference().MarcheFaite->Chiffres.Vitesse, 3000);
    EXPECT_EQ(Form4->Calculs().Reference().MarcheFaite->Chiffres.Puissance, attendus.Puissance);
    EXPECT_NE(attendus.Puissance, avant);
    bool lu = false;
    const double montree = QLocale().toDouble(Form4->Valeur("PuissanceMarcheRef")->text(), &lu);
    ASSERT_TRUE(lu);
    EXPECT_NEAR(montree, attendus.Puissance, 1e-3 * attendus.Puissance);

    // Construire : le moteur courant change, la référence et sa marche restent,
    // sans être recalculées.
    const TourMoteur tour = Form4->Reference()->Tour;
    Form2->Champs[static_cast<std::size_t>(IndiceDimension(CalageExc))]->FixeTexte(
        QStringLiteral("100"));
    Form2->Button1->click();
    ASSERT_TRUE(Form4->Calculs().Reference().MarcheFaite);
    EXPECT_EQ(Form4->Calculs().Reference().MarcheFaite->Chiffres.Puissance, attendus.Puissance);
    EXPECT_TRUE(MemesDimensions(Form4->Reference()->Tour.Cotes, tour.Cotes));
    EXPECT_EQ(Form4->Reference()->Tour.Chiffres.TravailTotal, tour.Chiffres.TravailTotal);
    AttendLesCalculs();
    EXPECT_EQ(Form4->Courbe()->LesSeries().Reference[0]->count(), PointsCourbe);
}

// Un fichier refusé ne change rien et montre sa boîte.
TEST_F(ReferenceAnalyse, UnFichierRefuseNeChangeRien) {
    OuvreAnalyse();
    Compare(Exemples + QStringLiteral("/detente-longue.moteur"));
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tige.moteur"));
    ValeursDimensions v = DimensionsParDefaut();
    v[static_cast<std::size_t>(IndiceDimension(DiamTige))] = 20;
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(TexteMoteur(v)));
    f.close();
    RepondDialogues reponses({Choisit(chemin), Clique(QStringLiteral("OK"))});
    Form4->LesActions().ComparerFichier->trigger();
    EXPECT_TRUE(reponses.ToutRepondu());
    ASSERT_EQ(reponses.Vus.size(), 2u);
    EXPECT_NE(reponses.Vus[1].Texte.indexOf(QStringLiteral("tige.moteur")), -1)
        << reponses.Vus[1].Texte.toStdString();
    ASSERT_TRUE(Form4->Reference());
    EXPECT_EQ(Form4->Reference()->Nom, QStringLiteral("detente-longue.moteur"));
}

} // namespace
