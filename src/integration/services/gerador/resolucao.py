"""Resolves a unit's lines into classes, arrays, enumerations and port types."""
import re

from modelo import (ESCALARES, Array, Contrato, ErroDados, Membro, Montador, Operacao,
                    Parametro, Porta, Texto, Tipo, Unidade, _ler_op, _marcas, _partes_membro)

RUZ = 'dc:RUZ.WebService'
FAMILIA = ['WSCargas', 'WSCTe', 'WSNFe', 'WSMDFe']


def _linhas_proprias(montador, leitor):
    """Contracts a unit's file lists: (class, wire, namespace, base, body)."""
    proprios = []
    for n, linha in montador.linhas:
        if linha.startswith('contrato '):
            cab, corpo = linha.split(': ', 1) if ': ' in linha else (linha.rstrip(':'), '')
            m = re.match(r'^contrato (\w+) "(\w+)" (\S+?)(?: < (\w+))?:?$', cab)
            if not m:
                montador.erro(f'linha {n}: contrato mal escrito')
            classe, fio, ns, base = m.groups()
            proprios.append((classe, fio, leitor.espaco(ns), base, corpo.strip()))
        elif linha.startswith(('retorno ', 'paginacao ')):
            tipo, classe, fio, carga = linha.split()
            fio = fio.strip('"')
            if tipo == 'paginacao':
                corpo = f'Itens {carga} ?!, NumeroTotalDeRegistro int ?'
            else:
                marca = '?' if carga in ('int', 'boolean') else '?!'
                corpo = (f'CodigoMensagem int ?, DataRetorno string ?!, Mensagem string ?!, '
                         f'Objeto {carga} {marca}, Status boolean ?')
            proprios.append((classe, fio, leitor.espaco(RUZ), None, corpo))
    return proprios


class Familia:
    """The four transport-management units: one definition per (namespace, wire name)."""

    def __init__(self, leitor):
        self.leitor = leitor
        self.catalogo, membros_compartilhados, self.enums, self.resolucoes = leitor.familia()
        self.proprios = {u: _linhas_proprias(Montador(leitor, u), leitor) for u in FAMILIA}
        self.mapas = {u: self._mapa(u) for u in FAMILIA}
        self.definicoes = {}
        for u in FAMILIA:
            for classe, fio, ns, base, corpo in self.proprios[u]:
                if corpo.startswith('= ') or not corpo and (ns, fio) in self.definicoes:
                    continue
                defs = [self._membro_por_classe(u, m) for m in corpo.split(', ') if m]
                self._define((ns, fio), defs, u)
        self.por_fio = {}
        for chave in list(self.catalogo) + [(p[2], p[1]) for u in FAMILIA for p in self.proprios[u]]:
            self.por_fio.setdefault(chave[1], set()).add(chave[0])
        for chave, corpo in membros_compartilhados.items():
            self._define(chave, [self._membro_por_fio(chave[0], m) for m in corpo.split(', ')],
                         'Compartilhados')

    def _define(self, chave, defs, origem):
        anterior = self.definicoes.get(chave)
        if anterior is not None and anterior != defs:
            raise ErroDados(f'{origem}: {chave[1]} difere de outra lista de membros')
        self.definicoes[chave] = defs

    def _mapa(self, u):
        """class -> (namespace, wire) and back, for one unit."""
        de_classe, de_chave = {}, {}
        for classe, fio, ns, _, _ in self.proprios[u]:
            de_classe[classe] = (ns, fio)
            de_chave.setdefault((ns, fio), classe)
        for especifico in (True, False):
            for chave, nomes in self.catalogo.items():
                classe = nomes.get(u) if especifico else nomes.get('*')
                if classe and classe not in de_classe and chave not in de_chave:
                    de_classe[classe] = chave
                    de_chave[chave] = classe
                elif classe and de_classe.get(classe) != chave and especifico:
                    raise ErroDados(f'{u}: {classe} nomeia dois contratos')
        return de_classe, de_chave

    def _ref(self, u, nome):
        base = nome[:-2] if nome.endswith('[]') else nome
        arr = nome.endswith('[]')
        if base in ESCALARES:
            return ('escalar', base, arr)
        if base in self.mapas[u][0]:
            return ('chave', self.mapas[u][0][base], arr)
        if base in self.enums:
            return ('enum', base, arr)
        raise ErroDados(f'{u}: tipo desconhecido {nome}')

    def _membro_por_classe(self, u, texto):
        nome, tipo, marcas = _partes_membro(texto)
        return (nome, self._ref(u, tipo), tuple(marcas))

    def _membro_por_fio(self, ns, texto):
        nome, tipo, marcas = _partes_membro(texto)
        base = tipo[:-2] if tipo.endswith('[]') else tipo
        arr = tipo.endswith('[]')
        if base in ESCALARES:
            ref = ('escalar', base, arr)
        elif base in self.enums:
            ref = ('enum', base, arr)
        else:
            espacos = self.por_fio.get(base, set())
            if ns in espacos:
                escolhido = ns
            elif len(espacos) == 1:
                escolhido = next(iter(espacos))
            else:
                resolvido = self.resolucoes.get(base)
                if resolvido is None:
                    raise ErroDados(f'Compartilhados: {base} ambíguo ou desconhecido')
                escolhido = resolvido
            ref = ('chave', (escolhido, base), arr)
        return (nome, ref, tuple(marcas))


