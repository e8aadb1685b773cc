#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace vorna::cli {

// What the help texts of the three tools share, so that they read alike.

// Left column (an option or a command), right column (what it does).
using LinhasAjuda = QList<std::pair<QString, QString>>;

// The width of the left column: that of the widest left text up to `maximo`.
qsizetype larguraColuna(const LinhasAjuda &linhas, qsizetype maximo = 30);
// Two columns, the left one `largura` wide; a wider left text puts its right one on the next
// line.
QString duasColunas(const LinhasAjuda &linhas, qsizetype largura);
QString duasColunas(const LinhasAjuda &linhas);

// Breaks a paragraph at blanks so that no line passes `largura`.
QString paragrafo(const QString &texto, qsizetype largura = 88);

// "Saída: 0 ..., 1 ..., 2 ...": the exit codes, the same in every tool. Like
// textoConfiguracao, a paragraph of its own: it begins with a blank line.
QString textoSaida();

// "Configuração: ...": where `ferramenta` looks for its settings files.
QString textoConfiguracao(const QString &ferramenta);

// "<programa> <versão do projeto>".
QString textoVersao(const QString &programa);

} // namespace vorna::cli
