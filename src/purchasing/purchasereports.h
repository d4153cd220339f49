#pragma once

#include "app/linereports.h"

/// The purchase reports over the posted purchase lines `cgfx`: the details and the statistics per
/// product, supplier or handler, as a line report. Held documents have no lines there, so they show in
/// neither.
namespace purchasereports {

const linereports::LineReport& report();

} // namespace purchasereports
