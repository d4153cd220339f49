/*
 * Drives the sales detail, statistics and commission screens over posted May and June sale lines.
 * It checks which rows each query keeps, what the totals bar and printed layouts show, and how
 * drill-down, operator rights and unauditing change the open results. Each test builds a screen,
 * fills its condition dialog through runDialog with a lambda, and reads the results back through
 * rows, the totals bar and the grid's model. TearDown drops any dialog answers a test left queued
 * before the main window fixture shuts down.
 */
#include "db/queryobject.h"
#include "printing/printlayouts.h"
#include "sales/salesposting.h"
#include "sales/ui/salesreportscreens.h"
#include "store/clock.h"
#include "store/ui/daterange.h"
#include "testutil/ui/mainwindowfixture.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

namespace {

// Turns a UTF-16 literal into a QString, so the Chinese table values, captions and prompts can be
// written inline.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// Posted lines of May and one of June over products A (commission 0.5 a unit and 0.02 of the amount) and
/// B (0.1 of the amount), with a return of A on the month's last day.
class SalesReportsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        exec(s(u"insert into sp (lb, txm, ppgg, dw, slt, jet) values "
               u"('饮料','A','可乐','瓶',0.5,0.02), ('饮料','B','雪碧','瓶',0,0.1)"));
        // D4 is a return, so its quantity, amount, cost and margin are all negative and every sum
        // below nets it out. D5 is the only June line and drops out whenever a May range is set.
        exec(s(u"insert into xsfx (dh, rq, kh, jsr, txm, ppgg, dw, sl, jg, je, cbjg, cbje, maoli) values "
               u"('D1','2026-05-01','李四','张三','A','可乐','瓶',10,10,100,6,60,40),"
               u"('D2','2026-05-15','王五','张三','A','可乐','瓶',5,10,50,6,30,20),"
               u"('D3','2026-05-31','李四','赵六','B','雪碧','瓶',4,3,12,2,8,4),"
               u"('D4','2026-05-31','李四','赵六','A','可乐','瓶',-2,10,-20,6,-12,-8),"
               u"('D5','2026-06-01','王五','张三','A','可乐','瓶',1,10,10,6,6,4)"));
    }
    void TearDown() override
    {
        // Handlers queued in prompts->dialogs answer the next modal dialogs, so clearing them
        // keeps one test's leftover answers from reaching the next.
        prompts->dialogs.clear();
        MainWindowFixture::TearDown();
    }

    /// The rows of a query object as "field|field|..." texts.
    static void may(ConditionDialog& d)
    {
        // Limits a condition dialog to 1–31 May and ticks CheckBox1 alongside the range. Dialogs
        // the tests leave untouched return lines of every date, D5 included.
        d.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 31));
        d.check(s(u"CheckBox1"))->setChecked(true);
    }
};

TEST_F(SalesReportsTest, DetailsOpenOnTodayAndQueryByTypeAndDates)
{
    // With today fixed at 31 May, the details screen opens on that day's lines only, D3 and D4:
    // amount 12 + (−20) = −8.
    FixedClock clock(QDate(2026, 5, 31));
    TFxsfx1 details;
    EXPECT_EQ(rows(*details.query(), {s(u"dh")}), (QStringList{s(u"D3"), s(u"D4")}));
    EXPECT_EQ(details.totalsBar()->panelText(4), s(u"金额：-8"));

    // Combo index 2 keeps only the return line D4, so the quantity and margin panels show its own
    // −2 and −8, and the grid paints that row red.
    runDialog(details, s(u"查询"), [](ConditionDialog& d) { d.combo(s(u"ComboBox1"))->setCurrentIndex(2); });
    EXPECT_EQ(rows(*details.query(), {s(u"dh")}), QStringList{s(u"D4")});
    EXPECT_EQ(details.totalsBar()->panelText(2), s(u"数量：-2"));
    EXPECT_EQ(details.totalsBar()->panelText(6), s(u"毛利：-8"));
    QAbstractItemModel* m = details.grid()->model();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    runDialog(details, s(u"查询"), [](ConditionDialog& d) {
        may(d);
        d.edit(s(u"Edit1"))->setText(s(u"李"));
    });
    // Edit1 matches the customer: in May the lines of 李四 are D1, D3 and D4, while neither handler
    // name contains 李.
    EXPECT_EQ(rows(*details.query(), {s(u"dh")}), (QStringList{s(u"D1"), s(u"D3"), s(u"D4")}));

    details.run(s(u"打印"));
    // The printed total is the shown amount: 100 + 12 − 20 = 92.
    EXPECT_EQ(layout(s(u"TFdycgfx1")).text(s(u"e2")), s(u"92"));
}

