/*
 * Maps movement documents onto the shared document posting with the Movement kind. header and the
 * line conversions copy the movement fields and leave the money-related trailing fields empty.
 * Each public function converts and delegates, so settling, holding, posting, unauditing and
 * deleting follow the shared rules for this kind.
 */
#include "stock/movementposting.h"

#include "store/documentkind.h"
#include "store/documentposting.h"
#include "store/session.h"
#include "store/workinglines.h"

namespace movementposting {

namespace {

documentposting::Header header(const MovementHeader& h)
{
    // The three trailing fields are left empty, as a movement header has nothing to put in them;
    // the same holds for the lines in post.
    return {h.dh, h.rq, h.lx, h.jsr, h.bz, h.zhidan, h.hjsl, h.hjje, {}, {}, {}};
}

const DocumentKind& movements()
{
    return documentKind(DocKind::Movement);
}

} // namespace

std::optional<Refusal> settle(WorkingLines& lines, const MovementHeader& h)
{
    // The flag is the only difference from hold: true writes the header audited and posts the
    // lines, false saves them without posting.
    return documentposting::save(lines, header(h), true);
}

std::optional<Refusal> hold(WorkingLines& lines, const MovementHeader& h)
{
    return documentposting::save(lines, header(h), false);
}

QVector<MovementLine> linesOf(Connection& c, const QString& dh, const QString& markCondition)
{
    QVector<MovementLine> out;
    // Only product, quantity, price and amount are kept from each shared line.
    for (const documentposting::Line& l : documentposting::linesOf(c, movements(), dh, markCondition))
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

std::optional<Refusal> unaudit(const Session& session, const QString& dh)
{
    return documentposting::unaudit(session.db(), movements(), dh);
}

std::optional<Refusal> remove(const Session& session, const QString& dh)
{
    return documentposting::remove(session.db(), movements(), dh);
}

} // namespace movementposting
