/*
 * Drives real Qt widgets and checks how the application's controls react: scroll bar, entry field,
 * radio buttons, timer, image control, labels and push button. Callbacks that count or copy state
 * are hung on the controls, then a test either calls a setter, as the program would, or plays a
 * user gesture through a key event, click() or triggerAction(). The two routes differ on errors:
 * an exception from a callback comes out of a setter as a C++ exception, while a gesture turns it
 * into an error box that FermeBoites collects. Timers and repaints need the event loop, so the
 * place where a test calls TraiteEvenements is part of what it proves.
 */
#include "Affichages.h"
#include "BoitesErreur.h"
#include "Controles.h"
#include "Images.h"
#include "Peintures.h"
#include "Polices.h"
#include "Saisies.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// sendEvent delivers at once, so both events are fully handled on return and can live on the
// stack. The text travels with the key because a text field inserts the event's text, not its key
// code. The release is needed too: a Qt button acts on the release of the space bar, not on its
// press.
void EnvoieTouche(QWidget& widget, int cle, Qt::KeyboardModifiers modifs = Qt::NoModifier,
                  const QString& texte = {}) {
    QKeyEvent appui(QEvent::KeyPress, cle, modifs, texte);
    QCoreApplication::sendEvent(&widget, &appui);
    QKeyEvent relache(QEvent::KeyRelease, cle, modifs, texte);
    QCoreApplication::sendEvent(&widget, &relache);
}