class Construtor:
    """Turns the resolved references of one unit into its classes, arrays and port types."""

    def __init__(self, montador, leitor):
        self.m = montador
        self.leitor = leitor
        self.u = Unidade(montador.nome)
        self.por_classe = {}
        self.por_chave = {}
        self.arrays_por_item = {}
        self.explicitos = False
        self.sem_nome_item = set()
        self.pares = {}
        self.wcf = False

    def nome_livre(self, base):
        nome, n = base, 2
        while nome in self.por_classe:
            nome, n = f'{base}{n}', n + 1
        return nome

    def array_de(self, item, nome_item):
        chave = (item.tipo, item.nome)
        if chave not in self.arrays_por_item:
            if self.explicitos:
                self.m.erro(f'nenhum array de {item.nome}')
            if item.tipo == 'escalar':
                fio, ns = f'ArrayOf{item.nome}', self.leitor.espaco('arr:')
            else:
                fio, ns = f'ArrayOf{item.alvo.fio}', item.alvo.espaco
            arr = Array(self.nome_livre(fio), fio, ns, item, nome_item)
            self.registra(arr)
            self.u.arrays.append(arr)
            self.arrays_por_item[chave] = arr
        return self.arrays_por_item[chave]

    def registra(self, objeto):
        if objeto.classe in self.por_classe:
            self.m.erro(f'classe repetida {objeto.classe}')
        self.por_classe[objeto.classe] = objeto

    def tipo_array(self, item):
        if item.tipo == 'escalar' and item.nome == 'unsignedByte' and self.u.bytes:
            return Tipo('bytes', self.u.bytes.classe, self.u.bytes)
        nome_item = item.nome if item.tipo == 'escalar' else item.alvo.fio
        arr = self.array_de(item, nome_item)
        return Tipo('array', arr.classe, arr)


def _aplica_marcas(membro, marcas):
    for chave, valor in _marcas(list(marcas)).items():
        setattr(membro, chave, valor)
    return membro


def resolve_unidade(leitor, montador):
    c = Construtor(montador, leitor)
    u = c.u
    for _, linha in montador.linhas:
        if linha.startswith('bytes '):
            _, classe, fio, ns = linha.split()
            u.bytes = Array(classe, fio.strip('"'), leitor.espaco(ns), Tipo('escalar', 'unsignedByte'), '')
        elif linha.startswith('sem-nome-item '):
            c.sem_nome_item.update(linha.split()[1:])
        elif linha.startswith('par '):
            _, elemento, tipo = linha.split()
            c.pares.setdefault(tipo, []).append(elemento)
        elif linha.startswith('porta ') and ' wcf' in linha:
            c.wcf = True
    if montador.familia:
        _resolve_familia(c, leitor)
        _pares(c)
    else:
        _resolve_simples(c, leitor)
    if montador.invertida:
        u.contratos.reverse()
        u.arrays.reverse()
        u.enums.reverse()
    return u


