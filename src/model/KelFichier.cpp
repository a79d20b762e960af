#include "KelFichier.h"

#include "KelTexte.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

namespace {

// La première ligne de tout fichier : le format et sa version. La version 2
// ajoute les conditions de marche ; la version 1 se lit toujours.
constexpr std::string_view EnteteFormat = "moteur-vapeur version ";
constexpr std::string_view VersionFormat = "2";
constexpr std::string_view VersionsLues = "1 et 2";
// L'indicateur d'ordre des octets que certains éditeurs placent en tête.
constexpr std::string_view IndicateurUtf8 = "\xEF\xBB\xBF";

// --- Messages : toujours le fichier, et la ligne dès qu'il y en a une ; la
// faute, le détail en code et en valeurs

[[noreturn]] void Refuse(std::string_view fichier, std::string_view detail,
                         DescriptionFaute faute) {
    std::string message = "Fichier « ";
    message.append(fichier).append(" » : ").append(detail);
    faute.Fichier = fichier;
    throw ErreurFichier(message, std::move(faute));
}

[[noreturn]] void RefuseLigne(std::string_view fichier, int ligne, std::string_view detail,
                              DescriptionFaute faute) {
    std::string message = "Fichier « ";
    message.append(fichier).append(" », ligne ").append(std::to_string(ligne)).append(" : ");
    message.append(detail);
    faute.Fichier = fichier;
    faute.Ligne = ligne;
    throw ErreurFichier(message, std::move(faute));
}

// Un morceau du fichier cité dans un message. what() est une chaîne C : un
// octet nul y couperait le message, il est donc cité en U+FFFD.
std::string Cite(std::string_view texte) {
    std::string resultat;
    for (char c : texte)
        if (c == '\0')
            resultat += "\xEF\xBF\xBD";
        else
            resultat += c;
    return resultat;
}

std::string EntreGuillemets(std::string_view texte) {
    std::string resultat = "« ";
    resultat.append(Cite(texte)).append(" »");
    return resultat;
}

// --- UTF-8 : la ligne du premier octet qui n'en est pas, ou rien

// Séquences bien formées de l'Unicode (tableau 3-7) : ni surrogats, ni formes
// trop longues, rien au-delà de U+10FFFF.
std::optional<int> LigneNonUtf8(std::string_view texte) {
    int ligne = 1;
    std::size_t i = 0;
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[k]); };
    while (i < texte.size()) {
        const unsigned char c = octet(i);
        if (c == '\n') ++ligne;
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t longueur = 0;
        unsigned char mini = 0x80, maxi = 0xBF; // bornes du deuxième octet
        if (c >= 0xC2 && c <= 0xDF) {
            longueur = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            longueur = 3;
            if (c == 0xE0) mini = 0xA0;
            if (c == 0xED) maxi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            longueur = 4;
            if (c == 0xF0) mini = 0x90;
            if (c == 0xF4) maxi = 0x8F;
        } else {
            return ligne;
        }
        if (i + longueur > texte.size()) return ligne;
        if (octet(i + 1) < mini || octet(i + 1) > maxi) return ligne;
        for (std::size_t k = 2; k < longueur; ++k)
            if (octet(i + k) < 0x80 || octet(i + k) > 0xBF) return ligne;
        i += longueur;
    }
    return std::nullopt;
}

// --- Découpage d'une ligne

bool EstBlanc(char c) {
    return c == ' ' || c == '\t';
}

std::string_view SansBlancs(std::string_view texte) {
    while (!texte.empty() && EstBlanc(texte.front()))
        texte.remove_prefix(1);
    while (!texte.empty() && EstBlanc(texte.back()))
        texte.remove_suffix(1);
    return texte;
}

// Le commentaire commence au premier « # » : aucun nom ni nombre n'en porte.
std::string_view SansCommentaire(std::string_view ligne) {
    return ligne.substr(0, ligne.find('#'));
}

