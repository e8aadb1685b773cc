#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace vorna::frame {

// Runs the body of a slot or event handler of the module. Qt must never see an exception:
// a silent abort (db::SilentAbort) ends the action without a word, any other failure goes to
// the error handler in force. Returns whether the body ran to its end.
bool executaEvento(const std::function<void()> &corpo);

// What a failure escaping an event handler reaches; DBSync installs the error dialog's
// Translate. Until one is installed, and whenever the installed one fails itself: the error
// box of servicoMensagens() with the text db::userMessage() makes of the failure.
using TratadorExcecao = std::function<void(const std::exception &)>;

// Runs `corpo`; a silent abort ends it without a word, any other failure goes to `relata`
// (one not derived from std::exception as "Falha inesperada."). Returns whether the body ran
// to its end.
bool executaRelatando(const std::function<void()> &corpo, const TratadorExcecao &relata);
// Hands `e` to the handler in force.
void trataExcecao(const std::exception &e);
// The error box of servicoMensagens() with the text db::userMessage() makes of `e`.
void mostraErro(const std::exception &e);

// Installs `tratador`; an empty one brings the default back.
void instalaTratadorExcecao(TratadorExcecao tratador);

} // namespace vorna::frame
