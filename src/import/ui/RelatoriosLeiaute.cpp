#include "RelatoriosLeiaute.h"
