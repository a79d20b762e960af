// Outil de la traduction : les textes du modèle que les fenêtres montrent
// (pages, cadres et libellés des cotes, ce que chaque règle attend, les
// conditions de marche, les phases), écrits dans un fichier C++ en
// QT_TRANSLATE_NOOP. Le modèle n'a pas Qt : lupdate trouve ainsi ses textes,
// pris de ses propres tables, sans qu'on les recopie nulle part. Le contexte
// est celui de TexteDuModele (Traduction.h).
//
//   textes-du-modele SORTIE.cpp
#include "KelAnalyse.h"
#include "KelConditions.h"
#include "KelDimensions.h"
#include "KelMarche.h"
#include "KelVaria.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Chaque texte une fois, dans l'ordre où il vient.
class Textes {
  public:
    void Ajoute(std::string_view texte) {
        if (vus_.insert(std::string(texte)).second) ordre_.emplace_back(texte);
    }
    const std::vector<std::string>& Tous() const { return ordre_; }

  private:
    std::set<std::string> vus_;
    std::vector<std::string> ordre_;
};

std::string EnLitteral(const std::string& texte) {
    std::string litteral = "\"";
    for (char c : texte) {
        if (c == '"' || c == '\\') litteral += '\\';
        litteral += c;
    }
    return litteral + '"';
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("Utilisation : textes-du-modele SORTIE.cpp\n", stderr);
        return 2;
    }
    Textes textes;
    for (std::string_view page : PagesDimensions)
        textes.Ajoute(page);
    for (const CadreDimensions& c : CadresDimensions)
        textes.Ajoute(c.Titre);
    for (const LigneDimension& l : TableDimensions)
        textes.Ajoute(l.Libelle);
    for (const LibelleSeul& l : LibellesSeuls)
        textes.Ajoute(l.Texte);
    // Dans les messages, les libellés d'un seul mot suivent le titre de leur rangée.
    for (int i = 0; i < NbDimensions; ++i)
        textes.Ajoute(LibelleDimension(i));
    for (const LigneDimension& l : TableDimensions)
        textes.Ajoute(TexteAttendu(l.Regle));
    for (const LigneCondition& l : TableConditions) {
        textes.Ajoute(l.Libelle);
        textes.Ajoute(l.Attendu);
    }
    for (std::string_view nom : NomsEtats)
        textes.Ajoute(nom);
    // Les chiffres de l'analyse : libellés et ce qui remplace une valeur absente.
    for (const std::vector<Grandeur>& liste :
         {GrandeursTour(ChiffresTour{}, 0, VitesseParDefaut), GrandeursMarche(ChiffresMarche{})})
        for (const Grandeur& g : liste) {
            if (g.Libelle.empty()) continue;
            textes.Ajoute(g.Libelle);
            textes.Ajoute(g.SiRien);
        }
    for (std::string_view libelle : LibellesEvenements)
        textes.Ajoute(libelle);

    std::ofstream sortie(argv[1], std::ios::binary);
    sortie << "// Écrit par textes-du-modele : les textes du modèle que les fenêtres traduisent.\n";
    for (const std::string& texte : textes.Tous())
        sortie << "QT_TRANSLATE_NOOP(\"Modele\", " << EnLitteral(texte) << ");\n";
    sortie.close();
    if (!sortie) {
        std::fprintf(stderr, "textes-du-modele : impossible d'écrire %s\n", argv[1]);
        return 1;
    }
    return 0;
}