TEST_F(SalesReportsTest, StatisticsSumPerProductCustomerAndHandler)
{
    TFxshz1 stats;
    prompts->clear();
    // Both commands need computed results first, so each adds its own prompt.
    stats.run(s(u"明细"));
    stats.run(s(u"打印"));
    EXPECT_EQ(prompts->texts(),
              (QStringList{s(u"数据表未打开，请先统计！"), s(u"数据表未打开，请先统计！")}));

    runDialog(stats, s(u"统计"), [](ConditionDialog&) {});
    EXPECT_EQ(prompts->last().text, s(u"统计完毕！"));
    const QStringList f = {s(u"txm"), s(u"zsl"), s(u"zje"), s(u"zcb"), s(u"zmaoli")};
    // An untouched dialog groups by product over all dates. A sums D1, D2, D4 and D5 to 10 + 5 − 2
    // + 1 = 14 units, an amount of 140, a cost of 84 and a margin of 56.
    EXPECT_EQ(rows(*stats.query(), f), (QStringList{s(u"A|14|140|84|56"), s(u"B|4|12|8|4")}));
    EXPECT_EQ(stats.totalsBar()->panelText(2), s(u"数量：18"));
    EXPECT_EQ(stats.totalsBar()->panelText(5), s(u"毛利：60"));
    // Column 7 carries the grouping name, and it stays hidden while grouping by product.
    EXPECT_TRUE(stats.grid()->isColumnHidden(7));

    runDialog(stats, s(u"统计"), [](ConditionDialog& d) { d.choiceButton(1)->setChecked(true); });
    QStringList byCustomer = rows(*stats.query(), {s(u"fenzu"), s(u"txm"), s(u"zsl"), s(u"zje")});
    // Choice 1 groups by customer. The two 李四 rows come first in no fixed order, so they are
    // sorted before comparing, while 王五's A is D2 + D5 = 6 units, 60.
    EXPECT_EQ(byCustomer.mid(2), (QStringList{s(u"王五|A|6|60")}));
    byCustomer = byCustomer.mid(0, 2);
    byCustomer.sort();
    EXPECT_EQ(byCustomer, (QStringList{s(u"李四|A|8|80"), s(u"李四|B|4|12")}));
    EXPECT_FALSE(stats.grid()->isColumnHidden(7));
    EXPECT_EQ(stats.grid()->model()->headerData(7, Qt::Horizontal).toString(), s(u"客户"));

    runDialog(stats, s(u"统计"), [](ConditionDialog& d) {
        d.choiceButton(2)->setChecked(true);
        may(d);
    });
    QStringList byHandler = rows(*stats.query(), {s(u"fenzu"), s(u"txm"), s(u"zsl"), s(u"zje")});
    // Choice 2 with May groups by handler, and 张三's A leaves out June's D5: 10 + 5 = 15 units,
    // 150.
    EXPECT_EQ(byHandler.first(), s(u"张三|A|15|150"));
    EXPECT_EQ(stats.grid()->model()->headerData(7, Qt::Horizontal).toString(), s(u"经办人"));
    // The screen remembers the range it computed with, and the drill-down below reuses it.
    EXPECT_EQ(stats.rq1(), s(u"2026-05-01"));
    EXPECT_EQ(stats.rq2(), s(u"2026-05-31"));
}

TEST_F(SalesReportsTest, DrillDownShowsTheRowsSummedWithinTheRememberedDatesOnly)
{
    TFxshz1 stats;
    runDialog(stats, s(u"统计"), [](ConditionDialog& d) {
        d.choiceButton(1)->setChecked(true);
        may(d);
    });
    QueryObject& q = *stats.query();
    // Walks the grouped rows to 李四's product A, the row the drill-down starts from.
    for (q.first(); !q.eof() && !(q.text(s(u"fenzu")) == s(u"李四") && q.text(s(u"txm")) == s(u"A"));
         q.next()) {
    }
    ASSERT_FALSE(q.eof());
    stats.run(s(u"明细"));
    ASSERT_TRUE(stats.details());
    const QueryObject& d = *stats.details()->query();
    // The drill-down uses the remembered May range plus the row's customer and product, giving D1
    // and D4, whose quantities 10 − 2 = 8 match the row's zsl.
    EXPECT_EQ(rows(d, {s(u"dh")}), (QStringList{s(u"D1"), s(u"D4")}));
    EXPECT_EQ(d.total(s(u"sl")), q.money(s(u"zsl")));

    // A dialog closed without computing leaves the rows and their range together.
    prompts->dialogs.push_back([](QDialog* dlg) {
        static_cast<ConditionDialog*>(dlg)->choiceButton(0)->setChecked(true);
        return int(QDialog::Rejected);
    });
    stats.run(s(u"统计"));
    EXPECT_EQ(stats.rq1(), s(u"2026-05-01"));
    EXPECT_EQ(stats.grouping(), salesreports::Grouping::Customer);

    // Name and type filters are not carried over: the product's lines of the whole range.
    runDialog(stats, s(u"统计"), [](ConditionDialog& dlg) {
        dlg.combo(s(u"ComboBox1"))->setCurrentIndex(1);
        dlg.edit(s(u"Edit4"))->setText(s(u"可乐"));
    });
    EXPECT_EQ(stats.rq1(), QString());
    // Combo index 1 leaves out the return D4, so A sums 10 + 5 + 1 = 16. No range was set, so rq1
    // is empty and the drill-down lists every A line of every date.
    ASSERT_EQ(rows(q, {s(u"txm"), s(u"zsl")}), QStringList{s(u"A|16")});
    stats.run(s(u"明细"));
    EXPECT_EQ(rows(*stats.details()->query(), {s(u"dh")}),
              (QStringList{s(u"D1"), s(u"D2"), s(u"D4"), s(u"D5")}));

    // An empty result has nothing to take down.
    runDialog(stats, s(u"统计"), [](ConditionDialog& dlg) { dlg.edit(s(u"Edit5"))->setText(s(u"none")); });
    prompts->clear();
    stats.run(s(u"明细"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"没有数据可查阅！")});
}