// Quelques passages de la boucle : assez pour traiter ce qui est échu, trop
// courts pour qu'une nouvelle période arrive à échéance entre-temps.
void TraiteEvenements() {
    // processEvents does not wait when nothing is pending. The repeated passes pick up events that
    // were posted while an earlier pass was running.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// ============================================================================
// Barre de défilement
// ============================================================================

class Barre : public ::testing::Test {
  protected:
    // QuandChange is assigned last, so setting the bounds and steps cannot count in tours. The
    // position is copied inside the callback to show what a handler reads at that moment, not what
    // the bar holds later.
    void SetUp() override {
        barre->FixeBornes(0, 80);
        barre->FixePas(1, 5);
        barre->QuandChange = [this] {
            ++tours;
            positionVue = barre->Position();
        };
    }

    // Members are initialised in declaration order, so parent must stay ahead of barre, which
    // receives its address. Qt deletes a child with its parent, which is why barre is a raw
    // pointer without a delete.
    QWidget parent;
    BarreDefilement* barre = new BarreDefilement(&parent, 20, 110, 206, 16);
    int tours = 0;
    // -1 lies outside 0…80, so a callback that did not run cannot pass for one that saw position
    // 0.
    int positionVue = -1;
};

// Start, requested position, and the position expected once the request is clamped to the
// fixture's bounds 0…80.
struct CasPosition {
    int Depart, Demande, Attendue;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// type. A failing case then reads "30 puis 81 -> 80".
void PrintTo(const CasPosition& c, std::ostream* os) {
    *os << c.Depart << " puis " << c.Demande << " -> " << c.Attendue;
}

// Barre already derives from ::testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class BarrePosition : public Barre, public ::testing::WithParamInterface<CasPosition> {};

TEST_P(BarrePosition, RameneDansLesBornesEtNeLanceLeGestionnaireQueSurUnVraiChangement) {
    const CasPosition c = GetParam();
    barre->FixePosition(c.Depart);
    // Moving to the start may itself have called the handler, for example from 0 to 30. That call
    // must not count.
    tours = 0;

    barre->FixePosition(c.Demande);
    // Compté avant tout passage de la boucle : le gestionnaire a tourné
    // pendant l'appel, la position déjà à jour.
    const int toursAuRetour = tours;
    // The comparison uses the clamped value, not the request. From 80, asking for 1000 gives 80
    // again and no call; from 30, asking for 81 gives 80 and one call.
    const bool change = c.Attendue != c.Depart;
    EXPECT_EQ(barre->Position(), c.Attendue);
    EXPECT_EQ(toursAuRetour, change ? 1 : 0);
    if (change) {
        EXPECT_EQ(positionVue, c.Attendue);
    }

    // Le signal de Qt ne le relance pas.
    TraiteEvenements();
    EXPECT_EQ(tours, toursAuRetour);
}

// The cases stand on both bounds, one step past them and at the limits of int. INT_MIN and INT_MAX
// must clamp just like -5 and 1000, so the clamping must not do arithmetic that overflows.
INSTANTIATE_TEST_SUITE_P(Controles, BarrePosition,
                         ::testing::Values(CasPosition{0, 30, 30}, CasPosition{30, 30, 30},
                                           CasPosition{0, 0, 0}, CasPosition{0, -5, 0},
                                           CasPosition{30, -1, 0}, CasPosition{30, INT_MIN, 0},
                                           CasPosition{80, 1000, 80}, CasPosition{30, 81, 80},
                                           CasPosition{0, INT_MAX, 80}, CasPosition{30, 80, 80},
                                           CasPosition{80, 79, 79}));

// Narrowing the range can move the position, and that counts as a change. From 50, the range 0…30
// pulls it to 30 (first call), 0…3600 still contains 30 (no call), and 40…100 pushes it up to 40
// (second call).
TEST_F(Barre, DesBornesQuiDeplacentLaPositionLancentLeGestionnaire) {
    barre->FixePosition(50);
    tours = 0;

    barre->FixeBornes(0, 30);
    EXPECT_EQ(barre->Position(), 30);
    EXPECT_EQ(tours, 1);
    EXPECT_EQ(positionVue, 30);

    barre->FixeBornes(0, 3600);
    EXPECT_EQ(barre->Position(), 30);
    EXPECT_EQ(tours, 1);

    barre->FixeBornes(40, 100);
    EXPECT_EQ(barre->Position(), 40);
    EXPECT_EQ(tours, 2);
}

// A setter called by the program lets the handler's exception through to its caller, here
// EXPECT_THROW, and opens no box. The position is stored before the handler runs, so 40 remains
// even though the handler threw.
TEST_F(Barre, UneErreurDuGestionnaireSortDuReglageImbrique) {
    barre->QuandChange = [] { throw std::runtime_error("Débordement en virgule flottante"); };
    FermeBoites fermeture;
    EXPECT_THROW(barre->FixePosition(40), std::runtime_error);
    EXPECT_EQ(barre->Position(), 40); // ce qui avait changé reste changé
    EXPECT_TRUE(fermeture.Boites.empty());
}

// Une erreur profonde termine chaque gestionnaire sur son chemin : le geste
// sur la barre d'angle règle la barre de pression, dont le gestionnaire lève.
TEST_F(Barre, UneErreurImbriqueeRemonteJusquALaGardeDuGesteEtArreteLeGestionnaireExterne) {
    auto* pression = new BarreDefilement(&parent, 20, 50, 206, 16);
    pression->FixeBornes(0, 80);
    int toursPression = 0;
    pression->QuandChange = [&] {
        ++toursPression;
        throw std::runtime_error("Opération en virgule flottante incorrecte");
    };
    // Stays false because the exception leaves FixePosition before the assignment that follows it
    // in the outer handler.
    bool suiteExterne = false;
    barre->QuandChange = [&] {
        pression->FixePosition(5);
        suiteExterne = true;
    };

    FermeBoites fermeture;
    // Plays the user's gesture: one single step up from 0 with step 1 gives 1. The exception
    // crosses both handlers and is caught once, at this outermost level, hence a single box.
    barre->triggerAction(QAbstractSlider::SliderSingleStepAdd);

    EXPECT_EQ(barre->Position(), 1);
    EXPECT_EQ(pression->Position(), 5);
    EXPECT_EQ(toursPression, 1);
    EXPECT_FALSE(suiteExterne);
    ASSERT_EQ(fermeture.Boites.size(), 1u);
    EXPECT_EQ(fermeture.Boites[0].Texte,
              QStringLiteral("Opération en virgule flottante incorrecte."));
}

// The gesture receives a QScrollBar, so it goes through Qt's own interface and not through
// FixePosition.
struct GesteBarre {
    const char* Nom;
    std::function<void(QScrollBar&)> Geste;
    int Attendue; // depuis 100, dans 0 … 3600, pas 1 et 20
};

void PrintTo(const GesteBarre& g, std::ostream* os) {
    *os << g.Nom;
}

class BarreGeste : public Barre, public ::testing::WithParamInterface<GesteBarre> {};

// The range is widened to 0…3600 so that steps from 100 stay clear of the bounds: a page down
// gives 100 + 20 = 120. A key is both a press and a release, yet the handler must run exactly
// once.
TEST_P(BarreGeste, UnGesteDeLUtilisateurLanceLeGestionnaireUneFois) {
    barre->FixeBornes(0, 3600);
    barre->FixePas(1, 20);
    barre->FixePosition(100);
    tours = 0;

    GetParam().Geste(*barre);

    EXPECT_EQ(barre->Position(), GetParam().Attendue);
    EXPECT_EQ(tours, 1);
    EXPECT_EQ(positionVue, GetParam().Attendue);
}

// cle is captured by value because the returned function is stored with the test parameters and
// runs long after this call has returned.
std::function<void(QScrollBar&)> Touche(int cle) {
    return [cle](QScrollBar& b) { EnvoieTouche(b, cle); };
}

// Nom also becomes the test name through the last argument. GoogleTest accepts only letters,
// digits and underscores there, and the names must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Controles, BarreGeste,
    ::testing::Values(
        GesteBarre{"FlecheGauche", Touche(Qt::Key_Left), 99},
        GesteBarre{"FlecheDroite", Touche(Qt::Key_Right), 101},
        GesteBarre{"FlecheHaut", Touche(Qt::Key_Up), 99},
        GesteBarre{"FlecheBas", Touche(Qt::Key_Down), 101},
        GesteBarre{"PagePrecedente", Touche(Qt::Key_PageUp), 80},
        GesteBarre{"PageSuivante", Touche(Qt::Key_PageDown), 120},
        GesteBarre{"Debut", Touche(Qt::Key_Home), 0}, GesteBarre{"Fin", Touche(Qt::Key_End), 3600},
        GesteBarre{"ClicAGaucheDuCurseur",
                   [](QScrollBar& b) { b.triggerAction(QAbstractSlider::SliderPageStepSub); }, 80},
        GesteBarre{"Glisser",
                   [](QScrollBar& b) {
                       // Press, move and release together must give one callback, so the release
                       // may not report again a position that the move already reported.
                       b.setSliderDown(true);
                       b.setSliderPosition(1234);
                       b.setSliderDown(false);
                   },
                   1234}),
    [](const auto& info) { return std::string(info.param.Nom); });

// Counterpart of the setter case: the same kind of exception, raised under a key press, ends in a
// box with a full stop added. The step from 0 to 1 is kept.
TEST_F(Barre, UnGesteDontLeGestionnaireLevePasseParLaGarde) {
    barre->QuandChange = [] { throw std::runtime_error("Division par zéro en virgule flottante"); };
    FermeBoites fermeture;
    EnvoieTouche(*barre, Qt::Key_Right);
    EXPECT_EQ(barre->Position(), 1);
    ASSERT_EQ(fermeture.Boites.size(), 1u);
    EXPECT_EQ(fermeture.Boites[0].Texte, QStringLiteral("Division par zéro en virgule flottante."));
}

// 206 is the full width of the bar built in the test, so a case with that limit allows a complete
// repaint. 60 means that a short move must stay local.
struct CasCurseur {
    int De, Vers, PeintAuPlus; // positions (dixièmes de degré), largeur repeinte au plus
};

void PrintTo(const CasCurseur& c, std::ostream* os) {
    *os << c.De << " → " << c.Vers;
}

class BarreCurseur : public ::testing::TestWithParam<CasCurseur> {};

// L'écran garde ce qui n'est pas repeint : l'image d'avant, recouverte dans la
// zone repeinte par la barre peinte de neuf, doit être exactement la barre
// peinte de neuf.
TEST_P(BarreCurseur, NeRepeintQueLeCurseurEtLaisseLaBarreQueQtPeindraitEntiere) {
    const CasCurseur c = GetParam();
    QWidget fenetre;
    fenetre.resize(300, 60);
    auto* barre = new BarreDefilement(&fenetre, 20, 20, 206, 16);
    barre->FixeBornes(0, 3600);
    barre->FixePas(10, 100);
    barre->PeintSonFond();
    barre->FixePosition(c.De);
    fenetre.show();
    // Lets the first full painting happen before the observer exists. Otherwise it would be
    // counted in the repainted zone.
    TraiteEvenements();
    // grab() renders the whole bar whatever the screen has kept. Both captures are converted to
    // the same format so that their pixels can be compared directly.
    const QImage avant = barre->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // Declared outside the block because the observer must be gone before the second grab(): that
    // call paints the whole bar, and the painting would be added to the zone.
    QRegion zone;
    {
        const Peintures peintures(barre);
        barre->FixePosition(c.Vers);
        TraiteEvenements();
        zone = peintures.Zone;
    }
    const QImage apres = barre->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // An empty zone has width 0 and would pass the width check below without proving anything.
    ASSERT_FALSE(zone.isEmpty());
    EXPECT_LE(zone.boundingRect().width(), c.PeintAuPlus) << "zone repeinte trop large";
    QImage ecran = avant;
    {
        QPainter peintre(&ecran);
        // Only the repainted zone is taken from the new picture. A pixel outside it that should
        // have changed keeps its old colour and is counted as a fault by the loop below.
        peintre.setClipRegion(zone);
        peintre.drawImage(0, 0, apres);
    }
    int fautes = 0;
    for (int y = 0; y < apres.height(); ++y)
        for (int x = 0; x < apres.width(); ++x)
            fautes += ecran.pixel(x, y) != apres.pixel(x, y);
    EXPECT_EQ(fautes, 0) << "pixels laissés faux hors de la zone repeinte";
}

INSTANTIATE_TEST_SUITE_P(
    Controles, BarreCurseur,
    ::testing::Values(CasCurseur{0, 100, 60},      // quitte la borne basse, un tic de rotation
                      CasCurseur{1800, 1900, 60},  // au milieu
                      CasCurseur{3500, 3600, 60},  // arrive à la borne haute
                      CasCurseur{3600, 0, 206},    // fin de tour : d'un bout à l'autre
                      CasCurseur{900, 901, 60}));  // curseur qui ne bouge pas d'un pixel

// ============================================================================
// Zone de saisie
// ============================================================================

class ZoneSaisie : public ::testing::Test {
  protected:
    // Writing the text leaves the cursor at its start, so end(false) is needed for typed
    // characters to be appended: x gives "abcx" and Backspace gives "ab". The handler is attached
    // last and sees just the keys sent by the test.
    void SetUp() override {
        saisie->FixeTexte(QStringLiteral("abc"));
        saisie->end(false); // comme après un clic derrière le texte
        // The text is copied during the call. It must still be "abc", which proves that the
        // handler runs before the field has dealt with the key.
        saisie->QuandTouche = [this](int touche) {
            touches.push_back(touche);
            texteVu = saisie->Texte();
        };
    }

    QWidget parent;
    Saisie* saisie = new Saisie(&parent, 245, 46, 52, 24);
    std::vector<int> touches;
    QString texteVu;
};

// Cle and Code are kept apart because the handler receives 13 for both Enter keys and 27 for
// Escape, while the other keys tested here arrive with their Qt value.
struct CasTouche {
    const char* Nom;
    int Cle;
    Qt::KeyboardModifiers Modifs;
    const char* Texte; // ce que la touche tape
    int Code;          // ce que voit le gestionnaire
    const char* Apres; // texte de la zone après la touche, depuis « abc »
};

void PrintTo(const CasTouche& c, std::ostream* os) {
    *os << c.Nom;
}

class SaisieTouche : public ZoneSaisie, public ::testing::WithParamInterface<CasTouche> {};

// The whole list is compared with a single code. EnvoieTouche sends a press and a release, so a
// handler also called on the release would make the test fail.
TEST_P(SaisieTouche, LeGestionnaireVoitLaToucheAvantLaZone) {
    const CasTouche& c = GetParam();
    EnvoieTouche(*saisie, c.Cle, c.Modifs, QString::fromUtf8(c.Texte));

    EXPECT_EQ(touches, std::vector<int>{c.Code});
    EXPECT_EQ(texteVu, QStringLiteral("abc"));
    EXPECT_EQ(saisie->Texte(), QString::fromUtf8(c.Apres));
}

// Enter and Escape carry a control character as text, which must not end up in the field.
// Backspace carries no text and is recognised by its key code alone.
INSTANTIATE_TEST_SUITE_P(
    Controles, SaisieTouche,
    ::testing::Values(
        CasTouche{"Entree", Qt::Key_Return, Qt::NoModifier, "\r", 13, "abc"},
        CasTouche{"EntreeDuPave", Qt::Key_Enter, Qt::KeypadModifier, "\r", 13, "abc"},
        CasTouche{"Echappe", Qt::Key_Escape, Qt::NoModifier, "\x1b", 27, "abc"},
        CasTouche{"Lettre", Qt::Key_X, Qt::NoModifier, "x", Qt::Key_X, "abcx"},
        CasTouche{"Virgule", Qt::Key_Comma, Qt::NoModifier, ",", Qt::Key_Comma, "abc,"},
        CasTouche{"RetourArriere", Qt::Key_Backspace, Qt::NoModifier, "", Qt::Key_Backspace, "ab"}),
    [](const auto& info) { return std::string(info.param.Nom); });

// The handler runs ahead of the field, so its exception must also cancel the key: x is not
// inserted. The error ends in a box instead of crossing Qt's event delivery, which does not
// support exceptions.
TEST_F(ZoneSaisie, UnGestionnaireQuiLeveArreteLaTouche) {
    saisie->QuandTouche = [](int) {
        throw std::runtime_error("'abc' n'est pas une valeur en virgule flottante correcte");
    };
    FermeBoites fermeture;
    EnvoieTouche(*saisie, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));

    EXPECT_EQ(saisie->Texte(), QStringLiteral("abc"));
    ASSERT_EQ(fermeture.Boites.size(), 1u);
    EXPECT_EQ(fermeture.Boites[0].Texte,
              QStringLiteral("'abc' n'est pas une valeur en virgule flottante correcte."));
}

