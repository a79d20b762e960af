#include "Images.h"

#include <QDir>

#include <gtest/gtest.h>

std::string EnregistreImage(const Bitmap& image, const std::string& nom) {
    const QString repertoire = QStringLiteral(KEL_REPERTOIRE_ECHECS);
    if (!QDir().mkpath(repertoire)) return {};
    const QString chemin =
        repertoire + QLatin1Char('/') + QString::fromStdString(nom) + QStringLiteral(".png");
    return image.Image().save(chemin, "PNG") ? chemin.toStdString() : std::string{};
}

GardeImage::GardeImage(const Bitmap& image, std::string suffixe)
    : image_(image), suffixe_(std::move(suffixe)) {}

GardeImage::~GardeImage() {
    if (!::testing::Test::HasFailure()) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nom = std::string(test->test_suite_name()) + "." + test->name();
    if (!suffixe_.empty()) nom += "-" + suffixe_;
    for (char& c : nom)
        if (c == '/') c = '_';
    const std::string chemin = EnregistreImage(image_, nom);
    std::cerr << "Image du test en échec : " << (chemin.empty() ? "(non écrite)" : chemin) << '\n';
}