TEST_F(SalesReportsTest, CommissionByQuantityAndByAmount)
{
    TFxstj3 commission;
    // Before any computation, the total commission panel shows zero in the amount form.
    EXPECT_EQ(commission.totalsBar()->panelText(4), s(u"总提成：0.00"));
    prompts->clear();
    commission.run(s(u"打印"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"数据表未打开，请先统计！")});

    const QStringList f = {s(u"yuangong"), s(u"sltc"), s(u"jetc"), s(u"ztc")};
    // 张三's lines D1, D2 and D5 are all A: 16 × 0.5 = 8 by quantity and 160 × 0.02 = 3.2 by amount.
    // 赵六 gets 12 × 0.1 = 1.2 for B, less the return's −1 and −0.4. The totals 11.2 and −0.2 make
    // the panel's 11.
    commission.run(s(u"统计"));
    EXPECT_EQ(prompts->last().text, s(u"统计完毕！"));
    // 赵六's return of A takes back 1 and 0.4.
    EXPECT_EQ(rows(*commission.query(), f), (QStringList{s(u"张三|8|3.2|11.2"), s(u"赵六|-1|0.8|-0.2")}));
    EXPECT_EQ(commission.totalsBar()->panelText(4), s(u"总提成：11"));

    commission.employee()->setText(s(u"张"));
    commission.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 1));
    commission.dateRange()->setChecked(true);
    commission.run(s(u"统计"));
    // Employee 张 and the single day 1 May leave D1 alone: 10 × 0.5 = 5 and 100 × 0.02 = 2, total
    // 7.
    EXPECT_EQ(rows(*commission.query(), f), QStringList{s(u"张三|5|2|7")});

    commission.run(s(u"打印"));
    EXPECT_EQ(layout(s(u"TFdyxstj3")).text(s(u"e3")), s(u"7"));
}

TEST_F(SalesReportsTest, CostColumnsAndTotalsHiddenForASecondOperator)
{
    exec(s(u"insert into yhsz (yhmc, yhmm) values ('营业员', '1')"));
    {
        // Under the first operator the cost column is visible. The inner scope closes this screen
        // before the login changes.
        TFxsfx1 details;
        EXPECT_FALSE(details.grid()->isColumnHidden(7));
    }
    relogin(s(u"营业员"), s(u"1"));
    TFxsfx1 details;
    runDialog(details, s(u"查询"), [](ConditionDialog&) {});
    // For the second user, cost columns 7 and 8 are hidden and the cost and margin panels stay
    // blank. The amount still sums all five lines: 100 + 50 + 12 − 20 + 10 = 152.
    EXPECT_TRUE(details.grid()->isColumnHidden(7));
    EXPECT_TRUE(details.grid()->isColumnHidden(8));
    EXPECT_EQ(details.totalsBar()->panelText(4), s(u"金额：152"));
    EXPECT_EQ(details.totalsBar()->panelText(5), QString());
    EXPECT_EQ(details.totalsBar()->panelText(6), QString());

    TFxshz1 stats;
    runDialog(stats, s(u"统计"), [](ConditionDialog&) {});
    // For the same user, the statistics screen hides its columns 5 and 6 and blanks panel 4.
    EXPECT_TRUE(stats.grid()->isColumnHidden(5));
    EXPECT_TRUE(stats.grid()->isColumnHidden(6));
    EXPECT_EQ(stats.totalsBar()->panelText(4), QString());
}

TEST_F(SalesReportsTest, UnauditEmptiesTheOpenDetails)
{
    exec(s(u"insert into xsglz (dh, rq, kdrq, kh, jsr, hjsl, hjje, yhe, yse, sse, qk, shbj) values "
           u"('D1','2026-05-01','2026-05-01','李四','张三',10,100,0,100,100,0,'已审核')"));
    TFxsfx1 details;
    runDialog(details, s(u"查询"), [](ConditionDialog&) {});
    ASSERT_EQ(details.query()->rowCount(), 5);
    // Unauditing D1 returns no refusal and empties the details screen that is already open. A new
    // query then starts at D2 because D1's line is gone.
    ASSERT_FALSE(salesposting::unaudit(session, s(u"D1")));
    EXPECT_EQ(details.query()->rowCount(), 0);
    runDialog(details, s(u"查询"), [](ConditionDialog&) {});
    EXPECT_EQ(rows(*details.query(), {s(u"dh")}).first(), s(u"D2"));
}

} // namespace
