// Les textes en anglais le temps d'un test, comme sous --langue en ; ensuite,
// les textes des sources sans aucune traduction, comme les autres tests des
// fenêtres les lisent (ceux de Qt compris, en anglais).
#pragma once

#include "ChoixLangue.h"

#include <QCoreApplication>
#include <QTranslator>

class EnAnglais {
  public:
    EnAnglais() { InstalleLangue(Langue::Anglais); }
    ~EnAnglais() {
        InstalleLangue(Langue::Francais);
        // Le programme installe en français la traduction de Qt ; les tests
        // lisent les textes de Qt dans leur langue source.
        for (QTranslator* traduction :
             QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(traduction);
            delete traduction;
        }
    }
    EnAnglais(const EnAnglais&) = delete;
    EnAnglais& operator=(const EnAnglais&) = delete;
};
