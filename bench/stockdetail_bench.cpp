// The stock detail over 100,000 products: the screen opening to its first paint beside a bare forward-only
// read of the same two statements, and zeroing every listed row in one transaction beside the same updates
// sent as one bare prepared statement. Run:
//   build/bench/kelvara_bench --benchmark_filter=StockDetail
#include "app/datamodule.h"
#include "db/queryobject.h"
#include "stock/stockdetail.h"
#include "stock/ui/tfkcfx1.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kProducts = 100000;

/// 100,000 products in 40 categories, made as the standard scale database makes its products.
class StockShop
{
public:
    StockShop()
    {
        m_path = QDir::temp().filePath(QStringLiteral("kelvara-stock-bench.mdb"));
        QFile::remove(m_path);
        Connection::createDatabase(m_path);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(m_path).constData(), &db);
        const char* fill = R"(
begin;
with recursive n(i) as (select 0 union all select i + 1 from n where i < 39)
insert into lb (lb) select '类别' || i from n;
with recursive n(i) as (select 0 union all select i + 1 from n where i < 99999)
insert into sp (lb, ppgg, txm, dw, jj, xjpf, xjls, kcsl, kcjg, kcje)
select '类别' || (i % 40), '可口可乐 330ml 第' || i || '款', '69' || (100000000 + i), '瓶',
       2.1, 3.2, 3.5, i % 50, 2.1, (i % 50) * 2.1 from n;
commit;
)";
        char* err = nullptr;
        if (sqlite3_exec(db, fill, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "stock bench database: %s\n", err);
            std::exit(1);
        }
        sqlite3_close(db);
        m_dm = std::make_unique<TDM1>(m_path);
        m_dm->connectDatabase();
    }
    ~StockShop()
    {
        m_dm.reset();
        QFile::remove(m_path);
    }
    /// The stock as it was made, so every zeroing starts from the same rows.
    void restock()
    {
        QSqlQuery q(DM1->ADOC1->database());
        q.exec(QStringLiteral("update sp set kcsl=id % 50, kcje=round((id % 50) * 2.1, 2)"));
    }
    /// Benchmarks of other files run interleaved with their own data module.
    void makeCurrent() { DM1 = m_dm.get(); }

private:
    QString m_path;
    std::unique_ptr<TDM1> m_dm;
};

StockShop& stockShop()
{
    static StockShop s;
    s.makeCurrent();
    return s;
}

// What the screen's opening reads, read bare: the totals, then every product by name, every column.
void StockDetailBareRead(benchmark::State& state)
{
    stockShop();
    for (auto _ : state) {
        QSqlQuery sums(DM1->ADOC1->database());
        sums.setForwardOnly(true);
        sums.exec(QStringLiteral("SELECT sum(kcsl),sum(kcje) FROM sp"));
        while (sums.next()) {
            benchmark::DoNotOptimize(sums.value(0));
            benchmark::DoNotOptimize(sums.value(1));
        }
        QSqlQuery q(DM1->ADOC1->database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT * FROM sp\norder by ppgg collate zh"));
        const int n = q.record().count();
        int rows = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
        state.counters["rows"] = rows;
    }
}

// The screen made, shown (its opening listing and totals) and painted once.
void StockDetailOpenToFirstPaint(benchmark::State& state)
{
    stockShop();
    for (auto _ : state) {
        TFkcfx1 screen(stockdetail::Permissions{true, true});
        screen.resize(800, 480);
        screen.show();
        benchmark::DoNotOptimize(screen.grab());
        state.counters["rows"] = DM1->AQkcfx1->rowCount();
    }
}

void StockDetailZeroListed(benchmark::State& state)
{
    StockShop& s = stockShop();
    for (auto _ : state) {
        state.PauseTiming();
        s.restock();
        stockdetail::listAll(*DM1->AQkcfx1);
        state.ResumeTiming();
        state.counters["rows"] = stockdetail::zeroListed(*DM1->ADOC1, *DM1->AQkcfx1);
    }
    DM1->AQkcfx1->close();
}

// The same updates, one prepared statement per listed id, in one transaction.
void StockDetailZeroAsBareUpdates(benchmark::State& state)
{
    StockShop& s = stockShop();
    for (auto _ : state) {
        state.PauseTiming();
        s.restock();
        stockdetail::listAll(*DM1->AQkcfx1);
        QVector<qint64> ids;
        const int idColumn = DM1->AQkcfx1->fieldIndex(QStringLiteral("id"));
        for (int row = 0; row < DM1->AQkcfx1->rowCount(); ++row)
            ids.append(DM1->AQkcfx1->valueAt(row, idColumn).toLongLong());
        state.ResumeTiming();
        QSqlDatabase db = DM1->ADOC1->database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update sp set kcsl=0, kcje=0 where id=?"));
        for (qint64 id : ids) {
            q.bindValue(0, id);
            if (!q.exec())
                std::abort();
        }
        db.commit();
        state.counters["rows"] = double(ids.size());
    }
    DM1->AQkcfx1->close();
}

} // namespace

BENCHMARK(StockDetailBareRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StockDetailOpenToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StockDetailZeroListed)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StockDetailZeroAsBareUpdates)->Unit(benchmark::kMillisecond)->Iterations(3);
