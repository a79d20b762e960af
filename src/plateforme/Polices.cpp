#include "Polices.h"

QString FamillePolice(const QString& nom) {
    if (nom.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
        nom.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (nom.compare(QLatin1String("times new roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return nom;
}

QFont PoliceEnPixels(const QString& nom, int pixels, bool gras) {
    QFont police(FamillePolice(nom));
    police.setPixelSize(pixels);
    police.setBold(gras);
    return police;
}
