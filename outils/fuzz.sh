#!/usr/bin/env bash
# Construit les cibles de libFuzzer (build-fuzz/, clang 14, option FUZZ) et
# lance chacune pendant la durée donnée, sur ses graines et son dictionnaire
# (fuzz/), les graines copiées dans un dossier temporaire : le corpus qui
# grandit reste hors du dépôt. Échoue sur tout plantage, fuite, rapport d'un
# sanitiseur ou entrée trop lente, et écrit alors l'entrée fautive dans le
# journal (base64).
#   bash outils/fuzz.sh [SECONDES] [CIBLE...]
# CIBLE parmi fichier, nombres, calculatrice, cotes ; toutes par défaut.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

duree="${1:-60}"
[ $# -gt 0 ] && shift
cibles=("$@")
[ ${#cibles[@]} -gt 0 ] || cibles=(fichier nombres calculatrice cotes)

# La construction seule des cibles : le reste du projet n'y sert pas.
if [ ! -f "$RACINE/build-fuzz/build.ninja" ]; then
  cmake -S "$RACINE" -B "$RACINE/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_C_COMPILER=clang-14
fi
cmake --build "$RACINE/build-fuzz" --target fuzz

temporaire="$(mktemp -d "${TMPDIR:-/tmp}/fuzz-moteur.XXXXXX")"
trap 'rm -rf "$temporaire"' EXIT

# Une entrée passée plus de 30 s est un blocage ; aucune fuite n'est tolérée
# (les suppressions sont celles des tests, pour Qt).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$RACINE/outils/lsan.supp:print_suppressions=0"

echecs=0
for cible in "${cibles[@]}"; do
  corpus="$temporaire/corpus-$cible"
  mkdir -p "$corpus" "$temporaire/fautes-$cible"
  cp -r "$RACINE/fuzz/graines/$cible/." "$corpus/"
  # Les moteurs d'exemple sont aussi des graines du lecteur de fichiers.
  [ "$cible" = fichier ] && cp "$RACINE"/exemples/*.moteur "$corpus/"
  journal="$temporaire/journal-$cible.txt"
  echo "== fuzz-$cible : $duree s"
  # fuzz-cotes ne lit que 37 doubles : les octets suivants ne changent rien.
  options=()
  [ "$cible" = cotes ] && options+=(-max_len=296)
  # La borne de timeout, au-delà de la durée : libFuzzer qui se bloquerait en
  # rapportant une faute (le relevé de la mémoire arrête tous les fils) échoue.
  etat=0
  timeout -k 10 $((duree + 120)) \
    "$RACINE/build-fuzz/fuzz-$cible" -max_total_time="$duree" -timeout=30 -print_final_stats=1 \
    -dict="$RACINE/fuzz/dictionnaires/$cible.dict" "${options[@]}" \
    -artifact_prefix="$temporaire/fautes-$cible/" "$corpus" >"$journal" 2>&1 || etat=$?
  # Le bilan : exécutions, couverture (cov:, ft:) et taille du corpus.
  grep -aE '^#[0-9]+.*(DONE|cov:)' "$journal" | tail -n 1 || true
  grep -aE '^(Done [0-9]+ runs|fuzz-cotes : )' "$journal" || true
  # Les entrées gardées par libFuzzer : plantage, fuite, blocage, mémoire
  # épuisée (les entrées seulement lentes, slow-unit-*, ne comptent pas).
  fautes=()
  for faute in "$temporaire/fautes-$cible"/{crash,leak,timeout,oom}-*; do
    [ -f "$faute" ] && fautes+=("$faute")
  done
  if [ "$etat" -ne 0 ] || [ ${#fautes[@]} -gt 0 ] ||
     grep -aqE 'ERROR: (libFuzzer|[A-Za-z]+Sanitizer)|runtime error:' "$journal"; then
    echecs=$((echecs + 1))
    echo "!! fuzz-$cible en échec (sortie $etat) ; fin du journal :"
    tail -n 80 "$journal"
    for faute in "${fautes[@]}"; do
      echo "!! entrée fautive $(basename "$faute") ($(stat -c %s "$faute") octets), en base64 :"
      base64 -w 76 "$faute"
    done
  fi
done
[ "$echecs" -eq 0 ] || { echo "$echecs cible(s) de fuzz en échec"; exit 1; }