// Un nombre trop long pour sa zone en montre le début, même quand la zone
// montrait la fin du texte d'avant : sinon « 26,0625 » se lit « 6,0625 ».
TEST(Saisie, UnTexteEcritParLeProgrammeMontreSonDebut) {
    QWidget parent;
    parent.setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 13));
    // At 41 pixels wide with a 13-pixel font, the long numbers overflow the field while "8" fits.
    auto* saisie = new Saisie(&parent, 10, 10, 41, 21);
    // The same field is reused on purpose. Each round ends with the cursor at the end of the text,
    // so the next FixeTexte has to bring the view back to the start.
    for (const char* texte : {"26,0625", "0,333333333333333", "12,999999999999998", "8"}) {
        saisie->FixeTexte(QString::fromUtf8(texte));
        EXPECT_EQ(saisie->cursorPosition(), 0) << texte;
        EXPECT_TRUE(MontreLeDebut(*saisie)) << texte;
        // La personne va au bout du texte : la zone en montre la fin.
        saisie->end(false);
        // Checks the witness itself: at the end of an overflowing text, MontreLeDebut must answer
        // false, or its earlier true would mean nothing. A text that fits is skipped because its
        // start stays visible.
        if (saisie->fontMetrics().horizontalAdvance(saisie->Texte()) > saisie->width()) {
            EXPECT_FALSE(MontreLeDebut(*saisie)) << texte << " : le témoin ne voit rien";
        }
    }
}

