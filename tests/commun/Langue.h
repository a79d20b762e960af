// Langue par défaut fixée le temps d'un test (séparateur décimal des nombres en
// texte), annoncée à l'application comme un changement de langue du système.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

inline void ChangeLangue(const QLocale& langue) {
    QLocale::setDefault(langue);
    QEvent changement(QEvent::LocaleChange);
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::sendEvent(QCoreApplication::instance(), &changement);
}

class AvecLangue {
  public:
    explicit AvecLangue(QLocale::Language langue) : avant_(QLocale()) {
        ChangeLangue(
            QLocale(langue, langue == QLocale::French ? QLocale::France : QLocale::UnitedStates));
    }
    ~AvecLangue() { ChangeLangue(avant_); }
    AvecLangue(const AvecLangue&) = delete;
    AvecLangue& operator=(const AvecLangue&) = delete;

  private:
    QLocale avant_;
};
