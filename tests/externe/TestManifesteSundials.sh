#!/usr/bin/env bash
# La garde de externe/sundials elle-même : sur une copie du dossier, chaque
# retouche de la table doit la faire échouer en nommant le fichier en cause,
# et la copie intacte doit passer. Une garde qui ne verrait plus rien
# passerait sinon pour un dossier conforme.
#   bash TestManifesteSundials.sh <verifie-sundials.sh> <externe/sundials>
set -euo pipefail

garde="$1"
dossier="$2"
temporaire="$(mktemp -d)"
trap 'rm -rf "$temporaire"' EXIT

# Nom du cas, texte attendu dans le message (« - » : la garde doit passer),
# retouche faite dans la copie. Colonnes séparées par des tabulations.
table="$(cat <<'FIN'
copie intacte	-	:
un octet changé	src/cvode/cvode.c : contenu changé	printf '+' | dd of=src/cvode/cvode.c bs=1 seek=1 conv=notrunc status=none
un octet ajouté	LICENSE : contenu changé	printf '\n' >> LICENSE
un fichier en plus	include/sundials/sundials_ajout.h : absent de SHA256SUMS	: > include/sundials/sundials_ajout.h
un lien en plus	src/lien.c : absent de SHA256SUMS	ln -s cvode/cvode.c src/lien.c
un fichier en moins	src/sundials/sundials_math.c : listé dans SHA256SUMS, mais absent	rm src/sundials/sundials_math.c
un fichier remplacé par un lien	NOTICE : listé dans SHA256SUMS, mais absent	mv NOTICE NOTICE.vrai && ln -s NOTICE.vrai NOTICE
une ligne du manifeste en moins	include/cvode/cvode.h : absent de SHA256SUMS	sed -i '\| include/cvode/cvode.h$|d' SHA256SUMS
une ligne du manifeste en double	src/cvode/cvode_io.c : listé deux fois	ligne="$(grep ' src/cvode/cvode_io.c$' SHA256SUMS)" && echo "$ligne" >> SHA256SUMS
une ligne du manifeste abîmée	SHA256SUMS : ligne 1, pas au format	sed -i '1s/  / /' SHA256SUMS
FIN
)"

echecs=0
n=0
while IFS=$'\t' read -r nom attendu retouche; do
  copie="$temporaire/$((++n))/sundials"
  mkdir -p "${copie%/*}"
  cp -a "$dossier" "$copie"
  (cd "$copie" && eval "$retouche")
  code=0
  sortie="$(bash "$garde" "$copie" 2>&1)" || code=$?
  if [ "$attendu" = - ]; then
    if [ "$code" -ne 0 ]; then
      echo "« $nom » : la garde échoue ($code) sur une copie intacte :" >&2
      echo "$sortie" >&2
      echecs=$((echecs + 1))
    fi
  elif [ "$code" -ne 1 ] || [[ $sortie != *"$copie/$attendu"* ]]; then
    echo "« $nom » : attendu le code 1 et « $attendu », eu le code $code :" >&2
    echo "$sortie" >&2
    echecs=$((echecs + 1))
  fi
done <<< "$table"

[ "$echecs" -eq 0 ]
