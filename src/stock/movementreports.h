#pragma once

#include "app/linereports.h"

/// The movement reports over the posted movement lines `rkfx`: the details and the statistics per product,
/// reason or handler, as a line report; lines in ("异动入库") and out ("异动出库") by their sign.
namespace movementreports {

const linereports::LineReport& report();

} // namespace movementreports
