/*
 * Checks the item values of one imported line against the limits of
 * VORNA_VEN.IMPORTACAO_PRODUTO_ITEM and runs the content checks shared by every layout reader.
 * LeitorLeiaute::verificaConteudo starts the line in the ContextoLeitura, runs the layout's
 * ordered table through verificaEmOrdem, and then fills mValoresLinha through the reader's
 * colunasItem so that verificaValores can test each value with foraDoLimite. ContextoLeitura
 * gathers the entries and records which positions of the current line already have one, so a later
 * check skips a field whose cause is already reported. The box and product checks also keep
 * per-file state in the context: caixasDoArquivo and produtoAtual.
 */
#include "import/LeitorLeiaute.h"

#include "db/Error.h"
#include "import/Inconsistencias.h"

#include <algorithm>
#include <iterator>

namespace vorna::importacao {

namespace {

using Tipo = LimiteColuna::Tipo;

// VORNA_VEN.IMPORTACAO_PRODUTO_ITEM as every engine keeps it alike: PostgreSQL refuses what
// does not fit where SQLite would store it anyway. Unscaled NUMERIC columns, and NUMERIC(20),
// are held to 18 digits: the whole numbers the readers read exactly and a 64-bit SQLite
// integer keeps.
const LimiteColuna Limites[] = {
    {.coluna = "CODIGO_PRODUTO_ARQUIVO",
     .nome = "Código do Produto",
     .feminino = false,
     .tipo = Tipo::Texto,
     .largura = 60},
    {.coluna = "NUMERO_CAIXA",
     .nome = "Número da Caixa",
     .feminino = false,
     .tipo = Tipo::Texto,
     .largura = 50},
    {.coluna = "CODIGO_SIF",
     .nome = "Código SIF",
     .feminino = false,
     .tipo = Tipo::Texto,
     .largura = 20},
    {.coluna = "SIGLA_MERCADO",
     .nome = "Sigla do Mercado",
     .feminino = true,
     .tipo = Tipo::Texto,
     .largura = 10},
    {.coluna = "SEXO", .nome = "Sexo", .feminino = false, .tipo = Tipo::Texto, .largura = 1},
    {.coluna = "DIA",
     .nome = "D.I.A. do Animal",
     .feminino = false,
     .tipo = Tipo::Texto,
     .largura = 20},
    {.coluna = "CNPJ_FORNECEDOR",
     .nome = "CNPJ do Fornecedor",
     .feminino = false,
     .tipo = Tipo::Texto,
     .largura = 20},

    {.coluna = "QUANTIDADE",
     .nome = "Quantidade",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "PESO_BRUTO",
     .nome = "Peso Bruto",
     .feminino = false,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "PESO_LIQUIDO",
     .nome = "Peso Líquido",
     .feminino = false,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "TARA_INTERNA",
     .nome = "Tara Interna",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "TARA_EXTERNA",
     .nome = "Tara Externa",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "TARA_TOTAL",
     .nome = "Tara Total",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "TARA_PALLET",
     .nome = "Tara do Pallet",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "TARA_RACK",
     .nome = "Tara do Rack",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "TARA_STRECH",
     .nome = "Tara do Strech",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "TARA_CANTONEIRA",
     .nome = "Tara da Cantoneira",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 12,
     .casas = 3,
     .negativo = false},
    {.coluna = "BANDA",
     .nome = "Banda",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 1,
     .casas = 0},

    {.coluna = "SEQUENCIA_PESAGEM",
     .nome = "Sequência de Pesagem",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 18},
    {.coluna = "NUMERO_DOCUMENTO",
     .nome = "Número Documento",
     .feminino = false,
     .tipo = Tipo::Numero,
     .digitos = 18},
    {.coluna = "SERIE",
     .nome = "Série Nota",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 18},
    {.coluna = "SEQUENCIA_ABATE",
     .nome = "Sequência de Abate",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 18},
    {.coluna = "ID_ESPECIE",
     .nome = "Id Espécie Animal",
     .feminino = false,
     .tipo = Tipo::Numero,
     .digitos = 18,
     .inteiro = true},
    {.coluna = "ID_IDADE",
     .nome = "Idade do Animal",
     .feminino = true,
     .tipo = Tipo::Numero,
     .digitos = 18,
     .inteiro = true},
    {.coluna = "ID_REGISTRO_ABATE",
     .nome = "ID Registro Abate",
     .feminino = false,
     .tipo = Tipo::Numero,
     .digitos = 18,
     .inteiro = true},
    {.coluna = "ID_PALLET",
     .nome = "ID do Pallet",
     .feminino = false,
     .tipo = Tipo::Numero,
     .digitos = 18,
     .inteiro = true},

    // No limit a file can break; named for the entries of a NUL inside them.
    {.coluna = "DATA_PRODUCAO", .nome = "Data Produção", .feminino = true, .tipo = Tipo::Data},
    {.coluna = "DATA_VALIDADE", .nome = "Data Validade", .feminino = true, .tipo = Tipo::Data},
    {.coluna = "DATA_ABATE_ETIQUETA",
     .nome = "Data de Abate da Etiqueta",
     .feminino = true,
     .tipo = Tipo::Data},
    {.coluna = "DATA_ABATE", .nome = "Data de Abate", .feminino = true, .tipo = Tipo::Data},
};

// Characters as the databases count them: a surrogate pair is one.
qsizetype caracteres(QStringView texto)
{
    // Counts UTF-16 units minus the surrogate pairs: "a" followed by one emoji is 3 units with 1
    // pair, giving 2.
    qsizetype pares = 0;
    // The bound leaves room to read i + 1; a lone surrogate is counted as one character.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i).isHighSurrogate() && texto.at(i + 1).isLowSurrogate()) {
            ++pares;
            // Skips the low half so that it cannot start another pair.
            ++i;
        }
    }
    return texto.size() - pares;
}

