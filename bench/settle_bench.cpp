// Settling a 5-line retail sale, and a 200-line purchase (each line brought in by the moving average),
// through the posting code, each beside the statements a sound settle needs sent bare (prepared once, one
// transaction, the document's lines found by its number), on the scale data maker's three-year database
// (100,000 products, 1,000,000 sales lines): as the data maker leaves it without the engine's planning
// statistics ("fresh"), and after the program has opened it, settled and closed it once ("after a
// session": the close's `pragma optimize` has written statistics), each with its line tables cut to the
// newest 10,000 and 100,000 lines as well as whole. The code lookup of the entry screens, whose query plan
// is printed, runs on the same database. Run:
//   build/bench/kelvara_bench --benchmark_filter=Settle|CodeLookup
// The database is made by the data maker the first time (some minutes) in the temporary folder as
// kelvara-3y/KLVData1.mdb; the copies of it the benchmarks settle in sit beside it.
#include "benchutil.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "purchasing/purchaseposting.h"
#include "sales/salesposting.h"
#include "store/clock.h"
#include "store/documententry.h"
#include "store/session.h"
#include "store/workinglines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kSaleLines = 5;
constexpr int kPurchaseLines = 200;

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

/// The data maker's three-year database, made the first time.
QString madeDatabase()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("kelvara-3y"));
    const QString path = dir + QStringLiteral("/KLVData1.mdb");
    if (QFileInfo::exists(path))
        return path;
    std::fprintf(stderr, "making the three-year database in %s (some minutes)\n", qPrintable(dir));
    QDir().mkpath(dir);
    const int rc =
        QProcess::execute(QStringLiteral(KELVARA_MAKEDATA),
                          {QStringLiteral("--out"), dir, QStringLiteral("--products"),
                           QString::number(kProducts), QStringLiteral("--years"), QStringLiteral("3"),
                           QStringLiteral("--sales-per-day"), QStringLiteral("305")});
    if (rc != 0 || !QFileInfo::exists(path)) {
        std::fprintf(stderr, "the data maker failed\n");
        std::exit(1);
    }
    return path;
}

void sql(sqlite3* db, const QString& text)
{
    char* err = nullptr;
    if (sqlite3_exec(db, text.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(text), err);
        std::exit(1);
    }
}

/// The planning statistics of the line tables, as the engine keeps them.
void printStatistics(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select tbl, idx, stat from sqlite_stat1 where tbl in ('xsglc','cgglc')", -1,
                           &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            std::fprintf(stderr, "  %s %s: %s\n", sqlite3_column_text(st, 0), sqlite3_column_text(st, 1),
                         sqlite3_column_text(st, 2));
    } else {
        std::fprintf(stderr, "  no statistics\n");
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

enum class Stage { Fresh, AfterSession };

SalesHeader headerFor(WorkingLines& w);
PurchaseHeader purchaseHeaderFor(WorkingLines& w);

/// A copy of the three-year database opened as the program opens it: its line tables cut to the newest
/// `lines` rows (0: whole), without planning statistics or after one session of the program.
class Shop
{
public:
    Shop(int lines, Stage stage)
    {
        m_path = QDir::temp().filePath(
            QStringLiteral("kelvara-3y/settle-%1-%2.mdb")
                .arg(lines)
                .arg(stage == Stage::Fresh ? QStringLiteral("fresh") : QStringLiteral("after")));
        if (!QFileInfo::exists(m_path)) {
            const QString building = m_path + QStringLiteral(".part");
            QFile::remove(building);
            QFile::copy(madeDatabase(), building);
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(building).constData(), &db);
            if (lines > 0)
                for (const char* t : {"xsglc", "xsfx", "cgglc", "cgfx"})
                    sql(db, QStringLiteral("delete from %1 where id <= (select max(id) from %1) - %2")
                                .arg(QString::fromLatin1(t))
                                .arg(lines));
            sql(db, QStringLiteral("drop table if exists sqlite_stat1"));
            sql(db, QStringLiteral("drop table if exists sqlite_stat4"));
            sqlite3_close(db);
            if (stage == Stage::AfterSession) {
                // One session of the program: a sale and a purchase settled, then the program lets go of
                // the file (its close runs `pragma optimize`).
                TDM1 dm(building);
                dm.connectDatabase();
                FixedClock clock(QDate(2026, 5, 12));
                Session session;
                session.connection = DM1->ADOC1;
                WorkingLines sale(session, documentKind(DocKind::Retail));
                writeLines(sale, 5, 0);
                if (salesposting::settle(sale, headerFor(sale)))
                    std::abort();
                sale.close();
                WorkingLines purchase(session, documentKind(DocKind::Purchase));
                writeLines(purchase, 200, 0);
                if (purchaseposting::settle(purchase, purchaseHeaderFor(purchase)))
                    std::abort();
                purchase.close();
            }
            QFile::rename(building, m_path);
        } else if (stage == Stage::Fresh) {
            // A run's own close leaves statistics behind: the fresh copy loses them again.
            sqlite3* db = nullptr;
            sqlite3_open(QFile::encodeName(m_path).constData(), &db);
            sql(db, QStringLiteral("drop table if exists sqlite_stat1"));
            sqlite3_close(db);
        }
        std::fprintf(stderr, "%s, planning statistics:\n", qPrintable(m_path));
        printStatistics(m_path);
        m_dm = std::make_unique<TDM1>(m_path);
        m_dm->connectDatabase();
        QSqlQuery count(DM1->ADOC1->database());
        count.exec(QStringLiteral("select (select count(*) from xsglc), (select count(*) from cgglc)"));
        count.next();
        std::fprintf(stderr, "  %lld sales lines, %lld purchase lines\n", count.value(0).toLongLong(),
                     count.value(1).toLongLong());
    }

    /// A new document's pending lines, as the entry screen writes them, under a number never used.
    static void writeLines(WorkingLines& w, int lines, int n)
    {
        static int serial = 0;
        const QString prefix =
            w.kind().kind == DocKind::Purchase ? QStringLiteral("CGD") : QStringLiteral("XSD");
        w.startNew(prefix + QDate(2040, 1, 1).addDays(++serial).toString(QStringLiteral("yyyyMMdd")) +
                   QStringLiteral("%1").arg(n % 1000, 3, 10, QLatin1Char('0')));
        for (int i = 0; i < lines; ++i) {
            const auto offer =
                documententry::lookupCode(*DM1->ADOC1, w.kind(), code((n * 7919 + i * 31) % kProducts));
            w.addLine(*documententry::lineColumns(w.kind(), *offer, offer->price, Money::fromInt(1 + i % 3)));
        }
    }

    /// Benchmarks of other files run interleaved with their own data module: this one becomes the
    /// program's data module again whenever a benchmark of this file takes it.
    void makeCurrent() { DM1 = m_dm.get(); }

private:
    QString m_path;
    std::unique_ptr<TDM1> m_dm;
};

