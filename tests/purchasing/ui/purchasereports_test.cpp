/*
 * Tests the purchase detail report TFcgfx1 and the summary report TFcghz1 on five purchases of two
 * products. The purchases are posted with write(), which draws a number, adds lines, totals them
 * and settles or holds with nothing paid. The condition dialog is answered through runDialog, and
 * may() applies a May date range. The summary's group row is the current row of its query, and the
 * drill-down reads it, so a test has to move the cursor before running the detail action.
 */
#include "db/queryobject.h"
#include "printing/printlayouts.h"
#include "purchasing/purchaseposting.h"
#include "purchasing/ui/purchasereportscreens.h"
#include "store/clock.h"
#include "store/documententry.h"
#include "store/numbering.h"
#include "store/ui/daterange.h"
#include "store/workinglines.h"
#include "testutil/ui/mainwindowfixture.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

const QDate today(2026, 5, 12);

/// Purchases of A (可乐) and B (雪碧) written through the entry rules, today unless said:
/// P0 on 2026-04-30 东方批发/李四 A 3@5; P1 东方批发/李四 A 10@7; P2 西山商行/李四 A 5@6 and B 4@2.5;
/// P3 held 东方批发/王五 A 2@4.5; P4 a settled return 东方批发/王五 A −1@6.
class PurchaseReportsTest : public MainWindowFixture
{
protected:
    // One line to add, holding a product code, a quantity and a price. The quantity and price stay
    // text so that they go through the same parsing as typed input.
    struct Line
    {
        const char16_t* txm;
        const char* sl;
        const char* jg;
    };
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        exec(s(u"insert into sp (lb, txm, ppgg, dw, jj, kcsl, kcjg, kcje) values "
               u"('饮料','A','可乐','瓶',4.5,0,0,0), ('饮料','B','雪碧','瓶',2.5,0,0,0)"));
        write(QDate(2026, 4, 30), u"东方批发", u"李四", {{u"A", "3", "5"}}, true);
        write(today, u"东方批发", u"李四", {{u"A", "10", "7"}}, true);
        write(today, u"西山商行", u"李四", {{u"A", "5", "6"}, {u"B", "4", "2.5"}}, true);
        write(today, u"东方批发", u"王五", {{u"A", "2", "4.5"}}, false);
        write(today, u"东方批发", u"王五", {{u"A", "-1", "6"}}, true);
    }
    void TearDown() override
    {
        prompts->dialogs.clear();
        MainWindowFixture::TearDown();
    }

    // The lines are added in the order given and totalled before posting. The header's paid amount
    // is left empty in every case.
    void write(const QDate& rq, const char16_t* ghs, const char16_t* jsr, const QVector<Line>& lines,
               bool settle)
    {
        WorkingLines w(session, documentKind(DocKind::Purchase));
        const Checked<QString> n = numbering::next(session, w.kind());
        ASSERT_TRUE(n.ok());
        w.startNew(*n);
        for (const Line& l : lines) {
            const auto offer = documententry::lookupCode(*DM1->ADOC1, w.kind(), s(l.txm));
            ASSERT_TRUE(
                documententry::addLine(w, offer, QString::fromLatin1(l.jg), QString::fromLatin1(l.sl)).ok());
        }
        const WorkingLines::Totals t = w.totals();
        const PurchaseHeader h{*n,         rq,       s(ghs),  s(jsr),   QString(), s(u"系统管理员"),
                               t.quantity, t.amount, Money(), t.amount, Money()};
        // A posting call returns false on success, so a refusal fails the setup.
        ASSERT_FALSE(settle ? purchaseposting::settle(w, h) : purchaseposting::hold(w, h));
    }

    // Limits the report to May, which excludes P0 on 2026-04-30. It also ticks CheckBox1, and the
    // drill-down test relies on that box to switch the dates on.
    static void may(ConditionDialog& d)
    {
        d.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 31));
        d.check(s(u"CheckBox1"))->setChecked(true);
    }
    // These are the fields compared for grouped summary rows, with fenzu holding the group value.
    static QStringList summed() { return {s(u"fenzu"), s(u"txm"), s(u"zsl"), s(u"zje")}; }

    FixedClock clock{today};
};

TEST_F(PurchaseReportsTest, DetailsOpenOnTodaysPostedLinesWithoutHeldOnes)
{
    TFcgfx1 details;
    const QStringList f = {s(u"txm"), s(u"sl"), s(u"je"), s(u"ghs"), s(u"jsr")};
    // Today's posted lines are P1, P2's two lines and the return P4. Quantity is 10 + 5 + 4 − 1 =
    // 18, and amount is 70 + 30 + 10 − 6 = 104. P0 falls on another date and the held P3 is
    // excluded.
    EXPECT_EQ(rows(*details.query(), f, true),
              (QStringList{s(u"A|-1|-6|东方批发|王五"), s(u"A|10|70|东方批发|李四"),
                           s(u"A|5|30|西山商行|李四"), s(u"B|4|10|西山商行|李四")}));
    EXPECT_EQ(details.totalsBar()->panelText(2), s(u"数量：18"));
    EXPECT_EQ(details.totalsBar()->panelText(4), s(u"金额：104"));
    EXPECT_EQ(details.grid()->model()->headerData(7, Qt::Horizontal).toString(), s(u"厂商"));

    runDialog(details, s(u"查询"), [](ConditionDialog& d) {
        // The supplier text and combo index 1 keep 东方批发's incoming lines across all dates, April's
        // 3 included, without the −1 return.
        d.edit(s(u"Edit1"))->setText(s(u"东方"));
        d.combo(s(u"ComboBox1"))->setCurrentIndex(1);
    });
    EXPECT_EQ(rows(*details.query(), {s(u"rq"), s(u"sl")}),
              (QStringList{s(u"2026-04-30|3"), s(u"2026-05-12|10")}));

    // Combo index 2 keeps only the return, and its row is drawn in red.
    runDialog(details, s(u"查询"), [](ConditionDialog& d) { d.combo(s(u"ComboBox1"))->setCurrentIndex(2); });
    EXPECT_EQ(rows(*details.query(), {s(u"jsr"), s(u"sl")}), QStringList{s(u"王五|-1")});
    QAbstractItemModel* m = details.grid()->model();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    runDialog(details, s(u"查询"), [](ConditionDialog& d) { may(d); });
    details.run(s(u"打印"));
    // With May selected, the printed total is 104, the same as today's because April's P0 is
    // outside the range.
    EXPECT_EQ(layout(s(u"TFdycgfx1")).text(s(u"e2")), s(u"104"));
}

