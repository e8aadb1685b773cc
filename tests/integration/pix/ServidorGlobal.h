#pragma once

#include "ServidorPSP.h"

namespace vorna::integration::pix::teste {

// One server for the whole test program: its certificates take a moment to make.
ServidorPSP &servidor();

} // namespace vorna::integration::pix::teste
