#include "Ecriture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

[[noreturn]] void Echec(const QString& chemin, const QString& raison) {
    throw ErreurEcriture(QCoreApplication::translate("Ecriture", "Impossible d'écrire « %1 » : %2")
                             .arg(QDir::toNativeSeparators(chemin), raison)
                             .toStdString());
}

} // namespace

void EcritFichier(const QString& chemin, const QByteArray& contenu) {
    // QSaveFile refuserait aussi un dossier, mais avec une raison obscure.
    if (QFileInfo(chemin).isDir())
        Echec(chemin, QCoreApplication::translate("Ecriture", "c'est un dossier"));
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) Echec(chemin, fichier.errorString());
    if (fichier.write(contenu) != contenu.size()) {
        const QString raison = fichier.errorString();
        fichier.cancelWriting();
        Echec(chemin, raison);
    }
    // commit() vide le tampon sans regarder si l'écriture a réussi : un
    // contenu qui tient dans le tampon, écrit à moitié (disque plein, taille
    // bornée), remplacerait l'ancien. Le tampon est donc vidé ici, et vérifié.
    if (!fichier.flush()) {
        const QString raison = fichier.errorString();
        fichier.cancelWriting();
        Echec(chemin, raison);
    }
    if (!fichier.commit()) Echec(chemin, fichier.errorString());
}
