#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

/// The process's CPU time in milliseconds: the benchmarks compare CPU time, since the machine may be shared.
double cpuMs();

/// The process's peak resident memory in megabytes (VmHWM).
double peakMb();
/// The process's resident memory now, in megabytes (VmRSS).
double residentMb();

namespace benchmark {
class State;
}

/// Puts a program-against-bare comparison on the benchmark's line: the rows, both CPU times an iteration
/// (summed over the iterations in bare and shown), their ratio and the peak memory.
void reportAgainstBare(benchmark::State& state, double bare, double shown, int rows);

/// Prints the engine's query plan of a statement with its bound values, one step a line.
void printPlan(QSqlDatabase db, const QString& sql, const QVariantList& values);
