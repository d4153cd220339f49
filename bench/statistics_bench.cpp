// The two statistics on the three-year database, each against the same statements run bare in the same
// run, with the query plan of the one-month statements printed once:
// - the purchase-sales-stock statistics opened through its query object and shown in a grid to its first
//   paint, against a bare forward-only QSqlQuery read of the same statement;
// - the comprehensive statistics through the shared query object, against its nine statements read one
//   after another by bare forward-only QSqlQuery; and, for the record, the same with every summed table
//   listed again through the query object after its sum, as the screens of old did.
// Works on whatever rows the database holds (movements and money rows may be none).
#include "benchdatabase.h"
#include "benchutil.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "finance/comprehensive.h"
#include "stock/stockstatistics.h"
#include "ui/dbgrid.h"

#include <QDir>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// All time, or June 2023.
std::optional<std::pair<QDate, QDate>> rangeOf(int64_t arg)
{
    if (arg == 0)
        return std::nullopt;
    return std::pair{QDate(2023, 6, 1), QDate(2023, 6, 30)};
}

const char* rangeName(int64_t arg)
{
    return arg == 0 ? "all time" : "one month";
}

/// Reads every value of a statement through a bare forward-only query; returns the rows read.
int bareRead(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery b(db);
    b.setForwardOnly(true);
    b.prepare(sql);
    for (const QVariant& v : values)
        b.addBindValue(v);
    b.exec();
    const int n = b.record().count();
    int rows = 0;
    while (b.next()) {
        ++rows;
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(b.value(i));
    }
    return rows;
}

void StockStatistics(benchmark::State& state)
{
    const auto range = rangeOf(state.range(0));
    TDM1 dm(benchDatabase());
    dm.connectDatabase();
    QueryObject* q = dm.AQkctj1;
    // As the screen does: its footer's two balance columns are totalled as the rows are read.
    q->keepTotals({s(u"ysl"), s(u"yje")});
    stockstatistics::compute(*q, QString(), range); // the statement as the screen builds it
    const QString sql = q->sql().join(u' ');
    const QVariantList values = q->boundValues();
    q->close();
    static QSet<int64_t> planned;
    if (!planned.contains(state.range(0))) {
        planned.insert(state.range(0));
        std::printf("\nstock statistics, %s: %s\n", rangeName(state.range(0)), sql.toUtf8().constData());
        printPlan(dm.ADOC1->database(), sql, values);
    }
    double bare = 0, shown = 0;
    int rows = 0;
    for (auto _ : state) {
        double t = cpuMs();
        bareRead(dm.ADOC1->database(), sql, values);
        bare += cpuMs() - t;
        t = cpuMs();
        stockstatistics::compute(*q, QString(), range);
        DBGrid grid;
        grid.bind(q, {{s(u"txm"), s(u"编码"), 100},
                      {s(u"ppgg"), s(u"商品名称"), 180},
                      {s(u"dw"), s(u"单位"), 45},
                      {s(u"cgsl"), s(u"采购数量"), 65},
                      {s(u"cgje"), s(u"采购金额"), 70},
                      {s(u"xssl"), s(u"销售数量"), 65},
                      {s(u"xsje"), s(u"销售金额"), 70},
                      {s(u"rksl"), s(u"异动数量"), 65},
                      {s(u"rkje"), s(u"异动金额"), 70},
                      {s(u"ysl"), s(u"结存数量"), 65},
                      {s(u"yje"), s(u"结存金额"), 70}});
        grid.resize(900, 600);
        benchmark::DoNotOptimize(grid.grab());
        // the status bar's two balance totals
        benchmark::DoNotOptimize(q->total(s(u"ysl")));
        benchmark::DoNotOptimize(q->total(s(u"yje")));
        shown += cpuMs() - t;
        rows = q->rowCount();
        q->close();
    }
    reportAgainstBare(state, bare, shown, rows);
}

/// The table a comprehensive statement sums, and the conditions after it ("" or " where ...").
std::pair<QString, QString> tableAndWhere(const QString& sql)
{
    const int from = int(sql.indexOf(s(u" from ")));
    const QString rest = sql.mid(from + 6);
    const int space = int(rest.indexOf(u' '));
    return space < 0 ? std::pair{rest, QString()} : std::pair{rest.left(space), rest.mid(space)};
}

void ComprehensiveStatistics(benchmark::State& state)
{
    const auto range = rangeOf(state.range(0));
    const bool relist = state.range(1) != 0;
    TDM1 dm(benchDatabase());
    dm.connectDatabase();
    const QVector<comprehensive::Statement> statements = comprehensive::statements(range);
    static QSet<int64_t> planned;
    if (!planned.contains(state.range(0))) {
        planned.insert(state.range(0));
        std::printf("\ncomprehensive statistics, %s:\n", rangeName(state.range(0)));
        for (const comprehensive::Statement& st : statements) {
            std::printf("  %s\n", st.sql.toUtf8().constData());
            printPlan(dm.ADOC1->database(), st.sql, st.values);
        }
    }
    QueryObject* q = dm.AQ1;
    double bare = 0, shown = 0;
    int listed = 0;
    for (auto _ : state) {
        double t = cpuMs();
        for (const comprehensive::Statement& st : statements)
            bareRead(dm.ADOC1->database(), st.sql, st.values);
        bare += cpuMs() - t;
        t = cpuMs();
        comprehensive::Figures f{};
        comprehensive::compute(*q, range, f);
        benchmark::DoNotOptimize(f);
        if (relist) {
            listed = 0;
            for (const comprehensive::Statement& st : statements) {
                const auto [table, where] = tableAndWhere(st.sql);
                q->clearSql();
                q->addLine(s(u"select * from ") + table + where + s(u" order by id"), st.values);
                q->open();
                listed += q->rowCount();
            }
            q->close();
        }
        shown += cpuMs() - t;
    }
    reportAgainstBare(state, bare, shown, listed);
}

} // namespace

// All time reads every line of the three tables: once a repetition is enough.
BENCHMARK(StockStatistics)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StockStatistics)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ComprehensiveStatistics)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