// Dans un dialogue, Entrée refusée par la zone remonte au dialogue, qui
// cliquerait son bouton par défaut : nos boutons n'en sont jamais.
TEST(Bouton, EntreeDansUneSaisieDUnDialogueNeLeCliquePas) {
    QDialog dialogue;
    auto* saisie = new Saisie(&dialogue, 10, 10, 60, 24);
    auto* bouton = new Bouton(&dialogue, 16, 544, 121, 25, QStringLiteral("Construire"));
    int clics = 0;
    bouton->QuandClic = [&] { ++clics; };
    // The dialog must be shown: on Enter, QDialog clicks a default button only if that button is
    // visible, so a hidden dialog would let the test pass with any button.
    dialogue.show();
    saisie->setFocus();
    TraiteEvenements();

    EnvoieTouche(*saisie, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    TraiteEvenements();
    EXPECT_EQ(clics, 0);
    // Enter must not close the dialog either.
    EXPECT_TRUE(dialogue.isVisible());
}

// ============================================================================
// Boutons radio
// ============================================================================

class Radios : public ::testing::Test {
  protected:
    // The order counts. haut is checked before the links are made so that Relie has a state to
    // pass on, and the handlers come last so that none of this preparation is recorded in clics.
    void SetUp() override {
        haut->FixeCoche(true); // d'après la maquette
        haut->Relie(cocheHaut);
        bas->Relie(cocheBas);
        haut->QuandClic = [this] { clics.push_back("haut" + EtatVu()); };
        bas->QuandClic = [this] { clics.push_back("bas" + EtatVu()); };
    }

    // L'état des objets tel que le gestionnaire le lit.
    std::string EtatVu() const {
        // Called from inside the handlers, so each record holds the state at that moment. "bas:B"
        // means bas was already on and haut already off; a handler run halfway through the switch
        // would leave "bas:HB" or "bas:".
        return std::string(":") + (cocheHaut.Cochee() ? "H" : "") + (cocheBas.Cochee() ? "B" : "");
    }
    using Clics = std::vector<std::string>;

    QWidget parent;
    BoutonRadio* haut = new BoutonRadio(&parent, 30, 20, 61, 16, QStringLiteral("Haut"));
    BoutonRadio* bas = new BoutonRadio(&parent, 100, 20, 61, 16, QStringLiteral("Bas"));
    CocheAffichee cocheHaut, cocheBas;
    Clics clics;
};

// Linking copies from the button to the object: haut keeps its check mark and cocheHaut takes it
// over.
TEST_F(Radios, LaLiaisonDonneALObjetLEtatDuBoutonSansRienLancer) {
    EXPECT_TRUE(cocheHaut.Cochee());
    EXPECT_FALSE(cocheBas.Cochee());
    EXPECT_TRUE(haut->Cochee());
    EXPECT_TRUE(clics.empty());
}

TEST_F(Radios, LeClicLanceLeGestionnaireSeulementQuandLeBoutonDevientCoche) {
    bas->click();
    EXPECT_EQ(clics, Clics{"bas:B"}); // objets déjà à jour
    EXPECT_FALSE(haut->Cochee());

    bas->click();
    EXPECT_EQ(clics, Clics{"bas:B"});

    // The keyboard route to the same result: space checks the focused kind of button just as a
    // click does.
    EnvoieTouche(*haut, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The extra parentheses are required. The preprocessor does not treat braces as grouping, so
    // the comma in the list would split the macro's arguments.
    EXPECT_EQ(clics, (Clics{"bas:B", "haut:H"}));
    EXPECT_TRUE(haut->Cochee());
    EXPECT_FALSE(bas->Cochee());
}

// The handler runs inside FixeCoche, before any pass of the event loop. Setting the same state
// again adds no call, and neither do the events processed afterwards.
TEST_F(Radios, LeProgrammeQuiCocheLanceLeGestionnaireAussitotEtUneSeuleFois) {
    bas->FixeCoche(true);
    EXPECT_EQ(clics, Clics{"bas:B"});
    EXPECT_FALSE(haut->Cochee());

    bas->FixeCoche(true);
    TraiteEvenements();
    EXPECT_EQ(clics, Clics{"bas:B"});

    // Both buttons may end up off. A plain QRadioButton that shares its parent with others refuses
    // setChecked(false) while it is the checked one, so FixeCoche cannot rely on that call alone.
    bas->FixeCoche(false);
    EXPECT_FALSE(bas->Cochee());
    EXPECT_FALSE(haut->Cochee());
    EXPECT_FALSE(cocheBas.Cochee());
    EXPECT_EQ(clics, Clics{"bas:B"});
}

// The link works both ways. Checking the object checks bas, which switches haut off, which in turn
// clears cocheHaut; the whole chain gives one record, for bas. Unchecking gives none.
TEST_F(Radios, LObjetCommandeLeBoutonEtLeBoutonLObjet) {
    cocheBas.FixeCoche(true);
    EXPECT_TRUE(bas->Cochee());
    EXPECT_FALSE(haut->Cochee());
    EXPECT_FALSE(cocheHaut.Cochee());
    EXPECT_EQ(clics, Clics{"bas:B"});

    cocheBas.FixeCoche(false);
    EXPECT_FALSE(bas->Cochee());
    EXPECT_EQ(clics, Clics{"bas:B"});

    haut->click();
    EXPECT_TRUE(cocheHaut.Cochee());
    EXPECT_EQ(clics, (Clics{"bas:B", "haut:H"}));
}

TEST_F(Radios, UneErreurDuGestionnaireSortDuReglageImbriqueEtPasseParLaGardeSurUnClic) {
    bas->QuandClic = [] { throw std::runtime_error("Débordement en virgule flottante"); };
    FermeBoites fermeture;
    EXPECT_THROW(bas->FixeCoche(true), std::runtime_error);
    EXPECT_TRUE(bas->Cochee());
    EXPECT_TRUE(cocheBas.Cochee());
    EXPECT_TRUE(fermeture.Boites.empty());

    // bas is still checked from the failed setter, and clicking a checked radio button does not
    // call its handler. Going through haut makes the second click a real change.
    haut->click();
    bas->click();
    ASSERT_EQ(fermeture.Boites.size(), 1u);
    EXPECT_EQ(fermeture.Boites[0].Texte, QStringLiteral("Débordement en virgule flottante."));
}

// ============================================================================
// Minuterie
// ============================================================================

class UneMinuterie : public ::testing::Test {
  protected:
    // Dépasse l'échéance de plusieurs périodes, sans traiter d'événement.
    static void Attend(int periodes) {
        // The extra half period keeps the wake-up away from a due time: Attend(1) sleeps 300 ms
        // and Attend(3) 700 ms for a period of 200 ms. Sleeping blocks the thread, so expired
        // ticks stay undelivered until TraiteEvenements.
        std::this_thread::sleep_for(std::chrono::milliseconds(Periode * periodes + Periode / 2));
    }

    static constexpr int Periode = 200;
    QObject parent;
    // parent comes first so that it exists when the timer is built. Destruction runs in reverse:
    // the timer leaves its parent before the parent dies, which therefore does not try to delete
    // an object that is not on the heap.
    Minuterie minuterie{&parent, Periode};
    int tics = 0;

    void SetUp() override {
        minuterie.QuandTic = [this] { ++tics; };
    }
};

TEST_F(UneMinuterie, CreeeArreteeEllePeutEtreActiveeEtArretee) {
    EXPECT_EQ(minuterie.Intervalle(), Periode);
    EXPECT_FALSE(minuterie.Active());
    minuterie.FixeActive(true);
    EXPECT_TRUE(minuterie.Active());
    minuterie.FixeActive(false);
    EXPECT_FALSE(minuterie.Active());
}

// After 700 ms the periods at 200, 400 and 600 ms have all passed, yet the loop delivers a single
// tick and the timer keeps running.
TEST_F(UneMinuterie, LesTicsManquesNeSAccumulentPas) {
    minuterie.FixeActive(true);
    Attend(3);
    TraiteEvenements();
    EXPECT_EQ(tics, 1);
    EXPECT_TRUE(minuterie.Active());
}

// The period has already expired when the timer is stopped, but its tick has not been delivered.
// Stopping must cancel it.
TEST_F(UneMinuterie, ArreteeElleNeTicPlus) {
    minuterie.FixeActive(true);
    Attend(1);
    minuterie.FixeActive(false);
    TraiteEvenements();
    EXPECT_EQ(tics, 0);
}

TEST_F(UneMinuterie, ReactiveeElleRepartDUnePeriodeNeuve) {
    minuterie.FixeActive(true);
    Attend(1);
    minuterie.FixeActive(false);
    minuterie.FixeActive(true);
    // L'ancienne période est échue depuis une demi-période : il reste du temps
    // à courir seulement si une période neuve est partie.
    EXPECT_GT(minuterie.remainingTime(), 0);
    TraiteEvenements();
    EXPECT_EQ(tics, 0);

    // 300 ms after the restart the new period has expired, so exactly one tick arrives.
    Attend(1);
    TraiteEvenements();
    EXPECT_EQ(tics, 1);
}

// Activating a running timer must not restart its period. At 300 ms the first tick is already due;
// a restart would push it to 500 ms and leave tics at 0.
TEST_F(UneMinuterie, LaReactiverQuandElleTourneNeChangeRien) {
    minuterie.FixeActive(true);
    Attend(1);
    minuterie.FixeActive(true);
    TraiteEvenements();
    EXPECT_EQ(tics, 1);
}

// Le tic fautif garde sa boîte ouverte le temps de vingt passages de la
// boucle de la boîte : la minuterie, réglée à 1 ms, ne tique pas de nouveau
// tant que son gestionnaire n'a pas fini.
TEST(Minuterie, UnTicPasseParLaGardeEtLeSuivantAttendLaFinDuGestionnaire) {
    QObject parent;
    Minuterie minuterie(&parent, 1);
    int tics = 0;
    minuterie.QuandTic = [&] {
        ++tics;
        throw std::runtime_error("Division par zéro en virgule flottante");
    };
    int passages = 0;
    // The condition counts its own calls and answers true at the twentieth, which holds the box
    // open meanwhile and gives the timer its chance to tick again.
    FermeBoites fermeture({}, [&] { return ++passages >= 20; });
    minuterie.FixeActive(true);
    // Waits for an event instead of spinning. The handler, its box and the closing of that box all
    // take place inside one processEvents call, so the loop ends as soon as the box has been
    // recorded.
    while (fermeture.Boites.empty())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Stopped before any further pass of the loop, which could deliver a legitimate second tick
    // and spoil the count.
    minuterie.FixeActive(false);

    EXPECT_EQ(tics, 1);
    ASSERT_EQ(fermeture.Boites.size(), 1u);
    EXPECT_EQ(fermeture.Boites[0].Texte, QStringLiteral("Division par zéro en virgule flottante."));
}

// ============================================================================
// Contrôle d'image
// ============================================================================

// Une couleur différente pour chaque pixel d'une petite image.
CouleurRVB CouleurDe(int x, int y) {
    // For (1, 2): red 1·37+11 = 48, green 2, blue 7+26 = 33, so 0x300221. 37 is odd, so red
    // differs for every x below 256, and green is y itself. Below 256 pixels a side no colour
    // repeats, and a shift of one pixel shows.
    return static_cast<CouleurRVB>(((x * 37 + 11) & 0xFF) << 16 | (y & 0xFF) << 8 |
                                   ((x * 7 + y * 13) & 0xFF));
}

Bitmap ImageDeTest(int largeur, int hauteur) {
    Bitmap image(largeur, hauteur);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x)
            image.FixePixel(x, y, CouleurDe(x, y));
    return image;
}

// Ce que montre un widget, en pixels de l'écran.
Bitmap Capture(QWidget& widget) {
    // The picture is in physical pixels, so its size is the widget's size times the screen ratio.
    // The mask removes the top byte, which RGB32 fills with 0xFF, leaving values comparable with a
    // CouleurRVB.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    Bitmap capture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            capture.FixePixel(x, y, image.pixel(x, y) & 0xFFFFFF);
    return capture;
}

// Rapport de l'écran : 1, ou celui de QT_SCALE_FACTOR dans le passage « écran
// dense », pour que ce passage ne puisse pas retomber en silence sur 1.
qreal RapportAttendu() {
    bool lu = false;
    const double rapport = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&lu);
    return lu ? rapport : 1.0;
}

