#include "stock/movementposting.h"

#include "app/datamodule.h"
#include "store/documentkind.h"
#include "store/documentposting.h"
#include "store/workinglines.h"

namespace movementposting {

namespace {

void emptyDetailView()
{
    documentposting::emptyView(DM1->AQrkfx1, QStringLiteral("rkfx"));
}

documentposting::Header header(const MovementHeader& h)
{
    return {h.dh, h.rq, h.lx, h.jsr, h.bz, h.zhidan, h.hjsl, h.hjje, {}, {}, {}};
}

const DocumentKind& movements()
{
    return documentKind(DocKind::Movement);
}

} // namespace

std::optional<Refusal> settle(WorkingLines& lines, const MovementHeader& h)
{
    return documentposting::save(lines, header(h), true);
}

std::optional<Refusal> hold(WorkingLines& lines, const MovementHeader& h)
{
    return documentposting::save(lines, header(h), false);
}

QVector<MovementLine> linesOf(const QString& dh, const QString& markCondition)
{
    QVector<MovementLine> out;
    for (const documentposting::Line& l : documentposting::linesOf(movements(), dh, markCondition))
        out.append({l.product, l.sl, l.jg, l.je});
    return out;
}

void post(const MovementHeader& h, const QVector<MovementLine>& lines, StockBook& stock)
{
    QVector<documentposting::Line> out;
    for (const MovementLine& l : lines)
        out.append({l.product, l.sl, l.jg, l.je, {}, {}, {}});
    documentposting::post(movements(), header(h), out, stock);
}

std::optional<Refusal> unaudit(const QString& dh)
{
    const std::optional<Refusal> r = documentposting::unaudit(movements(), dh);
    if (!r)
        emptyDetailView();
    return r;
}

std::optional<Refusal> remove(const QString& dh)
{
    const std::optional<Refusal> r = documentposting::remove(movements(), dh);
    if (!r)
        emptyDetailView();
    return r;
}

} // namespace movementposting