// Lignes terminées par LF ou CRLF ; la dernière peut ne pas finir par un saut.
std::vector<std::string_view> Lignes(std::string_view texte) {
    std::vector<std::string_view> lignes;
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        std::string_view ligne = texte.substr(0, fin);
        if (!ligne.empty() && ligne.back() == '\r') ligne.remove_suffix(1);
        lignes.push_back(ligne);
        if (fin == std::string_view::npos) break;
        texte.remove_prefix(fin + 1);
    }
    return lignes;
}

// --- Le nom de chaque ligne de la table, à la même largeur

std::size_t LargeurDesNoms() {
    std::size_t largeur = 0;
    for (const LigneDimension& l : TableDimensions)
        largeur = std::max(largeur, l.Nom.size());
    return largeur;
}

// Libellé et unité du commentaire d'une ligne : « Course du piston (mm) ».
std::string LibelleEtUnite(int ligne) {
    std::string texte = LibelleDimension(ligne);
    const std::string_view unite = UniteDimension(ligne);
    if (!unite.empty()) texte.append(" (").append(unite).append(")");
    return texte;
}

// La version du fichier, 1 ou 2.
int VerifieFormat(std::string_view fichier, const std::vector<std::string_view>& lignes) {
    const std::string attendu = std::string(EnteteFormat).append(VersionFormat);
    const std::string_view premiere = SansBlancs(SansCommentaire(lignes[0]));
    if (premiere == std::string(EnteteFormat).append("1")) return 1;
    if (premiere == attendu) return 2;
    if (premiere.starts_with(EnteteFormat)) {
        std::string detail = "version ";
        detail.append(Cite(premiere.substr(EnteteFormat.size())))
            .append(" inconnue ; ce programme lit les versions ")
            .append(VersionsLues);
        RefuseLigne(
            fichier, 1, detail,
            {CodeFaute::VersionInconnue,
             {Cite(premiere.substr(EnteteFormat.size())), "1", std::string(VersionFormat)}});
    }
    RefuseLigne(fichier, 1,
                "ce n'est pas un fichier de moteur : la première ligne doit être " +
                    EntreGuillemets(attendu),
                {CodeFaute::PasUnMoteur, {attendu}});
}

} // namespace

// --- Écriture

std::string TexteMoteur(const ValeursDimensions& valeurs, const ConditionsMarche& conditions) {
    std::string texte(EnteteFormat);
    texte.append(VersionFormat).append("\n");
    texte.append(
        "# Cotes du moteur : une ligne « Nom = valeur » par cote, valeurs avec un point.\n");
    texte.append("# Longueurs en mm, volumes en mm³, pressions relatives en bar.\n\n");
    const std::size_t largeurNom = LargeurDesNoms();
    for (int i = 0; i < NbDimensions; ++i) {
        const LigneDimension& l = TableDimensions[static_cast<std::size_t>(i)];
        std::string ligne(l.Nom);
        ligne.append(largeurNom - l.Nom.size(), ' ');
        ligne.append(" = ").append(TexteDouble(valeurs[static_cast<std::size_t>(i)]));
        // Les commentaires alignés tant que la valeur est courte.
        constexpr std::size_t ColonneCommentaire = 32;
        ligne.append(ligne.size() < ColonneCommentaire ? ColonneCommentaire - ligne.size() : 0,
                     ' ');
        ligne.append("  # ").append(LibelleEtUnite(i)).append("\n");
        texte.append(ligne);
    }
    texte.append("\n# Conditions de marche du modèle à vitesse ; chacune est facultative.\n");
    for (const LigneCondition& l : TableConditions) {
        std::string ligne(l.Nom);
        ligne.append(largeurNom > l.Nom.size() ? largeurNom - l.Nom.size() : 0, ' ');
        ligne.append(" = ").append(TexteDouble(conditions.*l.Membre));
        constexpr std::size_t ColonneCommentaire = 32;
        ligne.append(ligne.size() < ColonneCommentaire ? ColonneCommentaire - ligne.size() : 0,
                     ' ');
        ligne.append("  # ").append(l.Libelle);
        if (!l.Unite.empty()) ligne.append(" (").append(l.Unite).append(")");
        texte.append(ligne).append("\n");
    }
    return texte;
}

// --- Lecture

