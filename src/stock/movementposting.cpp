#include "stock/movementposting.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/dates.h"
#include "store/documentkind.h"
#include "store/documentposting.h"
#include "store/session.h"
#include "store/workinglines.h"

namespace movementposting {

namespace {

QVariant p(Money m)
{
    return QueryObject::toParam(m);
}

QString headerTable()
{
    return documentKind(DocKind::Movement).headerTable;
}

void writeHeader(WorkingLines& w, const MovementHeader& h, const QString& shbj, qint64 rowid)
{
    documentposting::writeHeader(w, rowid, h.dh,
                                 {{QStringLiteral("shbj"), shbj},
                                  {QStringLiteral("zhidan"), h.zhidan},
                                  {QStringLiteral("rq"), dates::toText(h.rq)},
                                  {QStringLiteral("lx"), h.lx},
                                  {QStringLiteral("jsr"), h.jsr},
                                  {QStringLiteral("bz"), h.bz},
                                  {QStringLiteral("hjsl"), p(h.hjsl)},
                                  {QStringLiteral("hjje"), p(h.hjje)}});
}

std::optional<Refusal> save(WorkingLines& w, const MovementHeader& h, bool settle)
{
    return documentposting::save(w, headerTable(), h.dh, [&](qint64 rowid) {
        writeHeader(w, h, settle ? audit::audited() : audit::notAudited(), rowid);
        if (settle) {
            StockBook stock(w.connection());
            post(h, linesOf(w.connection(), h.dh, documentposting::postedLines(w.state())), stock);
        }
    });
}

} // namespace

std::optional<Refusal> settle(WorkingLines& lines, const MovementHeader& header)
{
    return save(lines, header, true);
}

std::optional<Refusal> hold(WorkingLines& lines, const MovementHeader& header)
{
    return save(lines, header, false);
}

QVector<MovementLine> linesOf(Connection& c, const QString& dh, const QString& markCondition)
{
    Statement q(c, QStringLiteral("select txm, ppgg, dw, sl, jg, je from rkglc where dh=? %1 order by id")
                       .arg(markCondition.isEmpty() ? QString() : QStringLiteral("and ") + markCondition));
    q.run({dh});
    QVector<MovementLine> out;
    const auto m = [&q](int i) { return Money::fromVariant(q.value(i)); };
    while (q.next())
        out.append({{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}, m(3), m(4), m(5)});
    return out;
}

void post(const MovementHeader& h, const QVector<MovementLine>& lines, StockBook& stock)
{
    Statement detail(stock.connection(),
                     QStringLiteral("insert into rkfx (txm, ppgg, dw, jg, sl, je, rq, dh, lx, jsr) "
                                    "values (?,?,?,?,?,?,?,?,?,?)"));
    const QString rq = dates::toText(h.rq);
    for (const MovementLine& l : lines) {
        detail.run(
            {l.product.txm, l.product.ppgg, l.product.dw, p(l.jg), p(l.sl), p(l.je), rq, h.dh, h.lx, h.jsr});
        stock.apply(StockChange::movement(l.product, l.sl, l.jg, l.je));
    }
}

std::optional<Refusal> unaudit(const Session& session, const QString& dh)
{
    Connection& c = session.db();
    return documentposting::unaudit(c, documentKind(DocKind::Movement), dh, [&c, &dh](qint64 rowid) {
        StockBook stock(c);
        for (const MovementLine& l : linesOf(c, dh))
            stock.apply(StockChange::movementReversal(l.product, l.sl, l.jg, l.je));
        Statement(c, QStringLiteral("delete from rkfx where dh=?")).run({dh});
        Statement(c, QStringLiteral("update rkglz set shbj=? where rowid=?"))
            .run({audit::notAudited(), rowid});
    });
}

std::optional<Refusal> remove(const Session& session, const QString& dh)
{
    Connection& c = session.db();
    return documentposting::remove(c, documentKind(DocKind::Movement), dh, [&c, &dh](qint64 rowid) {
        Statement(c, QStringLiteral("delete from rkglc where dh=?")).run({dh});
        Statement(c, QStringLiteral("delete from rkfx where dh=?")).run({dh});
        Statement(c, QStringLiteral("delete from rkglz where rowid=?")).run({rowid});
    });
}

} // namespace movementposting
