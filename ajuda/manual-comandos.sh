#!/bin/bash
# manual-comandos.sh PROGRAMA SAIDA: writes a help2man include file whose section COMANDOS holds
# the --help of each command of PROGRAMA, found as the bash completion finds them.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/vorna.bash"
programa=$1
saida=$2
{
    echo "[COMANDOS]"
    "$programa" --help | _vorna_comandos "$(basename "$programa")" | awk '!visto[$0]++' |
        while read -r comando; do
            echo ".SS \"$comando\""
            echo ".nf"
            # shellcheck disable=SC2086 # the command's words
            "$programa" $comando --help | sed -e 's/\\/\\e/g' -e "s/^[.']/\\\\\\&&/"
            echo ".fi"
        done
} >"$saida"
