// Exports : le choix du fichier où écrire, et ce qu'on y écrit (tables en CSV,
// images en PNG). L'écriture elle-même passe par EcritFichier (Ecriture.h) :
// tout le contenu ou rien, l'ancien fichier intact sur un échec.
#pragma once

#include "Traduction.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QWidget;

class QFileDialog;

// --- Le dialogue de fichiers de Qt, jamais celui du système (qui ne se pilote
// pas sous Xvfb et change d'un bureau à l'autre), avec son filtre et
// l'extension ajoutée au nom qui n'en a pas. Pour les moteurs comme pour les
// exports.
void PrepareDialogueDeQt(QFileDialog& dialogue, const QString& filtre, const QString& extension);

// --- Le filtre des fichiers de moteur, pour « Ouvrir » comme pour la référence
inline constexpr TexteTraduit FiltreMoteurs{
    "Exports", QT_TRANSLATE_NOOP("Exports", "Moteurs à vapeur (*.moteur);;Tous les fichiers (*)")};

// --- Dialogue d'enregistrement de Qt (jamais celui du système, pour qu'il
// soit le même partout) : demande avant d'écraser un fichier, ajoute
// l'extension quand le nom n'en a pas. Rend le chemin choisi, vide si
// l'utilisateur renonce. Le dossier du dernier choix est proposé au suivant.
QString DemandeFichierAEcrire(QWidget* parent, const QString& titre, const QString& filtre,
                              const QString& extension, const QString& nomPropose);

// --- Les tables d'un tour en CSV, dans la forme qu'attend un tableur de la
// langue de l'utilisateur : virgule décimale et « ; » en français, point et
// « , » ailleurs.
QByteArray TablesDeLaLangue();
// Vrai quand la langue de l'utilisateur écrit les nombres avec une virgule.
bool VirguleDecimale();

// --- Une image en PNG, pixel pour pixel
QByteArray ImageEnPng(const QImage& image);
