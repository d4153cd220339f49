#pragma once

#include "printing/printfill.h"
#include "store/documententry.h"
#include "store/refusal.h"

class WorkingLines;

/// The print checks of a retail, wholesale or purchase entry screen (guard, lines, amounts) and what its
/// voucher is filled with: the fields as normalised and the working set's shown lines.
Checked<DocumentVoucherData> entryVoucher(WorkingLines& lines, const documententry::Fields& f);

/// What any entry screen's voucher shows of its fields and lines, once its print checks passed; the money
/// side (receivable, received) only where the fields carry one.
DocumentVoucherData voucherData(WorkingLines& lines, const documententry::Fields& f);