ValeursDimensions LitTexteMoteur(std::string_view texte, std::string_view nomFichier,
                                 ConditionsMarche* conditions) {
    if (const std::optional<int> ligne = LigneNonUtf8(texte))
        RefuseLigne(nomFichier, *ligne, "octets qui ne sont pas du texte UTF-8",
                    {CodeFaute::NonUtf8});
    if (texte.starts_with(IndicateurUtf8)) texte.remove_prefix(IndicateurUtf8.size());

    const std::vector<std::string_view> lignes = Lignes(texte);
    if (lignes.empty()) {
        const std::string attendue = std::string(EnteteFormat).append(VersionFormat);
        RefuseLigne(nomFichier, 1,
                    "fichier vide ; la première ligne doit être " + EntreGuillemets(attendue),
                    {CodeFaute::FichierVide, {attendue}});
    }
    const int version = VerifieFormat(nomFichier, lignes);

    ValeursDimensions valeurs{};
    ConditionsMarche lues;
    std::array<int, NbDimensions> ligneDe{};          // 0 : pas encore lue
    std::array<int, NbConditions> ligneDeCondition{}; // 0 : absente, valeur par défaut
    for (std::size_t k = 1; k < lignes.size(); ++k) {
        const int numero = static_cast<int>(k) + 1;
        const std::string_view contenu = SansBlancs(SansCommentaire(lignes[k]));
        if (contenu.empty()) continue;
        const std::size_t egal = contenu.find('=');
        const std::string_view nom = SansBlancs(contenu.substr(0, egal));
        if (egal == std::string_view::npos || nom.empty())
            RefuseLigne(nomFichier, numero,
                        "ligne illisible " + EntreGuillemets(contenu) +
                            " ; une ligne « Nom = valeur » est attendue",
                        {CodeFaute::LigneIllisible, {Cite(contenu)}});
        const int i = IndiceDimension(nom);
        const int condition = version >= 2 ? IndiceCondition(nom) : -1;
        if (i < 0 && condition < 0)
            RefuseLigne(nomFichier, numero, "nom inconnu " + EntreGuillemets(nom),
                        {CodeFaute::NomInconnu, {Cite(nom)}});
        int& dejaLue = i >= 0 ? ligneDe[static_cast<std::size_t>(i)]
                              : ligneDeCondition[static_cast<std::size_t>(condition)];
        if (dejaLue != 0)
            RefuseLigne(nomFichier, numero,
                        std::string(nom) + " en double ; déjà donné ligne " +
                            std::to_string(dejaLue),
                        {CodeFaute::NomEnDouble, {std::string(nom), std::to_string(dejaLue)}});

        const std::string_view apres = SansBlancs(contenu.substr(egal + 1));
        const std::size_t blanc =
            std::find_if(apres.begin(), apres.end(), EstBlanc) - apres.begin();
        const std::string_view valeur = apres.substr(0, blanc);
        if (blanc < apres.size())
            RefuseLigne(nomFichier, numero,
                        "texte en trop après la valeur de " + std::string(nom) + " : " +
                            EntreGuillemets(SansBlancs(apres.substr(blanc))),
                        {CodeFaute::TexteEnTrop,
                         {std::string(nom), Cite(SansBlancs(apres.substr(blanc)))}});
        const std::optional<double> lu = LitDouble(valeur);
        if (!lu)
            RefuseLigne(nomFichier, numero,
                        "la valeur de " + std::string(nom) + ", " + EntreGuillemets(valeur) +
                            ", n'est pas un nombre fini écrit avec un point",
                        {CodeFaute::ValeurIllisible, {std::string(nom), Cite(valeur)}});
        if (i >= 0)
            valeurs[static_cast<std::size_t>(i)] = *lu;
        else
            lues.*TableConditions[static_cast<std::size_t>(condition)].Membre = *lu;
        dejaLue = numero;
    }

    const int derniere = static_cast<int>(lignes.size());
    for (int i = 0; i < NbDimensions; ++i)
        if (ligneDe[static_cast<std::size_t>(i)] == 0)
            RefuseLigne(nomFichier, derniere,
                        "fin du fichier sans " + std::string(TableDimensions[i].Nom) + " (" +
                            LibelleDimension(i) + ")",
                        {CodeFaute::CoteManquante,
                         {std::string(TableDimensions[i].Nom), LibelleDimension(i)}});

    // Les règles du dialogue, et son message, à la ligne de la valeur fautive.
    if (const std::optional<Refus> refus = VerifieDimensions(valeurs)) {
        const std::size_t i = static_cast<std::size_t>(refus->Ligne);
        const std::string libelle = LibelleDimension(refus->Ligne),
                          valeur = TexteDouble(valeurs[i]);
        RefuseLigne(nomFichier, ligneDe[i], MessageRefus(libelle, valeur, refus->Attendu),
                    FauteRefus(libelle, valeur, refus->Attendu));
    }
    if (const std::optional<int> refus = VerifieConditions(lues)) {
        const LigneCondition& l = TableConditions[static_cast<std::size_t>(*refus)];
        const std::string valeur = TexteDouble(lues.*l.Membre);
        RefuseLigne(nomFichier, ligneDeCondition[static_cast<std::size_t>(*refus)],
                    MessageRefus(l.Libelle, valeur, l.Attendu),
                    FauteRefus(l.Libelle, valeur, l.Attendu));
    }
    if (conditions) *conditions = lues;
    return valeurs;
}

