// La langue des fenêtres : son choix au démarrage (argument, réglage retenu,
// système), les réglages lus sans rien écrire, et l'article « Langue /
// Language… » du menu, qui retient la langue choisie pour le démarrage suivant.
#include "ChoixLangue.h"
#include "EnAnglais.h"
#include "FenetreAnalyse.h"
#include "GraphiquesAnalyse.h"
#include "KelVaria.h"
#include "Kelindic.h"
#include "MontageFenetres.h"

#include <QAbstractAxis>
#include <QAbstractButton>
#include <QAbstractSeries>
#include <QLineEdit>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>

namespace {

// --- Le choix au démarrage

struct CasArguments {
    const char* Cas;
    QStringList Arguments;
    std::optional<QString> Valeur;
};

void PrintTo(const CasArguments& c, std::ostream* os) {
    *os << c.Cas;
}

class ArgumentsDeLangue : public ::testing::TestWithParam<CasArguments> {};

TEST_P(ArgumentsDeLangue, ValeurLueAvantLAnalyse) {
    EXPECT_EQ(LangueDesArguments(GetParam().Arguments), GetParam().Valeur);
}

const QString Programme = QStringLiteral("moteur-vapeur");

INSTANTIATE_TEST_SUITE_P(
    Lignes, ArgumentsDeLangue,
    ::testing::Values(
        CasArguments{"sans", {Programme, QStringLiteral("a.moteur")}, std::nullopt},
        CasArguments{"separee",
                     {Programme, QStringLiteral("--langue"), QStringLiteral("en")},
                     QStringLiteral("en")},
        CasArguments{"collee", {Programme, QStringLiteral("--langue=fr")}, QStringLiteral("fr")},
        CasArguments{"inconnue gardee pour le refus",
                     {Programme, QStringLiteral("--langue"), QStringLiteral("de")},
                     QStringLiteral("de")},
        CasArguments{"sans valeur", {Programme, QStringLiteral("--langue")}, std::nullopt},
        CasArguments{"apres le fichier",
                     {Programme, QStringLiteral("a.moteur"), QStringLiteral("--langue=en")},
                     QStringLiteral("en")},
        CasArguments{"apres --",
                     {Programme, QStringLiteral("--"), QStringLiteral("--langue=en")},
                     std::nullopt},
        CasArguments{"nom du programme", {QStringLiteral("--langue=en")}, std::nullopt},
        CasArguments{"deux fois, la derniere",
                     {Programme, QStringLiteral("--langue=en"), QStringLiteral("--langue"),
                      QStringLiteral("fr")},
                     QStringLiteral("fr")},
        CasArguments{"valeur qui ressemble a l'option",
                     {Programme, QStringLiteral("--langue"), QStringLiteral("--langue"),
                      QStringLiteral("a.moteur")},
                     QStringLiteral("--langue")}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(NomsDeLangue, SeulsLesCodesExactsSontReconnus) {
    EXPECT_EQ(LangueNommee(QStringLiteral("fr")), Langue::Francais);
    EXPECT_EQ(LangueNommee(QStringLiteral("en")), Langue::Anglais);
    for (const char* nom : {"", "EN", "english", "en_US", "de"})
        EXPECT_EQ(LangueNommee(QLatin1String(nom)), std::nullopt) << nom;
    for (const Langue langue : {Langue::Francais, Langue::Anglais})
        EXPECT_EQ(LangueNommee(NomDeLangue(langue)), langue);
}

struct CasSysteme {
    QStringList Langues; // QLocale::uiLanguages(), dans son ordre
    Langue Attendue;
};

class LangueSysteme : public ::testing::TestWithParam<CasSysteme> {};

// L'anglais seulement si c'est la première langue du système ; le français
// partout ailleurs, la locale C comprise.
TEST_P(LangueSysteme, AnglaisSeulementEnTete) {
    EXPECT_EQ(LangueDuSysteme(GetParam().Langues), GetParam().Attendue)
        << GetParam().Langues.join(QLatin1Char(',')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Systemes, LangueSysteme,
    ::testing::Values(
        CasSysteme{{QStringLiteral("en-US"), QStringLiteral("en-Latn-US"), QStringLiteral("en")},
                   Langue::Anglais},
        CasSysteme{{QStringLiteral("en-GB"), QStringLiteral("fr")}, Langue::Anglais},
        CasSysteme{{QStringLiteral("en")}, Langue::Anglais},
        CasSysteme{{QStringLiteral("C")}, Langue::Francais}, CasSysteme{{}, Langue::Francais},
        CasSysteme{{QStringLiteral("fr-FR"), QStringLiteral("en-US")}, Langue::Francais},
        CasSysteme{{QStringLiteral("de-DE"), QStringLiteral("en")}, Langue::Francais}),
    [](const auto& info) { return std::to_string(info.index); });

struct CasChoix {
    std::optional<Langue> Demandee, Retenue;
    Langue Systeme, Attendue;
};

class ChoixDeLangue : public ::testing::TestWithParam<CasChoix> {};

TEST_P(ChoixDeLangue, ArgumentPuisReglagePuisSysteme) {
    EXPECT_EQ(LangueChoisie(GetParam().Demandee, GetParam().Retenue, GetParam().Systeme),
              GetParam().Attendue);
}

constexpr Langue Fr = Langue::Francais, En = Langue::Anglais;

INSTANTIATE_TEST_SUITE_P(Ordres, ChoixDeLangue,
                         ::testing::Values(CasChoix{Fr, En, En, Fr}, CasChoix{En, Fr, Fr, En},
                                           CasChoix{std::nullopt, En, Fr, En},
                                           CasChoix{std::nullopt, Fr, En, Fr},
                                           CasChoix{std::nullopt, std::nullopt, En, En},
                                           CasChoix{std::nullopt, std::nullopt, Fr, Fr}),
                         [](const auto& info) { return std::to_string(info.index); });

// --- Les réglages, dans un dossier à soi le temps d'un test

class ReglagesTemporaires {
  public:
    ReglagesTemporaires() : avant_(QFileInfo(QFileInfo(Fichier()).path()).path()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier_.path());
    }
    ~ReglagesTemporaires() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, avant_);
    }
    ReglagesTemporaires(const ReglagesTemporaires&) = delete;
    ReglagesTemporaires& operator=(const ReglagesTemporaires&) = delete;

    // Le fichier des réglages du programme.
    static QString Fichier() {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QStringLiteral("moteur-vapeur"), QStringLiteral("moteur-vapeur"))
            .fileName();
    }
    QString Dossier() const { return dossier_.path(); }

