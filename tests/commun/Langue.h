// Langue par défaut fixée le temps d'un test (séparateur décimal des nombres en texte).
#pragma once

#include <QLocale>

class AvecLangue {
  public:
    explicit AvecLangue(QLocale::Language langue) : avant_(QLocale()) {
        QLocale::setDefault(
            QLocale(langue, langue == QLocale::French ? QLocale::France : QLocale::UnitedStates));
    }
    ~AvecLangue() { QLocale::setDefault(avant_); }
    AvecLangue(const AvecLangue&) = delete;
    AvecLangue& operator=(const AvecLangue&) = delete;

  private:
    QLocale avant_;
};
