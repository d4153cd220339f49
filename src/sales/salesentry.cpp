/*
 * Builds the sales header from the shared header check, which covers the guard, normalised money
 * fields, handler, customer, lines and amounts. The checked fields are then placed into a
 * SalesHeader.
 */
#include "sales/salesentry.h"

namespace salesentry {

Checked<SalesHeader> checkSave(WorkingLines& w, const Fields& fields, Command command, const QString& zhidan)
{
    // A refusal from the shared check is returned as it is, and no header is built.
    const Checked<Fields> c = checkHeader(w, fields, command);
    if (!c)
        return c.refusal();
    const Fields& f = *c;
    // The party becomes the customer kh, the amount due becomes yse and the amount settled becomes
    // sse. Each is parsed from the normalised text.
    return SalesHeader{f.dh,
                       f.rq,
                       f.party,
                       f.jsr,
                       f.bz,
                       zhidan,
                       Money::parse(f.hjsl),
                       Money::parse(f.hjje),
                       Money::parse(f.yhe),
                       Money::parse(f.due),
                       Money::parse(f.settled)};
}

} // namespace salesentry
