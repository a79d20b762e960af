// Kelinfo : la boîte d'informations, cachée jusqu'au menu « Infos ».
#pragma once

#include <QDialog>

class TForm3 : public QDialog {
  public:
    explicit TForm3(QWidget* parent);
};

extern TForm3* Form3;
