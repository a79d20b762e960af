// Kelinfo : la boîte d'informations, construite et montrée au menu « Infos ».
#pragma once

#include "AuPremierUsage.h"

#include <QDialog>

class TForm3 : public QDialog {
  public:
    explicit TForm3(QWidget* parent);
};

extern AuPremierUsage<TForm3> Form3;
