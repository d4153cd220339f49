/*
 * Tests importing product, supplier and employee sheets from .xlsx and .xls files, exporting a
 * grid to .xlsx and reading it back, and reading damaged or oversized workbooks. Fixture files are
 * written at run time. libxlsxwriter writes the .xlsx files, a python3 xlwt script writes the .xls
 * files, and a python3 zipfile script hand-makes .xlsx files whose sheet XML no writer produces.
 * Imports go through sheetimport::importFile with a mode picked by table keyword; each outcome
 * holds either inserted and skipped counts or a refusal message. Stored rows are read back through
 * count, scalar and products().
 */
#include "app/spreadsheet.h"
#include "masterdata/sheetimport.h"
#include "testutil/dbfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <xlsxwriter.h>

namespace {

using Rows = QVector<QStringList>;

// Turns a list of UTF-16 literals into one sheet row; an empty list gives a row with no cells.
QStringList row(std::initializer_list<const char16_t*> cells)
{
    QStringList r;
    for (const char16_t* c : cells)
        r.append(QString::fromUtf16(c));
    return r;
}

/// An ".xlsx" written cell by cell by libxlsxwriter itself: shared strings, numbers where the text reads
/// as a number (unless it starts with 0), dates under a date format.
void writeXlsxFixture(const QString& path, const QString& sheetName, const Rows& rows)
{
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.toUtf8().constData());
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& t = rows[r][c];
            bool number = false;
            const double d = t.toDouble(&number);
            if (t.isEmpty())
                continue;
            // Every "date:" cell gets the same fixed date under the yyyy-mm-dd format, whatever
            // follows the prefix.
            if (t.startsWith(QStringLiteral("date:"))) {
                lxw_datetime dt{2026, 3, 4, 0, 0, 0};
                worksheet_write_datetime(sheet, r, c, &dt, date);
            } else if (number && !t.startsWith(u'0')) {
                worksheet_write_number(sheet, r, c, d, nullptr);
            } else {
                worksheet_write_string(sheet, r, c, t.toUtf8().constData(), nullptr);
            }
        }
    // An ASSERT inside a void helper ends only the helper. The calling test goes on and fails at
    // its own checks.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

/// The same sheet as an Excel 97-2003 ".xls", written by python3-xlwt.
void writeXlsFixture(const QString& path, const QString& sheetName, const Rows& rows)
{
    QString cells;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString& t = rows[r][c];
            bool number = false;
            t.toDouble(&number);
            if (t.isEmpty())
                continue;
            // Each cell becomes one Python s.write call with the same choice as the .xlsx writer:
            // a date, a bare number, or the text in single quotes.
            const QString value =
                t.startsWith(QStringLiteral("date:"))
                    ? QStringLiteral("datetime.date(2026,3,4), xlwt.easyxf(num_format_str='yyyy-mm-dd')")
                : (number && !t.startsWith(u'0'))
                    ? t
                    : QStringLiteral("%1").arg(QStringLiteral("'") + t + QStringLiteral("'"));
            cells += QStringLiteral("s.write(%1,%2,%3)\n").arg(r).arg(c).arg(value);
        }
    // The sheet name and the path are pasted into the script, the path as a raw string so that
    // backslashes pass through unchanged.
    const QString script = QStringLiteral("import datetime, xlwt\nb=xlwt.Workbook(encoding='utf-8')\n"
                                          "s=b.add_sheet('%1')\n%2b.save(r'%3')\n")
                               .arg(sheetName, cells, path);
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
    // The script runs under the system python3 with up to 60 seconds to finish. A non-zero exit
    // fails the check and shows python's error output.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
}