struct CasImage {
    int LargeurImage, HauteurImage, LargeurControle, HauteurControle;
};

void PrintTo(const CasImage& c, std::ostream* os) {
    *os << "image " << c.LargeurImage << "×" << c.HauteurImage << " dans " << c.LargeurControle
        << "×" << c.HauteurControle;
}

class ControleImagePixels : public ::testing::TestWithParam<CasImage> {};

TEST_P(ControleImagePixels, MontreExactementLesPixelsDepuisLeCoinCoupesASesBords) {
    const CasImage c = GetParam();
    QWidget parent;
    auto* controle = new ControleImage(&parent, 20, 41, c.LargeurControle, c.HauteurControle);
    ImageAffichee objet;
    const Bitmap image = ImageDeTest(c.LargeurImage, c.HauteurImage);
    // The picture is given before the link is made, so Relie must show what the object already
    // holds and not just wait for the next change.
    objet.Montre(image);
    controle->Relie(objet);

    const qreal rapport = controle->devicePixelRatioF();
    // Stops here on a mismatch, since the sizes and coordinates below are all computed from this
    // ratio.
    ASSERT_EQ(rapport, RapportAttendu());
    const Bitmap vue = Capture(*controle);
    GardeImage garde(vue);
    ASSERT_EQ(vue.Largeur(), std::lround(c.LargeurControle * rapport));
    ASSERT_EQ(vue.Hauteur(), std::lround(c.HauteurControle * rapport));

    // Chaque pixel de l'écran couvert par l'image prend la couleur du pixel
    // d'image qui le couvre, au plus proche : ni lissage, ni décalage.
    const int largeur = std::lround(std::min(c.LargeurImage, c.LargeurControle) * rapport);
    // Only the overlap of image and control is compared: 30×30 in a 12×8 control checks 12×8, and
    // 5×7 in 12×9 checks 5×7. The area beyond a smaller image is not examined.
    const int hauteur = std::lround(std::min(c.HauteurImage, c.HauteurControle) * rapport);
    int fautes = 0, premierX = -1, premierY = -1;
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            // Goes back from a physical pixel to the image pixel covering it. At ratio 2, x = 5
            // gives floor(2.5) = 2.
            const CouleurRVB attendue = CouleurDe(static_cast<int>(std::floor(x / rapport)),
                                                  static_cast<int>(std::floor(y / rapport)));
            if (vue.Pixel(x, y) == attendue) continue;
            // The post-increment tests the count before this fault, so the coordinates kept are
            // those of the first one.
            if (fautes++ == 0) premierX = x, premierY = y;
        }
    EXPECT_EQ(fautes, 0) << "premier pixel faux en (" << premierX << ", " << premierY << ")";
}

