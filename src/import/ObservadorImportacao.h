#pragma once

#include <QString>

namespace vorna::importacao {

// What a long operation tells the person waiting for it. The screens show a progress bar
// and a status line; the command-line tool draws on the terminal. Defaults do nothing.
class ObservadorImportacao
{
public:
    virtual ~ObservadorImportacao() = default;
    virtual void status(const QString &texto) { Q_UNUSED(texto); }
    virtual void inicioProgresso(int maximo) { Q_UNUSED(maximo); }
    virtual void progresso(int valor) { Q_UNUSED(valor); }
};

} // namespace vorna::importacao
