/*
 * Checks Garde, which runs an action and returns true if it ends normally; if an exception comes
 * out, it shows the message in a modal error box and returns false. One box at a time is allowed:
 * an error raised while it is open goes to standard error instead. FermeBoites plays the user: it
 * records each box, can run an action while the box is open and lets it close. It has to exist
 * before the failing call, since Garde does not return until its box is closed.
 */
#include "BoitesErreur.h"
#include "Controles.h"
#include "Garde.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace {

struct CasMessage {
    const char* Message; // UTF-8, comme what()
    const char* Montre;
};

class MessageDeLaBoite : public ::testing::TestWithParam<CasMessage> {};

TEST_P(MessageDeLaBoite, PointAjouteUneFoisIconeErreurUnSeulOkTitreDeLApplication) {
    FermeBoites fermeture;
    bool apres = false;
    const bool fini = Garde([&] {
        throw std::runtime_error(GetParam().Message);
        apres = true;
    });

    EXPECT_FALSE(fini);
    EXPECT_FALSE(apres);
    // ASSERT and not EXPECT: with an empty list, reading Boites[0] below would be out of bounds.
    ASSERT_EQ(fermeture.Boites.size(), 1u);
    const BoiteVue& boite = fermeture.Boites[0];
    EXPECT_EQ(boite.Texte, QString::fromUtf8(GetParam().Montre));
    EXPECT_EQ(boite.Titre, QStringLiteral("Moteur à vapeur"));
    EXPECT_EQ(boite.Icone, QMessageBox::Critical);
    EXPECT_EQ(boite.Boutons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(boite.NombreBoutons, 1);
    EXPECT_TRUE(boite.Modale);
}

// A full stop is added unless the message already ends with one. Only the end counts: "Un point au
// milieu. Puis rien" gets its stop, "..." stays as it is, and an empty message becomes ".".
INSTANTIATE_TEST_SUITE_P(
    Garde, MessageDeLaBoite,
    ::testing::Values(CasMessage{"Division par zéro en virgule flottante",
                                 "Division par zéro en virgule flottante."},
                      CasMessage{"Opération en virgule flottante incorrecte",
                                 "Opération en virgule flottante incorrecte."},
                      CasMessage{"'abc' n'est pas une valeur en virgule flottante correcte",
                                 "'abc' n'est pas une valeur en virgule flottante correcte."},
                      CasMessage{"Déjà fini.", "Déjà fini."},
                      CasMessage{"Points de suspension...", "Points de suspension..."},
                      CasMessage{"Un point au milieu. Puis rien", "Un point au milieu. Puis rien."},
                      CasMessage{"", "."}));

// A thrown int has no what() to show, so a fixed text takes its place.
TEST(Garde, UneExceptionHorsStdExceptionDonneLeMessageGenerique) {
    FermeBoites fermeture;
    EXPECT_FALSE(Garde([] { throw 42; }));
    ASSERT_EQ(fermeture.Boites.size(), 1u);
    EXPECT_EQ(fermeture.Boites[0].Texte, QStringLiteral("Erreur inconnue."));
}

TEST(Garde, UneActionSansErreurNOuvreAucuneBoite) {
    FermeBoites fermeture;
    int tours = 0;
    EXPECT_TRUE(Garde([&] { ++tours; }));
    // Gives a box that had been posted for later the chance to appear before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(tours, 1);
    EXPECT_TRUE(fermeture.Boites.empty());
}

TEST(Garde, UneSecondeErreurPendantLaBoiteVaSurLaSortieDErreur) {
    // Starts at true, so finding false at the end proves that the inner Garde really ran and
    // failed.
    bool secondeFinie = true;
    ::testing::internal::CaptureStderr();
    {
        // This action runs while the box for "Première" is open, so the inner Garde fails inside
        // the outer one.
        FermeBoites fermeture([&] {
            secondeFinie =
                Garde([] { throw std::runtime_error("Débordement en virgule flottante"); });
        });
        Garde([] { throw std::runtime_error("Première"); });

        // Pas d'ASSERT tant que la sortie d'erreur est capturée.
        EXPECT_EQ(fermeture.Boites.size(), 1u) << "une seconde boîte s'est ouverte";
        if (!fermeture.Boites.empty()) {
            EXPECT_EQ(fermeture.Boites[0].Texte, QStringLiteral("Première."));
        }
    }
    // Reading the output also ends the capture, so failures reported from here on are visible
    // again.
    const std::string sortie = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(secondeFinie);
    EXPECT_NE(sortie.find("Débordement en virgule flottante.\n"), std::string::npos) << sortie;
    // The first error belongs to the box alone and must not be repeated on standard error.
    EXPECT_EQ(sortie.find("Première"), std::string::npos) << sortie;
}

// Closing the box must lift the restriction to a single one. Garde returns after its box has
// closed, so the two calls follow each other and do not nest.
TEST(Garde, LaBoiteFermeeUneNouvelleErreurOuvreUneNouvelleBoite) {
    FermeBoites fermeture;
    Garde([] { throw std::runtime_error("Une"); });
    Garde([] { throw std::runtime_error("Deux"); });
    ASSERT_EQ(fermeture.Boites.size(), 2u);
    EXPECT_EQ(fermeture.Boites[1].Texte, QStringLiteral("Deux."));
}

// Le cas réel d'une seconde erreur : la rotation tourne, une saisie échoue et
// ouvre la boîte ; la boucle de la boîte fait encore tourner les tics, qui
// échouent aussi. Chacun passe par la garde et finit sur la sortie d'erreur,
// sans ouvrir de boîte dans la boîte.
TEST(Garde, LesTicsContinuentPendantLaBoiteEtLeursErreursNOuvrentPasDeBoite) {
    QObject parent;
    Minuterie minuterie(&parent, 1);
    int tics = 0;
    minuterie.QuandTic = [&] {
        ++tics;
        throw std::runtime_error("Tic fautif");
    };

    ::testing::internal::CaptureStderr();
    {
        // Keeps the box open until three ticks have failed behind it.
        FermeBoites fermeture({}, [&] { return tics >= 3; });
        // Started before the failing action, but no event loop runs in between, so the ticks are
        // delivered by the loop of the box.
        minuterie.FixeActive(true);
        Garde([] { throw std::runtime_error("Saisie fautive"); });
        // Stopped before the counts are compared, so tics and the captured lines describe the same
        // set of ticks.
        minuterie.FixeActive(false);

        EXPECT_EQ(fermeture.Boites.size(), 1u);
        if (!fermeture.Boites.empty()) {
            EXPECT_EQ(fermeture.Boites[0].Texte, QStringLiteral("Saisie fautive."));
        }
    }
    const std::string sortie = ::testing::internal::GetCapturedStderr();
    EXPECT_GE(tics, 3);
    int lignes = 0;
    // Each search resumes one character after the previous hit and so counts every line. Equality
    // with tics means that no error was lost or written twice.
    for (std::size_t i = sortie.find("Tic fautif.\n"); i != std::string::npos;
         i = sortie.find("Tic fautif.\n", i + 1))
        ++lignes;
    EXPECT_EQ(lignes, tics) << sortie;
}

// Le message de la boîte se sélectionne, et Ctrl+C le copie : en entier
// quand rien n'est choisi, d'où que vienne la touche (le bouton OK a le focus
// à l'ouverture ; le message l'a quand on y a cliqué), sinon la partie choisie.
struct CasCopie {
    const char* Nom;
    bool SurLeMessage;   // la touche va au message, sinon au bouton OK
    int Debut, Longueur; // partie choisie du message ; longueur 0 : rien
    const char* Copie;
};

void PrintTo(const CasCopie& c, std::ostream* os) {
    *os << c.Nom;
}

class CopieDuMessage : public ::testing::TestWithParam<CasCopie> {};

TEST_P(CopieDuMessage, CtrlCCopieLeMessageOuSaPartieChoisie) {
    const CasCopie& c = GetParam();
    // A known starting content separates a copy that did nothing from one that worked.
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    Qt::TextInteractionFlags drapeaux;
    bool boiteVue = false;
    FermeBoites fermeture([&] {
        // The box is found as the active modal widget, and its text through the object name that
        // QMessageBox gives its label. If either is missing, boiteVue stays false and the test
        // fails after the box has closed.
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        auto* message = boite != nullptr
                            ? boite->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))
                            : nullptr;
        if (message == nullptr) return;
        boiteVue = true;
        // Copied now because the label no longer exists once the box is gone.
        drapeaux = message->textInteractionFlags();
        if (c.Longueur > 0) message->setSelection(c.Debut, c.Longueur);
        QWidget* cible =
            c.SurLeMessage ? static_cast<QWidget*>(message) : boite->button(QMessageBox::Ok);
        // The events go straight to the chosen widget, whatever has the focus. \x03 is the
        // character a keyboard sends with Ctrl+C.
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
        QApplication::sendEvent(cible, &appui);
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier,
                          QStringLiteral("\x03"));
        QApplication::sendEvent(cible, &relache);
    });
    Garde([] { throw std::runtime_error("Débordement en virgule flottante"); });

    ASSERT_TRUE(boiteVue);
    EXPECT_TRUE(drapeaux.testFlag(Qt::TextSelectableByMouse));
    EXPECT_TRUE(drapeaux.testFlag(Qt::TextSelectableByKeyboard));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.Copie);
}

// Positions count characters, not UTF-8 bytes, so "é" is one. "Débordement en " takes 15, and the
// next 17 are "virgule flottante" without the added full stop. The last case selects in the
// message but sends the key to the button, and the selection must still win.
INSTANTIATE_TEST_SUITE_P(
    Garde, CopieDuMessage,
    ::testing::Values(
        CasCopie{"ToutDepuisLeBouton", false, 0, 0, "Débordement en virgule flottante."},
        CasCopie{"ToutDepuisLeMessage", true, 0, 0, "Débordement en virgule flottante."},
        CasCopie{"PartieDepuisLeMessage", true, 15, 17, "virgule flottante"},
        CasCopie{"PartieDepuisLeBouton", false, 0, 10, "Débordemen"}),
    [](const auto& info) { return std::string(info.param.Nom); });

} // namespace
