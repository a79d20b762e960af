#include "KelTexte.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

template <typename Reel> std::string TexteCourt(Reel valeur) {
    // Le plus long texte court d'un double : « -2.2250738585072014e-308 ».
    std::array<char, 32> tampon{};
    const auto [fin, erreur] = std::to_chars(tampon.data(), tampon.data() + tampon.size(), valeur);
    if (erreur != std::errc()) return {};
    return std::string(tampon.data(), fin);
}

bool EstChiffre(char c) {
    return c >= '0' && c <= '9';
}

// La grammaire acceptée, vérifiée avant from_chars, qui en accepterait plus
// (« inf », « nan ») : [+-]? (chiffres [. chiffres?]? | . chiffres) ([eE] [+-]? chiffres)?
bool FormeDeNombre(std::string_view t) {
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t chiffres = 0;
    while (i < t.size() && EstChiffre(t[i])) ++i, ++chiffres;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && EstChiffre(t[i])) ++i, ++chiffres;
    }
    if (chiffres == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t exposant = 0;
        while (i < t.size() && EstChiffre(t[i])) ++i, ++exposant;
        if (exposant == 0) return false;
    }
    return i == t.size();
}

} // namespace

std::string TexteDouble(double valeur) {
    return TexteCourt(valeur);
}

std::string TexteFloat(float valeur) {
    return TexteCourt(valeur);
}

std::optional<double> LitDouble(std::string_view texte) {
    if (!FormeDeNombre(texte)) return std::nullopt;
    // from_chars ne lit pas le signe « + ».
    if (texte.front() == '+') texte.remove_prefix(1);
    double valeur = 0;
    const char* fin = texte.data() + texte.size();
    const auto [ou, erreur] = std::from_chars(texte.data(), fin, valeur);
    // Hors des doubles : result_out_of_range, y compris pour un dénormalisé
    // trop petit ; 1e-400 n'est pas un nombre qu'un fichier de ce programme porte.
    if (erreur != std::errc() || ou != fin || !std::isfinite(valeur)) return std::nullopt;
    return valeur;
}
