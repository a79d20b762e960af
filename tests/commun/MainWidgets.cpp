// Point d'entrée des tests de contrôles : les widgets demandent une
// QApplication (plate-forme « offscreen » sous ctest). Les réglages que Qt ou
// le programme liraient ou écriraient (QSettings) vont dans un dossier
// temporaire, jamais dans ceux de la personne qui lance les tests.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QTemporaryDir reglages;
    if (!reglages.isValid()) return 1;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, reglages.path());
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
