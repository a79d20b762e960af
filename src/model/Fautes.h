// Fautes : chaque faute du modèle porte un code et les valeurs qu'elle cite,
// pour qu'une fenêtre la dise dans sa langue (TexteFautes, dans la couche
// plate-forme). what() reste son message en français, tel que la calculatrice
// l'écrit et que des scripts le lisent.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// --- Les fautes, et leurs valeurs %1, %2… dans l'ordre du message
enum class CodeFaute : std::uint8_t {
    // Calcul en virgule flottante (ErreursCalcul.h) ; sans valeur
    DivisionParZero,
    OperationIncorrecte,
    Debordement,
    // Propriétés de l'eau hors de leur domaine (ProprietesEau.h) : la région
    // d'IAPWS-IF97, puis l'état refusé (« 12 MPa, 300 K »)
    HorsSaturation,
    HorsEauLiquide,
    HorsVapeur,
    // Marche à vitesse (KelMarche.h)
    CoefPolyMarche,      // le coefficient
    VitesseMarche,       // sans valeur
    MarcheNonPeriodique, // la vitesse (tr/min), le nombre de tours
    CourbeSansVitesse,   // sans valeur
    CalculAnnule,        // sans valeur
    // Intégration raide (KelRaide.h)
    IntegrationBloquee,  // la fonction de CVODE, le nom de son code de retour, l'instant
    IntegrationInstants, // sans valeur
    IntegrationTaille,   // sans valeur
    // Fichier de moteur (KelFichier.h) : la lecture
    FichierAbsent,      // sans valeur
    PermissionRefusee,  // sans valeur
    FichierDossier,     // sans valeur
    LectureImpossible,  // la raison que donne le système
    ErreurEntreeSortie, // sans valeur
    FichierTropGrand,   // sa taille (octets), la taille maximale (Kio)
    FichierTropGrandLu, // la taille maximale (Kio), atteinte pendant la lecture
    // … puis son texte
    NonUtf8,         // sans valeur
    FichierVide,     // la première ligne attendue
    VersionInconnue, // la version lue, puis les deux versions lues
    PasUnMoteur,     // la première ligne attendue
    LigneIllisible,  // la ligne
    NomInconnu,      // le nom
    NomEnDouble,     // le nom, la ligne qui l'a déjà donné
    TexteEnTrop,     // le nom, le texte en trop
    ValeurIllisible, // le nom, la valeur
    CoteManquante,   // le nom, le libellé de la cote
    // Une valeur refusée par sa règle : le libellé, la valeur, ce qui est
    // attendu (MessageRefus, KelDimensions.h)
    ValeurRefusee,
};

struct DescriptionFaute {
    DescriptionFaute(CodeFaute code, std::vector<std::string> valeurs = {})
        : Code(code), Valeurs(std::move(valeurs)) {}

    CodeFaute Code;
    std::vector<std::string> Valeurs; // UTF-8, écrites comme le message les écrit
    std::string Fichier;              // le fichier de moteur en cause ; vide sinon
    int Ligne = 0;                    // sa ligne ; 0 si le message n'en donne pas
};

// --- La base des erreurs du modèle : le message en français, et la faute
class ErreurModele : public std::runtime_error {
  public:
    ErreurModele(const std::string& message, DescriptionFaute faute)
        : std::runtime_error(message),
          faute_(std::make_shared<const DescriptionFaute>(std::move(faute))) {}

    const DescriptionFaute& Faute() const noexcept { return *faute_; }

  private:
    // Partagée : copier l'exception ne peut pas lever.
    std::shared_ptr<const DescriptionFaute> faute_;
};
