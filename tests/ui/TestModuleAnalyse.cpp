// Le module de l'analyse : où le programme le cherche, installé ou construit,
// et ce qu'il dit quand le module manque ou n'en est pas un. Le menu qui le
// charge pour de bon est essayé par les tests de l'analyse, et par le vrai
// programme sous Xvfb.
#include "MontageFenetres.h"

#include "FenetreAnalyse.h"
#include "ModuleAnalyse.h"
#include "PageMarche.h"
#include "PageTour.h"
#include "PagesMarche.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace {

int ApresConditionsVues = 0;
void NoteApresConditions() {
    ++ApresConditionsVues;
}
QString NomDeReference() {
    return QStringLiteral("référence d'essai");
}

// Le message de l'erreur levée par le chargement, ou vide s'il réussit.
std::string ErreurDuChargement(const QStringList& chemins) {
    try {
        ChargeModuleAnalyse(chemins);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

struct CasChemins {
    const char* Programme;
    const char* Installe;  // bin/ à côté de lib/moteur-vapeur/modules/
    const char* Construit; // lib/moteur-vapeur/modules/ sous le dossier du programme
};

class Chemins : public ::testing::TestWithParam<CasChemins> {};

TEST_P(Chemins, InstallePuisConstruit) {
    const CasChemins& c = GetParam();
    EXPECT_EQ(CheminsModuleAnalyse(QString::fromUtf8(c.Programme)),
              (QStringList{QString::fromUtf8(c.Installe), QString::fromUtf8(c.Construit)}));
}

INSTANTIATE_TEST_SUITE_P(
    ModuleAnalyse, Chemins,
    ::testing::Values(
        CasChemins{"/usr/bin", "/usr/lib/moteur-vapeur/modules/libmoteur-vapeur-analyse.so",
                   "/usr/bin/lib/moteur-vapeur/modules/libmoteur-vapeur-analyse.so"},
        // Une barre finale ou un préfixe à soi ne changent rien.
        CasChemins{"/opt/moteur/bin/",
                   "/opt/moteur/lib/moteur-vapeur/modules/libmoteur-vapeur-analyse.so",
                   "/opt/moteur/bin/lib/moteur-vapeur/modules/libmoteur-vapeur-analyse.so"},
        CasChemins{"/home/é t/build",
                   "/home/é t/lib/moteur-vapeur/modules/libmoteur-vapeur-analyse.so",
                   "/home/é t/build/lib/moteur-vapeur/modules/libmoteur-vapeur-analyse.so"}));

// Les tests sont sous build/tests/ : la construction a son module là où un
// programme installé chercherait le sien, un dossier plus haut.
class ModuleCharge : public FenetresDemarrees {};

TEST_F(ModuleCharge, TrouveDansLaConstructionEtOuvreLaFenetre) {
    const QStringList chemins = CheminsModuleAnalyse(QCoreApplication::applicationDirPath());
    ASSERT_TRUE(QFile::exists(chemins[0])) << chemins[0].toStdString();
    const FonctionsAnalyse& module = ChargeModuleAnalyse(chemins);
    ASSERT_NE(module.Fenetre, nullptr);
    ASSERT_NE(module.Affiche, nullptr);
    ASSERT_NE(module.AfficheCurseur, nullptr);

    // Une seule fenêtre, enfant de la principale, oubliée avec elle ; les
    // liens passés sont ceux qu'elle appelle.
    ApresConditionsVues = 0;
    const LiensAnalyse liens{NoteApresConditions, NomDeReference};
    QMainWindow* fenetre = module.Fenetre(Form1, liens);
    EXPECT_EQ(fenetre, Form4);
    EXPECT_EQ(fenetre->parent(), Form1);
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(module.Fenetre(Form1, liens), fenetre);
    Form4->Liens().ApresConditions();
    EXPECT_EQ(ApresConditionsVues, 1);
    EXPECT_EQ(Form4->Liens().NomDuMoteurCourant().toStdString(), "référence d'essai");
    DetruitFenetres();
    EXPECT_EQ(Form4, nullptr);
    CreeFenetres();
}

TEST(ModuleAnalyse, IntrouvableDitOuIlAEteCherche) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QStringList chemins = CheminsModuleAnalyse(dossier.path());
    EXPECT_EQ(ErreurDuChargement(chemins),
              ("La fenêtre d'analyse ne peut pas s'ouvrir : son module est introuvable (" +
               chemins.join(QStringLiteral(" ; ")) + ")")
                  .toStdString());
    // Un dossier du même nom n'est pas le module.
    ASSERT_TRUE(QDir().mkpath(chemins[0]));
    EXPECT_NE(ErreurDuChargement(chemins).find("introuvable"), std::string::npos);
}

TEST(ModuleAnalyse, FichierQuiNeSeChargePas) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("libmoteur-vapeur-analyse.so"));
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ceci n'est pas une bibliothèque\n");
    f.close();
    const std::string message = ErreurDuChargement({QStringLiteral("/nulle/part.so"), chemin});
    EXPECT_EQ(message.rfind("La fenêtre d'analyse ne peut pas s'ouvrir : son module " +
                                chemin.toStdString() + " ne se charge pas (",
                            0),
              0u)
        << message;
}

// Une vraie bibliothèque, sans la fonction d'entrée : celle de Qt Core.
TEST(ModuleAnalyse, BibliothequeSansEntreeRefusee) {
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&qVersion), &info), 0);
    const QString chemin = QString::fromLocal8Bit(info.dli_fname);
    EXPECT_EQ(ErreurDuChargement({chemin}), "La fenêtre d'analyse ne peut pas s'ouvrir : " +
                                                chemin.toStdString() + " n'est pas son module");
}

// Passée par la garde, comme par le menu : la boîte d'erreur, et rien d'autre.
TEST(ModuleAnalyse, ErreurMontreeDansLaBoite) {
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    FermeBoites boites;
    EXPECT_FALSE(Garde([&] { ChargeModuleAnalyse(CheminsModuleAnalyse(dossier.path())); }));
    ASSERT_EQ(boites.Boites.size(), 1u);
    EXPECT_TRUE(boites.Boites[0].Texte.startsWith(QStringLiteral(
        "La fenêtre d'analyse ne peut pas s'ouvrir : son module est introuvable (")));
    EXPECT_TRUE(boites.Boites[0].Texte.endsWith(QStringLiteral(").")));
    EXPECT_EQ(boites.Boites[0].Titre, TitreApplication);
    EXPECT_EQ(boites.Boites[0].Icone, QMessageBox::Critical);
}

} // namespace
