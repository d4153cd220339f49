// Settling a 200-line retail document, and a 200-line purchase (each line brought in by the moving
// average), through the posting code, each beside the same inserts and updates sent as bare prepared
// statements in one transaction, in the same run over the same 100,000 products; and the code lookup of the
// entry screens, whose query plan is printed. Run:
//   build/bench/kelvara_bench --benchmark_filter=Settle|CodeLookup
#include "app/datamodule.h"
#include "db/queryobject.h"
#include "purchasing/purchaseposting.h"
#include "sales/salesposting.h"
#include "store/clock.h"
#include "store/documententry.h"
#include "store/session.h"
#include "store/workinglines.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kProducts = 100000;
constexpr int kLines = 200;

QString code(int i)
{
    return QStringLiteral("69%1").arg(100000000 + i);
}

void exec(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        std::abort();
}

/// A database of 100,000 products in the temporary folder, opened as the program opens it.
class Shop
{
public:
    Shop()
    {
        m_path = QDir::temp().filePath(QStringLiteral("kelvara-settle-bench.mdb"));
        QFile::remove(m_path);
        Connection::createDatabase(m_path);
        m_dm = std::make_unique<TDM1>(m_path);
        m_dm->connectDatabase();
        Transaction t(*DM1->ADOC1);
        QSqlQuery q(DM1->ADOC1->database());
        q.prepare(QStringLiteral("insert into sp (lb, txm, ppgg, dw, xjls, xjpf, jj, kcsl, kcjg, kcje) "
                                 "values ('饮料', ?, ?, '瓶', 3.5, 3, 2.2, 1000000, 2.1, 2100000)"));
        for (int i = 0; i < kProducts; ++i)
            exec(q, {code(i), QStringLiteral("商品%1").arg(i)});
        t.commit();
    }
    ~Shop()
    {
        m_dm.reset();
        QFile::remove(m_path);
    }

    /// A new document's 200 pending lines, as the retail screen writes them.
    void writeLines(WorkingLines& w, int n)
    {
        const QString prefix =
            w.kind().kind == DocKind::Purchase ? QStringLiteral("CGD") : QStringLiteral("XSD");
        w.startNew(prefix + QStringLiteral("20260512%1").arg(n % 1000, 3, 10, QLatin1Char('0')));
        for (int i = 0; i < kLines; ++i) {
            const auto offer =
                documententry::lookupCode(*DM1->ADOC1, w.kind(), code((n * 7919 + i * 31) % kProducts));
            w.addLine(*documententry::lineColumns(w.kind(), *offer, offer->price, Money::fromInt(1 + i % 3)));
        }
    }
    /// Takes the number off again so it can be used once more: the next iteration starts from the same state.
    void clear()
    {
        QSqlQuery q(DM1->ADOC1->database());
        q.exec(QStringLiteral("delete from xsglz"));
        q.exec(QStringLiteral("delete from xsglc"));
        q.exec(QStringLiteral("delete from xsfx"));
        q.exec(QStringLiteral("delete from skfx"));
        q.exec(QStringLiteral("delete from cgglz"));
        q.exec(QStringLiteral("delete from cgglc"));
        q.exec(QStringLiteral("delete from cgfx"));
        q.exec(QStringLiteral("delete from fkfx"));
    }

    /// Benchmarks of other files run interleaved with their own data module: this one becomes the
    /// program's data module again whenever a benchmark of this file takes it.
    void makeCurrent() { DM1 = m_dm.get(); }

private:
    QString m_path;
    std::unique_ptr<TDM1> m_dm;
};

Shop& shop()
{
    static Shop s;
    s.makeCurrent();
    return s;
}

SalesHeader headerFor(WorkingLines& w)
{
    const WorkingLines::Totals t = w.totals();
    return {w.number(),
            Clock::today(),
            QStringLiteral("顾客"),
            QStringLiteral("店员"),
            QString(),
            QStringLiteral("系统管理员"),
            t.quantity,
            t.amount,
            Money(),
            t.amount,
            t.amount};
}

