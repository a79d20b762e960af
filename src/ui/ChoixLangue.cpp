#include "ChoixLangue.h"

#include <QCoreApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include <stdexcept>

namespace {

// Le fichier des réglages : ~/.config/moteur-vapeur/moteur-vapeur.conf.
constexpr auto NomReglages = "moteur-vapeur";
constexpr auto CleLangue = "langue";

// Chaque langue se nomme dans sa propre langue, pour qu'on la reconnaisse
// quelle que soit celle des fenêtres.
struct NomsLangue {
    Langue Valeur;
    const char* Code;
    const char* Nom; // UTF-8
};
constexpr NomsLangue Langues[] = {
    {Langue::Francais, "fr", "Français"},
    {Langue::Anglais, "en", "English"},
};

const NomsLangue& Noms(Langue langue) {
    for (const NomsLangue& n : Langues)
        if (n.Valeur == langue) return n;
    return Langues[0];
}

QPointer<QTranslator> traductionProgramme; // nos textes
QPointer<QTranslator> traductionQt;        // ceux de Qt
Langue installee = Langue::Francais;

void Retire(QPointer<QTranslator>& traduction) {
    if (traduction.isNull()) return;
    QCoreApplication::removeTranslator(traduction);
    delete traduction;
}

// Une traduction chargée est installée, gardée par l'application.
void Installe(QPointer<QTranslator>& traduction, const QString& nom, const QString& dossier) {
    auto* chargee = new QTranslator(QCoreApplication::instance());
    if (!chargee->load(nom, dossier)) {
        delete chargee;
        return;
    }
    QCoreApplication::installTranslator(chargee);
    traduction = chargee;
}

} // namespace

std::optional<Langue> LangueNommee(const QString& nom) {
    for (const NomsLangue& n : Langues)
        if (nom == QLatin1String(n.Code)) return n.Valeur;
    return std::nullopt;
}

QString NomDeLangue(Langue langue) {
    return QLatin1String(Noms(langue).Code);
}

std::optional<QString> LangueDesArguments(const QStringList& arguments) {
    const QString option = QStringLiteral("--langue");
    // Le premier est le programme ; après « -- », plus aucune option. Donnée
    // deux fois, la dernière vaut, comme pour QCommandLineParser.
    std::optional<QString> valeur;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QStringLiteral("--")) break;
        if (argument.startsWith(option + QLatin1Char('='))) {
            valeur = argument.mid(option.size() + 1);
        } else if (argument == option && i + 1 < arguments.size()) {
            valeur = arguments[i + 1];
            ++i;
        }
    }
    return valeur;
}

Langue LangueDuSysteme(const QStringList& languesInterface) {
    if (!languesInterface.isEmpty() &&
        QLocale(languesInterface.constFirst()).language() == QLocale::English)
        return Langue::Anglais;
    return Langue::Francais;
}

Langue LangueChoisie(std::optional<Langue> demandee, std::optional<Langue> retenue,
                     Langue systeme) {
    if (demandee) return *demandee;
    if (retenue) return *retenue;
    return systeme;
}

std::optional<Langue> LangueRetenue() {
    const QSettings reglages(QSettings::NativeFormat, QSettings::UserScope,
                             QLatin1String(NomReglages), QLatin1String(NomReglages));
    return LangueNommee(reglages.value(QLatin1String(CleLangue)).toString());
}

void RetientLangue(Langue langue) {
    QSettings reglages(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(NomReglages),
                       QLatin1String(NomReglages));
    reglages.setValue(QLatin1String(CleLangue), NomDeLangue(langue));
    reglages.sync();
    if (reglages.status() != QSettings::NoError)
        throw std::runtime_error(
            QCoreApplication::translate("ChoixLangue", "Le choix de la langue n'a pas pu être "
                                                       "enregistré dans « %1 »")
                .arg(reglages.fileName())
                .toStdString());
}

Langue LangueDuDemarrage(const QStringList& arguments) {
    const std::optional<QString> demandee = LangueDesArguments(arguments);
    return LangueChoisie(demandee ? LangueNommee(*demandee) : std::nullopt, LangueRetenue(),
                         LangueDuSysteme(QLocale::system().uiLanguages()));
}

void InstalleLangue(Langue langue) {
    Retire(traductionProgramme);
    Retire(traductionQt);
    installee = langue;
    // Les textes sources sont en français, ceux de Qt en anglais : chaque
    // langue n'a qu'une traduction à installer.
    if (langue == Langue::Anglais)
        Installe(traductionProgramme, QStringLiteral("moteur-vapeur_en"),
                 QStringLiteral(":/traductions"));
    else
        Installe(traductionQt, QStringLiteral("qtbase_fr"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Langue LangueInstallee() {
    return installee;
}

void ChoisitLangue(QWidget* parent) {
    QInputDialog dialogue(parent);
    dialogue.setObjectName(QStringLiteral("DialogueLangue"));
    // Le titre dans les deux langues, comme l'article du menu : on s'y
    // retrouve sans lire la langue des fenêtres.
    dialogue.setWindowTitle(QStringLiteral("Langue / Language"));
    dialogue.setLabelText(QCoreApplication::translate(
        "ChoixLangue", "Langue du programme, à partir de son prochain démarrage :"));
    QStringList noms;
    for (const NomsLangue& n : Langues)
        noms << QString::fromUtf8(n.Nom);
    dialogue.setComboBoxItems(noms);
    dialogue.setComboBoxEditable(false);
    dialogue.setTextValue(QString::fromUtf8(Noms(LangueRetenue().value_or(installee)).Nom));
    if (dialogue.exec() != QDialog::Accepted) return;
    for (const NomsLangue& n : Langues)
        if (dialogue.textValue() == QString::fromUtf8(n.Nom)) RetientLangue(n.Valeur);
}