/// The shop of a benchmark's arguments: range(0) the lines kept (0: all), range(1) 0 fresh, 1 after a
/// session. Shops stay open for the run.
std::map<std::pair<int64_t, int64_t>, std::unique_ptr<Shop>>& openShops()
{
    static std::map<std::pair<int64_t, int64_t>, std::unique_ptr<Shop>> shops;
    return shops;
}

Shop& shop(const benchmark::State& state)
{
    auto& shops = openShops();
    // Closed while the application still exists: their data modules are Qt objects.
    if (shops.empty())
        qAddPostRoutine([] { openShops().clear(); });
    auto& s = shops[{state.range(0), state.range(1)}];
    if (!s)
        s = std::make_unique<Shop>(int(state.range(0)), state.range(1) ? Stage::AfterSession : Stage::Fresh);
    s->makeCurrent();
    return *s;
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

/// Times `settle` once an iteration on a fresh document of the kind with its lines: writing the lines and
/// making the header stay outside the timing.
template <typename Header>
void timeSettles(benchmark::State& state, DocKind kind, int lines, Header (*headerFor)(WorkingLines&),
                 const std::function<void(WorkingLines&, const Header&)>& settle)
{
    shop(state);
    FixedClock clock(QDate(2026, 5, 12));
    Session session;
    session.connection = DM1->ADOC1;
    WorkingLines w(session, documentKind(kind));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Shop::writeLines(w, lines, ++n);
        const Header h = headerFor(w);
        state.ResumeTiming();
        settle(w, h);
    }
    w.close();
}

void SettleDocument(benchmark::State& state)
{
    timeSettles<SalesHeader>(state, DocKind::Retail, kSaleLines, headerFor,
                             [](WorkingLines& w, const SalesHeader& h) {
                                 if (salesposting::settle(w, h))
                                     std::abort();
                             });
}

/// The statements a settle needs, prepared once, with nothing around them: the document's pending lines
/// found by its number.
void SettleAsBareStatements(benchmark::State& state)
{
    shop(state); // its module current before its statements are prepared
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
    timeSettles<SalesHeader>(
        state, DocKind::Retail, kSaleLines, headerFor, [&](WorkingLines&, const SalesHeader& h) {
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
    timeSettles<PurchaseHeader>(state, DocKind::Purchase, kPurchaseLines, purchaseHeaderFor,
                                [](WorkingLines& w, const PurchaseHeader& h) {
                                    if (purchaseposting::settle(w, h))
                                        std::abort();
                                });
}

/// The statements a purchase settle needs, prepared once, with nothing around them: the document's pending
/// lines found by its number.
void SettlePurchaseAsBareStatements(benchmark::State& state)
{
    shop(state); // its module current before its statements are prepared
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
        state, DocKind::Purchase, kPurchaseLines, purchaseHeaderFor,
        [&](WorkingLines&, const PurchaseHeader& h) {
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
    shop(state);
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

// Each on the whole three-year database and on its newest 100,000 and 10,000 lines, fresh and after a
// session.
void shops(benchmark::internal::Benchmark* b)
{
    for (int stage : {0, 1})
        for (int lines : {10000, 100000, 0})
            b->Args({lines, stage});
    b->ArgNames({"lines", "after"});
}

BENCHMARK(SettleDocument)->Apply(shops)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(SettleAsBareStatements)->Apply(shops)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(SettlePurchase)->Apply(shops)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(SettlePurchaseAsBareStatements)->Apply(shops)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(CodeLookup)->Args({0, 1})->ArgNames({"lines", "after"})->Unit(benchmark::kMicrosecond);
