#include "sales/salesposting.h"

#include "app/datamodule.h"
#include "store/documentposting.h"
#include "store/workinglines.h"

namespace salesposting {

namespace {

/// The detail and money views of other screens are emptied: a number no row has.
void emptyDetailViews(bool money)
{
    documentposting::emptyView(DM1->AQxsfx1, QStringLiteral("xsfx"));
    if (money)
        documentposting::emptyView(DM1->AQskfx1, QStringLiteral("skfx"));
}

documentposting::Header header(const SalesHeader& h)
{
    return {h.dh, h.rq, h.kh, h.jsr, h.bz, h.zhidan, h.hjsl, h.hjje, h.yhe, h.yse, h.sse};
}

const DocumentKind& sales()
{
    // Retail and wholesale share the tables; unaudit and delete act on either alike.
    return documentKind(DocKind::Retail);
}

} // namespace

QString documentGone()
{
    return documentposting::documentGone();
}

QString documentAudited()
{
    return documentposting::documentAudited();
}

QString numberTaken()
{
    return documentposting::numberTaken();
}

QString alreadyUnaudited()
{
    return documentposting::alreadyUnaudited();
}

std::optional<Refusal> settle(WorkingLines& lines, const SalesHeader& h)
{
    return documentposting::save(lines, header(h), true);
}

std::optional<Refusal> hold(WorkingLines& lines, const SalesHeader& h)
{
    return documentposting::save(lines, header(h), false);
}

QVector<SalesLine> linesOf(const QString& dh, const QString& markCondition)
{
    QVector<SalesLine> out;
    for (const documentposting::Line& l : documentposting::linesOf(sales(), dh, markCondition))
        out.append({l.product, l.sl, l.jg, l.je, l.cbjg, l.cbje, l.maoli});
    return out;
}

void post(const DocumentKind& kind, const SalesHeader& h, const QVector<SalesLine>& lines, StockBook& stock)
{
    QVector<documentposting::Line> out;
    for (const SalesLine& l : lines)
        out.append({l.product, l.sl, l.jg, l.je, l.cbjg, l.cbje, l.maoli});
    documentposting::post(kind, header(h), out, stock);
}

std::optional<Refusal> unaudit(const QString& dh)
{
    const std::optional<Refusal> r = documentposting::unaudit(sales(), dh);
    if (!r)
        emptyDetailViews(true);
    return r;
}

std::optional<Refusal> remove(const QString& dh)
{
    const std::optional<Refusal> r = documentposting::remove(sales(), dh);
    if (!r)
        emptyDetailViews(false);
    return r;
}

} // namespace salesposting