QString semEspacos(QStringView texto)
{
    // Only the space character is removed, so a tab or NUL at either end stays in the text the
    // entry shows.
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fim > inicio && texto.at(fim - 1) == QLatin1Char(' '))
        --fim;
    return texto.mid(inicio, fim - inicio).toString();
}

// The text of a field as the entries show it: trimmed, or with its control characters
// kept for the entries about them.
QString textoCampo(const QString &linha, const LocalCampo &local, bool comControles)
{
    // A field of a separated layout is read by its index among the ';' separators, and a
    // fixed-width one by its start and end positions.
    const QString bruto = local.ehCampo() ? extraiCampo(local.inicio(), linha, QStringLiteral(";"))
                                          : trecho(linha, local.inicio(), local.fim());
    return comControles ? semEspacos(bruto) : apara(bruto);
}

QString textoOrigem(const QString &linha, const OrigemValor &origem, const QVariant &valor)
{
    // A value with no source field, such as a header value, is shown as the value's own text.
    if (!origem.primeiro())
        return valor.toString();
    QString texto = textoCampo(linha, *origem.primeiro(), false);
    // A value computed from two fields shows the text of both fields, joined by "e".
    if (origem.segundo())
        texto += QStringLiteral("e") + textoCampo(linha, *origem.segundo(), false);
    return texto;
}

} // namespace

void ContextoLeitura::adiciona(int linha, const QString &posicao, const QString &conteudo,
                               const QString &erro)
{
    // Every entry reaches the list. Its position is recorded only for the line opened by
    // iniciaLinha, so entries made outside the content checks cannot suppress later checks.
    inconsistencias.adicionaInconsistencia(0, linha, arquivo, posicao, conteudo, erro);
    if (linha == linhaVerificada)
        posicoesDaLinha.append(posicao);
}

void ContextoLeitura::iniciaLinha(int linha)
{
    linhaVerificada = linha;
    // Clears the previous line's positions; without this, a field reported on one line would be
    // skipped on every later line.
    posicoesDaLinha.clear();
}

QVariant ColunasItem::valor(const char *coluna) const
{
    // A linear search by name: the first column with that name is the one returned.
    const QLatin1String nome(coluna);
    for (const auto &[c, v] : mColunas) {
        if (c == nome)
            return v;
    }
    return QVariant();
}

void ColunasItem::alteraValor(const char *coluna, const QVariant &valor)
{
    const QLatin1String nome(coluna);
    for (auto &par : mColunas) {
        if (par.first == nome) {
            par.second = valor;
            return;
        }
    }
    // Only a debug build stops here; a release build leaves the item unchanged when the column was
    // never defined.
    Q_ASSERT_X(false, "ColunasItem::alteraValor", coluna);
}

void defineChavesItem(ColunasItem &item, const QVariant &idItem, const QVariant &idArquivo,
                      const QVariant &produto)
{
    // This order is the statement's order, and verificaValores relies on it for the places it
    // keeps in mLimites.
    item.define("ID_IMPORTACAO_PRODUTO_ITEM", idItem);
    item.define("ID_IMPORTACAO_PRODUTO_ARQUIVO", idArquivo);
    item.define("SEQUENCIAL_PRODUTO", produto);
}

