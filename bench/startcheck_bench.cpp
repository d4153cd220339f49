// The database check at start-up on the three-year database, beside the engine doing the same work bare
// through its C interface in the same run: the header and schema check that start-up waits for on a file
// this large (against opening the file and reading its schema), and the table-by-table check that then
// runs in the background (against one `pragma quick_check` over the whole file). Run:
//   build/bench/kelvara_bench --benchmark_filter=StartCheck
#include "benchdatabase.h"
#include "benchutil.h"

#include "db/dbcheck.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <sqlite3.h>

namespace {

/// Opens the file read-only, runs the statement to its end and closes it again.
void bare(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::abort();
    while (sqlite3_step(st) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void StartCheck(benchmark::State& state)
{
    const QString path = benchDatabase();
    const bool whole = state.range(0) == 1;
    double shown = 0, engine = 0;
    for (auto _ : state) {
        double t = cpuMs();
        const dbcheck::Result r = whole ? dbcheck::checkTables(path) : dbcheck::checkAtStart(path, 0);
        shown += cpuMs() - t;
        if (r.damaged)
            std::abort();
        t = cpuMs();
        bare(path, whole ? "pragma quick_check" : "select sql from sqlite_master");
        engine += cpuMs() - t;
    }
    state.SetLabel(whole ? "every table (background)" : "header and schema (at start)");
    reportAgainstBare(state, engine, shown, 0);
    state.counters["file_MB"] = double(QFileInfo(path).size()) / (1 << 20);
}

} // namespace

BENCHMARK(StartCheck)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(StartCheck)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
