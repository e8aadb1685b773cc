#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace vorna::cli::pix {

// Exit codes of vorna-pix.
enum CodigoSaidaPix : int {
    SaidaPixOk = 0,
    SaidaPixFalha = 1, // refused or failed, with the system's message
    SaidaPixUso = 2 // usage error: unknown command, bad or missing option or argument
};

enum class ComandoPix {
    Ajuda,
    Versao,
    BRCodeEstatico,
    BRCodeDinamico,
    BRCodeLer,
    Csr,
    LocCriar,
    LocConsultar,
    CobCriar,
    CobConsultar,
};

// A command line, checked against its command's options.
struct OpcoesPix
{
    ComandoPix comando = ComandoPix::Ajuda;
    QMap<QString, QString> valores; // option name (without "--") -> value
    QStringList argumentos; // positional arguments after the command words

    QString valor(const QString &nome) const { return valores.value(nome); }
    bool tem(const QString &nome) const { return valores.contains(nome); }
};

// The options, or a usage error in one line.
struct AnaliseOpcoesPix
{
    OpcoesPix opcoes;
    QString erro;
};

AnaliseOpcoesPix leOpcoesPix(const QStringList &argumentos);

// The usage text of the tool or, with the words of a command, of that command with its
// options, or with a group's word ("cob"), of the group's commands; empty for words that name
// neither.
QString ajudaPix(const QStringList &topico = {});

} // namespace vorna::cli::pix
