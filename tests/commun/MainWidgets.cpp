// Point d'entrée des tests de contrôles : les widgets demandent une
// QApplication (plate-forme « offscreen » sous ctest).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