def _novo_membro(c, nome, tipo, marcas, dono):
    membro = _aplica_marcas(Membro(nome, tipo), marcas)
    if tipo.tipo == 'array' and not membro.ilimitado and f'{dono}.{nome}' not in c.sem_nome_item:
        membro.nome_item = tipo.alvo.nome_item
    return membro


_FAMILIA_CACHE = {}


def _resolve_familia(c, leitor):
    fam = _FAMILIA_CACHE.get(id(leitor))
    if fam is None:
        fam = _FAMILIA_CACHE[id(leitor)] = Familia(leitor)
    u = c.u
    de_classe, de_chave = fam.mapas[u.nome]
    pendentes = []

    def contrato(chave):
        if chave in c.por_chave:
            return c.por_chave[chave]
        classe = de_chave.get(chave)
        if classe is None:
            c.m.erro(f'sem nome de classe para {chave[1]} em {chave[0].texto}')
        k = Contrato(classe, chave[1], chave[0])
        c.registra(k)
        c.por_chave[chave] = k
        u.contratos.append(k)
        pendentes.append(k)
        return k

    def tipo(ref):
        espécie, alvo, arr = ref
        if espécie == 'escalar':
            t = Tipo('escalar', alvo)
        elif espécie == 'enum':
            t = Tipo('enum', alvo, enum(alvo))
        else:
            k = contrato(alvo)
            t = Tipo('contrato', k.classe, k)
        return c.tipo_array(t) if arr else t

    def enum(nome):
        for e in u.enums:
            if e.classe == nome:
                return e
        e = fam.enums[nome]
        c.registra(e)
        u.enums.append(e)
        return e

    # Contracts the unit's file lists come first, in file order.
    for classe, fio, ns, _, corpo in fam.proprios[u.nome]:
        contrato((ns, fio))
        if corpo:
            u.membros_listados += len(fam.definicoes[(ns, fio)])
    c.tipo_por_nome = lambda nome: tipo(fam._ref(u.nome, nome))
    _ops_brutas(c)
    while pendentes:
        k = pendentes.pop(0)
        for nome, ref, marcas in fam.definicoes.get((k.espaco, k.fio), []):
            k.membros.append(_novo_membro(c, nome, tipo(ref), marcas, k.classe))
    # The family's enumerations that only contracts without listed members use are carried
    # by every binding of the family, so that none of their values is lost.
    for nome in fam.enums:
        enum(nome)


def _resolve_simples(c, leitor):
    u = c.u
    pendentes = []
    for _, linha in c.m.linhas:
        if linha.startswith('contrato '):
            cab, corpo = linha.split(': ', 1) if ': ' in linha else (linha.rstrip(':'), '')
            m = re.match(r'^contrato (\w+) "(\w+)" (\S+?)(?: < (\w+))?:?$', cab)
            classe, fio, ns, base = m.groups()
            k = Contrato(classe, fio, leitor.espaco(ns))
            c.registra(k)
            u.contratos.append(k)
            pendentes.append((k, base, corpo.strip()))
            if corpo.strip():
                u.membros_listados += len(corpo.split(', '))
        elif linha.startswith('texto '):
            _, classe, fio, ns = linha.split()
            t = Texto(classe, fio.strip('"'), leitor.espaco(ns))
            c.registra(t)
            u.textos.append(t)
    for _, linha in c.m.linhas:
        if linha.startswith('array '):
            toks = linha.split()
            _, classe, fio, ns, item = toks[:5]
            nome_item = next((t[5:] for t in toks[5:] if t.startswith('item=')), item)
            it = c.por_classe[item] if item in c.por_classe else None
            t_item = Tipo('contrato', item, it)
            arr = Array(classe, fio.strip('"'), leitor.espaco(ns), t_item, nome_item)
            c.registra(arr)
            u.arrays.append(arr)
            c.arrays_por_item.setdefault(('contrato', item), arr)
            c.explicitos = True

    def tipo(nome):
        arr = nome.endswith('[]')
        base = nome[:-2] if arr else nome
        if base in ESCALARES:
            t = Tipo('escalar', base)
        elif base in c.por_classe:
            alvo = c.por_classe[base]
            espécie = {Contrato: 'contrato', Array: 'array', Texto: 'texto'}[type(alvo)]
            t = Tipo(espécie, base, alvo)
        else:
            c.m.erro(f'tipo desconhecido {nome}')
        return c.tipo_array(t) if arr else t

    c.tipo_por_nome = tipo
    for k, base, corpo in pendentes:
        if base:
            k.base = c.por_classe[base]
        for texto in filter(None, corpo.split(', ')):
            nome, t, marcas = _partes_membro(texto)
            k.membros.append(_novo_membro(c, nome, tipo(t), marcas, k.classe))
    _pares(c)
    _ops_brutas(c)


