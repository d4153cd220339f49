#pragma once

#include "printing/printfill.h"

/// The shop information of the logged-in session's database, as every print is headed.
ShopPrintInfo currentShopPrintInfo();
