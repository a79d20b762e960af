// La calculatrice et le programme disent la même chose d'un même moteur : le
// programme démarre et ouvre l'exemple par « Ouvrir », la calculatrice le lit
// dans un processus à part. Ses tables sont l'export CSV du programme en
// langue « C », octet pour octet, et ses chiffres ceux de la fenêtre
// d'analyse, au bit près.
#include "Exports.h"
#include "FenetreAnalyse.h"
#include "KelAnalyse.h"
#include "KelMarche.h"
#include "KelPrinc.h"
#include "KelTexte.h"
#include "Langue.h"
#include "MontageFenetres.h"
#include "PageMarche.h"
#include "PageTour.h"
#include "PagesMarche.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QtTest>

#include <map>

namespace {

QByteArray Calculatrice(const QStringList& arguments) {
    QProcess processus;
    processus.start(QStringLiteral(KEL_CALCULATRICE), arguments);
    EXPECT_TRUE(processus.waitForFinished(30000));
    EXPECT_EQ(processus.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(processus.exitCode(), 0) << processus.readAllStandardError().toStdString();
    return processus.readAllStandardOutput();
}

class CalculatriceEtFenetre : public FenetresDemarrees,
                              public ::testing::WithParamInterface<const char*> {
  protected:
    QString Exemple() const {
        return QDir(QStringLiteral(KEL_EXEMPLES)).filePath(QString::fromUtf8(GetParam()));
    }
};

TEST_P(CalculatriceEtFenetre, TablesEgalesALExportEnLangueC) {
    Form1->OuvreFichier(Exemple());
    AvecLangue c(QLocale::C);
    EXPECT_EQ(Calculatrice({Exemple(), QStringLiteral("--tables")}), TablesDeLaLangue());
}

TEST_P(CalculatriceEtFenetre, ChiffresEgauxACeuxDeLaFenetre) {
    Form1->OuvreFichier(Exemple());
    Form1->Analyse1->trigger();
    // Les grandeurs relues sur la sortie de la calculatrice, à comparer à
    // celles d'où la fenêtre tire ses textes.
    std::map<QString, double> lues;
    const QList<QByteArray> lignes =
        Calculatrice({Exemple(), QStringLiteral("--chiffres")}).split('\n');
    for (const QByteArray& ligne : lignes.mid(1)) {
        const QList<QByteArray> champs = ligne.split(',');
        if (champs.size() == 3 && !champs[1].isEmpty())
            lues[QString::fromUtf8(champs[0])] = champs[1].toDouble();
    }
    const std::map<QString, double> fenetre = {
        {QStringLiteral("avance_haut"), Form4->Chiffres().Avance[0]},
        {QStringLiteral("avance_bas"), Form4->Chiffres().Avance[1]},
        {QStringLiteral("travail_haut"), Form4->Chiffres().Travail[0]},
        {QStringLiteral("travail_bas"), Form4->Chiffres().Travail[1]},
        {QStringLiteral("travail_total"), Form4->Chiffres().TravailTotal},
        {QStringLiteral("travail_couple"), Form4->Chiffres().TravailCouple},
        {QStringLiteral("pme_moteur"), Form4->Chiffres().PmeMoteur},
        {QStringLiteral("puissance"),
         PuissanceIndiquee(Form4->Chiffres().TravailTotal, Conditions.Vitesse)},
        {QStringLiteral("couple_maxi"), Form4->Chiffres().CoupleMaxi},
        {QStringLiteral("angle_couple_mini"), Form4->Chiffres().AngleCoupleMini}};
    for (const auto& [nom, valeur] : fenetre) {
        ASSERT_TRUE(lues.contains(nom)) << nom.toStdString();
        EXPECT_EQ(lues.at(nom), valeur) << nom.toStdString();
    }
}

// La marche à vitesse de la fenêtre, aux conditions tapées, est celle de
// --marche aux mêmes conditions, au bit près.
TEST_P(CalculatriceEtFenetre, MarcheEgaleACelleDeLaFenetre) {
    Form1->OuvreFichier(Exemple());
    Form1->Analyse1->trigger();
    Tape(Form4->AVitesse()->EditVitesse(), QStringLiteral("2750"));
    Tape(Form4->AVitesse()->EditConditions()[1], QStringLiteral("0,55"));
    QTRY_VERIFY_WITH_TIMEOUT(Form4->Calculs().Courant().MarcheFaite.has_value() ||
                                 Form4->Calculs().Courant().FauteMarche,
                             60000);
    ASSERT_TRUE(Form4->Calculs().Courant().MarcheFaite)
        << TexteFauteCalcul(Form4->Calculs().Courant().FauteMarche).toStdString();
    std::map<QString, QString> lues;
    const QList<QByteArray> lignes =
        Calculatrice({Exemple(), QStringLiteral("--marche"), QStringLiteral("--vitesse"),
                      QStringLiteral("2750"), QStringLiteral("--coef-debit"),
                      QStringLiteral("0.55")})
            .split('\n');
    for (const QByteArray& ligne : lignes.mid(1)) {
        const QList<QByteArray> champs = ligne.split(',');
        if (champs.size() == 3) lues[QString::fromUtf8(champs[0])] = QString::fromUtf8(champs[1]);
    }
    const std::vector<GrandeurMarche> fenetre =
        GrandeursMarche(Form4->Calculs().Courant().MarcheFaite->Chiffres);
    ASSERT_EQ(lues.size(), fenetre.size());
    for (const GrandeurMarche& g : fenetre) {
        const QString nom = QString::fromUtf8(g.Nom.data(), static_cast<qsizetype>(g.Nom.size()));
        ASSERT_TRUE(lues.contains(nom)) << nom.toStdString();
        EXPECT_EQ(lues.at(nom).toStdString(), g.Valeur ? TexteDouble(*g.Valeur) : "")
            << nom.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Exemples, CalculatriceEtFenetre,
                         ::testing::Values("defaut.moteur", "longue-course.moteur",
                                           "detente-longue.moteur", "marche-arriere.moteur"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string nom = info.param;
                             nom = nom.substr(0, nom.find('.'));
                             std::erase(nom, '-');
                             return nom;
                         });

} // namespace
