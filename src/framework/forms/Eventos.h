#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace vorna::framework {

// Runs the body of an event handler. Qt must never see an exception: a silent abort
// (db::SilentAbort) ends the action without a word, any other failure goes to the error
// handler in force. Returns whether the body ran to its end.
bool executaEvento(const std::function<void()> &corpo);

// What a failure escaping an event handler reaches. Until one is installed: the error box of
// frame::servicoMensagens() with the text db::userMessage() makes of the failure.
using TratadorExcecao = std::function<void(const std::exception &)>;
// Installs `tratador`; an empty one brings the default back.
void instalaTratadorExcecao(TratadorExcecao tratador);

} // namespace vorna::framework
