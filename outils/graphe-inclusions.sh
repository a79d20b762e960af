#!/usr/bin/env bash
# Le graphe des inclusions d'un dossier de sources, module par module : un
# en-tête et sa source comptent pour un seul module, et seules comptent les
# inclusions entre guillemets d'un en-tête du même dossier. Écrit une ligne
# par module (« Module -> ce qu'il inclut »), puis les cercles que rencontre
# un parcours en profondeur (au moins un s'il en existe), et sort alors en
# échec : aucun module ne doit dépendre d'un module qui dépend de lui.
#   graphe-inclusions.sh [dossier]    (src/ui par défaut)
set -euo pipefail

dossier="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/src/ui}"
if [ ! -d "$dossier" ]; then
  echo "graphe-inclusions : « $dossier » n'est pas un dossier." >&2
  exit 2
fi
shopt -s nullglob
sources=("$dossier"/*.h "$dossier"/*.cpp)
if [ ${#sources[@]} -eq 0 ]; then
  echo "graphe-inclusions : aucune source dans « $dossier »." >&2
  exit 2
fi

# Pour awk, une ligne par fichier (« F module extension ») puis une par
# inclusion entre guillemets (« I module en-tête ») ; une inclusion mise en
# commentaire ne commence pas par # et n'est pas lue.
for fichier in "${sources[@]}"; do
  nom="$(basename "$fichier")"
  echo "F ${nom%.*} ${nom##*.}"
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$fichier" |
    while read -r entete; do echo "I ${nom%.*} $entete"; done
done | awk -f <(cat <<'AWK'
$1 == "F" { modules[$2] = 1; if ($3 == "h") entetes[$2 ".h"] = $2; next }
$1 == "I" { inclus[++nbInclus] = $2; entete[nbInclus] = $3 }

END {
    # Les arcs : vers un en-tête du dossier, hors du module lui-même.
    for (i = 1; i <= nbInclus; ++i) {
        if (!(entete[i] in entetes)) continue
        cible = entetes[entete[i]]
        if (cible != inclus[i]) arc[inclus[i], cible] = 1
    }
    n = 0
    for (m in modules) liste[++n] = m
    Trie(liste, n)
    for (i = 1; i <= n; ++i) {
        ligne = liste[i]
        separateur = " -> "
        for (j = 1; j <= n; ++j)
            if ((liste[i], liste[j]) in arc) {
                ligne = ligne separateur liste[j]
                separateur = ", "
            }
        print ligne
    }
    # Parcours en profondeur dans l'ordre des noms : un arc vers un module
    # encore sur le chemin ferme un cercle.
    for (i = 1; i <= n; ++i)
        if (!(liste[i] in etat)) Parcourt(liste[i], 0)
    if (cercles > 0) {
        print cercles " cercle(s) : un module dépend d'un module qui dépend de lui."
        exit 1
    }
    print "Aucun cercle."
}

# etat : 1 sur le chemin en cours, 2 parcouru avec tout ce qu'il inclut.
function Parcourt(m, profondeur,    j, k, texte) {
    etat[m] = 1
    chemin[profondeur] = m
    for (j = 1; j <= n; ++j) {
        if (!((m, liste[j]) in arc)) continue
        if (!(liste[j] in etat)) {
            Parcourt(liste[j], profondeur + 1)
        } else if (etat[liste[j]] == 1) {
            texte = ""
            for (k = 0; k <= profondeur; ++k)
                if (texte != "" || chemin[k] == liste[j]) texte = texte chemin[k] " -> "
            print "cercle : " texte liste[j]
            ++cercles
        }
    }
    etat[m] = 2
}

# Tri par insertion : awk n'en a pas, et les modules sont peu nombreux.
function Trie(t, n,    i, j, v) {
    for (i = 2; i <= n; ++i) {
        v = t[i]
        for (j = i - 1; j >= 1 && t[j] > v; --j) t[j + 1] = t[j]
        t[j + 1] = v
    }
}
AWK
)
