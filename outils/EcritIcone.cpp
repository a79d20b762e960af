// ecrit-icone FICHIER.png : écrit l'icône du programme, pour le thème du bureau.
#include "Icone.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage : ecrit-icone FICHIER.png\n");
        return 2;
    }
    if (!DessineIcone().Image().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "ecrit-icone : impossible d'écrire %s\n", argv[1]);
        return 1;
    }
    return 0;
}
