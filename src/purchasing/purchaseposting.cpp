#include "purchasing/purchaseposting.h"

#include "app/datamodule.h"
#include "store/documentkind.h"
#include "store/documentposting.h"
#include "store/workinglines.h"

namespace purchaseposting {

namespace {

/// The detail and money views of other screens are emptied: a number no row has.
void emptyDetailViews(bool money)
{
    documentposting::emptyView(DM1->AQcgfx1, QStringLiteral("cgfx"));
    if (money)
        documentposting::emptyView(DM1->AQfkfx1, QStringLiteral("fkfx"));
}

documentposting::Header header(const PurchaseHeader& h)
{
    return {h.dh, h.rq, h.ghs, h.jsr, h.bz, h.zhidan, h.hjsl, h.hjje, h.yhe, h.yfe, h.sfe};
}

const DocumentKind& purchases()
{
    return documentKind(DocKind::Purchase);
}

} // namespace

std::optional<Refusal> settle(WorkingLines& lines, const PurchaseHeader& h)
{
    return documentposting::save(lines, header(h), true);
}

std::optional<Refusal> hold(WorkingLines& lines, const PurchaseHeader& h)
{
    return documentposting::save(lines, header(h), false);
}

QVector<PurchaseLine> linesOf(const QString& dh, const QString& markCondition)
{
    QVector<PurchaseLine> out;
    for (const documentposting::Line& l : documentposting::linesOf(purchases(), dh, markCondition))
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

std::optional<Refusal> unaudit(const QString& dh)
{
    const std::optional<Refusal> r = documentposting::unaudit(purchases(), dh);
    if (!r)
        emptyDetailViews(true);
    return r;
}

std::optional<Refusal> remove(const QString& dh)
{
    const std::optional<Refusal> r = documentposting::remove(purchases(), dh);
    if (!r)
        emptyDetailViews(false);
    return r;
}

} // namespace purchaseposting
