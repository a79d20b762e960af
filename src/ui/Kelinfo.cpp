#include "Kelinfo.h"

#include "Controles.h"
#include "Polices.h"

#include <QCoreApplication>

AuPremierUsage<TForm3> Form3;

TForm3::TForm3(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QCoreApplication::translate("Kelinfo", "Informations"));
    setFont(PoliceEnPixels(QStringLiteral("System"), 17));
    // Zone cliente de 240 × 92 en (312, 233), sans poignée de taille.
    setGeometry(312, 233, 240, 92);
    setFixedSize(240, 92);
    auto* Label1 =
        new Etiquette(this, 40, 35, 160, 20,
                      QCoreApplication::translate("Kelinfo", "Par l'équipe du simulateur"));
    Label1->setObjectName(QStringLiteral("Label1"));
    // Non modale : la fenêtre principale reste utilisable, la rotation continue.
    setModal(false);
}
