// capture-ecran FICHIER.png [X Y LARGEUR HAUTEUR] : écrit l'écran X courant
// (DISPLAY), ou le rectangle donné, en PNG. Sert aux images du README.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 6) {
        std::fprintf(stderr, "usage : capture-ecran FICHIER.png [X Y LARGEUR HAUTEUR]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    QImage ecran = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (argc == 6)
        ecran = ecran.copy(
            QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt(),
            QString::fromLocal8Bit(argv[4]).toInt(), QString::fromLocal8Bit(argv[5]).toInt());
    if (ecran.isNull() || !ecran.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "capture-ecran : impossible d'écrire %s\n", argv[1]);
        return 1;
    }
    return 0;
}
