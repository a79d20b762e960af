// ChoixLangue : la langue des fenêtres et de la ligne de commande, le français
// (celle des textes sources) ou l'anglais. Au démarrage, celle que demande
// --langue ; sinon celle que la personne a choisie par « Fichiers → Langue /
// Language… » ; sinon l'anglais quand la première langue de l'interface du
// système est l'anglais, et le français dans tous les autres cas, la locale C
// comprise. Les nombres suivent la langue du système (QLocale) quelle que soit
// celle des textes.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

enum class Langue { Francais, Anglais };

// --- Les noms de la ligne de commande et des réglages : « fr », « en »
std::optional<Langue> LangueNommee(const QString& nom);
QString NomDeLangue(Langue langue);

// --- La valeur de --langue (« --langue en » ou « --langue=en »), lue avant
// l'analyse de la ligne de commande, dont l'aide et les messages en
// dépendent ; rien si l'option manque ou n'a pas de valeur. Une valeur
// inconnue est refusée ensuite, avec les autres fautes de la ligne.
std::optional<QString> LangueDesArguments(const QStringList& arguments);

// --- Le choix : la langue demandée, sinon celle retenue, sinon celle du système
Langue LangueDuSysteme(const QStringList& languesInterface); // QLocale::uiLanguages()
Langue LangueChoisie(std::optional<Langue> demandee, std::optional<Langue> retenue, Langue systeme);

// --- La langue retenue dans les réglages de l'utilisateur (QSettings). Le
// programme ne fait que les lire ; il n'y écrit que quand la personne choisit
// une langue. RetientLangue lève si l'écriture échoue.
std::optional<Langue> LangueRetenue();
void RetientLangue(Langue langue);

// --- Au démarrage, avant le premier texte : la langue des arguments, des
// réglages et du système, puis ses traductions installées (les nôtres, et
// celles de Qt pour ses dialogues et l'aide de la ligne de commande)
Langue LangueDuDemarrage(const QStringList& arguments);
void InstalleLangue(Langue langue);
Langue LangueInstallee();

// --- « Fichiers → Langue / Language… » : la langue choisie est retenue, et
// vaut au prochain démarrage
void ChoisitLangue(QWidget* parent);