  private:
    QString avant_;
    QTemporaryDir dossier_;
};

class Reglages : public ::testing::Test {
  protected:
    ReglagesTemporaires reglages_;
};

// Lire la langue retenue ne crée aucun fichier : le programme n'écrit rien
// qu'on ne lui ait demandé.
TEST_F(Reglages, LusSansRienEcrire) {
    ASSERT_TRUE(ReglagesTemporaires::Fichier().startsWith(reglages_.Dossier()));
    EXPECT_EQ(LangueRetenue(), std::nullopt);
    EXPECT_EQ(LangueDuDemarrage({Programme, QStringLiteral("--langue=en")}), Langue::Anglais);
    EXPECT_FALSE(QFile::exists(ReglagesTemporaires::Fichier()));
    EXPECT_TRUE(QDir(reglages_.Dossier()).isEmpty());
}

TEST_F(Reglages, RetenueEtLueAuDemarrageSaufArgument) {
    for (const Langue langue : {Langue::Anglais, Langue::Francais}) {
        RetientLangue(langue);
        EXPECT_EQ(LangueRetenue(), langue);
        // Retenue, elle l'emporte sur le système, quel qu'il soit.
        EXPECT_EQ(LangueDuDemarrage({Programme}), langue);
        EXPECT_EQ(LangueDuDemarrage({Programme, QStringLiteral("a.moteur")}), langue);
        const Langue autre = langue == Langue::Anglais ? Langue::Francais : Langue::Anglais;
        EXPECT_EQ(LangueDuDemarrage({Programme, QStringLiteral("--langue"), NomDeLangue(autre)}),
                  autre);
    }
    QFile fichier(ReglagesTemporaires::Fichier());
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.readAll().contains("langue=fr"));
}

// Un réglage que le programme ne connaît pas (écrit à la main) est ignoré.
TEST_F(Reglages, ValeurInconnueIgnoree) {
    {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("moteur-vapeur"),
                    QStringLiteral("moteur-vapeur"));
        s.setValue(QStringLiteral("langue"), QStringLiteral("de"));
    }
    EXPECT_EQ(LangueRetenue(), std::nullopt);
    EXPECT_EQ(LangueDuDemarrage({Programme, QStringLiteral("--langue=en")}), Langue::Anglais);
}