TEST_F(PurchaseReportsTest, SummarySumsPerProductSupplierAndHandlerWithoutHeldDocuments)
{
    TFcghz1 stats;
    prompts->clear();
    // Neither action is allowed before a statistics run, and each one refuses with the same
    // message.
    stats.run(s(u"明细"));
    stats.run(s(u"导出"));
    EXPECT_EQ(prompts->texts(),
              (QStringList{s(u"数据表未打开，请先统计！"), s(u"数据表未打开，请先统计！")}));

    runDialog(stats, s(u"统计"), [](ConditionDialog& d) { may(d); });
    EXPECT_EQ(prompts->last().text, s(u"统计完毕！"));
    // For A, 10 + 5 − 1 = 14 and 70 + 30 − 6 = 94. B is 4 at 10.
    EXPECT_EQ(rows(*stats.query(), {s(u"txm"), s(u"zsl"), s(u"zje")}),
              (QStringList{s(u"A|14|94"), s(u"B|4|10")}));
    EXPECT_EQ(stats.totalsBar()->panelText(2), s(u"数量：18"));
    EXPECT_EQ(stats.totalsBar()->panelText(3), s(u"金额：104"));
    // Column 5 is the group column, and it is hidden when grouping is by product only.
    EXPECT_TRUE(stats.grid()->isColumnHidden(5));

    runDialog(stats, s(u"统计"), [](ConditionDialog& d) {
        d.choiceButton(1)->setChecked(true);
        may(d);
    });
    EXPECT_EQ(rows(*stats.query(), summed(), true),
              (QStringList{s(u"东方批发|A|9|64"), s(u"西山商行|A|5|30"), s(u"西山商行|B|4|10")}));
    EXPECT_FALSE(stats.grid()->isColumnHidden(5));
    EXPECT_EQ(stats.grid()->model()->headerData(5, Qt::Horizontal).toString(), s(u"厂商"));

    runDialog(stats, s(u"统计"), [](ConditionDialog& d) {
        d.choiceButton(2)->setChecked(true);
        may(d);
    });
    EXPECT_EQ(rows(*stats.query(), summed(), true),
              (QStringList{s(u"李四|A|15|100"), s(u"李四|B|4|10"), s(u"王五|A|-1|-6")}));
    EXPECT_EQ(stats.grid()->model()->headerData(5, Qt::Horizontal).toString(), s(u"经办人"));

    stats.run(s(u"打印"));
    EXPECT_EQ(layout(s(u"TFdycghz1")).text(s(u"e2")), s(u"104"));
}

TEST_F(PurchaseReportsTest, DrillDownAppliesOnlyTheProductGroupAndDates)
{
    TFcghz1 stats;
    // Purchases in only, grouped by supplier in May: 东方批发's A sums 10 at 70 without its return.
    runDialog(stats, s(u"统计"), [](ConditionDialog& d) {
        d.choiceButton(1)->setChecked(true);
        d.combo(s(u"ComboBox1"))->setCurrentIndex(1);
        may(d);
    });
    QueryObject& q = *stats.query();
    ASSERT_EQ(rows(q, summed(), true).first(), s(u"东方批发|A|10|70"));
    // Moves the summary cursor to the 东方批发 row, because the drill-down uses the current row.
    for (q.first(); !q.eof() && q.text(s(u"fenzu")) != s(u"东方批发"); q.next()) {
    }
    stats.run(s(u"明细"));
    ASSERT_TRUE(stats.details());
    EXPECT_EQ(rows(*stats.details()->query(), {s(u"rq"), s(u"sl")}),
              (QStringList{s(u"2026-05-12|10"), s(u"2026-05-12|-1")}));
    EXPECT_EQ(stats.details()->totalsBar()->panelText(4), s(u"金额：64"));

    // Without the date box the drill-down reaches every date.
    runDialog(stats, s(u"统计"), [](ConditionDialog& d) { d.choiceButton(1)->setChecked(true); });
    // With the date box left unticked, no start date is kept for the drill-down.
    EXPECT_EQ(stats.rq1(), QString());
    for (q.first(); !q.eof() && q.text(s(u"fenzu")) != s(u"东方批发"); q.next()) {
    }
    stats.run(s(u"明细"));
    // Every date is now included, so April's 3 appears before today's lines.
    EXPECT_EQ(rows(*stats.details()->query(), {s(u"sl")}), (QStringList{s(u"3"), s(u"10"), s(u"-1")}));
}

TEST_F(PurchaseReportsTest, MenuEntriesOpenEachReportOnce)
{
    press(s(u"采购明细表"));
    press(s(u"采购明细表"));
    press(s(u"采购统计表"));
    // Pressing the detail entry twice still leaves a single detail window.
    EXPECT_EQ(mainWindow->findChildren<TFcgfx1*>().size(), 1);
    EXPECT_NE(mainWindow->childWindows().find<TFcghz1>(), nullptr);
}

} // namespace