namespace {

// Les raisons les plus courantes en français ; les autres telles que le
// système les donne.
[[noreturn]] void RefuseLecture(std::string_view fichier, const std::error_code& erreur) {
    if (erreur == std::errc::no_such_file_or_directory)
        Refuse(fichier, "lecture impossible, le fichier n'existe pas", {CodeFaute::FichierAbsent});
    if (erreur == std::errc::permission_denied)
        Refuse(fichier, "lecture impossible, permission refusée", {CodeFaute::PermissionRefusee});
    if (erreur == std::errc::is_a_directory)
        Refuse(fichier, "lecture impossible, c'est un dossier", {CodeFaute::FichierDossier});
    Refuse(fichier, "lecture impossible, " + erreur.message(),
           {CodeFaute::LectureImpossible, {erreur.message()}});
}

} // namespace

ValeursDimensions LitFichierMoteur(const std::filesystem::path& chemin,
                                   ConditionsMarche* conditions) {
    const std::u8string cheminU8 = chemin.u8string();
    const std::string nom(cheminU8.begin(), cheminU8.end());

    std::error_code erreur;
    const std::filesystem::file_status etat = std::filesystem::status(chemin, erreur);
    if (erreur) RefuseLecture(nom, erreur);
    if (std::filesystem::is_directory(etat))
        RefuseLecture(nom, std::make_error_code(std::errc::is_a_directory));
    const std::uintmax_t taille = std::filesystem::file_size(chemin, erreur);
    if (erreur) RefuseLecture(nom, erreur);
    const std::string kio = std::to_string(TailleMaxiMoteur / 1024);
    const std::string limite = "un fichier de moteur fait au plus " + kio + " Kio";
    if (taille > TailleMaxiMoteur)
        Refuse(nom, "trop grand (" + std::to_string(taille) + " octets) ; " + limite,
               {CodeFaute::FichierTropGrand, {std::to_string(taille), kio}});

    errno = 0;
    std::ifstream flux(chemin, std::ios::binary);
    if (!flux) {
        const int raison = errno != 0 ? errno : EIO;
        RefuseLecture(nom, std::error_code(raison, std::generic_category()));
    }
    // Au plus un octet de plus que la limite : un fichier qui grandit pendant
    // la lecture est refusé sans être lu en entier.
    std::string texte(static_cast<std::size_t>(TailleMaxiMoteur) + 1, '\0');
    flux.read(texte.data(), static_cast<std::streamsize>(texte.size()));
    if (flux.bad())
        Refuse(nom, "lecture impossible, erreur d'entrée-sortie", {CodeFaute::ErreurEntreeSortie});
    texte.resize(static_cast<std::size_t>(flux.gcount()));
    if (texte.size() > TailleMaxiMoteur)
        Refuse(nom, "trop grand ; " + limite, {CodeFaute::FichierTropGrandLu, {kio}});
    return LitTexteMoteur(texte, nom, conditions);
}
