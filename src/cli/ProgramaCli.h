#pragma once

#include "cli/ExecutorComandos.h"

namespace vorna::cli {

// The whole of vorna-importa: parses the command line, runs the command and returns the exit
// code. `envoltorio` goes to the executor (the tool passes none).
int executaProgramaCli(int argc, char *argv[], const EnvoltorioObservador &envoltorio = {});

} // namespace vorna::cli
