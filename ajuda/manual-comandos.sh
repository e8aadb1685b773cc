#!/bin/bash
# manual-comandos.sh PROGRAMA NOME SAIDA: writes a help2man include file with the section NAME
# (the program and NOME, what it does) and the section COMANDOS, the --help of each command of
# PROGRAMA, found as the bash completion finds them. help2man would take NOME as Latin-1 from
# its own command line.
set -euo pipefail
# shellcheck source=vorna.bash
source "$(dirname "${BASH_SOURCE[0]}")/vorna.bash"
programa=$1
nome=$2
saida=$3
{
    echo "[NAME]"
    echo "$(basename "$programa") \\- $nome"
    echo "[COMANDOS]"
    "$programa" --help | _vorna_comandos "$(basename "$programa")" | awk '!visto[$0]++' |
        while read -r comando; do
            echo ".SS \"$comando\""
            echo ".nf"
            read -ra palavras <<<"$comando"
            "$programa" "${palavras[@]}" --help | sed -e 's/\\/\\e/g' -e "s/^[.']/\\\\\\&&/"
            echo ".fi"
        done
} >"$saida"