bool ColunasItem::possui(const char *coluna) const
{
    const QLatin1String nome(coluna);
    for (const auto &par : mColunas) {
        if (par.first == nome)
            return true;
    }
    return false;
}

QString LimiteColuna::maximoMostrado() const
{
    // An unscaled column (casas -1) counts as 0 decimals, so NUMERIC(18) shows eighteen nines,
    // while digitos 12 and casas 3 show "999999999,999".
    const int decimais = std::max(casas, 0);
    QString texto(digitos - decimais, QLatin1Char('9'));
    if (decimais > 0)
        texto += QLatin1Char(',') + QString(decimais, QLatin1Char('9'));
    return texto;
}

const LimiteColuna *limiteColuna(QLatin1String coluna)
{
    // Built once, on the first call. The pointers refer to the static Limites table, so they stay
    // valid for the program's life.
    static const QHash<QLatin1String, const LimiteColuna *> porNome = [] {
        QHash<QLatin1String, const LimiteColuna *> h;
        for (const LimiteColuna &l : Limites)
            h.insert(QLatin1String(l.coluna), &l);
        return h;
    }();
    // A name that is not in Limites, such as a key column, yields nullptr.
    return porNome.value(coluna, nullptr);
}

namespace {

// Nearly every number of a file sits well inside its column: a positive value below
// 10^(whole digits) - 1 fits however it is rounded, and needs no exact digits to tell.
bool cabeComFolga(const LimiteColuna &limite, const QVariant &valor)
{
    // Tetos[k] is 10^k - 1 for k whole digits, and each of these fits a double exactly. Fewer than
    // 1 or more than 15 whole digits get no quick answer.
    static constexpr double Tetos[] = {0.0,
                                       9.0,
                                       99.0,
                                       999.0,
                                       9999.0,
                                       99999.0,
                                       999999.0,
                                       9999999.0,
                                       99999999.0,
                                       999999999.0,
                                       9999999999.0,
                                       99999999999.0,
                                       999999999999.0,
                                       9999999999999.0,
                                       99999999999999.0,
                                       999999999999999.0};
    // For NUMERIC(12, 3): 12 - 3 = 9 whole digits, so the ceiling is 999999999. The 18-digit
    // columns fall outside the table and always take the exact path.
    const int inteiros = limite.digitos - std::max(limite.casas, 0);
    if (inteiros < 1 || inteiros >= int(std::size(Tetos)))
        return false;
    const double teto = Tetos[inteiros];
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 v = valor.toLongLong();
        // Only values strictly below the ceiling pass here; negatives and the ceiling itself go on
        // to the exact check.
        return v >= 0 && double(v) < teto;
    }
    case QMetaType::Double: {
        // An identifier must be told whether it has a fraction: the exact digits do that.
        const double d = *static_cast<const double *>(valor.constData());
        // A value below 10^n - 1 cannot reach 10^n when it is rounded: 999999998.9996 becomes
        // 999999999.000, which still has 9 whole digits. Zero and negatives take the exact path.
        return !limite.inteiro && d > 0 && d < teto;
    }
    default:
        // Other types, such as strings, get the exact check.
        return false;
    }
}

} // namespace