INSTANTIATE_TEST_SUITE_P(Controles, ControleImagePixels,
                         ::testing::Values(CasImage{10, 140, 10, 139}, // barre de couple
                                           CasImage{30, 30, 12, 8},    // coupée des deux côtés
                                           CasImage{5, 7, 12, 9}));    // plus petite

TEST(ControleImage, SeRedessineQuandLObjetChangeEtMontreLaCopieRecue) {
    QWidget fenetre;
    fenetre.resize(40, 40);
    auto* controle = new ControleImage(&fenetre, 3, 4, 6, 6);
    ImageAffichee objet;
    objet.Montre(Bitmap(6, 6, 0x112233));
    controle->Relie(objet);
    fenetre.show();
    TraiteEvenements();

    // Created after the initial painting, so Nombre reflects the repaint caused by Montre. At
    // least one is required, not exactly one, because a platform may ask for more.
    const Peintures peintures(controle);
    Bitmap travail(6, 6, 0x445566);
    objet.Montre(travail);
    travail.FixePixel(0, 0, 0xABCDEF); // dessiner après l'avoir donnée ne change rien
    TraiteEvenements();

    EXPECT_GE(peintures.Nombre, 1);
    const Bitmap vue = Capture(*controle);
    GardeImage garde(vue);
    EXPECT_EQ(vue.Pixel(0, 0), 0x445566u);
    EXPECT_EQ(vue.Pixel(vue.Largeur() - 1, vue.Hauteur() - 1), 0x445566u);
}

