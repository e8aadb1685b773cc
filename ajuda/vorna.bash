# Bash completion of vorna-importa, vorna-pix and vorna-soap. The commands and options come
# from the tool's own --help, so that the completion cannot drift from the help.

# Prints the words of each command of a help text, one command a line: the left column of the
# lines indented by two blanks, up to the first word that is not a command word.
_vorna_comandos()
{
    local nome=$1 linha palavra comando
    while IFS= read -r linha; do
        [[ $linha =~ ^\ \ [a-z] ]] || continue
        linha=${linha:2}
        comando=""
        for palavra in ${linha%%  *}; do
            [[ $palavra =~ ^[a-z][a-z0-9-]*$ ]] || break
            [[ -z $comando && $palavra == "$nome" ]] && continue
            comando+="${comando:+ }$palavra"
        done
        [[ -n $comando ]] && printf '%s\n' "$comando"
    done
}

# Prints "--OPCAO [VALOR]" for each option line of a help text.
_vorna_opcoes()
{
    local linha palavra opcao
    while IFS= read -r linha; do
        [[ $linha =~ ^\ +- ]] || continue
        linha=${linha#"${linha%%[! ]*}"}
        opcao=""
        for palavra in ${linha%%  *}; do
            palavra=${palavra%,}
            if [[ $palavra == --* ]]; then
                [[ -n $opcao ]] && printf '%s\n' "$opcao"
                opcao=$palavra
            elif [[ -n $opcao && $palavra != -* ]]; then
                printf '%s %s\n' "$opcao" "$palavra"
                opcao=""
            fi
        done
        [[ -n $opcao ]] && printf '%s\n' "$opcao"
    done
}

# Completes the value of an option by the name the help gives it.
_vorna_valor()
{
    local rotulo=$1 atual=$2
    case $rotulo in
        ARQUIVO | CAMINHO)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$atual")
            ;;
        DIR)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -d -- "$atual")
            ;;
        *'|'*) mapfile -t COMPREPLY < <(compgen -W "${rotulo//|/ }" -- "$atual") ;;
        *) COMPREPLY=() ;;
    esac
}

_vorna_completar()
{
    local -
    set -f
    local programa=${COMP_WORDS[0]} atual=${COMP_WORDS[COMP_CWORD]}
    local nome=${programa##*/} anterior=""
    ((COMP_CWORD > 1)) && anterior=${COMP_WORDS[COMP_CWORD - 1]}

    local -a comandos palavras=() partes
    local -A valores=()
    local opcao rotulo i palavra comando="" c
    mapfile -t comandos < <("$programa" --help 2>/dev/null | _vorna_comandos "$nome")
    while read -r opcao rotulo; do
        valores[$opcao]=$rotulo
    done < <("$programa" --help 2>/dev/null | _vorna_opcoes)

    # The words typed before the current one that are neither options nor their values.
    for ((i = 1; i < COMP_CWORD; i++)); do
        palavra=${COMP_WORDS[i]}
        if [[ $palavra == --* ]]; then
            [[ $palavra != *=* && -n ${valores[$palavra]-} ]] && ((i++))
        elif [[ $palavra != -* ]]; then
            palavras+=("$palavra")
        fi
    done
    # The longest command those words begin with.
    for c in "${comandos[@]}"; do
        read -ra partes <<<"$c"
        if ((${#partes[@]} <= ${#palavras[@]})) && [[ "${palavras[*]:0:${#partes[@]}}" == "$c" ]] \
            && ((${#c} > ${#comando})); then
            comando=$c
        fi
    done
    if [[ -n $comando ]]; then
        valores=()
        read -ra partes <<<"$comando"
        while read -r opcao rotulo; do
            valores[$opcao]=$rotulo
        done < <("$programa" "${partes[@]}" --help 2>/dev/null | _vorna_opcoes)
    fi

    if [[ $anterior == --* && -n ${valores[$anterior]-} ]]; then
        _vorna_valor "${valores[$anterior]}" "$atual"
    elif [[ $atual == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${!valores[*]}" -- "$atual")
    elif [[ -z $comando ]]; then
        local -a seguintes=()
        local n=${#palavras[@]}
        for c in "${comandos[@]}"; do
            read -ra partes <<<"$c"
            if ((${#partes[@]} > n)) && [[ "${partes[*]:0:n}" == "${palavras[*]}" ]]; then
                seguintes+=("${partes[n]}")
            fi
        done
        mapfile -t COMPREPLY < <(compgen -W "${seguintes[*]}" -- "$atual" | sort -u)
    else
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$atual")
    fi
}

complete -F _vorna_completar vorna-importa vorna-pix vorna-soap