// Les réglages impossibles à écrire (leur dossier est un fichier) : une
// erreur qui nomme le fichier, pour la boîte de la garde.
TEST_F(Reglages, EcritureImpossibleLeve) {
    const QString bouchon = QDir(reglages_.Dossier()).filePath(QStringLiteral("fichier"));
    {
        QFile f(bouchon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, bouchon);
    try {
        RetientLangue(Langue::Anglais);
        ADD_FAILURE() << "aucune erreur";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(ReglagesTemporaires::Fichier()))
            << e.what();
    }
}

// --- L'article du menu

// Ce que montrait le dialogue de la langue.
struct DialogueLangueVu {
    QString Titre, Texte, Choisie;
    QStringList Langues;
};

// Ouvre le dialogue par l'action, note ce qu'il montre, puis choisit cette
// langue (son nom dans la liste) ou, sans nom, renonce.
DialogueLangueVu RepondLangue(const std::function<void()>& ouvre, const QString& choix) {
    DialogueLangueVu vu;
    QTimer minuteur;
    minuteur.setInterval(1);
    QObject::connect(&minuteur, &QTimer::timeout, [&] {
        auto* dialogue = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (dialogue == nullptr || !dialogue->isVisible()) return;
        minuteur.stop();
        vu = {dialogue->windowTitle(), dialogue->labelText(), dialogue->textValue(),
              dialogue->comboBoxItems()};
        if (choix.isEmpty()) return dialogue->reject();
        dialogue->setTextValue(choix);
        dialogue->accept();
    });
    minuteur.start();
    ouvre();
    return vu;
}

class MenuLangue : public FenetresDemarrees {
  protected:
    ReglagesTemporaires reglages_;
};

// Juste au-dessus de « Quitter », dans les deux langues.
TEST_F(MenuLangue, ArticleAuDessusDeQuitter) {
    const QList<QAction*> fichiers = Form1->menuBar()->actions()[0]->menu()->actions();
    const qsizetype i = fichiers.indexOf(Form1->Langue1);
    ASSERT_GT(i, 0);
    EXPECT_EQ(Form1->Langue1->text(), QStringLiteral("Langue / Language…"));
    EXPECT_EQ(fichiers.value(i + 1), Form1->Quitter1);
}

TEST_F(MenuLangue, ChoixRetenuPourLeProchainDemarrage) {
    const DialogueLangueVu vu =
        RepondLangue([] { Form1->Langue1->trigger(); }, QStringLiteral("English"));
    EXPECT_EQ(vu.Titre, QStringLiteral("Langue / Language"));
    EXPECT_EQ(vu.Langues, QStringList({QStringLiteral("Français"), QStringLiteral("English")}));
    EXPECT_EQ(vu.Choisie, QStringLiteral("Français"));
    EXPECT_TRUE(vu.Texte.contains(QStringLiteral("prochain démarrage"))) << vu.Texte.toStdString();
    EXPECT_EQ(LangueRetenue(), Langue::Anglais);
    // Rien ne change avant le prochain démarrage.
    EXPECT_EQ(LangueInstallee(), Langue::Francais);
    EXPECT_EQ(Form1->menuBar()->actions()[0]->text(), QStringLiteral("Fichiers"));

    // Rouvert, le dialogue propose la langue retenue.
    const DialogueLangueVu encore =
        RepondLangue([] { Form1->Langue1->trigger(); }, QStringLiteral("Français"));
    EXPECT_EQ(encore.Choisie, QStringLiteral("English"));
    EXPECT_EQ(LangueRetenue(), Langue::Francais);
}

TEST_F(MenuLangue, RenoncerNEcritRien) {
    const DialogueLangueVu vu = RepondLangue([] { Form1->Langue1->trigger(); }, {});
    EXPECT_EQ(vu.Titre, QStringLiteral("Langue / Language"));
    EXPECT_EQ(LangueRetenue(), std::nullopt);
    EXPECT_FALSE(QFile::exists(ReglagesTemporaires::Fichier()));
}

// --- Les fenêtres en anglais