QString foraDoLimite(const LimiteColuna &limite, const QVariant &valor)
{
    // An empty field stored as null, or a column left unset, breaks no limit.
    if (!valor.isValid() || valor.isNull())
        return QString();
    const auto nome = [&] { return QString::fromUtf8(limite.nome); };
    switch (limite.tipo) {
    case Tipo::Data:
        // Dates are not checked here; a NUL in them is found by the scan at the end of
        // verificaValores.
        return QString();
    case Tipo::Texto: {
        const QString texto = valor.toString();
        // A control character is reported before the length, and only the first one found is
        // shown.
        const qsizetype controle = posicaoControle(texto);
        if (controle >= 0)
            return nome() + QStringLiteral(" com caractere de controle (")
                + textoMostrado(QStringView(texto).mid(controle, 1)) + QStringLiteral(")");
        // Surrogate pairs count once here: for SEXO, with largura 1, a single emoji passes but
        // "MF" does not.
        if (caracteres(texto) > limite.largura)
            return nome() + QStringLiteral(" com mais de ") + QString::number(limite.largura)
                + (limite.largura == 1 ? QStringLiteral(" caractere")
                                       : QStringLiteral(" caracteres"));
        return QString();
    }
    case Tipo::Numero: {
        if (cabeComFolga(limite, valor))
            return QString();
        const auto numero = NumeroExato::deValor(valor);
        // A value that gives no exact number is not reported here.
        if (!numero)
            return QString();
        const bool negativo = numero->negativo();
        // Sign comes first: a negative quantity is reported as negative even when it is also too
        // large.
        if (negativo && !limite.negativo)
            return nome()
                + (limite.feminino ? QStringLiteral(" negativa") : QStringLiteral(" negativo"));
        // An identifier with a fraction is refused before any rounding, so 12.5 is never stored as
        // 13.
        if (limite.inteiro && numero->temFracao())
            return nome() + QStringLiteral(" com casas decimais");
        const int casas = std::max(limite.casas, 0);
        // The value is rounded first, so it is tested as it would be stored: for NUMERIC(12, 3),
        // 999999999.9996 becomes 1000000000.000, which has 10 whole digits against 9 allowed and
        // is reported.
        const bool grandeDemais = numero->arredondado(casas).digitosInteiros()
            > limite.digitos - casas;
        // This is reached only for columns that allow negatives; the minimum shown is the maximum
        // with a minus sign.
        if (grandeDemais && negativo)
            return QStringLiteral("Valor abaixo do permitido para ") + nome()
                + QStringLiteral(" (mínimo -") + limite.maximoMostrado() + QStringLiteral(")");
        if (grandeDemais)
            return QStringLiteral("Valor acima do permitido para ") + nome()
                + QStringLiteral(" (máximo ") + limite.maximoMostrado() + QStringLiteral(")");
        return QString();
    }
    }
    return QString();
}

QVariant valorDaColuna(const char *coluna, const NumeroExato &numero)
{
    const LimiteColuna *limite = limiteColuna(QLatin1String(coluna));
    // Identifiers, unscaled columns and unknown columns keep the number exactly as it was read.
    if (!limite || limite->inteiro || limite->casas < 0)
        return numero.valor();
    return numero.arredondado(limite->casas).valor();
}

void ColunasItem::define(const char *coluna, const NumeroExato &numero, OrigemValor origem)
{
    define(coluna, valorDaColuna(coluna, numero), origem);
}

QString mensagemProdutoNaoConfigurado(const QString &codigo, int numeroLinha)
{
    // The double space before "Linha" is part of the message text.
    return QStringLiteral("Produto (") + textoMostrado(codigo)
        + QStringLiteral(") não configurado para o fornecedor (Cadastro de Materiais -> "
                         "Aba Compra -> Grupo Fornecedores)!  Linha (")
        + QString::number(numeroLinha) + QStringLiteral(")");
}

QString mensagemCaixaImportada(const QString &caixa, const QString &nomeArquivo)
{
    return QStringLiteral("A Caixa número (") + textoMostrado(caixa)
        + QStringLiteral(") já foi importada no arquivo (") + nomeArquivo + QStringLiteral(")");
}

QString mensagemCaixaRepetida(const QString &caixa, const QString &nomeArquivo, int primeiraLinha)
{
    return QStringLiteral("A Caixa número (") + textoMostrado(caixa)
        + QStringLiteral(") está repetida no arquivo (") + nomeArquivo + QStringLiteral("), linha ")
        + QString::number(primeiraLinha);
}

QString mensagemCaixaNoLote(const QString &caixa, const QString &nomeArquivo)
{
    return QStringLiteral("A Caixa número (") + textoMostrado(caixa)
        + QStringLiteral(") já está no arquivo (") + nomeArquivo + QStringLiteral(") deste lote");
}

void LeitorLeiaute::verificaConteudo(const QString &linha, int numeroLinha,
                                     ContextoLeitura &contexto)
{
    // The line must be opened first, so that the layout's entries record their positions and
    // verificaValores skips those fields.
    contexto.iniciaLinha(numeroLinha);
    // Stays false if colunasItem throws, so itemVerificado returns nullptr for that line.
    mItemLido = false;
    verificaCampos(linha, numeroLinha, contexto);
    // The structure check already refuses a line this long, so its values are not read.
    if (!linhaLongaDemais(linha))
        verificaValores(linha, numeroLinha, contexto);
}

QString LeitorLeiaute::posicaoCampo(const LocalCampo &local) const
{
    return local.ehCampo() ? local.texto() : textoPosicao(local.inicio(), local.fim());
}

