#include "purchasing/purchaseentry.h"

namespace purchaseentry {

Checked<PurchaseHeader> checkSave(WorkingLines& lines, const salesentry::Fields& fields,
                                  salesentry::Command command, const QString& zhidan)
{
    const Checked<salesentry::Fields> c = salesentry::checkHeader(lines, fields, command);
    if (!c)
        return c.refusal();
    const salesentry::Fields& f = *c;
    return PurchaseHeader{f.dh,
                          f.rq,
                          f.kh,
                          f.jsr,
                          f.bz,
                          zhidan,
                          Money::parse(f.hjsl),
                          Money::parse(f.hjje),
                          Money::parse(f.yhe),
                          Money::parse(f.yse),
                          Money::parse(f.sse)};
}

std::optional<Refusal> save(WorkingLines& lines, const salesentry::Fields& f, salesentry::Command command,
                            const QString& zhidan)
{
    const Checked<PurchaseHeader> h = purchaseentry::checkSave(lines, f, command, zhidan);
    if (!h)
        return h.refusal();
    return command == salesentry::Command::Settle ? purchaseposting::settle(lines, *h)
                                                  : purchaseposting::hold(lines, *h);
}

} // namespace purchaseentry
