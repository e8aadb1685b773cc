#pragma once

#include <QString>

#include <stdexcept>

namespace vorna::cli::pix {

// A command that cannot run as given (exit code 2): a value the option cannot take.
class ErroUsoPix : public std::runtime_error
{
public:
    explicit ErroUsoPix(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// A command that ran and failed (exit code 1), such as a file that cannot be written.
class ErroFalhaPix : public std::runtime_error
{
public:
    explicit ErroFalhaPix(const QString &mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

} // namespace vorna::cli::pix
