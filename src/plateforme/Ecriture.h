// Écriture d'un fichier en une fois : le contenu entier ou rien. Le fichier
// est écrit à côté sous un nom temporaire, puis remplace l'ancien ; un échec,
// à tout moment, laisse l'ancien octet pour octet tel qu'il était.
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

// --- Échec d'écriture : le message cite le chemin et la raison du système
class ErreurEcriture : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void EcritFichier(const QString& chemin, const QByteArray& contenu);
