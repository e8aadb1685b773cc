#pragma once

#include <QIODevice>
#include <QStringList>

namespace vorna::cli::soap {

enum CodigoSaida { SaidaOk = 0, SaidaFalha = 1, SaidaUso = 2 };

// The whole of vorna-soap but main(): runs the command of `argumentos` (the program name
// first) on the port types registered in the process, with the providers' namespaces and the
// services' addresses of the settings files, writing results to `saida` and messages to
// `erro`.
//
//   vorna-soap servicos
//   vorna-soap envelope PORTTYPE OPERACAO --json ARGS
//   vorna-soap chamar [--url URL] PORTTYPE OPERACAO --json ARGS [--ca ARQUIVO]
//   vorna-soap wsdl PORTTYPE [--endereco URL]
//   vorna-soap [COMANDO] --help | --version
int executaVornaSoap(const QStringList &argumentos, QIODevice &saida, QIODevice &erro);

} // namespace vorna::cli::soap
