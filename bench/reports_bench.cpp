// The sales and purchase reports on the three-year database: each report's statement opened through the data
// module's query object and shown in a grid to its first paint, against the same statement read by a bare
// forward-only QSqlQuery in the same run, with the statement's query plan printed once.
#include "benchdatabase.h"
#include "benchutil.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "db/sqliteengine.h"
#include "purchasing/purchasereports.h"
#include "sales/salesreports.h"
#include "ui/dbgrid.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Makes a QString from a UTF-16 literal, so that the Chinese column titles and names keep their
// characters.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// A fixed month, so every run reports on the same slice of the three-year data.
std::pair<QDate, QDate> oneMonth()
{
    return {QDate(2023, 6, 1), QDate(2023, 6, 30)};
}

using Build = std::function<void(QueryObject&)>;

// Holds one report case: the name printed above its plan, and the call that fills a query object's
// statement and bound values as the report screen does.
struct Report
{
    const char* name;
    Build build;
};

// Each index is one benchmark argument through DenseRange, so an entry added here becomes a case
// with no other change.
const Report reports[] = {
    {"details, one month",
     [](QueryObject& q) {
         ConditionValues v;
         v.range = oneMonth();
         salesreports::listDetails(q, v);
     }},
    {"statistics, one month",
     [](QueryObject& q) {
         ConditionValues v;
         v.range = oneMonth();
         salesreports::computeStatistics(q, v, salesreports::Grouping::None);
     }},
    {"statistics by customer, one month",
     [](QueryObject& q) {
         ConditionValues v;
         v.range = oneMonth();
         salesreports::computeStatistics(q, v, salesreports::Grouping::Customer);
     }},
    {"drill-down of one product, all dates",
     [](QueryObject& q) {
         salesreports::DrillDown d;
         // This is the code and name of product 7919 in the scale data's pattern ("69" followed by
         // 100000000+7919).
         d.txm = s(u"69100007919");
         d.ppgg = s(u"可口可乐 330ml 第7919款");
         d.dw = s(u"瓶");
         salesreports::listDrillDown(q, d);
     }},
    {"commission, one month",
     [](QueryObject& q) { salesreports::computeCommissions(q, QString(), oneMonth()); }},
    {"purchase details, one month",
     [](QueryObject& q) {
         ConditionValues v;
         v.range = oneMonth();
         linereports::listDetails(purchasereports::report(), q, v);
     }},
    {"purchase statistics, one month",
     [](QueryObject& q) {
         ConditionValues v;
         v.range = oneMonth();
         linereports::computeStatistics(purchasereports::report(), q, v, linereports::Grouping::None);
     }},
    {"purchase statistics by supplier, one month",
     [](QueryObject& q) {
         ConditionValues v;
         v.range = oneMonth();
         linereports::computeStatistics(purchasereports::report(), q, v, linereports::Grouping::Party);
     }},
    {"purchase details, all dates",
     [](QueryObject& q) {
         // A default ConditionValues sets no range, so the report covers all dates.
         ConditionValues v;
         linereports::listDetails(purchasereports::report(), q, v);
     }},
    {"purchase statistics, all dates",
     [](QueryObject& q) {
         linereports::computeStatistics(purchasereports::report(), q, ConditionValues(),
                                        linereports::Grouping::None);
     }},
};

// Builds the statement once to capture its text and bound values, and prints its plan once. Each
// iteration then times a bare forward-only read of that text beside a fresh build shown in a grid.
void ReportStatement(benchmark::State& state)
{
    const Report& r = reports[state.range(0)];
    TDM1 dm(benchDatabase());
    dm.connectDatabase();
    QueryObject* q = dm.AQxshz1;
    r.build(*q); // the statement as the screen builds it
    const QString sql = q->sql().join(u' ');
    const QVariantList values = q->boundValues();
    // Closing here means the first timed build starts from a closed query, as every later
    // iteration does.
    q->close();
    // The set is static, so each report's plan prints once per process even when the benchmark
    // runs more than once.
    static QSet<int> planned;
    if (!planned.contains(int(state.range(0)))) {
        planned.insert(int(state.range(0)));
        std::printf("\n%s: %s\n", r.name, sql.toUtf8().constData());
        printPlan(dm.ADOC1->database(), sql, values);
    }
    double bare = 0, shown = 0;
    int rows = 0;
    for (auto _ : state) {
        double t = cpuMs();
        {
            QSqlQuery b(dm.ADOC1->database());
            b.setForwardOnly(true);
            b.prepare(sql);
            for (const QVariant& v : values)
                b.addBindValue(v);
            b.exec();
            const int n = b.record().count();
            while (b.next())
                for (int i = 0; i < n; ++i)
                    benchmark::DoNotOptimize(b.value(i));
        }
        bare += cpuMs() - t;
        t = cpuMs();
        // The shown time includes running the statement through the query object as well as
        // binding and painting the grid.
        r.build(*q);
        DBGrid grid;
        // Every report is shown with the same three columns, so the paint cost is comparable
        // across the cases.
        grid.bind(
            q, {{s(u"txm"), s(u"编码"), 110}, {s(u"ppgg"), s(u"商品名称"), 200}, {s(u"dw"), s(u"单位"), 45}});
        grid.resize(900, 600);
        benchmark::DoNotOptimize(grid.grab());
        shown += cpuMs() - t;
        // The row count is read before close and the last iteration's value kept; close leaves the
        // next build starting clean.
        rows = q->rowCount();
        q->close();
    }
    state.counters["rows"] = rows;
    state.counters["bare_cpu_ms"] = bare / double(state.iterations());
    state.counters["shown_cpu_ms"] = shown / double(state.iterations());
    // Gives 0 when the bare time is 0, as reportAgainstBare does.
    state.counters["x_bare"] = bare > 0 ? shown / bare : 0;
    state.counters["peak_MB"] = peakMb();
}

} // namespace

BENCHMARK(ReportStatement)
    ->DenseRange(0, int(std::size(reports)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
