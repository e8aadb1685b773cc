"""Registration routine and proxies of a unit, and the routine that registers every unit."""
from classes import CAB, destrutores
from tipos_cpp import cpp

INCLUSOES = ['"integration/soap/Chamada.h"', '"integration/soap/THTTPRIO.h"', '"integration/soap/TRemotable.h"', '<QByteArray>',
             '<QString>', '<QVariant>', '<typeindex>', '<vector>']
BASE = 'soap::TRemotable'

ESTILOS = {'documento': 'Documento', 'rpc': 'Rpc', 'http-get': 'HttpGet',
           'http-post': 'HttpPost'}


def _lit(texto):
    return 'u"' + texto.replace('\\', '\\\\').replace('"', '\\"') + '"_s'


class Espacos:
    """One local variable per namespace the routine uses."""

    def __init__(self):
        self.nomes = {}

    def __call__(self, espaco):
        if espaco not in self.nomes:
            self.nomes[espaco] = f'e{len(self.nomes)}'
        return 'e.' + self.nomes[espaco]

    def valores(self):
        linhas = []
        for espaco, nome in self.nomes.items():
            if espaco.configuracao:
                valor = f'espacoProvedor({_lit(espaco.configuracao)})'
                if espaco.texto:
                    valor += f' + {_lit(espaco.texto)}'
            else:
                valor = _lit(espaco.texto)
            linhas.append(f'{valor}')
        return linhas


def _marcas(opcional=False, anulavel=False, nao_qualificado=False, ilimitado=False,
            referencia=False):
    nomes = [n for n, v in (('Opcional', opcional), ('Anulavel', anulavel),
                            ('NaoQualificado', nao_qualificado), ('Ilimitado', ilimitado),
                            ('Referencia', referencia)) if v]
    return ' | '.join(f'Marca::{n}' for n in nomes) if nomes else '{}'


def _propriedade(k, m):
    marcas = _marcas(m.opcional, m.anulavel, m.nao_qualificado, m.ilimitado, m.referencia)
    f = f'&{k.classe}::F{m.nome}'
    if m.opcional:
        return f'soap::propriedade<{f}, {f}_Specified>({_lit(m.nome)}, {marcas})'
    return f'soap::propriedade<{f}>({_lit(m.nome)}, {marcas})'


def _registra_tipos(u, esp):
    grupos = []
    for k in u.contratos:
        linhas = []
        grupos.append(linhas)
        base = f', {k.base.classe}' if k.base else ''
        cab = (f'    r.registraClasse<{k.classe}{base}>({esp(k.espaco)}, {_lit(k.classe)}, '
               f'{_lit(k.fio)}')
        if not k.membros or k.elemento_de is not None:
            linhas.append(cab + ');')
            continue
        linhas.append(cab + ', {')
        linhas += [f'        {_propriedade(k, m)},' for m in k.membros]
        linhas.append('    });')
        for m in k.membros:
            if m.nome_item:
                linhas.append(f'    r.registraNomeItem<{k.classe}>({_lit(m.nome)}, '
                              f'{_lit(m.nome_item)});')
    linhas = []
    grupos.append(linhas)
    for a in u.arrays + ([u.bytes] if u.bytes else []):
        linhas.append(f'    r.registraArray<{a.classe}>({esp(a.espaco)}, {_lit(a.classe)}, '
                      f'{_lit(a.fio)});')
    for e in u.enums:
        valores = ', '.join(_lit(v) for v in e.valores)
        linhas.append(f'    r.registraEnumeracao<{e.classe}>({esp(e.espaco)}, {_lit(e.classe)}, '
                      f'{_lit(e.fio)}, {{{valores}}});')
    for t in u.textos:
        linhas.append(f'    r.registraTexto<{t.classe}>({esp(t.espaco)}, {_lit(t.classe)}, '
                      f'{_lit(t.fio)});')
    return [g for g in grupos if g]


def _valor(tipo):
    """C++ type of a value as the registries describe it (no reference, no const)."""
    return cpp(tipo).replace('tipos::', '')


def _espaco_do_tipo(tipo):
    if tipo.tipo == 'contrato':
        return tipo.alvo.espaco
    if tipo.tipo == 'array' and tipo.alvo.item.tipo == 'contrato':
        return tipo.alvo.espaco
    return None


def _nome_item(tipo):
    return tipo.alvo.nome_item if tipo.tipo == 'array' else ''


