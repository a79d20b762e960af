// Les peintures d'un widget, relevées tant que le relevé existe.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

class Peintures : public QObject {
  public:
    explicit Peintures(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~Peintures() override { widget_->removeEventFilter(this); }
    int Nombre = 0;
    long Aire = 0;
    QRegion Zone; // réunion des zones repeintes

  protected:
    bool eventFilter(QObject*, QEvent* evenement) override {
        if (evenement->type() == QEvent::Paint) {
            ++Nombre;
            Zone += static_cast<QPaintEvent*>(evenement)->region();
            for (const QRect& r : static_cast<QPaintEvent*>(evenement)->region())
                Aire += static_cast<long>(r.width()) * r.height();
        }
        return false;
    }

  private:
    QWidget* widget_;
};
