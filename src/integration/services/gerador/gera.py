"""Generates the C++ of the SOAP bindings from the data files.

Usage: gera.py <data folder> <output folder>
Writes <unit>.h and <unit>.cpp per binding unit and Unidades.cpp, rewriting only files whose
text changed so that an edit of one data file rebuilds little.
"""
import os
import sys

sys.dont_write_bytecode = True

import classes  # noqa: E402
import modelo  # noqa: E402
import registro  # noqa: E402


def grava(caminho, texto):
    if os.path.exists(caminho):
        with open(caminho, encoding='utf-8') as f:
            if f.read() == texto:
                return
    with open(caminho, 'w', encoding='utf-8') as f:
        f.write(texto)


def main():
    dados, saida = sys.argv[1:3]
    os.makedirs(saida, exist_ok=True)
    try:
        unidades = modelo.carrega(dados)
    except modelo.ErroDados as e:
        sys.exit(f'gera.py: {e}')
    for u in unidades:
        grava(os.path.join(saida, u.nome + '.h'),
              classes.cabecalho(u, registro.INCLUSOES, registro.BASE,
                                bool(registro.configuracoes(u))))
        grava(os.path.join(saida, u.nome + '.cpp'), registro.fonte(u))
    padroes = modelo.Leitor(dados).configuracoes
    grava(os.path.join(saida, 'Unidades.cpp'), registro.todas(unidades, padroes))


if __name__ == '__main__':
    main()