def _registra_porta(u, p, esp):
    grupos = []
    linhas = [f'    soap::InvRegistry().registraInterface<{p.nome}>({_lit(u.nome)}, '
              f'{_lit(p.nome)}, {esp(p.alvo)}, {_lit(p.codificacao)});']
    if p.acao is not None:
        modelo = esp(p.acao)
        linhas.append(f'    soap::InvRegistry().registraAcaoSoapPadrao<{p.nome}>({modelo});')
    if p.estilo != 'rpc':
        linhas.append(f'    soap::InvRegistry().registraOpcoesInvocacao<{p.nome}>('
                      f'soap::Estilo::{ESTILOS[p.estilo]});')
    grupos.append(linhas)
    for op in p.operacoes:
        linhas = []
        grupos.append(linhas)
        if _precisa_espaco_retorno(p, op):
            linhas.append('    {')
        if op.resultado is None:
            linhas.append(f'    soap::InvRegistry().registraMetodo<{p.nome}>({_lit(op.nome)});')
        else:
            marcas = _marcas(op.resultado_opcional, op.resultado_anulavel,
                             op.resultado_nao_qualificado)
            prefixo = 'auto& o = ' if _precisa_espaco_retorno(p, op) else ''
            linhas.append(f'    {prefixo}soap::InvRegistry().registraMetodo<{p.nome}, '
                          f'{_valor(op.resultado)}>({_lit(op.nome)}, '
                          f'{_lit(op.nome_resultado)}, {marcas});')
        for x in op.parametros:
            direcao = {'in': 'Entrada', 'out': 'Saida', 'inout': 'EntradaSaida'}[x.direcao]
            espaco = _espaco_do_tipo(x.tipo) if p.estilo == 'documento' else None
            espaco = esp(espaco) if espaco and espaco != p.alvo else '{}'
            item = _lit(_nome_item(x.tipo)) if _nome_item(x.tipo) else '{}'
            marcas = _marcas(anulavel=x.anulavel, nao_qualificado=x.nao_qualificado)
            linhas.append(f'    soap::InvRegistry().registraParametro<{p.nome}, '
                          f'{_valor(x.tipo)}>({_lit(op.nome)}, {_lit(x.nome)}, '
                          f'Direcao::{direcao}, {espaco}, {item}, {marcas});')
        if _precisa_espaco_retorno(p, op):
            linhas += [f'    o.espacoRetorno = {esp(_espaco_do_tipo(op.resultado))};', '    }']
    return grupos


def _precisa_espaco_retorno(p, op):
    if op.resultado is None or p.estilo != 'documento':
        return False
    espaco = _espaco_do_tipo(op.resultado)
    return espaco is not None and espaco != p.alvo


def _proxy(p):
    linhas = [f'Proxy{p.nome}::Proxy{p.nome}(const QString& url, soap::ConfiguracaoHttp '
              'configuracao)', '    : mRio(url, configuracao)', '{', '}', '']
    for op in p.operacoes:
        r = cpp(op.resultado) if op.resultado else 'void'
        ps = ', '.join(_parametro(x) for x in op.parametros)
        linhas += [f'{r} Proxy{p.nome}::{op.nome}({ps})', '{']
        if op.resultado:
            linhas.append(f'    {r} resultado{_inicial(op.resultado)};')
        linhas.append(f'    soap::Chamada chamada({_lit(op.nome)});')
        args = ''.join(f'.argumento({x.nome})' for x in op.parametros)
        if op.resultado:
            args += '.retorno(resultado)'
        if args:
            linhas.append(f'    chamada{args};')
        linhas.append(f'    mRio.invoca<{p.nome}>(chamada);')
        if op.resultado:
            linhas.append('    return resultado;')
        linhas += ['}', '']
    return linhas


def _inicial(tipo):
    from tipos_cpp import inicial
    v = inicial(tipo)
    return f' = {v}' if v else '{}'


def _parametro(x):
    from classes import _parametro as p
    return p(x)


LINHAS_POR_PARTE = 60


def _partes(grupos):
    """Statement groups gathered into routines of bounded size: one huge routine takes the
    optimizer minutes."""
    partes, atual = [], []
    for g in grupos:
        if atual and len(atual) + len(g) > LINHAS_POR_PARTE:
            partes.append(atual)
            atual = []
        atual += g
    if atual:
        partes.append(atual)
    return partes


