#include "RelatorioInconsistencia.h"