// ============================================================================
// Étiquettes et bouton poussoir
// ============================================================================

TEST(Etiquette, SuitLaLegendeDeLObjetEtPrendLaTailleDeSonTexte) {
    QWidget parent;
    // Fixing the font makes the measured widths independent of the system's default font.
    parent.setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 13));
    auto* note = new Etiquette(&parent, 20, 219, 88, 16, QStringLiteral("?"));
    LegendeAffichee legende;
    legende.FixeTexte(QStringLiteral("DETENTE"));

    // Here linking copies from the object to the control, the reverse of the radio buttons: the
    // text set beforehand replaces "?".
    note->Relie(legende);
    EXPECT_EQ(note->Texte(), QStringLiteral("DETENTE"));
    const int largeurCourte = note->width();

    legende.FixeTexte(QStringLiteral("ECHAPPEMENT ET COMPRESSION"));
    EXPECT_EQ(note->Texte(), QStringLiteral("ECHAPPEMENT ET COMPRESSION"));
    EXPECT_GT(note->width(), largeurCourte);
    // The 88×16 given at construction does not hold the label: its size follows its text. Its top
    // left corner stays put, so it grows to the right and downwards.
    EXPECT_EQ(note->size(), note->sizeHint());
    EXPECT_EQ(note->pos(), QPoint(20, 219));
}

