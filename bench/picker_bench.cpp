// The product picker on the three-year database's 100,000 products, each against the engine alone in the
// same run, with the query plans printed once:
// - a keystroke: the last key of a text typed into the search field until its list is shown, against the
//   same search statement stepped through the C API (every column of every row found);
// - a code typed in one go (the scale data's codes have 11 digits): its keys and the search until the
//   code's product is shown, against one prepared lookup of the code through the C API; the rest of the
//   search (the whole table for the text elsewhere in names and categories) is given beside it.
#include "benchdatabase.h"
#include "benchutil.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "db/sqliteengine.h"
#include "masterdata/ui/productsearch.h"
#include "masterdata/ui/tfsp2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// Types the text into the field key by key, as the keyboard or a scanner does.
void type(QLineEdit* field, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

void emptyField(QLineEdit* field)
{
    const QSignalBlocker quiet(field);
    field->clear();
}

/// Steps a statement with its text values bound through the C API, reading every column of every row.
int stepAll(sqlite3* db, const char* sql, const QStringList& values)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray v = values[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    const int n = sqlite3_column_count(stmt);
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(stmt, c));
        }
        ++rows;
    }
    sqlite3_finalize(stmt);
    return rows;
}

struct Picker
{
    Picker() : dm(benchDatabase())
    {
        dm.connectDatabase();
        picker = std::make_unique<TFsp2>();
        picker->show();
    }
    sqlite3* handle() const { return sqliteengine::handleOf(dm.ADOC1->database()); }
    void printPlanOnce(const char* what)
    {
        static QSet<QString> planned;
        const QString sql = dm.AQsp1->sql().join(u' ');
        if (planned.contains(sql))
            return;
        planned.insert(sql);
        std::printf("\n%s: %s\n", what, sql.toUtf8().constData());
        printPlan(dm.ADOC1->database(), sql, dm.AQsp1->boundValues());
    }
    TDM1 dm;
    std::unique_ptr<TFsp2> picker;
};

/// The texts typed before the timed key, and the timed key: few rows, a thousand, every product.
const char16_t* const keystrokeTexts[][2] = {{u"471", u"1"}, {u"第4", u"7"}, {u"", u"可"}};

void PickerKeystroke(benchmark::State& state)
{
    const auto& [before, key] = keystrokeTexts[state.range(0)];
    const QString text = s(before) + s(key);
    Picker p;
    const QByteArray bareSql = "SELECT * FROM sp where ppgg like ?1 or txm like ?1 or lb like ?1 "
                               "order by ppgg collate zh";
    const QString part = u'%' + text + u'%';
    double bare = 0, shown = 0;
    int rows = 0;
    // The first search of a session puts every name it finds in the order of names once (the places are
    // kept for the process): timed apart, as first_search_cpu_ms, when no benchmark before did it.
    emptyField(p.picker->search);
    double t0 = cpuMs();
    type(p.picker->search, text);
    p.picker->searcher->flush();
    state.counters["first_search_cpu_ms"] = cpuMs() - t0;
    for (auto _ : state) {
        emptyField(p.picker->search);
        type(p.picker->search, s(before));
        p.picker->searcher->flush();
        double t = cpuMs();
        type(p.picker->search, s(key));
        p.picker->searcher->flush();
        shown += cpuMs() - t;
        rows = p.dm.AQsp1->rowCount();
        t = cpuMs();
        benchmark::DoNotOptimize(stepAll(p.handle(), bareSql.constData(), {part}));
        bare += cpuMs() - t;
    }
    p.printPlanOnce("picker keystroke");
    state.SetLabel(text.toStdString());
    reportAgainstBare(state, bare, shown, rows);
}

void PickerTypedCode(benchmark::State& state)
{
    Picker p;
    const QString code = QStringLiteral("69100047110");
    double bare = 0, shown = 0, whole = 0;
    bool found = true, first = true;
    int rows = 0;
    for (auto _ : state) {
        emptyField(p.picker->search);
        double t = cpuMs();
        type(p.picker->search, code);
        p.picker->searcher->runStep();
        shown += cpuMs() - t;
        found = found && p.dm.AQsp1->rowCount() >= 1 && p.dm.AQsp1->text(QStringLiteral("txm")) == code;
        if (first)
            p.printPlanOnce("typed code, shown");
        first = false;
        t = cpuMs();
        p.picker->searcher->flush();
        whole += cpuMs() - t;
        rows = p.dm.AQsp1->rowCount();
        t = cpuMs();
        benchmark::DoNotOptimize(stepAll(p.handle(), "select * from sp where txm=?", {code}));
        bare += cpuMs() - t;
    }
    if (!found)
        state.SkipWithError("the typed code's product was not shown");
    p.printPlanOnce("typed code, whole search");
    reportAgainstBare(state, bare, shown, rows);
    state.counters["whole_search_cpu_ms"] = whole / double(state.iterations());
}

} // namespace

BENCHMARK(PickerKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(PickerTypedCode)->Unit(benchmark::kMillisecond)->Iterations(10);
