#include "purchasing/purchaseposting.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "sales/salesposting.h"
#include "store/dates.h"
#include "store/documentkind.h"
#include "store/documentposting.h"
#include "store/session.h"
#include "store/workinglines.h"

namespace purchaseposting {

namespace {

QVariant p(Money m)
{
    return QueryObject::toParam(m);
}

void writeHeader(WorkingLines& w, const PurchaseHeader& h, const QString& shbj, qint64 rowid)
{
    documentposting::writeHeader(w, rowid, h.dh,
                                 {{QStringLiteral("shbj"), shbj},
                                  {QStringLiteral("zhidan"), h.zhidan},
                                  {QStringLiteral("rq"), dates::toText(h.rq)},
                                  {QStringLiteral("ghs"), h.ghs},
                                  {QStringLiteral("hjsl"), p(h.hjsl)},
                                  {QStringLiteral("hjje"), p(h.hjje)},
                                  {QStringLiteral("yhe"), p(h.yhe)},
                                  {QStringLiteral("yfe"), p(h.yfe)},
                                  {QStringLiteral("sfe"), p(h.sfe)},
                                  {QStringLiteral("qk"), p(h.qk())},
                                  {QStringLiteral("jsr"), h.jsr},
                                  {QStringLiteral("bz"), h.bz}});
}

std::optional<Refusal> save(WorkingLines& w, const PurchaseHeader& h, bool settle)
{
    return documentposting::save(w, QStringLiteral("cgglz"), h.dh, [&](qint64 rowid) {
        writeHeader(w, h, settle ? audit::audited() : audit::notAudited(), rowid);
        if (settle) {
            StockBook stock(w.connection());
            post(h, linesOf(w.connection(), h.dh, documentposting::postedLines(w.state())), stock);
        }
    });
}

} // namespace

std::optional<Refusal> settle(WorkingLines& lines, const PurchaseHeader& header)
{
    return save(lines, header, true);
}

std::optional<Refusal> hold(WorkingLines& lines, const PurchaseHeader& header)
{
    return save(lines, header, false);
}

QVector<PurchaseLine> linesOf(Connection& c, const QString& dh, const QString& markCondition)
{
    Statement q(c, QStringLiteral("select txm, ppgg, dw, sl, jg, je from cgglc where dh=? %1 order by id")
                       .arg(markCondition.isEmpty() ? QString() : QStringLiteral("and ") + markCondition));
    q.run({dh});
    QVector<PurchaseLine> out;
    const auto m = [&q](int i) { return Money::fromVariant(q.value(i)); };
    while (q.next())
        out.append({{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}, m(3), m(4), m(5)});
    return out;
}

void post(const PurchaseHeader& h, const QVector<PurchaseLine>& lines, StockBook& stock)
{
    Statement detail(stock.connection(),
                     QStringLiteral("insert into cgfx (dh, rq, ghs, jsr, txm, ppgg, dw, sl, jg, je) "
                                    "values (?,?,?,?,?,?,?,?,?,?)"));
    const QString rq = dates::toText(h.rq);
    for (const PurchaseLine& l : lines) {
        detail.run(
            {h.dh, rq, h.ghs, h.jsr, l.product.txm, l.product.ppgg, l.product.dw, p(l.sl), p(l.jg), p(l.je)});
        stock.apply(StockChange::purchase(l.product, l.sl, l.jg, l.je));
    }
    if (!h.sfe.isZero())
        Statement(stock.connection(),
                  QStringLiteral("insert into fkfx (shbj, rq, dh, ghs, jsr, je, bz) values (?,?,?,?,?,?,?)"))
            .run({audit::audited(), rq, h.dh, h.ghs, h.jsr, p(h.sfe),
                  documentKind(DocKind::Purchase).moneyRemark});
}

std::optional<Refusal> unaudit(const Session& session, const QString& dh)
{
    Connection& c = session.db();
    return documentposting::unaudit(c, documentKind(DocKind::Purchase), dh, [&c, &dh](qint64 rowid) {
        StockBook stock(c);
        for (const PurchaseLine& l : linesOf(c, dh))
            stock.apply(StockChange::purchaseReversal(l.product, l.sl, l.jg, l.je));
        Statement(c, QStringLiteral("delete from cgfx where dh=?")).run({dh});
        Statement(c, QStringLiteral("delete from fkfx where dh=?")).run({dh});
        Statement(c, QStringLiteral("update cgglz set shbj=? where rowid=?"))
            .run({audit::notAudited(), rowid});
    });
}

std::optional<Refusal> remove(const Session& session, const QString& dh)
{
    Connection& c = session.db();
    return documentposting::remove(c, documentKind(DocKind::Purchase), dh, [&c, &dh](qint64 rowid) {
        Statement(c, QStringLiteral("delete from cgglc where dh=?")).run({dh});
        Statement(c, QStringLiteral("delete from cgfx where dh=?")).run({dh});
        Statement(c, QStringLiteral("delete from cgglz where rowid=?")).run({rowid});
    });
}

} // namespace purchaseposting