LocalCampo LeitorLeiaute::localCaractere(const QString &, qsizetype indice) const
{
    // By default, each character is a field of its own one position wide, numbered from 1: index 4
    // becomes positions 5 to 5.
    return LocalCampo::posicoes(int(indice + 1), int(indice + 1));
}

QString LeitorLeiaute::posicaoOrigem(const OrigemValor &origem) const
{
    // A value without a source gets an empty position, and the entries for such values are never
    // merged with others.
    if (!origem.primeiro())
        return QString();
    QString posicao = posicaoCampo(*origem.primeiro());
    if (origem.segundo())
        posicao += QStringLiteral(" e ") + posicaoCampo(*origem.segundo());
    return posicao;
}

void LeitorLeiaute::verificaValores(const QString &linha, int n, ContextoLeitura &contexto)
{
    // Used when the run has no batch, so that colunasItem always receives a header.
    static const CabecalhoLote semCabecalho;
    ColunasItem &item = mValoresLinha;
    item.clear();
    // The key columns hold no value of the line: no limit applies to them.
    defineChavesItem(item, QVariant(), QVariant(), QVariant());
    try {
        colunasItem(linha, n, contexto.cabecalho ? *contexto.cabecalho : semCabecalho, item);
        // This is reached only when every column was read without an exception.
        mItemLido = true;
    } catch (const db::Error &) {
        // The storing pass reports it, as it always did; the values read so far are checked.
    }

    const auto &colunas = item.colunas();
    // The vector only grows, so places cached from a longer line stay for the next one.
    if (mLimites.size() < size_t(colunas.size()))
        mLimites.resize(size_t(colunas.size()));
    for (qsizetype i = 0; i < colunas.size(); ++i) {
        // A reader names its columns in the same order on every line: the limit found for a
        // place serves while the same name stands there.
        auto &[nome, limite] = mLimites[size_t(i)];
        // Compares the name pointers, not the text: the same literal at the same place reuses its
        // limit, and any other pointer simply triggers a fresh look-up.
        if (nome != colunas[i].first.data()) {
            nome = colunas[i].first.data();
            limite = limiteColuna(colunas[i].first);
        }
        // Key columns and columns outside Limites have nothing to check.
        if (!limite)
            continue;
        const QString erro = foraDoLimite(*limite, colunas[i].second);
        if (erro.isEmpty())
            continue;
        // A field that already has an entry on this line (also a source of a sum) is not
        // reported again: the earlier entry tells the cause.
        const OrigemValor &origem = item.origem(i);
        const QString posicao = posicaoOrigem(origem);
        // For a computed value, an entry on either source field is enough to skip it, as is an
        // entry on the pair as a whole.
        if (!posicao.isEmpty()
            && (contexto.posicaoComEntrada(posicao)
                || (origem.segundo()
                    && (contexto.posicaoComEntrada(posicaoCampo(*origem.primeiro()))
                        || contexto.posicaoComEntrada(posicaoCampo(*origem.segundo()))))))
            continue;
        // The entry shows the field's text as the file has it, not the converted value.
        contexto.adiciona(n, posicao, textoMostrado(textoOrigem(linha, origem, colunas[i].second)),
                          erro);
    }

    // A NUL breaks PostgreSQL's statements wherever it is, also where no column reads it:
    // the file's text is stored too.
    for (qsizetype i = linha.indexOf(QChar(0)); i >= 0; i = linha.indexOf(QChar(0), i + 1)) {
        LocalCampo local = localCaractere(linha, i);
        const LimiteColuna *limite = nullptr;
        // Only a column read from one field gives the NUL its field and caption; a NUL under a
        // computed value is reported at its own character.
        for (qsizetype c = 0; c < colunas.size(); ++c) {
            const OrigemValor &origem = item.origem(c);
            if (origem.primeiro() && !origem.segundo() && origem.primeiro()->contem(local)) {
                local = *origem.primeiro();
                limite = limiteColuna(colunas[c].first);
                break;
            }
        }
        const QString posicao = posicaoCampo(local);
        // Skips a field already reported on this line: either by foraDoLimite's control-character
        // entry or by an earlier NUL in the same field.
        if (contexto.posicaoComEntrada(posicao))
            continue;
        const QString erro = limite
            ? QString::fromUtf8(limite->nome) + QStringLiteral(" com caractere de controle (\\x00)")
            : QStringLiteral("Caractere de controle (\\x00) não permitido");
        // Keeps the control characters, so that the shown text still holds the NUL.
        contexto.adiciona(n, posicao, textoMostrado(textoCampo(linha, local, true)), erro);
    }
}

