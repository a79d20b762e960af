// Référence des bancs du bureau : le plus petit programme Qt Widgets qui
// montre une image de 350 × 450. Avec --minuterie, l'image est remplacée
// toutes les 50 ms par son négatif puis par elle-même, comme la rotation
// redessine la coupe du moteur, pour que Qt repeigne vraiment à chaque tic.
#include "ImageReference.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

class VueImage : public QWidget {
  public:
    explicit VueImage(bool minuterie) {
        images_[0] = ImageReference();
        if (minuterie) {
            images_[1] = images_[0].copy();
            images_[1].invertPixels();
        }
        setFixedSize(images_[0].size());
    }

    void Suivante() {
        courante_ ^= 1;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter peintre(this);
        peintre.drawImage(0, 0, images_[courante_]);
    }

  private:
    QImage images_[2];
    int courante_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const bool minuterie = argc > 1 && std::strcmp(argv[1], "--minuterie") == 0;
    VueImage vue(minuterie);
    vue.setWindowTitle(QStringLiteral("Image de référence"));
    vue.move(XReference, YReference);
    vue.show();
    QTimer tics;
    if (minuterie) {
        QObject::connect(&tics, &QTimer::timeout, &vue, [&vue] { vue.Suivante(); });
        tics.start(50);
    }
    return QApplication::exec();
}
