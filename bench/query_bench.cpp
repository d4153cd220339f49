// Scale check: a query object over a sales-details table of a million rows, beside a bare forward-only read
// of the same rows, and the grid's first paint. Run: build/bench/kelvara_bench (QT_QPA_PLATFORM=offscreen).
#include "app/datamodule.h"
#include "app/ui/dbgrid.h"
#include "app/queryobject.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

// The row count is also part of the file name, so a different count builds and keeps a separate
// database.
constexpr int kRows = 1000000;

// An existing file is returned as it is, without checking its contents. Otherwise the schema is
// created and xsfx is filled.
QString benchDatabase()
{
    const QString path = QDir::temp().filePath(QStringLiteral("kelvara-bench-%1.mdb").arg(kRows));
    if (QFileInfo::exists(path))
        return path;
    Connection::createDatabase(path);
    {
        // This is a named connection of its own. It is closed inside the braces so that every copy
        // is gone before removeDatabase runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        db.open();
        // All million inserts go in one transaction; without it each insert would commit on its
        // own.
        db.transaction();
        QSqlQuery q(db);
        q.prepare(
            QStringLiteral("insert into xsfx (dh, rq, kh, jsr, txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < kRows; ++i) {
            // Each document number takes 400 rows. For example, i=1234 gives day 3, dh
            // "XSD20240003034" and rq "2024-04-04".
            const int day = i / 400;
            q.addBindValue(QStringLiteral("XSD2024%1%2")
                               .arg(day % 1000, 4, 10, QLatin1Char('0'))
                               .arg(i % 400, 3, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("2024-%1-%2")
                               .arg(1 + day % 12, 2, 10, QLatin1Char('0'))
                               .arg(1 + day % 28, 2, 10, QLatin1Char('0')));
            q.addBindValue(QStringLiteral("客户%1").arg(i % 300));
            q.addBindValue(QStringLiteral("店员%1").arg(i % 7));
            // Only 5000 distinct codes repeat through the table. For example, i=1234 gives
            // "69100001234".
            q.addBindValue(QStringLiteral("69%1").arg(100000000 + i % 5000));
            q.addBindValue(QStringLiteral("可口可乐 330ml 第%1款").arg(i % 5000));
            q.addBindValue(QStringLiteral("瓶"));
            q.addBindValue(1 + i % 9);
            q.addBindValue(QStringLiteral("3.50"));
            q.addBindValue(QStringLiteral("%1.50").arg(3 * (1 + i % 9)));
            q.addBindValue(QStringLiteral("2.10"));
            q.addBindValue(QStringLiteral("%1.10").arg(2 * (1 + i % 9)));
            q.addBindValue(1.4);
            q.exec();
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return path;
}

// On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes. It is the process's
// high-water mark and so includes earlier benchmarks.
long peakMegabytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// The forward-only query reads every column of every row, so the fetch and the value conversion
// are both timed without any caching.
void BareForwardRead(benchmark::State& state)
{
    TDM1 dm(benchDatabase());
    dm.connectDatabase();
    for (auto _ : state) {
        QSqlQuery q(dm.ADOC1->database());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("select*from xsfx"));
        const int n = q.record().count();
        qint64 rows = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
        // The counter is overwritten each iteration, so the last iteration's count is kept.
        state.counters["rows"] = double(rows);
    }
}

void QueryObjectOpen(benchmark::State& state)
{
    TDM1 dm(benchDatabase());
    dm.connectDatabase();
    for (auto _ : state) {
        // The statement is set again each iteration, so every iteration reopens and reads the
        // whole table.
        dm.AQxsfx1->setSql(QStringLiteral("select*from xsfx"));
        dm.AQxsfx1->open();
        state.counters["rows"] = double(dm.AQxsfx1->rowCount());
    }
    state.counters["peak_MB"] = double(peakMegabytes());
}

// The query opens once, outside the loop. Each iteration times only building the grid, binding
// five columns, sizing it and grabbing it. The two arguments, 1000 and kRows, bound the rows by
// id.
void GridFirstPaint(benchmark::State& state)
{
    TDM1 dm(benchDatabase());
    dm.connectDatabase();
    const int rows = int(state.range(0));
    dm.AQxsfx1->clearSql();
    dm.AQxsfx1->add(QStringLiteral("select*from xsfx where id<=?"), rows);
    dm.AQxsfx1->open();
    for (auto _ : state) {
        DBGrid grid;
        grid.bind(dm.AQxsfx1, {{QStringLiteral("dh"), QStringLiteral("单号"), 110},
                               {QStringLiteral("rq"), QStringLiteral("日期"), 80},
                               {QStringLiteral("ppgg"), QStringLiteral("商品名称"), 160},
                               {QStringLiteral("sl"), QStringLiteral("数量"), 60},
                               {QStringLiteral("je"), QStringLiteral("金额"), 80}});
        grid.resize(900, 600);
        // grab renders the widget into a pixmap, which forces a real paint even on the offscreen
        // platform.
        benchmark::DoNotOptimize(grid.grab());
    }
    state.counters["rows"] = double(rows);
}

} // namespace

BENCHMARK(BareForwardRead)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(QueryObjectOpen)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(GridFirstPaint)->Arg(1000)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // This must come before the QApplication is constructed, so that no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmark library strips its own flags after the application has taken its own.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
