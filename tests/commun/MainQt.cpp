// Point d'entrée des tests qui dessinent : une application Qt (plate-forme
// « offscreen » sous ctest) pour les polices et le texte.
#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
