"""Declarations of a unit: enumerations, arrays, contract classes and the port types."""
from tipos_cpp import argumento, cpp, identificador, inicial, por_valor, possuido

CAB = '// Generated from src/integration/services/dados by gerador/gera.py; do not edit.\n'


def _enum(e):
    valores = ', '.join(identificador(v) for v in e.valores)
    return f'enum class {e.classe} : quint8 {{ {valores} }};\n'


def _array(a):
    item = a.item
    if item.tipo == 'escalar' and item.nome == 'unsignedByte':
        return f'struct {a.classe} : QByteArray {{ using QByteArray::QByteArray; }};\n'
    base = f'std::vector<{cpp(item)}>'
    return f'struct {a.classe} : {base} {{ using {base}::vector; }};\n'


def _acessores(m):
    c = cpp(m.tipo)
    n = m.nome
    leitura = f'    {c if por_valor(m.tipo) else f"const {c}&"} {n}() const {{ return F{n}; }}'
    if not m.opcional:
        return [f'    {c}& {n}() {{ return F{n}; }}', leitura]
    return [leitura,
            f'    void Set{n}({argumento(m.tipo)} valor)',
            '    {',
            f'        F{n} = valor;',
            f'        F{n}_Specified = true;',
            '    }',
            f'    bool {n}_Specified() const {{ return F{n}_Specified; }}']


def _campos(m):
    c = cpp(m.tipo)
    v = inicial(m.tipo)
    linhas = [f'    {c} F{m.nome}' + (f' = {v};' if v else ';')]
    if m.opcional:
        linhas.append(f'    bool F{m.nome}_Specified = false;')
    return linhas


def dono(k):
    """Whether the contract's destructor has something to free."""
    return any(possuido(m.tipo) or (m.tipo.tipo == 'array' and possuido(m.tipo.alvo.item))
               for m in k.membros)


def _contrato(k, base_padrao):
    base = k.base.classe if k.base else base_padrao
    if k.elemento_de is not None:
        return [f'class {k.classe} : public {base}', '{', 'public:',
                f'    using {base}::{base};', '};', '']
    linhas = [f'class {k.classe} : public {base}', '{', 'public:']
    linhas.append(f'    {k.classe}() = default;')
    if dono(k):
        linhas.append(f'    ~{k.classe}() override;')
    for m in k.membros:
        linhas += _acessores(m)
    if k.membros:
        linhas += ['', 'private:']
        for m in k.membros:
            linhas += _campos(m)
        linhas.append('    friend struct Descricao;')
    linhas += ['};', '']
    return linhas


def ordem_de_declaracao(contratos):
    """Bases before the classes that derive from them, otherwise declaration order."""
    feitos, saida = set(), []

    def poe(k):
        if k.classe in feitos:
            return
        if k.base is not None:
            poe(k.base)
        feitos.add(k.classe)
        saida.append(k)
    for k in contratos:
        poe(k)
    return saida


def _parametro(p):
    c = cpp(p.tipo)
    if p.direcao != 'in':
        return f'{c}& {p.nome}'
    return f'{argumento(p.tipo)} {p.nome}'


def _metodos(p, prefixo, sufixo):
    linhas = []
    for op in p.operacoes:
        r = cpp(op.resultado) if op.resultado else 'void'
        ps = ', '.join(_parametro(x) for x in op.parametros)
        linhas.append(f'    {prefixo}{r} {op.nome}({ps}){sufixo};')
    return linhas


def _porta(p):
    linhas = [f'class {p.nome}', '{', 'public:', f'    virtual ~{p.nome}() = default;']
    linhas += _metodos(p, 'virtual ', ' = 0')
    linhas += ['};', '',
               f'// Calls {p.nome} at an endpoint of the caller\'s over HTTP(S); each result '
               'belongs to the caller.',
               f'class Proxy{p.nome} : public {p.nome}', '{', 'public:',
               f'    explicit Proxy{p.nome}(const QString& url, '
               'soap::ConfiguracaoHttp configuracao = {});',
               '    soap::THTTPRIO& rio() { return mRio; }']
    linhas += _metodos(p, '', ' override')
    linhas += ['', 'private:', '    soap::THTTPRIO mRio;', '};', '']
    return linhas


def cabecalho(u, inclusoes, base_padrao, configura):
    linhas = [CAB, '#pragma once', ''] + [f'#include {i}' for i in inclusoes] + [
        '', f'namespace vorna::integration::services::{u.nome} {{', '',
        'namespace soap = vorna::integration::soap;',
        '// Types are named through this alias inside classes whose members share their names.',
        f'namespace tipos = vorna::integration::services::{u.nome};', '']
    for e in u.enums:
        linhas.append(_enum(e))
    for t in u.textos:
        linhas.append(f'struct {t.classe} : QString {{ using QString::QString; }};\n')
    for k in u.contratos:
        linhas.append(f'class {k.classe};')
    linhas.append('')
    for a in u.arrays + ([u.bytes] if u.bytes else []):
        linhas.append(_array(a))
    for k in ordem_de_declaracao(u.contratos):
        linhas += _contrato(k, base_padrao)
    for p in u.portas:
        linhas += _porta(p)
    linhas += ['// Records the unit\'s port types and types in the SOAP registries, once.',
               'void registra();', '',
               '// The classes, arrays, enumerations and text types it registers, in that order.',
               'std::vector<std::type_index> tiposRegistrados();', '']
    if configura:
        linhas += ['// Records them again, with the provider namespaces now set, if registered.',
                   'void registraNovamente();', '']
    linhas += [
               f'}} // namespace vorna::integration::services::{u.nome}', '']
    return '\n'.join(linhas)


def destrutores(u):
    linhas = []
    for k in u.contratos:
        if k.elemento_de is not None or not dono(k):
            continue
        linhas += [f'{k.classe}::~{k.classe}()', '{']
        for m in k.membros:
            if m.tipo.tipo == 'array' and possuido(m.tipo.alvo.item):
                linhas += [f'    for (auto* item : F{m.nome})', '        delete item;',
                           f'    F{m.nome}.clear();']
        for m in k.membros:
            if possuido(m.tipo):
                linhas.append(f'    delete F{m.nome};')
        linhas += ['}', '']
    return linhas
