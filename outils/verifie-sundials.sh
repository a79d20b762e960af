#!/usr/bin/env bash
# Vérifie que externe/sundials est exactement ce que son manifeste SHA256SUMS
# décrit : chaque fichier listé présent, fichier ordinaire, d'empreinte égale,
# et aucun fichier hors de la liste (LISEZMOI.md et le manifeste mis à part).
# Chaque écart est nommé sur la sortie d'erreur ; code 1 s'il y en a un.
#   bash outils/verifie-sundials.sh [DOSSIER]
# DOSSIER : externe/sundials du dépôt par défaut.
set -euo pipefail

dossier="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/externe/sundials}"
cd "$dossier"
if [ ! -f SHA256SUMS ]; then
  echo "$dossier : pas de manifeste SHA256SUMS" >&2
  exit 1
fi

ecarts=0
ecart() {
  echo "$dossier/$1" >&2
  ecarts=$((ecarts + 1))
}

# Le format de sha256sum, sans rien de plus : « empreinte, deux espaces,
# chemin relatif au dossier ».
declare -A listes attendues
presents=()
numero=0
while IFS= read -r ligne || [ -n "$ligne" ]; do
  numero=$((numero + 1))
  if [[ ! $ligne =~ ^([0-9a-f]{64})\ \ (.+)$ ]]; then
    ecart "SHA256SUMS : ligne $numero, pas au format de sha256sum : « $ligne »"
    continue
  fi
  chemin="${BASH_REMATCH[2]}"
  if [ -n "${listes[$chemin]+x}" ]; then
    ecart "$chemin : listé deux fois dans SHA256SUMS"
    continue
  fi
  listes[$chemin]=1
  if [ -L "$chemin" ] || [ ! -f "$chemin" ]; then
    ecart "$chemin : listé dans SHA256SUMS, mais absent ou pas un fichier ordinaire"
    continue
  fi
  attendues[$chemin]="${BASH_REMATCH[1]}"
  presents+=("$chemin")
done < SHA256SUMS

# Un seul appel à sha256sum pour tous les fichiers présents.
if [ ${#presents[@]} -gt 0 ]; then
  while read -r reelle chemin; do
    if [ "$reelle" != "${attendues[$chemin]}" ]; then
      ecart "$chemin : contenu changé (SHA-256 $reelle, SHA256SUMS dit ${attendues[$chemin]})"
    fi
  done < <(sha256sum -- "${presents[@]}")
fi

# Tout ce qui n'est pas un dossier : un lien ajouté compte comme un fichier.
while IFS= read -r -d '' chemin; do
  chemin="${chemin#./}"
  if [ -z "${listes[$chemin]+x}" ]; then
    ecart "$chemin : absent de SHA256SUMS"
  fi
done < <(find . ! -type d ! -path ./SHA256SUMS ! -path ./LISEZMOI.md -print0)

if [ "$ecarts" -gt 0 ]; then
  echo "$dossier ne suit plus SHA256SUMS ($ecarts écart(s)) ; pour une mise à jour voulue," \
       "voir LISEZMOI.md" >&2
  exit 1
fi
echo "$dossier : ${#listes[@]} fichiers, tous conformes à SHA256SUMS"
