/*
 * Builds the pieces that the tools' help texts share: two-column lists of options or commands,
 * paragraphs wrapped to a width, and fixed paragraphs for exit codes, settings files and the
 * version. The one-argument duasColunas asks larguraColuna for the widest left text up to 30. A
 * single very long option therefore does not widen every row. That option gets a line of its own
 * instead, and its description goes on the next line under the right column.
 */
#include "cli/comum/AjudaCli.h"

#include <algorithm>

namespace vorna::cli {

// Left texts wider than `maximo` do not count toward the width, and an empty list gives 0.
qsizetype larguraColuna(const LinhasAjuda &linhas, qsizetype maximo)
{
    qsizetype largura = 0;
    for (const auto &[esquerda, direita] : linhas)
        if (esquerda.size() <= maximo)
            largura = std::max(largura, esquerda.size());
    return largura;
}

QString duasColunas(const LinhasAjuda &linhas, qsizetype largura)
{
    QString texto;
    for (const auto &[esquerda, direita] : linhas) {
        // Example: with largura 10 and left text "--configuracao=ARQ" (18 characters), the output
        // is "  --configuracao=ARQ", then 14 spaces and the description. That lines it up with the
        // other rows, whose right column starts after 2 + 10 + 2 characters.
        if (esquerda.size() > largura)
            texto += QStringLiteral("  %1\n%2%3\n")
                         .arg(esquerda, QString(largura + 4, QLatin1Char(' ')), direita);
        else
            texto += QStringLiteral("  %1  %2\n").arg(esquerda.leftJustified(largura), direita);
    }
    return texto;
}

QString duasColunas(const LinhasAjuda &linhas)
{
    return duasColunas(linhas, larguraColuna(linhas));
}

QString paragrafo(const QString &texto, qsizetype largura)
{
    QString resultado;
    QString linha;
    for (const QString &palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The check for an empty line puts a word longer than `largura` alone on its own line, not
        // before an empty one. Empty or all-blank input gives just "\n".
        if (!linha.isEmpty() && linha.size() + 1 + palavra.size() > largura) {
            resultado += linha + QLatin1Char('\n');
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + palavra;
    }
    return resultado + linha + QLatin1Char('\n');
}

QString textoSaida()
{
    return QStringLiteral("\nSaída: 0 feito, 1 recusado ou falhou, 2 erro de uso.\n");
}

QString textoConfiguracao(const QString &ferramenta)
{
    // The tool name is substituted before wrapping, so the line breaks account for its length.
    return QLatin1Char('\n')
        + paragrafo(QStringLiteral(
                        "Configuração: arquivos INI VORNA/%1.conf, o do usuário em "
                        "$XDG_CONFIG_HOME (padrão ~/.config) e o do sistema em $XDG_CONFIG_DIRS "
                        "(padrão /etc/xdg); o do usuário vale sobre o do sistema e uma opção da "
                        "linha de comando sobre os dois. Caminhos relativos num arquivo partem "
                        "da pasta dele.")
                        .arg(ferramenta));
}

QString textoVersao(const QString &programa)
{
    // VORNA_VERSAO must be a string literal macro from the build, since QStringLiteral accepts
    // only literals.
    return QStringLiteral("%1 %2\n").arg(programa, QStringLiteral(VORNA_VERSAO));
}

} // namespace vorna::cli