// Les textes que les fenêtres montrent, dans l'ordre de leur création :
// titres, menus, libellés, boutons, cadres, onglets.
QStringList TextesMontres() {
    QStringList textes;
    const auto fenetre = [&textes](QWidget* f) {
        textes << f->windowTitle();
        for (QObject* o : f->findChildren<QObject*>()) {
            if (auto* action = qobject_cast<QAction*>(o)) textes << action->text();
            if (auto* libelle = qobject_cast<QLabel*>(o)) textes << libelle->text();
            if (auto* bouton = qobject_cast<QAbstractButton*>(o)) textes << bouton->text();
            if (auto* cadre = qobject_cast<QGroupBox*>(o)) textes << cadre->title();
            if (auto* onglets = qobject_cast<QTabWidget*>(o))
                for (int i = 0; i < onglets->count(); ++i)
                    textes << onglets->tabText(i);
            if (auto* champ = qobject_cast<QLineEdit*>(o)) textes << champ->toolTip();
            // Les graphiques de l'analyse : titres, axes et légendes.
            if (auto* vue = dynamic_cast<VueGraphique*>(o)) {
                textes << vue->Graphique()->title();
                for (QAbstractAxis* axe : vue->Graphique()->axes())
                    textes << axe->titleText();
                for (QAbstractSeries* serie : vue->Graphique()->series())
                    textes << serie->name();
            }
        }
    };
    fenetre(Form1);
    fenetre(Form2);
    fenetre(Form3);
    // La fenêtre d'analyse, ouverte par son menu : ses calculs de fond ne
    // sont pas encore arrivés, dans une langue comme dans l'autre.
    Form1->Analyse1->trigger();
    fenetre(Form4);
    return textes;
}

QStringList TextesEn(std::optional<Langue> langue) {
    std::optional<EnAnglais> anglais;
    if (langue == Langue::Anglais) anglais.emplace();
    CreeFenetres();
    const QStringList textes = TextesMontres();
    DetruitFenetres();
    return textes;
}

// En anglais, le titre nomme le moteur à vapeur (« steam ») et les menus sont
// anglais ; aucun texte montré ne reste en français, hors ceux qui s'écrivent
// de même dans les deux langues.
TEST(FenetresEnAnglais, AucunTexteNeResteEnFrancais) {
    const AvecLangue virgule(QLocale::French);
    const QStringList francais = TextesEn(std::nullopt);
    const QStringList anglais = TextesEn(Langue::Anglais);
    ASSERT_EQ(anglais.size(), francais.size());
    EXPECT_TRUE(anglais.contains(QStringLiteral("Simulation of a steam engine[*]")));
    EXPECT_TRUE(anglais.contains(QStringLiteral("File")));
    EXPECT_TRUE(anglais.contains(QStringLiteral("Engine dimensions")));
    EXPECT_TRUE(francais.contains(QStringLiteral("Simulation d'un moteur à vapeur[*]")));
    EXPECT_TRUE(francais.contains(QStringLiteral("Fichiers")));
    EXPECT_TRUE(anglais.contains(QStringLiteral("Analysis of the revolution")));
    EXPECT_TRUE(anglais.contains(QStringLiteral("Torques over a revolution")));
    EXPECT_TRUE(anglais.contains(QStringLiteral("Indicated power (W)")));
    // Les mêmes dans les deux langues : nombres et unités, l'article de la
    // langue, et quelques mots que l'anglais garde.
    const QStringList memes = {QStringLiteral("Dimensions"), QStringLiteral("Total"),
                               QStringLiteral("Admission"),
                               QStringLiteral("Langue / Language…"), QStringLiteral("ADMISSION"),
                               QStringLiteral("COMPRESSION")};
    const QRegularExpression sansMot(QStringLiteral("^[^A-Za-zÀ-ÿ]*(Nm)?[^A-Za-zÀ-ÿ]*$"));
    for (qsizetype i = 0; i < francais.size(); ++i) {
        if (francais[i] != anglais[i]) continue;
        EXPECT_TRUE(memes.contains(francais[i]) || sansMot.match(francais[i]).hasMatch())
            << "resté en français : " << francais[i].toStdString();
    }
}

// La phase de chaque chambre dite dans la langue des fenêtres, à chaque angle.
TEST_F(FenetresDemarrees, PhasesEnAnglais) {
    EnAnglais anglais;
    const char* const Phases[] = {"ADMISSION", "EXPANSION", "EXHAUST", "COMPRESSION"};
    for (int dixiemes = 450; dixiemes <= 3600; dixiemes += 450) {
        Form1->ScrollBar1->FixePosition(dixiemes);
        EXPECT_EQ(NoteEtatH.Texte().toStdString(), std::string("Upper: ") + Phases[EtatHaut - 1]);
        EXPECT_EQ(NoteEtatB.Texte().toStdString(), std::string("Lower: ") + Phases[EtatBas - 1]);
    }
}

} // namespace
