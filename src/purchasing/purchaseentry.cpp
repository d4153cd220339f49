/*
 * Holds the purchase screen's save rules. The shared header check runs first, and its normalised
 * fields are turned into a purchase header. Save then hands that header to purchase posting,
 * either to settle or to hold.
 */
#include "purchasing/purchaseentry.h"

#include "store/entrymoney.h"

namespace purchaseentry {

Checked<PurchaseHeader> checkSave(WorkingLines& lines, const documententry::Fields& fields,
                                  documententry::Command command, const QString& zhidan)
{
    // Any refusal from the shared check is returned unchanged, and nothing is built from the
    // fields.
    const Checked<documententry::Fields> c = entrymoney::checkHeader(lines, fields, command);
    if (!c)
        return c.refusal();
    const documententry::Fields& f = *c;
    // The fields map onto the header by position: the party becomes the supplier ghs, the amount
    // due becomes yfe and the amount settled becomes sfe. They are parsed from the texts the check
    // already normalised.
    return PurchaseHeader{f.dh,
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

std::optional<Refusal> save(WorkingLines& lines, const documententry::Fields& f,
                            documententry::Command command, const QString& zhidan)
{
    const Checked<PurchaseHeader> h = purchaseentry::checkSave(lines, f, command, zhidan);
    if (!h)
        return h.refusal();
    // Only the Settle command settles; every other command holds the document.
    return command == documententry::Command::Settle ? purchaseposting::settle(lines, *h)
                                                     : purchaseposting::hold(lines, *h);
}

} // namespace purchaseentry
