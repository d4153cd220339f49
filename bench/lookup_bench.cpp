// The till's lookup by code, as every change of the code field runs it, beside the same selection prepared
// once through SQLite's C interface and stepped by hand, in the same run over the three-year database's
// 100,000 products. Both look up the same codes in turn; the counters give the CPU microseconds of one
// lookup each and their ratio. Run:
//   build/bench/kelvara_bench --benchmark_filter=TillLookup
#include "benchdatabase.h"
#include "benchutil.h"

#include "app/datamodule.h"
#include "db/sqliteengine.h"
#include "store/documententry.h"
#include "store/documentkind.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

constexpr int kProducts = 100000;
constexpr int kRounds = 2000;

QString code(int i)
{
    return QStringLiteral("69%1").arg(100000000 + i);
}

void TillLookup(benchmark::State& state)
{
    TDM1 dm(benchDatabase());
    dm.connectDatabase();
    const DocumentKind& kind = documentKind(DocKind::Retail);
    const QString sql = documententry::lookupStatement(kind);
    static bool planned = false;
    if (!planned) {
        planned = true;
        std::printf("\ntill lookup: %s\n", sql.toUtf8().constData());
        printPlan(dm.ADOC1->database(), sql, {code(4242)});
    }
    sqlite3* db = sqliteengine::handleOf(dm.ADOC1->database());
    sqlite3_stmt* bare = nullptr;
    const QByteArray text = sql.toUtf8();
    if (!db || sqlite3_prepare_v2(db, text.constData(), int(text.size()), &bare, nullptr) != SQLITE_OK)
        std::abort();
    // The codes as the clerk types them, ready before either side is timed.
    QStringList codes;
    QList<QByteArray> utf8;
    for (int i = 0; i < kRounds; ++i) {
        codes << code((i * 7919) % kProducts);
        utf8 << codes.back().toUtf8();
    }
    double till = 0, capi = 0;
    long lookups = 0;
    for (auto _ : state) {
        double t = cpuMs();
        for (const QString& c : codes) {
            const auto offer = documententry::lookupCode(*DM1->ADOC1, kind, c);
            if (!offer)
                std::abort();
            benchmark::DoNotOptimize(offer);
        }
        till += cpuMs() - t;
        t = cpuMs();
        for (const QByteArray& c : utf8) {
            sqlite3_reset(bare);
            sqlite3_bind_text(bare, 1, c.constData(), int(c.size()), SQLITE_STATIC);
            int rows = 0;
            while (sqlite3_step(bare) == SQLITE_ROW) {
                ++rows;
                benchmark::DoNotOptimize(sqlite3_column_int64(bare, 0));
                for (int col = 1; col < 4; ++col)
                    benchmark::DoNotOptimize(sqlite3_column_text(bare, col));
                for (int col = 4; col < 7; ++col)
                    benchmark::DoNotOptimize(sqlite3_column_double(bare, col));
            }
            if (rows != 1)
                std::abort();
        }
        capi += cpuMs() - t;
        lookups += kRounds;
    }
    sqlite3_finalize(bare);
    state.counters["till_us"] = till * 1000 / double(lookups);
    state.counters["capi_us"] = capi * 1000 / double(lookups);
    state.counters["ratio"] = capi > 0 ? till / capi : 0;
}

} // namespace

BENCHMARK(TillLookup)->Unit(benchmark::kMillisecond)->Iterations(5);
