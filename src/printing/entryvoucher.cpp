/*
 * Builds the data a voucher is filled with from an entry screen's fields and working lines.
 * `entryVoucher` runs the print checks first and passes any refusal on. Only the fields as the
 * checks returned them reach `voucherData`.
 */
#include "printing/entryvoucher.h"

#include "printing/rowsource.h"
#include "store/dates.h"
#include "store/entrymoney.h"
#include "store/workinglines.h"

Checked<DocumentVoucherData> entryVoucher(WorkingLines& w, const documententry::Fields& fields)
{
    const Checked<documententry::Fields> n = entrymoney::checkPrint(w, fields);
    if (!n)
        return n.refusal();
    // `*n`, the fields as the checks returned them, is used here rather than the `fields` passed
    // in.
    return voucherData(w, *n);
}

DocumentVoucherData voucherData(WorkingLines& w, const documententry::Fields& f)
{
    DocumentVoucherData d;
    d.date = dates::toText(f.rq);
    d.number = f.dh;
    d.party = f.party;
    d.handler = f.jsr;
    d.remark = f.bz;
    d.totalQuantity = f.hjsl;
    d.totalAmount = f.hjje;
    d.receivable = f.due;
    d.received = f.settled;
    // The voucher holds its own `QueryRows`, built from the working set's shown lines.
    d.lines = std::make_shared<QueryRows>(w.lines());
    return d;
}