/// An ".xlsx" of one sheet "Sheet1" made by hand (python3's zipfile), its sheetData given as XML: for
/// cells no writer of ours makes. The piece repeated is written repeat times (rounded down to 65536) after
/// the body, so that the file stays small whatever it unpacks to.
void writeRawXlsx(const QString& path, const QString& sheetData, const QString& repeated = {},
                  qint64 repeat = 0)
{
    // The zip holds only workbook.xml, its relations and sheet1.xml. The sheet part is opened with
    // force_zip64 so it may grow past plain zip size limits.
    const QString script = QStringLiteral(R"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)
z.writestr('xl/workbook.xml', '<workbook><sheets><sheet name="Sheet1" r:id="rId1" xmlns:r="r"/></sheets></workbook>')
z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:
    f.write(('<worksheet><sheetData>' + sys.argv[2]).encode())
    piece = sys.argv[3].encode() * 65536
    for i in range(int(sys.argv[4]) // 65536):
        f.write(piece)
    f.write(b'</sheetData></worksheet>')
z.close()
)");
    QProcess p;
    // Path, body, repeated piece and count arrive as sys.argv[1..4]. For example, repeat 100000
    // gives 100000 // 65536 = 1 write of 65536 pieces, and repeat 65535 gives none.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), script, path, sheetData, repeated, QString::number(repeat)});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
}

// Fourteen headings come first, then four data rows and one row with no cells. Two products
// import, the repeat and the row without a unit are skipped, and the empty row writes nothing to
// the file.
Rows productSheet()
{
    return {
        row({u"类别", u"编码", u"商品名称", u"单位", u"采购单价", u"批发单价", u"零售单价", u"库存数量",
             u"库存单价", u"库存金额", u"数量提成", u"金额提成", u"商品描述", u"备注"}),
        row({u"饮料", u"00123", u"可乐", u"瓶", u"1.5", u"2", u"2.5", u"10", u"1.5", u"15", u"0.1", u"0", u"",
             u"date:"}),
        row({u"饮料", u"6901", u"雪碧", u"瓶", u"1.25", u"", u"3", u"", u"", u"", u"", u"", u"柠檬味", u""}),
        // A repeat of the first product (name, code, unit) and a row without a unit: skipped.
        row({u"饮料", u"00123", u"可乐", u"瓶", u"9", u"9", u"9", u"9", u"9", u"81", u"", u"", u"", u""}),
        row({u"饮料", u"777", u"芬达", u"", u"1", u"", u"", u"", u"", u"", u"", u"", u"", u""}), row({})};
}

class Sheets : public DbFixture
{
protected:
    QString file(const QString& name) const { return dir.filePath(name); }
    Connection& conn() { return *DM1->ADOC1; }
    // Dereferences the mode found for the keyword, so the keyword must be one that
    // sheetimport::mode knows.
    const ImportMode& mode(const char* keyword) { return *sheetimport::mode(QString::fromLatin1(keyword)); }

    /// Every product row as "field|field|...", in insertion order.
    QStringList products()
    {
        QStringList out;
        DM1->AQ1->clearSql();
        // The 14 sheet columns plus typeof(txm) and typeof(ms), which tell text storage apart from
        // NULL or a number.
        DM1->AQ1->add(QStringLiteral(
            "select lb,txm,ppgg,dw,jj,xjpf,xjls,kcsl,kcjg,kcje,slt,jet,ms,bz,typeof(txm),typeof(ms) from sp "
            "order by id"));
        DM1->AQ1->open();
        for (DM1->AQ1->first(); !DM1->AQ1->eof(); DM1->AQ1->next()) {
            QStringList f;
            // 16 = 14 fields + 2 typeof columns; this count must follow the select list.
            for (int i = 0; i < 16; ++i)
                f.append(DM1->AQ1->textAt(DM1->AQ1->currentRow(), i));
            out.append(f.join(u'|'));
        }
        DM1->AQ1->close();
        return out;
    }
};

TEST_F(Sheets, XlsAndXlsxOfTheSameProductSheetImportTheSameRows)
{
    writeXlsxFixture(file(QStringLiteral("p.xlsx")), QStringLiteral("Sheet1"), productSheet());
    writeXlsFixture(file(QStringLiteral("p.xls")), QStringLiteral("Sheet1"), productSheet());

    const int before = count(QStringLiteral("sp"));
    QStringList results[2];
    int i = 0;
    for (const char* name : {"p.xlsx", "p.xls"}) {
        // Emptying sp before each file makes both imports start from the same table, so their rows
        // can be compared.
        exec(QStringLiteral("delete from sp"));
        auto outcome = sheetimport::importFile(conn(), mode("sp"), file(QString::fromLatin1(name)));
        ASSERT_TRUE(outcome.ok()) << qPrintable(outcome.refusal().message);
        EXPECT_EQ(outcome->inserted, 2) << name;
        // skippedEmpty counts the row without a unit; skippedRepeats counts the second 00123 row.
        EXPECT_EQ(outcome->skippedEmpty, 1);
        EXPECT_EQ(outcome->skippedRepeats, 1);
        const QString text = sheetimport::successText(*outcome);
        EXPECT_TRUE(text.startsWith(QStringLiteral("批量导入成功!"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("1 行的必填项为空"))) << qPrintable(text);
        results[i++] = products();
    }
    (void)before;
    EXPECT_EQ(results[0], results[1]);
    ASSERT_EQ(results[0].size(), 2);
    // The code stays text with its zeros, amounts are stored as money, a date cell as its date text and
    // an empty text cell as "" rather than NULL.
    EXPECT_EQ(results[0][0],
              QStringLiteral("饮料|00123|可乐|瓶|1.5|2|2.5|10|1.5|15|0.1|0||2026-03-04|text|text"));
    EXPECT_EQ(results[0][1], QStringLiteral("饮料|6901|雪碧|瓶|1.25|0|3|0|0|0|0|0|柠檬味||text|text"));

    // A second import of the same sheet finds every product there already.
    auto again = sheetimport::importFile(conn(), mode("sp"), file(QStringLiteral("p.xls")));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again->inserted, 0);
    EXPECT_EQ(again->skippedRepeats, 3);
    EXPECT_EQ(products(), results[1]);
}

TEST_F(Sheets, SuppliersImportedTwiceAddNothingTheSecondTime)
{
    exec(QStringLiteral("insert into ghs(mc) values('老供应商')"));
    // The headings come in another order with an extra column. The values checked below still land
    // in the right fields, so columns are matched by heading text.
    const Rows sheet = {row({u"备注", u"名称", u"联系人", u"联系电话", u"传真号码", u"联系地址", u"邮政编码",
                             u"开户银行", u"银行帐号", u"多余的列"}),
                        row({u"月结", u"新供应商", u"王", u"0101", u"", u"", u"100000", u"", u"", u"x"}),
                        row({u"", u"新供应商", u"李"}), row({u"", u"老供应商", u"张"}),
                        row({u"没有名称的行", u""})};
    writeXlsxFixture(file(QStringLiteral("g.xlsx")), QStringLiteral("Sheet1"), sheet);

    auto first = sheetimport::importFile(conn(), mode("ghs"), file(QStringLiteral("g.xlsx")));
    ASSERT_TRUE(first.ok()) << qPrintable(first.refusal().message);
    // Two rows with one new name are both inserted; the name already there is left out.
    EXPECT_EQ(first->inserted, 2);
    EXPECT_EQ(first->skippedEmpty, 1);
    // 1 supplier already there + 2 inserted = 3.
    EXPECT_EQ(count(QStringLiteral("ghs")), 3);
    EXPECT_EQ(scalar(QStringLiteral("select bz from ghs where lxr='王'")).toString(), QStringLiteral("月结"));
    // 100000 is written as a number cell and reads back as the text 100000.
    EXPECT_EQ(scalar(QStringLiteral("select yb from ghs where lxr='王'")).toString(),
              QStringLiteral("100000"));

    auto second = sheetimport::importFile(conn(), mode("ghs"), file(QStringLiteral("g.xlsx")));
    ASSERT_TRUE(second.ok());
    // Both 新供应商 rows now count as already there, so the second run inserts none.
    EXPECT_EQ(second->inserted, 0);
    EXPECT_EQ(count(QStringLiteral("ghs")), 3);
}

TEST_F(Sheets, ABadSheetFailsWithNothingInserted)
{
    const Rows good = {
        row({u"姓名", u"性别", u"职务", u"部门", u"联系电话", u"住址", u"基本工资", u"身份证编号", u"备注"}),
        row({u"张三", u"男", u"", u"", u"", u"", u"3000"})};
    // Each bad sheet is a copy of good with one change, so the good row is always present to show
    // that nothing of a refused sheet is kept.
    Rows badWage = good;
    badWage.append(row({u"李四", u"女", u"", u"", u"", u"", u"三千"}));
    Rows hugeWage = good;
    hugeWage.append(row({u"李四", u"女", u"", u"", u"", u"", u"920000000000000.5"}));
    Rows missingHeading = good;
    // Index 6 is 基本工资; renaming it leaves a required heading missing.
    missingHeading[0][6] = QStringLiteral("工资");

    struct Case
    {
        const char* what;
        QString sheetName;
        Rows rows;
    };
    const Case cases[] = {
        {"sheet not named Sheet1", QStringLiteral("员工"), good},
        {"a heading missing", QStringLiteral("Sheet1"), missingHeading},
        {"a wage that is not a number, after a good row", QStringLiteral("Sheet1"), badWage},
        {"a wage beyond what the database stores exactly", QStringLiteral("Sheet1"), hugeWage},
    };
    for (const Case& c : cases) {
        for (const char* ext : {"xlsx", "xls"}) {
            const QString path = file(QStringLiteral("bad.") + QString::fromLatin1(ext));
            // The old file is removed so that a failed write cannot leave the previous case's file
            // to be imported.
            QFile::remove(path);
            if (QString::fromLatin1(ext) == u"xlsx")
                writeXlsxFixture(path, c.sheetName, c.rows);
            else
                writeXlsFixture(path, c.sheetName, c.rows);
            auto outcome = sheetimport::importFile(conn(), mode("yg"), path);
            ASSERT_FALSE(outcome.ok()) << c.what << ' ' << ext;
            EXPECT_TRUE(outcome.refusal().message.startsWith(QStringLiteral("批量导入失败!"))) << c.what;
            EXPECT_TRUE(outcome.refusal().warning);
            // yg stays empty even when a good row came before the bad one, so a sheet is stored
            // wholly or not at all.
            EXPECT_EQ(count(QStringLiteral("yg")), 0) << c.what << ' ' << ext;
        }
    }

    // Too large is said as too large, also where the number cell holds more digits than a double shows.
    for (const char16_t* wage : {u"920000000000000.5", u"2000000000000000000"}) {
        Rows rows = good;
        rows.append(row({u"李四", u"女", u"", u"", u"", u"", wage}));
        writeXlsxFixture(file(QStringLiteral("huge.xlsx")), QStringLiteral("Sheet1"), rows);
        const auto huge = sheetimport::importFile(conn(), mode("yg"), file(QStringLiteral("huge.xlsx")));
        ASSERT_FALSE(huge.ok());
        // Both values exceed the stated maximum. The message names row 3 (the heading row is row
        // 1) and the column's heading.
        EXPECT_TRUE(huge.refusal().message.contains(
            QStringLiteral("第 3 行的“基本工资”超出范围（最大 99999999999.9999）")))
            << huge.refusal().message.toStdString();
    }

    // Files that are no workbook at all.
    QFile junk(file(QStringLiteral("junk.xls")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a workbook");
    junk.close();
    writeXlsxFixture(file(QStringLiteral("whole.xlsx")), QStringLiteral("Sheet1"), good);
    QFile whole(file(QStringLiteral("whole.xlsx")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    QFile cut(file(QStringLiteral("cut.xlsx")));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();
    for (const char* name : {"junk.xls", "cut.xlsx", "missing.xlsx"}) {
        auto outcome = sheetimport::importFile(conn(), mode("yg"), file(QString::fromLatin1(name)));
        ASSERT_FALSE(outcome.ok()) << name;
        EXPECT_TRUE(outcome.refusal().message.startsWith(QStringLiteral("批量导入失败!")));
    }
    EXPECT_EQ(count(QStringLiteral("yg")), 0);
}

TEST_F(Sheets, AnExportedGridReadsBackCellForCell)
{
    // The name is stored with surrounding blanks so that the export's trimming shows. txm keeps
    // its leading zeros.
    exec(QStringLiteral("insert into sp(lb,txm,ppgg,dw,jj) values('饮料','00123','  可乐 ','瓶',1.5)"));
    exec(QStringLiteral("insert into sp(lb,txm,ppgg,dw,jj) values('零食','9','薯片','袋',12)"));
    QueryObject* q = DM1->AQsp1;
    q->clearSql();
    q->add(QStringLiteral("select * from sp order by id"));
    q->open();
    QVector<GridColumn> columns = {{QStringLiteral("txm"), QStringLiteral("编码")},
                                   {QStringLiteral("ppgg"), QStringLiteral("商品名称")},
                                   {QStringLiteral("lb"), QStringLiteral("类别")},
                                   {QStringLiteral("jj"), QStringLiteral("采购单价")}};
    // The hidden column keeps its place as an empty column. The Amount form writes two decimals,
    // so 1.5 becomes 1.50 and 12 becomes 12.00.
    columns[2].visible = false;
    columns[3].form = GridColumn::Form::Amount;
    const spreadsheet::SheetTable table = spreadsheet::tableOf(*q, columns);
    q->close(); // the table is a copy: the screen may close its list while the file is written

    const QString path = file(QStringLiteral("导出.xlsx"));
    // writeXlsx returns an empty string on success and a reason otherwise.
    ASSERT_EQ(spreadsheet::writeXlsx(path, table), QString());
    auto back = spreadsheet::readFirstSheet(path);
    ASSERT_TRUE(back.ok()) << qPrintable(back.refusal().message);
    EXPECT_EQ(back->name, QStringLiteral("Sheet1"));
    // The hidden third column leaves column C empty; values are trimmed and the code stays text.
    const Rows expected = {row({u"编码", u"商品名称", u"", u"采购单价"}),
                           row({u"00123", u"可乐", u"", u"1.50"}), row({u"9", u"薯片", u"", u"12.00"})};
    EXPECT_EQ(back->rows, expected);

    // A cancelled export leaves no file, and nothing beside it.
    const QString cancelled = file(QStringLiteral("取消.xlsx"));
    // A callback that always returns false cancels the write. The non-empty reason and the absent
    // file show that it gave up.
    EXPECT_FALSE(spreadsheet::writeXlsx(cancelled, table, [](int, int) { return false; }).isEmpty());
    EXPECT_FALSE(QFile::exists(cancelled));
    // A folder that is not there: a reason, and no file.
    EXPECT_FALSE(spreadsheet::writeXlsx(file(QStringLiteral("nowhere/x.xlsx")), table).isEmpty());
    // No hidden file of the given pattern may be left in the folder after the cancelled and the
    // failed writes.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".kelvara-*")}, QDir::Hidden | QDir::Files),
              QStringList());
}

TEST_F(Sheets, TheShippedTemplatesCarryTheHeadingsTheImportReads)
{
    // Each mode's template must hold a single heading row equal to the mode's headings, in order,
    // on a sheet named Sheet1.
    for (const ImportMode& m : sheetimport::modes()) {
        const QString path =
            QDir(QStringLiteral(KELVARA_SOURCE_DIR "/data/数据导入模版")).filePath(m.templateName);
        auto sheet = spreadsheet::readFirstSheet(path);
        ASSERT_TRUE(sheet.ok()) << qPrintable(path);
        EXPECT_EQ(sheet->name, QStringLiteral("Sheet1"));
        ASSERT_EQ(sheet->rows.size(), 1);
        EXPECT_EQ(sheet->rows[0], m.headings);
        // An empty template imports nothing, successfully.
        auto outcome = sheetimport::importSheet(conn(), m, *sheet);
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(outcome->inserted, 0);
    }
}

TEST_F(Sheets, ACellWhoseValueTheFileDoesNotGiveIsRefusedByRowAndColumn)
{
    // The headings of the employee sheet, then one good row and one with the bad cell in 基本工资 (G).
    QString heads = QStringLiteral("<row r=\"1\">");
    const QStringList headings = mode("yg").headings;
    for (int i = 0; i < headings.size(); ++i)
        heads += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
                     .arg(QString(QChar(u'A' + i)) + u'1')
                     .arg(headings[i]);
    // G2 holds a formula together with a kept result. Each case then adds row 3 with its faulty G3
    // cell.
    heads += QStringLiteral("</row><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>张三</t></is></c>"
                            "<c r=\"G2\"><f>1+1</f><v>2</v></c></row>");
    const struct
    {
        const char* fault;
        const char16_t* cell;
        const char16_t* why;
    } cases[] = {
        {"not a number", u"<c r=\"G3\"><v>NaN</v></c>", u"不是有效的数字：NaN"},
        {"infinite", u"<c r=\"G3\"><v>INF</v></c>", u"不是有效的数字：INF"},
        {"a formula without its result", u"<c r=\"G3\"><f>SUM(G1:G2)</f></c>", u"公式没有保存计算结果"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const QString path = file(QStringLiteral("bad.xlsx"));
        writeRawXlsx(path, heads + QStringLiteral("<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>李四</t>"
                                                  "</is></c>%1</row>")
                                       .arg(QString::fromUtf16(c.cell)));
        auto outcome = sheetimport::importFile(conn(), mode("yg"), path);
        ASSERT_FALSE(outcome.ok());
        // The message names row 3 and the heading of column G, followed by the reason the cell
        // could not be read.
        EXPECT_EQ(outcome.refusal().message,
                  u"批量导入失败!\n\n第 3 行的“基本工资”无法读取：%1"_qs.arg(QString::fromUtf16(c.why)));
        EXPECT_EQ(count(QStringLiteral("yg")), 0);
    }
    // The cached result of a formula is its value.
    writeRawXlsx(file(QStringLiteral("good.xlsx")), heads);
    auto outcome = sheetimport::importFile(conn(), mode("yg"), file(QStringLiteral("good.xlsx")));
    ASSERT_TRUE(outcome.ok()) << qPrintable(outcome.refusal().message);
    EXPECT_EQ(scalar(QStringLiteral("select jbgz from yg")).toInt(), 2);
}

// FreeXL reads a formula cell of an ".xls" as empty; the result the file keeps is read from the file
// itself, and a formula the writer never calculated (xlwt keeps an empty text for each) is refused.
TEST_F(Sheets, AnXlsFormulaCellReadsItsKeptResultOrIsRefused)
{
    const QString path = file(QStringLiteral("formula.xls"));
    // Writes the employee sheet with 3 in G2 and the formula G2*2 in G3. With calculated true, the
    // saved file is then patched so that G3 keeps 6.0 as its result.
    const auto write = [&](bool calculated) {
        QStringList cells;
        const QStringList headings = mode("yg").headings;
        for (int i = 0; i < headings.size(); ++i)
            cells << QStringLiteral("s.write(0,%1,'%2')").arg(i).arg(headings[i]);
        cells << QStringLiteral("s.write(1,0,'张三')") << QStringLiteral("s.write(2,0,'李四')")
              << QStringLiteral("s.write(1,6,3)") << QStringLiteral("s.write(2,6,xlwt.Formula('G2*2'))");
        // The kept result as a calculating writer leaves it: 6.0 in place of xlwt's empty text.
        const QString patch =
            calculated ? QStringLiteral("d=open(p,'rb').read()\n"
                                        "k=b'\\x03\\0\\0\\0\\0\\0\\xff\\xff'\n"
                                        "j=[m.start() for m in re.finditer(re.escape(k),d)\n"
                                        "   if d[m.start()-6:m.start()-2]==struct.pack('<HH',2,6)][0]\n"
                                        "open(p,'wb').write(d[:j]+struct.pack('<d',6.0)+d[j+8:])\n")
                       : QString();
        const QString script =
            QStringLiteral("import re, struct, xlwt\np=r'%1'\nb=xlwt.Workbook(encoding='utf-8')\n"
                           "s=b.add_sheet('Sheet1')\n%2\nb.save(p)\n%3")
                .arg(path, cells.join(u'\n'), patch);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    };

    // Unpatched, G3 has no readable result, so row 3 is refused and the good row 2 is not kept
    // either.
    write(false);
    auto refused = sheetimport::importFile(conn(), mode("yg"), path);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.refusal().message,
              u"批量导入失败!\n\n第 3 行的“基本工资”无法读取：公式没有可读的计算结果"_qs);
    EXPECT_EQ(count(QStringLiteral("yg")), 0);

    write(true);
    auto imported = sheetimport::importFile(conn(), mode("yg"), path);
    ASSERT_TRUE(imported.ok()) << qPrintable(imported.refusal().message);
    // Ordered by id: G2's 3, then G3's kept 6 = 3 * 2.
    EXPECT_EQ(
        scalar(QStringLiteral("select group_concat(jbgz) from (select jbgz from yg order by id)")).toString(),
        QStringLiteral("3,6"));
}

TEST_F(Sheets, AWorkbookThatUnpacksBeyondReasonIsRefusedBeforeItIsUnpacked)
{
    const QString path = file(QStringLiteral("bomb.xlsx"));
    // About 160 MB of empty cells, a few hundred kilobytes packed.
    writeRawXlsx(path, QStringLiteral("<row r=\"1\">"), QStringLiteral("<c/>"), qint64(40) << 20);
    EXPECT_LT(QFileInfo(path).size(), 2 << 20);
    // readFirstSheet is called directly, so the refusal comes from the reader itself, with no
    // import involved.
    auto sheet = spreadsheet::readFirstSheet(path);
    ASSERT_FALSE(sheet.ok());
    EXPECT_EQ(sheet.refusal().message,
              u"无法读取电子表格文件：工作簿解压后超过 128 MB，不是正常的工作簿。"_qs);
}

// Mutated workbooks (bytes flipped, cut, repeated) are read without a crash: each gives its sheet or a
// refusal. Under the sanitizer build this also finds reads out of bounds.
TEST_F(Sheets, MutatedWorkbooksNeverCrashTheReader)
{
    writeXlsxFixture(file(QStringLiteral("seed.xlsx")), QStringLiteral("Sheet1"), productSheet());
    writeXlsFixture(file(QStringLiteral("seed.xls")), QStringLiteral("Sheet1"), productSheet());
    // A fixed seed makes every run try the same mutants.
    QRandomGenerator random(20260312);
    int refused = 0;
    for (const char* seedName : {"seed.xlsx", "seed.xls"}) {
        QFile seedFile(file(QString::fromLatin1(seedName)));
        ASSERT_TRUE(seedFile.open(QIODevice::ReadOnly));
        const QByteArray seed = seedFile.readAll();
        for (int i = 0; i < 1500; ++i) {
            QByteArray bytes = seed;
            // Each mutant gets one to eight edits. An edit overwrites a byte, cuts the file at a
            // position while keeping at least 8 bytes, or inserts a copy of up to 63 bytes taken
            // from that position.
            const int edits = 1 + random.bounded(8);
            for (int e = 0; e < edits; ++e) {
                // bounded needs a positive bound, and the size never falls below 8: truncation
                // keeps at least 8 bytes and insertion only grows the data.
                const int at = random.bounded(int(bytes.size()));
                switch (random.bounded(3)) {
                case 0:
                    bytes[at] = char(random.bounded(256));
                    break;
                case 1:
                    bytes.truncate(qMax(8, at));
                    break;
                default:
                    bytes.insert(at, bytes.mid(at, random.bounded(64)));
                    break;
                }
            }
            const QString path =
                file(QStringLiteral("m.") + QFileInfo(QString::fromLatin1(seedName)).suffix());
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(bytes);
            out.close();
            if (!spreadsheet::readFirstSheet(path).ok())
                ++refused;
        }
    }
    // At least one refusal shows the mutants reach the refusal path, not only sheets that still
    // parse.
    EXPECT_GT(refused, 0);
}

} // namespace
