#!/usr/bin/env bash
# Le graphe des inclusions sur de petits dossiers faits pour lui : un graphe à
# sens unique passe, un cercle par une source ou par trois modules le fait
# échouer en le nommant, et ce qui n'est pas un en-tête du dossier ne compte
# pas.
#   TestGrapheInclusions.sh <graphe-inclusions.sh>
set -uo pipefail

outil="$1"
dossier="$(mktemp -d)"
trap 'rm -rf "$dossier"' EXIT
echecs=0

# Un cas : son nom, le code de sortie attendu, les lignes que la sortie doit
# contenir telles quelles (séparées par « | »), puis ses fichiers,
# « nom:inclusion inclusion… ».
cas() {
  local nom="$1" code="$2" lignes="$3" fichier
  shift 3
  rm -rf "${dossier:?}/$nom"
  mkdir "$dossier/$nom"
  for fichier in "$@"; do
    local chemin="$dossier/$nom/${fichier%%:*}" inclusion
    : > "$chemin"
    for inclusion in ${fichier#*:}; do
      case "$inclusion" in
        '<'*) echo "#include $inclusion" ;;
        '//'*) echo "// #include \"${inclusion#//}\"" ;;
        *) echo "#include \"$inclusion\"" ;;
      esac >> "$chemin"
    done
  done
  local sortie obtenu ligne manque=()
  sortie="$(bash "$outil" "$dossier/$nom" 2>&1)"
  obtenu=$?
  IFS='|' read -ra attendues <<< "$lignes"
  for ligne in "${attendues[@]}"; do
    grep -qxF -- "$ligne" <<< "$sortie" || manque+=("« $ligne »")
  done
  if [ "$obtenu" -ne "$code" ] || [ ${#manque[@]} -gt 0 ]; then
    echo "ÉCHEC $nom : code $obtenu (attendu $code) ; lignes absentes : ${manque[*]:-aucune}"
    echo "$sortie"
    echecs=$((echecs + 1))
  else
    echo "ok $nom"
  fi
}

cas sens-unique 0 "A -> B, C|B -> C|C|Aucun cercle." \
  "A.h:B.h" "A.cpp:A.h C.h <QString>" "B.h:" "B.cpp:B.h C.h" "C.h:"
# L'en-tête et la source d'un module ne font qu'un : A.h n'inclut pas B,
# mais A.cpp l'inclut, et B.cpp inclut A.h.
cas cercle-par-les-sources 1 "cercle : A -> B -> A" \
  "A.h:" "A.cpp:A.h B.h" "B.h:" "B.cpp:B.h A.h"
cas cercle-de-trois 1 "cercle : A -> B -> C -> A" \
  "A.h:B.h" "B.h:" "B.cpp:C.h" "C.h:" "C.cpp:A.h" "main.cpp:A.h"
# Une source sans en-tête (main) est un module que nul ne peut inclure.
cas source-seule 0 "main -> A" "A.h:" "main.cpp:A.h"
# Un en-tête d'ailleurs (Bitmap.h), un chemin, une inclusion en commentaire,
# une inclusion de soi : aucun arc.
cas hors-du-graphe 0 "A|B -> A" \
  "A.h:Bitmap.h ../B.h //B.h" "A.cpp:A.h" "B.h:" "B.cpp:B.h A.h"
# Un dossier sans source n'a pas de graphe : rien à juger.
cas dossier-vide 2 ""

[ "$echecs" -eq 0 ]