def fonte(u):
    esp = Espacos()
    grupos = []
    for p in u.portas:
        grupos += _registra_porta(u, p, esp)
    grupos += _registra_tipos(u, esp)
    partes = _partes(grupos)
    linhas = [CAB, f'#include "{u.nome}.h"', '', '#include "integration/services/RegistroServicos.h"',
              '#include "integration/soap/Registro.h"', '',
              'using namespace Qt::Literals::StringLiterals;', '',
              f'namespace vorna::integration::services::{u.nome} {{', '']
    linhas += destrutores(u)
    for p in u.portas:
        linhas += _proxy(p)
    nomes = [f'e{i}' for i in range(len(esp.nomes))]
    linhas += ['namespace {', '', '// The namespaces of the unit, read once per registration.',
               'struct Espacos', '{']
    linhas += [f'    QString {n};' for n in nomes]
    linhas += ['};', '', '} // namespace', '',
               '// Befriended by every contract of the unit: reaches their members.',
               'struct Descricao', '{', '    static void registraTudo();']
    linhas += [f'    static void parte{i}(const Espacos& e);' for i in range(len(partes))]
    linhas += ['};', '']
    for i, parte in enumerate(partes):
        usados = '\n'.join(parte)
        linhas += [f'void Descricao::parte{i}(const Espacos& e)', '{']
        if 'Direcao::' in usados:
            linhas.append('    using soap::Direcao;')
        if 'Marca::' in usados:
            linhas.append('    using soap::Marca;')
        if '    r.' in usados:
            linhas.append('    auto& r = soap::RemClassRegistry();')
        if 'e.' not in usados:
            linhas.append('    Q_UNUSED(e);')
        linhas += parte + ['}', '']
    linhas += ['void Descricao::registraTudo()', '{', '    const Espacos e{']
    linhas += [f'        {v},' for v in esp.valores()]
    linhas += ['    };']
    linhas += [f'    parte{i}(e);' for i in range(len(partes))]
    tipos = [k.classe for k in u.contratos] + [a.classe for a in u.arrays] + (
        [u.bytes.classe] if u.bytes else []) + [e.classe for e in u.enums] + [
        t.classe for t in u.textos]
    linhas += ['}', '', 'std::vector<std::type_index> tiposRegistrados()', '{',
               '    return {']
    linhas += [f'        typeid({t}),' for t in tipos]
    linhas += ['    };', '}', '']
    linhas += ['namespace {', 'bool registrada = false;', '}', '',
               'void registra()', '{', '    static soap::ContadorInicializacao contador;',
               '    if (!contador.primeiraVez())', '        return;', '    registrada = true;',
               '    Descricao::registraTudo();', '}', '']
    if _usa_configuracao(esp):
        linhas += ['void registraNovamente()', '{', '    if (registrada)',
                   '        Descricao::registraTudo();', '}', '']
    linhas += [f'}} // namespace vorna::integration::services::{u.nome}', '']
    return '\n'.join(linhas)


def _usa_configuracao(esp):
    return any(e.configuracao for e in esp.nomes)


def configuracoes(u):
    """Provider settings a unit's namespaces use."""
    chaves = set()
    for p in u.portas:
        chaves.add(p.alvo.configuracao)
    for k in u.contratos:
        chaves.add(k.espaco.configuracao)
    return sorted(c for c in chaves if c)


def todas(unidades, padroes):
    linhas = [CAB, '#include "integration/services/RegistroServicos.h"', '']
    linhas += [f'#include "{u.nome}.h"' for u in unidades]
    linhas += ['', '#include "integration/soap/ErroSoap.h"', '', '#include <map>', '',
               'using namespace Qt::Literals::StringLiterals;', '',
               'namespace vorna::integration::services {', '',
               'namespace {', '', 'std::map<QString, QString>& espacos()', '{',
               '    static std::map<QString, QString> valores{']
    linhas += [f'        {{{_lit(c)}, {_lit(v)}}},' for c, v in sorted(padroes.items())]
    linhas += ['    };', '    return valores;', '}', '', '} // namespace', '',
               'void registraTodasAsUnidades()', '{']
    linhas += [f'    {u.nome}::registra();' for u in unidades]
    linhas += ['}', '', 'QString espacoProvedor(const QString& chave)', '{',
               '    auto it = espacos().find(chave);', '    if (it == espacos().end())',
               '        throw soap::ErroSoap(soap::ErroSoap::Tipo::Uso,',
               '                             u"Provedor desconhecido: %1."_s.arg(chave));',
               '    return it->second;', '}', '',
               'void defineEspacoProvedor(const QString& chave, const QString& espaco)', '{',
               '    espacoProvedor(chave);', '    espacos()[chave] = espaco;']
    for u in unidades:
        for c in configuracoes(u):
            linhas += [f'    if (chave == {_lit(c)})', f'        {u.nome}::registraNovamente();']
    linhas += ['}', '', '} // namespace vorna::integration::services', '']
    return '\n'.join(linhas)