bool LeitorLeiaute::consultavel(const QString &texto, const char *coluna)
{
    const LimiteColuna *limite = limiteColuna(QLatin1String(coluna));
    // A column without limits is checked only for control characters, not for length.
    return posicaoControle(texto) < 0 && (!limite || caracteres(texto) <= limite->largura);
}

void LeitorLeiaute::verificaCaixa(ContextoLeitura &contexto, int numeroLinha, const QString &linha,
                                  const QString &mensagemAusente) const
{
    const CaixaLinha numero = caixa(linha);
    // A missing box gets its message and no look-ups.
    if (numero.ausente()) {
        contexto.adiciona(numeroLinha, numero.posicao, numero.mostrada, mensagemAusente);
        return;
    }
    // The box is neither looked up nor recorded; the value check reports the text instead.
    if (!consultavel(numero.consultada, "NUMERO_CAIXA"))
        return;
    // Looked up before the insert below, so a repeat points to the first line that held the box.
    const auto primeira = contexto.caixasDoArquivo.constFind(numero.consultada);
    // At most one entry per line, in this priority: already imported, then repeated in this file,
    // then in another file of the batch.
    if (const auto nome = contexto.consultas.caixaImportada(numero.consultada))
        contexto.adiciona(numeroLinha, numero.posicao, numero.mostrada,
                          mensagemCaixaImportada(numero.mostrada, *nome));
    else if (primeira != contexto.caixasDoArquivo.cend())
        contexto.adiciona(numeroLinha, numero.posicao, numero.mostrada,
                          mensagemCaixaRepetida(numero.mostrada, contexto.arquivo, *primeira));
    else if (const auto outro = contexto.consultas.caixaNoLote(numero.consultada))
        contexto.adiciona(numeroLinha, numero.posicao, numero.mostrada,
                          mensagemCaixaNoLote(numero.mostrada, *outro));
    // Only the first occurrence is recorded, even when it was reported as imported, so later
    // repeats name that line.
    if (primeira == contexto.caixasDoArquivo.cend())
        contexto.caixasDoArquivo.insert(numero.consultada, numeroLinha);
}

void LeitorLeiaute::verificaPresenca(ContextoLeitura &contexto, int numeroLinha,
                                     const QString &linha,
                                     const VerificacaoCampo &verificacao) const
{
    const QString texto = textoAparado(linha, verificacao.local);
    // The position text is built only when an entry is made.
    if (campoAusente(texto, verificacao.zeros))
        contexto.adiciona(numeroLinha, posicaoCampo(verificacao.local), texto,
                          verificacao.mensagem);
}

void LeitorLeiaute::verificaProduto(ContextoLeitura &contexto, int numeroLinha,
                                    const QString &linha, const QString &zeros) const
{
    const auto [codigo, posicao] = codigoProduto(linha);
    // A code counts as missing when it is blank or equals the `zeros` text.
    if (campoAusente(codigo, zeros))
        contexto.adiciona(numeroLinha, posicao, codigo,
                          QStringLiteral("Código do Produto não informado"));
    else if (!consultavel(codigo, "CODIGO_PRODUTO_ARQUIVO"))
        return;
    else if (const auto produto = contexto.consultas.produto(codigo))
        contexto.produtoAtual = *produto;
    else
        contexto.adiciona(numeroLinha, posicao, codigo,
                          mensagemProdutoNaoConfigurado(codigo, numeroLinha));
}

QString LeitorLeiaute::textoAparado(const QString &linha, const LocalCampo &local) const
{
    return trechoAparado(linha, local.inicio(), local.fim());
}

void LeitorLeiaute::verificaEmOrdem(std::span<const VerificacaoCampo> verificacoes,
                                    const QString &linha, int numeroLinha,
                                    ContextoLeitura &contexto)
{
    using Tipo = VerificacaoCampo::Tipo;
    // Every row runs, even after an earlier one has added entries; the order decides which entries
    // appear first.
    for (const VerificacaoCampo &verificacao : verificacoes) {
        switch (verificacao.tipo) {
        case Tipo::Caixa:
            verificaCaixa(contexto, numeroLinha, linha, verificacao.mensagem);
            break;
        case Tipo::Produto:
            verificaProduto(contexto, numeroLinha, linha, verificacao.zeros);
            break;
        case Tipo::Presenca:
            verificaPresenca(contexto, numeroLinha, linha, verificacao);
            break;
        case Tipo::Regra:
            verificaRegra(linha, numeroLinha, contexto);
            break;
        }
    }
}

} // namespace vorna::importacao
