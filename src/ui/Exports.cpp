#include "Exports.h"

#include "KelAnalyse.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>

#include <stdexcept>

namespace {

// Le dossier du dernier fichier écrit, proposé au suivant.
QString DernierDossier;

} // namespace

void PrepareDialogueDeQt(QFileDialog& dialogue, const QString& filtre, const QString& extension) {
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setNameFilter(filtre);
    dialogue.setDefaultSuffix(extension);
}

QString DemandeFichierAEcrire(QWidget* parent, const QString& titre, const QString& filtre,
                              const QString& extension, const QString& nomPropose) {
    if (DernierDossier.isEmpty()) DernierDossier = QDir::homePath();
    QFileDialog dialogue(parent, titre, QDir(DernierDossier).filePath(nomPropose));
    dialogue.setObjectName(QStringLiteral("DialogueExport"));
    PrepareDialogueDeQt(dialogue, filtre, extension);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    const QString chemin = dialogue.selectedFiles().constFirst();
    DernierDossier = QFileInfo(chemin).absolutePath();
    return chemin;
}

bool VirguleDecimale() {
    return QLocale().decimalPoint() == QStringLiteral(",");
}

QByteArray TablesDeLaLangue() {
    return QByteArray::fromStdString(TablesEnCsv(VirguleDecimale()));
}

QByteArray ImageEnPng(const QImage& image) {
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    // Un échec ici ne peut venir que de la mémoire : rien n'est écrit.
    if (!image.save(&tampon, "PNG"))
        throw std::runtime_error(
            QCoreApplication::translate("Exports", "L'image n'a pas pu être convertie en PNG")
                .toStdString());
    return png;
}
