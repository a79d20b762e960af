#!/usr/bin/env bash
# Construit puis lance le simulateur. Installe d'abord les paquets Debian qui
# manquent, comme la commande des tests.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/commun.sh"

installe_paquets
construit build Release

programme="$RACINE/build/moteur-vapeur"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<MESSAGE
Aucun écran graphique : ni DISPLAY ni WAYLAND_DISPLAY n'est défini, et le
simulateur a besoin d'une fenêtre. Pour le lancer dans un serveur X virtuel :

  xvfb-run -a -s "-screen 0 1280x800x24" "$programme"

MESSAGE
  exit 1
fi
exec "$programme"
