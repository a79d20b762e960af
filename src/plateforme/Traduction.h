// Traduction : tout texte montré passe par la traduction de Qt
// (QCoreApplication::translate), que les fenêtres installent au démarrage ;
// le français est la langue des textes sources, tels qu'ils s'écrivent ici.
#pragma once

#include <QCoreApplication>
#include <QString>

#include <string>
#include <string_view>

// --- Un texte global traduit à chaque lecture, dans la langue installée à ce
// moment : lu avant l'installation (à l'initialisation du programme), il
// resterait en français. Sa source est marquée par QT_TRANSLATE_NOOP, que
// lupdate trouve.
struct TexteTraduit {
    const char* Contexte;
    const char* Source; // UTF-8
    QString Texte() const { return QCoreApplication::translate(Contexte, Source); }
    operator QString() const { return Texte(); }
};

// --- Un texte du modèle (libellé, titre ou page des cotes, ce qu'une règle
// attend, condition de marche, phase), que le modèle, sans Qt, écrit en
// français. Le contexte est celui où textes-du-modele les donne à lupdate.
inline constexpr const char* ContexteModele = "Modele";
inline QString TexteDuModele(std::string_view texte) {
    return QCoreApplication::translate(ContexteModele, std::string(texte).c_str());
}
