// Montage des tests des fenêtres : les trois fenêtres créées comme au
// démarrage, dans une langue à virgule décimale, détruites après chaque test.
#pragma once

#include "BoitesErreur.h"
#include "Fenetres.h"
#include "Garde.h"
#include "KelDimen.h"
#include "KelPrinc.h"
#include "Kelinfo.h"
#include "Langue.h"
#include "Nombres.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FenetresDemarrees : public ::testing::Test {
  protected:
    void SetUp() override { CreeFenetres(); }
    void TearDown() override { DetruitFenetres(); }

    // Tape un texte dans une saisie puis une touche, comme au clavier : le
    // gestionnaire passe par la garde.
    static void Tape(Saisie* saisie, const QString& texte, Qt::Key touche = Qt::Key_Return) {
        saisie->FixeTexte(texte);
        QTest::keyClick(saisie, touche);
    }

    static std::string Texte(const Saisie* saisie) { return saisie->Texte().toStdString(); }

    // Noms des contrôles que la touche Tab atteint, dans l'ordre, de « depuis »
    // (exclu) jusqu'à « jusqua » (compris).
    static std::vector<std::string> OrdreDuClavier(QWidget* depuis, QWidget* jusqua) {
        std::vector<std::string> noms;
        for (QWidget* w = depuis->nextInFocusChain(); w != depuis; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->isHidden())
                noms.push_back(w->objectName().toStdString());
            if (w == jusqua) break;
        }
        return noms;
    }

    AvecLangue langue_{QLocale::French};
};
