"""Reads the binding data files and resolves them into units ready for code generation."""
import os
import re
from dataclasses import dataclass, field

ESCALARES = {'string', 'int', 'short', 'long', 'unsignedByte', 'boolean', 'double', 'dateTime',
             'decimal', 'anyType', 'xml'}
UNIDADES = ['WSCargas', 'WSNFe', 'WSCTe', 'WSMDFe', 'ApisulLog', 'ApisulLogProd',
            'InvoiceCareServices1', 'U_RoterizacaoVisilogWS', 'WSIntegracaoRavex',
            'WSIntegracaoSafeTrace', 'WS_PamCard', 'WS_CEP', 'WS_MDE', 'U_AverbacaoSeguroATM']


class ErroDados(Exception):
    pass


@dataclass(frozen=True)
class Espaco:
    """A namespace: a fixed text, or a provider setting followed by a fixed text."""
    texto: str
    configuracao: str = ''


@dataclass
class Tipo:
    tipo: str            # escalar, contrato, enum, array, texto, bytes
    nome: str            # scalar name or class name in the unit
    alvo: object = None  # Contrato, Enum, Array, Texto


@dataclass
class Membro:
    nome: str
    tipo: Tipo
    opcional: bool = False
    anulavel: bool = False
    nao_qualificado: bool = False
    ilimitado: bool = False
    referencia: bool = False
    nome_item: str = ''


@dataclass
class Contrato:
    classe: str
    fio: str
    espaco: Espaco
    base: object = None
    membros: list = field(default_factory=list)
    elemento_de: object = None   # for the element class of a type pair: its type


@dataclass
class Enum:
    classe: str
    fio: str
    espaco: Espaco
    valores: list


@dataclass
class Array:
    classe: str
    fio: str
    espaco: Espaco
    item: Tipo
    nome_item: str


@dataclass
class Texto:
    classe: str
    fio: str
    espaco: Espaco


@dataclass
class Parametro:
    nome: str
    tipo: Tipo
    direcao: str = 'in'   # in, inout, out
    anulavel: bool = False
    nao_qualificado: bool = False


@dataclass
class Operacao:
    nome: str
    parametros: list
    resultado: object = None   # Tipo or None
    nome_resultado: str = ''
    resultado_opcional: bool = False
    resultado_anulavel: bool = False
    resultado_nao_qualificado: bool = False


@dataclass
class Porta:
    nome: str
    alvo: Espaco
    estilo: str
    codificacao: str
    acao: object      # Espaco (template) or None
    operacoes: list = field(default_factory=list)


@dataclass
class Unidade:
    nome: str
    portas: list = field(default_factory=list)
    contratos: list = field(default_factory=list)   # types and elements, declaration order
    arrays: list = field(default_factory=list)
    enums: list = field(default_factory=list)
    textos: list = field(default_factory=list)
    bytes: object = None
    membros_listados: int = 0     # members of the contracts the unit's file lists


def _linhas(caminho):
    with open(caminho, encoding='utf-8') as f:
        for n, linha in enumerate(f, 1):
            linha = linha.rstrip('\n')
            if linha.strip() and not linha.startswith('#'):
                yield n, linha


class Leitor:
    def __init__(self, pasta):
        self.pasta = pasta
        self.aliases = {}
        self.configuracoes = {}
        for _, linha in _linhas(os.path.join(pasta, 'Espacos.txt')):
            chave, nome, valor = linha.split()
            if chave == 'espaco':
                self.aliases[nome] = valor
            else:
                self.configuracoes[nome] = valor
        self._familia = None

    def espaco(self, texto):
        if texto in self.aliases or texto in self.configuracoes:
            texto += ':'  # a bare alias ends a contract's heading before its members
        alias, sep, resto = texto.partition(':')
        if sep and alias in self.aliases:
            return Espaco(self.aliases[alias] + resto)
        if sep and alias in self.configuracoes:
            return Espaco(resto, alias)
        if texto == '-':
            return Espaco(self.aliases['dc'])
        return Espaco(texto)

    # --- transport-management family -------------------------------------------------------

    def familia(self):
        """Catalog, shared members and enumerations of Compartilhados.txt."""
        if self._familia is None:
            catalogo, membros, enums, resolucoes = {}, {}, {}, {}
            for n, linha in _linhas(os.path.join(self.pasta, 'Compartilhados.txt')):
                if linha.startswith('tipo '):
                    _, ns, fio, *nomes = linha.split()
                    chave = (self.espaco(ns), fio)
                    catalogo[chave] = dict(x.split('=') if '=' in x else ('*', x) for x in nomes)
                elif linha.startswith('membros '):
                    cab, corpo = linha.split(': ', 1)
                    _, ns, fio = cab.split()
                    membros[(self.espaco(ns), fio)] = corpo
                elif linha.startswith('enum '):
                    enums.update(self._enum(linha))
                elif linha.startswith('resolve '):
                    _, fio, ns = linha.split()
                    resolucoes[fio] = self.espaco(ns)
                else:
                    raise ErroDados(f'Compartilhados.txt:{n}: linha desconhecida')
            self._familia = (catalogo, membros, enums, resolucoes)
        return self._familia

    def _enum(self, linha):
        cab, corpo = linha.split(': ', 1)
        m = re.match(r'^enum (\w+)(?: "(\w+)")? (\S+)$', cab)
        nome, fio, ns = m.groups()
        return {nome: Enum(nome, fio or nome, self.espaco(ns), corpo.split(', '))}


def _marcas(tokens):
    return {'opcional': '?' in ''.join(t for t in tokens if t.startswith('?')),
            'anulavel': any('!' in t for t in tokens),
            'nao_qualificado': 'u' in tokens,
            'ilimitado': '*' in tokens,
            'referencia': 'ref' in tokens}


def _partes_membro(texto):
    toks = texto.split()
    return toks[0], toks[1], toks[2:]


def _ler_op(linha):
    m = re.match(r'^op (\w+)\((.*)\)(?: -> (.+))?$', linha)
    nome, ps, res = m.groups()
    params = []
    for p in filter(None, (x.strip() for x in ps.split(','))):
        toks = p.split()
        params.append((toks[0], toks[1], toks[2:]))
    resultado = res.split() if res else None
    return nome, params, resultado


class Montador:
    """Builds one unit: its own lines, the family's shared contracts and the closure."""

    def __init__(self, leitor, nome):
        self.leitor = leitor
        self.nome = nome
        self.linhas = list(_linhas(os.path.join(leitor.pasta, nome + '.txt')))
        self.invertida = False
        copia = [l for _, l in self.linhas if l.startswith('copia ')]
        if copia:
            _, origem, *modo = copia[0].split()
            self.invertida = 'invertida' in modo
            self.linhas = list(_linhas(os.path.join(leitor.pasta, origem + '.txt')))
        self.familia = any(l.startswith('familia ') for _, l in self.linhas)

    def erro(self, texto):
        raise ErroDados(f'{self.nome}: {texto}')


def carrega(pasta):
    from resolucao import resolve_unidade
    leitor = Leitor(pasta)
    return [resolve_unidade(leitor, Montador(leitor, u)) for u in UNIDADES]
