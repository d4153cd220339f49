// The spreadsheet export of 100,000 rows by 12 columns (the grid's snapshot and the .xlsx written through
// the program's writer) beside libxlsxwriter alone writing the same cells; and the import of 10,000
// product rows in one transaction beside the same rows sent as bare prepared inserts, and the reading of
// those rows from their .xlsx. Run:
//   build/bench/kelvara_bench --benchmark_filter=Sheet
#include "app/datamodule.h"
#include "app/spreadsheet.h"
#include "db/queryobject.h"
#include "masterdata/sheetimport.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <memory>
#include <xlsxwriter.h>

namespace {

constexpr int kExportRows = 100000;
constexpr int kImportRows = 10000;

/// A database of 100,000 products in the temporary folder, and the first twelve grid columns of sp.
class SheetShop
{
public:
    SheetShop()
    {
        m_path = QDir::temp().filePath(QStringLiteral("kelvara-sheets-bench.mdb"));
        QFile::remove(m_path);
        Connection::createDatabase(m_path);
        m_dm = std::make_unique<TDM1>(m_path);
        m_dm->connectDatabase();
        Transaction t(*DM1->ADOC1);
        QSqlQuery q(DM1->ADOC1->database());
        q.prepare(
            QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje, slt, jet) "
                           "values ('饮料', ?, ?, '瓶', 2.2, 3, 3.5, 1000, 2.1, 2100, 0.1, 0)"));
        for (int i = 0; i < kExportRows; ++i) {
            q.bindValue(0, QStringLiteral("69%1").arg(100000000 + i));
            q.bindValue(1, QStringLiteral("商品%1").arg(i));
            if (!q.exec())
                std::abort();
        }
        t.commit();
        for (const char* f :
             {"lb", "txm", "ppgg", "dw", "jj", "xjpf", "xjls", "kcsl", "kcjg", "kcje", "slt", "jet"})
            columns.append(GridColumn{QString::fromLatin1(f), QString::fromLatin1(f)});
    }
    ~SheetShop()
    {
        m_dm.reset();
        QFile::remove(m_path);
    }
    QVector<GridColumn> columns;

    /// Benchmarks of other files run interleaved with their own data module: this one becomes the
    /// program's data module again whenever a benchmark of this file takes it.
    void makeCurrent() { DM1 = m_dm.get(); }

private:
    QString m_path;
    std::unique_ptr<TDM1> m_dm;
};

SheetShop& shop()
{
    static SheetShop s;
    s.makeCurrent();
    return s;
}

QueryObject& openProducts()
{
    QueryObject* q = DM1->AQsp1;
    if (!q->isOpen()) {
        q->clearSql();
        q->add(QStringLiteral("select * from sp order by id"));
        q->open();
    }
    return *q;
}

QString outPath()
{
    return QDir::temp().filePath(QStringLiteral("kelvara-sheets-bench.xlsx"));
}

void SheetExport(benchmark::State& state)
{
    shop();
    QueryObject& q = openProducts();
    for (auto _ : state) {
        const spreadsheet::SheetTable table = spreadsheet::tableOf(q, shop().columns);
        if (!spreadsheet::writeXlsx(outPath(), table).isEmpty())
            state.SkipWithError("export failed");
    }
    QFile::remove(outPath());
}

void SheetXlsxwriterAlone(benchmark::State& state)
{
    shop();
    const spreadsheet::SheetTable table = spreadsheet::tableOf(openProducts(), shop().columns);
    // The cells as UTF-8 before timing: what the library is handed, nothing of the program's own.
    std::vector<std::vector<QByteArray>> cells;
    for (const QStringList& r : table.rows) {
        cells.emplace_back();
        for (const QString& c : r)
            cells.back().push_back(c.toUtf8());
    }
    const QByteArray path = QFile::encodeName(outPath());
    for (auto _ : state) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
        lxw_format* text = workbook_add_format(book);
        format_set_num_format(text, "@");
        for (lxw_row_t r = 0; r < cells.size(); ++r)
            for (lxw_col_t c = 0; c < cells[r].size(); ++c)
                worksheet_write_string(sheet, r + 1, c, cells[r][c].constData(), text);
        workbook_close(book);
    }
    QFile::remove(outPath());
}

QString importSheetPath()
{
    static const QString path = [] {
        spreadsheet::SheetTable t;
        t.titles = sheetimport::mode(QStringLiteral("sp"))->headings;
        for (int i = 0; i < kImportRows; ++i)
            t.rows.append(QStringList{
                QStringLiteral("导入"), QStringLiteral("88%1").arg(i), QStringLiteral("导入商品%1").arg(i),
                QStringLiteral("个"), QStringLiteral("1.5"), QStringLiteral("2"), QStringLiteral("2.5"),
                QStringLiteral("10"), QStringLiteral("1.5"), QStringLiteral("15"), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("描述"), QString()});
        const QString p = QDir::temp().filePath(QStringLiteral("kelvara-sheets-import.xlsx"));
        if (!spreadsheet::writeXlsx(p, t).isEmpty())
            std::abort();
        return p;
    }();
    return path;
}

void removeImported()
{
    QSqlQuery q(DM1->ADOC1->database());
    q.exec(QStringLiteral("delete from sp where lb='导入'"));
}

// The import's own work, the sheet already read: the lookups of the repeats and the inserts in one
// transaction. SheetReadOnly times the reading of the file.
void SheetImport(benchmark::State& state)
{
    shop();
    DM1->AQsp1->close();
    const auto sheet = spreadsheet::readFirstSheet(importSheetPath());
    if (!sheet.ok())
        std::abort();
    for (auto _ : state) {
        auto outcome =
            sheetimport::importSheet(*DM1->ADOC1, *sheetimport::mode(QStringLiteral("sp")), *sheet);
        if (!outcome.ok() || outcome->inserted != kImportRows)
            state.SkipWithError("import failed");
        state.PauseTiming();
        removeImported();
        state.ResumeTiming();
    }
}

void SheetReadOnly(benchmark::State& state)
{
    const QString path = importSheetPath();
    for (auto _ : state)
        if (!spreadsheet::readFirstSheet(path).ok())
            state.SkipWithError("read failed");
}

void SheetBareInserts(benchmark::State& state)
{
    shop();
    DM1->AQsp1->close();
    for (auto _ : state) {
        Transaction t(*DM1->ADOC1);
        QSqlQuery q(DM1->ADOC1->database());
        q.prepare(QStringLiteral("insert into sp (lb,txm,ppgg,dw,jj,xjpf,xjls,kcsl,kcjg,kcje,slt,jet,ms,bz) "
                                 "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < kImportRows; ++i) {
            const QVariantList v{QStringLiteral("导入"),
                                 QStringLiteral("88%1").arg(i),
                                 QStringLiteral("导入商品%1").arg(i),
                                 QStringLiteral("个"),
                                 QStringLiteral("1.5"),
                                 QStringLiteral("2"),
                                 QStringLiteral("2.5"),
                                 QStringLiteral("10"),
                                 QStringLiteral("1.5"),
                                 QStringLiteral("15"),
                                 QStringLiteral("0"),
                                 QStringLiteral("0"),
                                 QStringLiteral("描述"),
                                 QStringLiteral("")};
            for (int c = 0; c < v.size(); ++c)
                q.bindValue(c, v[c]);
            if (!q.exec())
                std::abort();
        }
        t.commit();
        state.PauseTiming();
        removeImported();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(SheetExport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SheetXlsxwriterAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SheetImport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SheetReadOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(SheetBareInserts)->Unit(benchmark::kMillisecond)->Iterations(5);