def _ops_brutas(c):
    """Port types with operations whose types are resolved in the unit."""
    atual = None
    for _, linha in c.m.linhas:
        if linha.startswith('porta '):
            toks = linha.split()
            opcoes = dict(t.split('=', 1) for t in toks[2:] if '=' in t)
            flags = {t for t in toks[2:] if '=' not in t}
            acao = opcoes.get('acao')
            atual = Porta(toks[1], c.leitor.espaco(opcoes['alvo']), opcoes['estilo'],
                          opcoes.get('codificacao', ''), c.leitor.espaco(acao) if acao else None)
            atual.wcf = 'wcf' in flags
            atual.nao_qualificado = 'nao-qualificado' in flags
            atual.nome_retorno = opcoes.get('nome-retorno', '')
            c.u.portas.append(atual)
        elif linha.startswith('op '):
            nome, params, resultado = _ler_op(linha)
            ps = []
            for pnome, ptipo, marcas in params:
                direcao = 'inout' if 'inout' in marcas else 'out' if 'out' in marcas else 'in'
                t = c.tipo_por_nome(ptipo)
                p = Parametro(pnome, t, direcao)
                p.anulavel = atual.wcf and t.tipo != 'bytes'
                p.nao_qualificado = 'u' in marcas
                ps.append(p)
            op = Operacao(nome, ps)
            if resultado:
                op.resultado = c.tipo_por_nome(resultado[0])
                marcas = resultado[1:]
                if atual.estilo == 'rpc':
                    op.nome_resultado = 'return'
                else:
                    op.nome_resultado = atual.nome_retorno or nome + 'Result'
                    if marcas:
                        _m = _marcas(marcas)
                        op.resultado_opcional = _m['opcional']
                        op.resultado_anulavel = _m['anulavel']
                        op.resultado_nao_qualificado = _m['nao_qualificado']
                    else:
                        op.resultado_opcional = op.resultado_anulavel = True
            atual.operacoes.append(op)


def _pares(c):
    """Element classes of type pairs: deriving from the type, no members, same wire name."""
    u = c.u
    tipos = [k for k in u.contratos]
    explicitos = {}
    for tipo_classe, elementos in c.pares.items():
        for e in elementos:
            explicitos.setdefault(c.por_classe[tipo_classe].fio, []).append((e, tipo_classe))
    feitos = set()
    novos = []
    for k in tipos:
        if k.fio in explicitos:
            if k.fio not in feitos:
                feitos.add(k.fio)
                for e, t in explicitos[k.fio]:
                    novos.append(Contrato(e, k.fio, c.por_classe[t].espaco, c.por_classe[t],
                                          elemento_de=c.por_classe[t]))
                    c.registra(novos[-1])
            continue
        if k.classe != k.fio and k.fio not in c.por_classe:
            novos.append(Contrato(k.fio, k.fio, k.espaco, k, elemento_de=k))
            c.registra(novos[-1])
    u.contratos.extend(novos)
