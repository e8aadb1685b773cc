#pragma once

namespace vorna::search {

class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;

// The shared search dialogs the library object makes at load; null before load and after
// LibExit (F_PesquisaGlobal5Report until the library is unloaded). Kept here, below the
// screens that open them.
extern TF_PesquisaGlobal *F_PesquisaGlobal;
extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;

} // namespace vorna::search