/// Times `settle` once an iteration on a fresh 200-line document of the kind: clearing the shop, writing
/// the lines and making the header stay outside the timing.
template <typename Header>
void timeSettles(benchmark::State& state, DocKind kind, Header (*headerFor)(WorkingLines&),
                 const std::function<void(WorkingLines&, const Header&)>& settle)
{
    Shop& s = shop();
    FixedClock clock(QDate(2026, 5, 12));
    Session session;
    session.connection = DM1->ADOC1;
    WorkingLines w(session, documentKind(kind));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.clear();
        s.writeLines(w, ++n);
        const Header h = headerFor(w);
        state.ResumeTiming();
        settle(w, h);
    }
}

void SettleDocument(benchmark::State& state)
{
    timeSettles<SalesHeader>(state, DocKind::Retail, headerFor, [](WorkingLines& w, const SalesHeader& h) {
        if (salesposting::settle(w, h))
            std::abort();
    });
}

/// The same statements a settle sends, prepared once, with nothing around them.
void SettleAsBareStatements(benchmark::State& state)
{
    shop(); // its module current before its statements are prepared
    QSqlDatabase db = DM1->ADOC1->database();
    QSqlQuery header(db), lines(db), detail(db), find(db), update(db), receipt(db), save(db);
    header.prepare(
        QStringLiteral("insert into xsglz (dh, rq, kdrq, kh, jsr, hjsl, hjje, yhe, yse, sse, qk, shbj, "
                       "bz, zhidan) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    lines.prepare(
        QStringLiteral("select txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli from xsglc where dh=? and "
                       "bj='dz' order by id"));
    detail.prepare(
        QStringLiteral("insert into xsfx (dh, rq, kh, jsr, txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli) "
                       "values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    find.prepare(QStringLiteral("select rowid, kcsl, kcjg from sp where ppgg=? and txm=? and dw=? limit 1"));
    update.prepare(QStringLiteral("update sp set kcsl=?, kcje=? where rowid=?"));
    receipt.prepare(
        QStringLiteral("insert into skfx (shbj, rq, dh, kh, jsr, je, bz) values (?,?,?,?,?,?,?)"));
    save.prepare(QStringLiteral("update xsglc set bj='yz' where dh=? and bj='dz'"));
    lines.setForwardOnly(true);
    find.setForwardOnly(true);
    timeSettles<SalesHeader>(state, DocKind::Retail, headerFor, [&](WorkingLines&, const SalesHeader& h) {
        db.transaction();
        exec(header, {h.dh, QStringLiteral("2026-05-12"), QStringLiteral("2026-05-12"), h.kh, h.jsr,
                      h.hjsl.toTotal(), h.hjje.toTotal(), 0, h.yse.toTotal(), h.sse.toTotal(), 0,
                      QStringLiteral("已审核"), QString(), h.zhidan});
        exec(lines, {h.dh});
        while (lines.next()) {
            exec(detail, {h.dh, QStringLiteral("2026-05-12"), h.kh, h.jsr, lines.value(0), lines.value(1),
                          lines.value(2), lines.value(3), lines.value(4), lines.value(5), lines.value(6),
                          lines.value(7), lines.value(8)});
            exec(find, {lines.value(1), lines.value(0), lines.value(2)});
            find.next();
            const Money kcsl = Money::fromVariant(find.value(1)) - Money::fromVariant(lines.value(3));
            const Money kcje = (Money::fromVariant(find.value(2)) * kcsl).roundedToCents();
            const qint64 row = find.value(0).toLongLong();
            find.finish();
            exec(update, {kcsl.toTotal(), kcje.toTotal(), row});
        }
        exec(receipt, {QStringLiteral("已审核"), QStringLiteral("2026-05-12"), h.dh, h.kh, h.jsr,
                       h.sse.toTotal(), QStringLiteral("零售业务")});
        exec(save, {h.dh});
        db.commit();
    });
}

PurchaseHeader purchaseHeaderFor(WorkingLines& w)
{
    const WorkingLines::Totals t = w.totals();
    return {w.number(),
            Clock::today(),
            QStringLiteral("供货商"),
            QStringLiteral("采购员"),
            QString(),
            QStringLiteral("系统管理员"),
            t.quantity,
            t.amount,
            Money(),
            t.amount,
            t.amount};
}

/// A 200-line purchase settled through the purchase posting: each line brought in by the moving average.
void SettlePurchase(benchmark::State& state)
{
    timeSettles<PurchaseHeader>(state, DocKind::Purchase, purchaseHeaderFor,
                                [](WorkingLines& w, const PurchaseHeader& h) {
                                    if (purchaseposting::settle(w, h))
                                        std::abort();
                                });
}

/// The same statements a purchase settle sends, prepared once, with nothing around them.
void SettlePurchaseAsBareStatements(benchmark::State& state)
{
    shop(); // its module current before its statements are prepared
    QSqlDatabase db = DM1->ADOC1->database();
    QSqlQuery header(db), lines(db), detail(db), find(db), update(db), payment(db), save(db);
    header.prepare(
        QStringLiteral("insert into cgglz (dh, rq, kdrq, ghs, jsr, hjsl, hjje, yhe, yfe, sfe, qk, shbj, "
                       "bz, zhidan) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
    lines.prepare(
        QStringLiteral("select txm, ppgg, dw, sl, jg, je from cgglc where dh=? and bj='dz' order by id"));
    detail.prepare(QStringLiteral("insert into cgfx (dh, rq, ghs, jsr, txm, ppgg, dw, sl, jg, je) "
                                  "values (?,?,?,?,?,?,?,?,?,?)"));
    find.prepare(
        QStringLiteral("select rowid, kcsl, kcjg, kcje from sp where ppgg=? and txm=? and dw=? limit 1"));
    update.prepare(QStringLiteral("update sp set kcsl=?, kcjg=?, kcje=? where rowid=?"));
    payment.prepare(
        QStringLiteral("insert into fkfx (shbj, rq, dh, ghs, jsr, je, bz) values (?,?,?,?,?,?,?)"));
    save.prepare(QStringLiteral("update cgglc set bj='yz' where dh=? and bj='dz'"));
    lines.setForwardOnly(true);
    find.setForwardOnly(true);
    timeSettles<PurchaseHeader>(
        state, DocKind::Purchase, purchaseHeaderFor, [&](WorkingLines&, const PurchaseHeader& h) {
            db.transaction();
            exec(header, {h.dh, QStringLiteral("2026-05-12"), QStringLiteral("2026-05-12"), h.ghs, h.jsr,
                          h.hjsl.toTotal(), h.hjje.toTotal(), 0, h.yfe.toTotal(), h.sfe.toTotal(), 0,
                          QStringLiteral("已审核"), QString(), h.zhidan});
            exec(lines, {h.dh});
            while (lines.next()) {
                exec(detail,
                     {h.dh, QStringLiteral("2026-05-12"), h.ghs, h.jsr, lines.value(0), lines.value(1),
                      lines.value(2), lines.value(3), lines.value(4), lines.value(5)});
                exec(find, {lines.value(1), lines.value(0), lines.value(2)});
                find.next();
                const Money kcsl = Money::fromVariant(find.value(1)) + Money::fromVariant(lines.value(3));
                const Money kcje = Money::fromVariant(find.value(3)) + Money::fromVariant(lines.value(5));
                const Money kcjg = (kcje / kcsl).roundedToCents();
                const qint64 row = find.value(0).toLongLong();
                find.finish();
                exec(update, {kcsl.toTotal(), kcjg.toTotal(), kcje.toTotal(), row});
            }
            exec(payment, {QStringLiteral("已审核"), QStringLiteral("2026-05-12"), h.dh, h.ghs, h.jsr,
                           h.sfe.toTotal(), QStringLiteral("采购业务")});
            exec(save, {h.dh});
            db.commit();
        });
}

void CodeLookup(benchmark::State& state)
{
    shop();
    static bool shown = false;
    if (!shown) {
        shown = true;
        QSqlQuery plan(DM1->ADOC1->database());
        plan.prepare(QStringLiteral("explain query plan ") +
                     documententry::lookupStatement(documentKind(DocKind::Retail)));
        plan.addBindValue(code(4242));
        plan.exec();
        while (plan.next())
            std::fprintf(stderr, "code lookup plan: %s\n", plan.value(3).toString().toUtf8().constData());
    }
    const DocumentKind& kind = documentKind(DocKind::Retail);
    int i = 0;
    for (auto _ : state) {
        const auto offer = documententry::lookupCode(*DM1->ADOC1, kind, code((i++ * 7919) % kProducts));
        benchmark::DoNotOptimize(offer);
    }
}

} // namespace

BENCHMARK(SettleDocument)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(SettleAsBareStatements)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(SettlePurchase)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(SettlePurchaseAsBareStatements)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(CodeLookup)->Unit(benchmark::kMicrosecond);
