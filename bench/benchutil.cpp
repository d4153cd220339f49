/*
 * Measures the benchmark process and reports on it. CPU time comes from the process's own clock.
 * Peak and current resident memory are read from /proc/self/status, which gives kilobytes, and are
 * turned into megabytes. A comparison's counters are set from CPU times summed over all
 * iterations, and the engine's query plan of a statement is printed.
 */
#include "benchutil.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>
#include <cstdio>
#include <ctime>

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void reportAgainstBare(benchmark::State& state, double bare, double shown, int rows)
{
    state.counters["rows"] = rows;
    // The times come in summed over all iterations and are divided here: 600 ms bare over 3
    // iterations gives 200 a line.
    state.counters["bare_cpu_ms"] = bare / double(state.iterations());
    state.counters["shown_cpu_ms"] = shown / double(state.iterations());
    // The ratio is 0 when bare is 0, so a division by zero never reaches the counter. For example,
    // bare 200 and shown 500 give 2.5.
    state.counters["x_bare"] = bare > 0 ? shown / bare : 0;
    state.counters["peak_MB"] = peakMb();
}

namespace {

// Scans the status file line by line until the format's sscanf fills kb. For example, "VmHWM:
// 204800 kB" gives 200. It returns 0 when the file can't be opened or no line matches.
double statusMb(const char* format)
{
    double kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, format, &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb / 1024;
}

} // namespace

double peakMb()
{
    return statusMb("VmHWM: %lf");
}

double residentMb()
{
    return statusMb("VmRSS: %lf");
}

void printPlan(QSqlDatabase db, const QString& sql, const QVariantList& values)
{
    QSqlQuery p(db);
    p.prepare(QStringLiteral("explain query plan ") + sql);
    for (const QVariant& v : values)
        p.addBindValue(v);
    p.exec();
    // Column 3 of SQLite's explain query plan rows holds the step's text.
    while (p.next())
        std::printf("    %s\n", p.value(3).toString().toUtf8().constData());
}
