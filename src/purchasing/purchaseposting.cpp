#include "purchasing/purchaseposting.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "sales/salesposting.h"
#include "store/dates.h"
#include "store/documentkind.h"
#include "store/documentposting.h"
#include "store/workinglines.h"

namespace purchaseposting {

namespace {

QVariant p(Money m)
{
    return QueryObject::toParam(m);
}

Connection& connection()
{
    return *DM1->ADOC1;
}

/// The detail and money views of other screens are emptied: a number no row has.
void emptyDetailViews(bool money)
{
    documentposting::emptyView(DM1->AQcgfx1, QStringLiteral("cgfx"));
    if (money)
        documentposting::emptyView(DM1->AQfkfx1, QStringLiteral("fkfx"));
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
            StockBook stock(connection());
            post(h, linesOf(h.dh, documentposting::postedLines(w.state())), stock);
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

QVector<PurchaseLine> linesOf(const QString& dh, const QString& markCondition)
{
    Statement q(connection(),
                QStringLiteral("select txm, ppgg, dw, sl, jg, je from cgglc where dh=? %1 order by id")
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
    Statement detail(connection(),
                     QStringLiteral("insert into cgfx (dh, rq, ghs, jsr, txm, ppgg, dw, sl, jg, je) "
                                    "values (?,?,?,?,?,?,?,?,?,?)"));
    const QString rq = dates::toText(h.rq);
    for (const PurchaseLine& l : lines) {
        detail.run(
            {h.dh, rq, h.ghs, h.jsr, l.product.txm, l.product.ppgg, l.product.dw, p(l.sl), p(l.jg), p(l.je)});
        stock.apply(StockChange::purchase(l.product, l.sl, l.jg, l.je));
    }
    if (!h.sfe.isZero())
        Statement(connection(),
                  QStringLiteral("insert into fkfx (shbj, rq, dh, ghs, jsr, je, bz) values (?,?,?,?,?,?,?)"))
            .run({audit::audited(), rq, h.dh, h.ghs, h.jsr, p(h.sfe),
                  documentKind(DocKind::Purchase).moneyRemark});
}

std::optional<Refusal> unaudit(const QString& dh)
{
    return documentposting::unaudit(
        QStringLiteral("cgglz"), dh,
        [&dh](qint64 rowid) {
            StockBook stock(connection());
            for (const PurchaseLine& l : linesOf(dh))
                stock.apply(StockChange::purchaseReversal(l.product, l.sl, l.jg, l.je));
            Statement(connection(), QStringLiteral("delete from cgfx where dh=?")).run({dh});
            Statement(connection(), QStringLiteral("delete from fkfx where dh=?")).run({dh});
            Statement(connection(), QStringLiteral("update cgglz set shbj=? where rowid=?"))
                .run({audit::notAudited(), rowid});
        },
        [] { emptyDetailViews(true); });
}

std::optional<Refusal> remove(const QString& dh)
{
    return documentposting::remove(
        QStringLiteral("cgglz"), dh,
        [&dh](qint64 rowid) {
            Statement(connection(), QStringLiteral("delete from cgglc where dh=?")).run({dh});
            Statement(connection(), QStringLiteral("delete from cgfx where dh=?")).run({dh});
            Statement(connection(), QStringLiteral("delete from cgglz where rowid=?")).run({rowid});
        },
        [] { emptyDetailViews(false); });
}

} // namespace purchaseposting
