/*
 * Storage for the four shared search dialog pointers, each starting out null.
 */
#include "search/PesquisasGlobais.h"

namespace vorna::search {

TF_PesquisaGlobal *F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5 *F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

} // namespace vorna::search
