#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

// What a clerk would find cut on a window: a child widget that pokes out of it or covers a
// sibling, a caption, column title, figure or tool bar that does not fit its box (measured
// with the widget's font metrics), a window larger than the smallest screen the plants use.
namespace vorna::teste {

// The smallest screen the screens must fit: 1024 by 768.
inline constexpr QSize TelaMinima{1024, 768};

// The session languages a window is checked in: the "LANGUAGE" codes and a name for the
// failure messages.
struct IdiomaSessao
{
    int codigo;
    const char *nome;
};
inline constexpr IdiomaSessao IdiomasSessao[] = {{1, "português"}, {2, "espanhol"}, {3, "inglês"}};

// One line per fault, naming the widget by its object name path; empty when none.
QStringList defeitosVisiveis(const QWidget &janela);

// Checks the shown window at its own size and, when it can be resized, at 1024 by 768 too;
// a window of fixed size must fit that screen. Every fault fails the current test, with
// `contexto` (for instance the language) in front. Leaves the window at its own size.
void verificaJanela(QWidget &janela, const QString &contexto = {});

} // namespace vorna::teste