TEST(Etiquette, SaPolicePropreLaRedimensionne) {
    QWidget parent;
    parent.setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 13));
    auto* moyen = new Etiquette(&parent, 25, 215, 79, 20, QStringLiteral("0,1417"));
    const int hauteur13 = moyen->height();

    moyen->setFont(PoliceEnPixels(QStringLiteral("MS Sans Serif"), 18, true));
    moyen->FixeCouleurTexte(0x800000);

    // The font asked for is "MS Sans Serif", but the one obtained is Liberation Sans, so
    // PoliceEnPixels replaces the family and keeps the size and weight requested.
    EXPECT_EQ(moyen->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(moyen->font().pixelSize(), 18);
    EXPECT_TRUE(moyen->font().bold());
    EXPECT_GT(moyen->height(), hauteur13);
    EXPECT_EQ(moyen->size(), moyen->sizeHint());
    // 0x800000 has red in its high byte, which makes a dark red.
    EXPECT_EQ(moyen->palette().color(QPalette::WindowText), QColor(0x80, 0x00, 0x00));
}

TEST(Bouton, LeClicPasseParLaGarde) {
    QWidget parent;
    auto* bouton = new Bouton(&parent, 751, 9, 88, 24, QStringLiteral("Rotation M/A"));
    int clics = 0;
    bouton->QuandClic = [&] { ++clics; };
    bouton->click();
    EXPECT_EQ(clics, 1);

    // The new function serves from the next click on, so a handler can be replaced at any time
    // after construction.
    bouton->QuandClic = [] {
        throw std::runtime_error("Opération en virgule flottante incorrecte");
    };
    FermeBoites fermeture;
    bouton->click();
    ASSERT_EQ(fermeture.Boites.size(), 1u);
    EXPECT_EQ(fermeture.Boites[0].Texte,
              QStringLiteral("Opération en virgule flottante incorrecte."));
}

// Les objets d'affichage vivent plus longtemps que les fenêtres : un contrôle
// détruit ne doit plus être appelé par eux.
TEST(Liaisons, UnControleDetruitSeDetacheDeSonObjet) {
    ImageAffichee image;
    LegendeAffichee legende;
    CocheAffichee coche;
    {
        // Leaving this block destroys parent and with it the three controls, while the display
        // objects declared outside live on.
        QWidget parent;
        (new ControleImage(&parent, 0, 0, 4, 4))->Relie(image);
        (new Etiquette(&parent, 0, 0, 4, 4))->Relie(legende);
        (new BoutonRadio(&parent, 0, 0, 4, 4, QStringLiteral("Haut")))->Relie(coche);
    }
    // A QuandChange still set would lead to a destroyed control, and the three changes below would
    // call it.
    EXPECT_FALSE(image.QuandChange);
    EXPECT_FALSE(legende.QuandChange);
    EXPECT_FALSE(coche.QuandChange);
    image.Montre(Bitmap(2, 2));
    legende.FixeTexte(QStringLiteral("ADMISSION"));
    coche.FixeCoche(true);
}

} // namespace
