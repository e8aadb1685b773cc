"""C++ spelling of the binding types."""

ESCALAR_CPP = {
    'string': 'QString', 'int': 'qint32', 'short': 'qint16', 'long': 'qint64',
    'unsignedByte': 'quint8', 'boolean': 'bool', 'double': 'double',
    'dateTime': 'soap::TXSDateTime*', 'decimal': 'soap::TXSDecimal*', 'anyType': 'QVariant',
    'xml': 'QString',
}
# Scalars held by value whose default is not what a default constructor gives.
INICIAL = {'qint32': '0', 'qint16': '0', 'qint64': '0', 'quint8': '0', 'bool': 'false',
           'double': '0'}


def cpp(tipo):
    """Type of a value member, parameter or result."""
    if tipo.tipo == 'escalar':
        return ESCALAR_CPP[tipo.nome]
    if tipo.tipo == 'contrato':
        return f'tipos::{tipo.nome}*'
    if tipo.tipo in ('enum', 'texto', 'array', 'bytes'):
        return f'tipos::{tipo.nome}'
    raise ValueError(tipo.tipo)


def possuido(tipo):
    """An object the contract frees: nested contracts, date-times and decimals."""
    return tipo.tipo == 'contrato' or (tipo.tipo == 'escalar' and tipo.nome in ('dateTime',
                                                                               'decimal'))


def por_valor(tipo):
    """Passed by value in setters and parameters (not by const reference)."""
    c = cpp(tipo)
    return c.endswith('*') or c in INICIAL or tipo.tipo == 'enum'


def argumento(tipo):
    c = cpp(tipo)
    return c if por_valor(tipo) else f'const {c}&'


def inicial(tipo):
    c = cpp(tipo)
    if c.endswith('*'):
        return 'nullptr'
    if tipo.tipo == 'enum':
        return f'{c}::{identificador(tipo.alvo.valores[0])}'
    return INICIAL.get(c)


def identificador(valor):
    """Enumeration values that are no C++ identifier keep their wire text in a table."""
    s = ''.join(ch if (ch.isascii() and (ch.isalnum() or ch == '_')) else '_' for ch in valor)
    return s
