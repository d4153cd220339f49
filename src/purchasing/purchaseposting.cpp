/*
 * Maps purchase headers and lines onto the shared document posting for the purchase kind. Settle
 * and hold differ only in the audited flag. Reading and posting lines convert between purchase
 * lines and the shared line shape, and unaudit and remove pass on the session's database.
 */
#include "purchasing/purchaseposting.h"

#include "store/documentkind.h"
#include "store/documentposting.h"
#include "store/session.h"
#include "store/workinglines.h"

namespace purchaseposting {

namespace {

documentposting::Header header(const PurchaseHeader& h)
{
    // The supplier, payable and paid amounts fill the shared header's party, due and settled
    // slots, in that positional order.
    return {h.dh, h.rq, h.ghs, h.jsr, h.bz, h.zhidan, h.hjsl, h.hjje, h.yhe, h.yfe, h.sfe};
}

const DocumentKind& purchases()
{
    return documentKind(DocKind::Purchase);
}

} // namespace

std::optional<Refusal> settle(WorkingLines& lines, const PurchaseHeader& h)
{
    // Passing true writes the document audited and posts it; hold passes false.
    return documentposting::save(lines, header(h), true);
}

std::optional<Refusal> hold(WorkingLines& lines, const PurchaseHeader& h)
{
    return documentposting::save(lines, header(h), false);
}

QVector<PurchaseLine> linesOf(Connection& c, const QString& dh, const QString& markCondition)
{
    QVector<PurchaseLine> out;
    for (const documentposting::Line& l : documentposting::linesOf(c, purchases(), dh, markCondition))
        out.append({l.product, l.sl, l.jg, l.je});
    return out;
}

void post(const PurchaseHeader& h, const QVector<PurchaseLine>& lines, StockBook& stock)
{
    QVector<documentposting::Line> out;
    for (const PurchaseLine& l : lines)
        out.append({l.product, l.sl, l.jg, l.je, {}, {}, {}});
    documentposting::post(purchases(), header(h), out, stock);
}

std::optional<Refusal> unaudit(const Session& session, const QString& dh)
{
    return documentposting::unaudit(session.db(), purchases(), dh);
}

std::optional<Refusal> remove(const Session& session, const QString& dh)
{
    return documentposting::remove(session.db(), purchases(), dh);
}

} // namespace purchaseposting
