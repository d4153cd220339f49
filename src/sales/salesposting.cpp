#include "sales/salesposting.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/dates.h"
#include "store/documentposting.h"
#include "store/session.h"
#include "store/workinglines.h"

namespace salesposting {

namespace {

QVariant p(Money m)
{
    return QueryObject::toParam(m);
}

void writeHeader(WorkingLines& w, const SalesHeader& h, const QString& shbj, qint64 rowid)
{
    documentposting::writeHeader(w, rowid, h.dh,
                                 {{QStringLiteral("shbj"), shbj},
                                  {QStringLiteral("zhidan"), h.zhidan},
                                  {QStringLiteral("rq"), dates::toText(h.rq)},
                                  {QStringLiteral("kh"), h.kh},
                                  {QStringLiteral("hjsl"), p(h.hjsl)},
                                  {QStringLiteral("hjje"), p(h.hjje)},
                                  {QStringLiteral("yhe"), p(h.yhe)},
                                  {QStringLiteral("yse"), p(h.yse)},
                                  {QStringLiteral("sse"), p(h.sse)},
                                  {QStringLiteral("qk"), p(h.qk())},
                                  {QStringLiteral("jsr"), h.jsr},
                                  {QStringLiteral("bz"), h.bz}});
}

std::optional<Refusal> save(WorkingLines& w, const SalesHeader& h, bool settle)
{
    return documentposting::save(w, QStringLiteral("xsglz"), h.dh, [&](qint64 rowid) {
        writeHeader(w, h, settle ? audit::audited() : audit::notAudited(), rowid);
        if (settle) {
            StockBook stock(w.connection());
            post(w.kind(), h, linesOf(w.connection(), h.dh, documentposting::postedLines(w.state())), stock);
        }
    });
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

std::optional<Refusal> settle(WorkingLines& lines, const SalesHeader& header)
{
    return save(lines, header, true);
}

std::optional<Refusal> hold(WorkingLines& lines, const SalesHeader& header)
{
    return save(lines, header, false);
}

QVector<SalesLine> linesOf(Connection& c, const QString& dh, const QString& markCondition)
{
    Statement q(c, QStringLiteral("select txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli from xsglc "
                                  "where dh=? %1 order by id")
                       .arg(markCondition.isEmpty() ? QString() : QStringLiteral("and ") + markCondition));
    q.run({dh});
    QVector<SalesLine> out;
    const auto m = [&q](int i) { return Money::fromVariant(q.value(i)); };
    while (q.next())
        out.append({{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()},
                    m(3),
                    m(4),
                    m(5),
                    m(6),
                    m(7),
                    m(8)});
    return out;
}

void post(const DocumentKind& kind, const SalesHeader& h, const QVector<SalesLine>& lines, StockBook& stock)
{
    Statement detail(stock.connection(),
                     QStringLiteral("insert into xsfx (dh, rq, kh, jsr, txm, ppgg, dw, sl, jg, je, "
                                    "cbjg, cbje, maoli) values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    const QString rq = dates::toText(h.rq);
    for (const SalesLine& l : lines) {
        detail.run({h.dh, rq, h.kh, h.jsr, l.product.txm, l.product.ppgg, l.product.dw, p(l.sl), p(l.jg),
                    p(l.je), p(l.cbjg), p(l.cbje), p(l.maoli)});
        stock.apply(StockChange::sale(l.product, l.sl, l.cbjg));
    }
    if (!h.sse.isZero())
        Statement(stock.connection(),
                  QStringLiteral("insert into skfx (shbj, rq, dh, kh, jsr, je, bz) values (?,?,?,?,?,?,?)"))
            .run({audit::audited(), rq, h.dh, h.kh, h.jsr, p(h.sse), kind.moneyRemark});
}

std::optional<Refusal> unaudit(const Session& session, const QString& dh)
{
    Connection& c = session.db();
    return documentposting::unaudit(c, documentposting::salesKindOf(dh), dh, [&c, &dh](qint64 rowid) {
        StockBook stock(c);
        for (const SalesLine& l : linesOf(c, dh))
            stock.apply(StockChange::saleReversal(l.product, l.sl, l.cbjg));
        Statement(c, QStringLiteral("delete from xsfx where dh=?")).run({dh});
        Statement(c, QStringLiteral("delete from skfx where dh=?")).run({dh});
        Statement(c, QStringLiteral("update xsglz set shbj=? where rowid=?"))
            .run({audit::notAudited(), rowid});
    });
}

std::optional<Refusal> remove(const Session& session, const QString& dh)
{
    Connection& c = session.db();
    return documentposting::remove(c, documentposting::salesKindOf(dh), dh, [&c, &dh](qint64 rowid) {
        Statement(c, QStringLiteral("delete from xsglc where dh=?")).run({dh});
        Statement(c, QStringLiteral("delete from xsfx where dh=?")).run({dh});
        Statement(c, QStringLiteral("delete from xsglz where rowid=?")).run({rowid});
    });
}

} // namespace salesposting
