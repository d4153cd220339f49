/*
 * Drives the TFkctj1 screen against five seeded rows in cgfx and xsfx. It checks the per-ppgg
 * balance rows, the quantity and amount totals in totals-bar panels 2 and 3, and the red colouring
 * of negative rows. It also checks the date-range filter, the print layout's fields and that the
 * menu entry opens the screen only once. FixedClock pins today, which sets the default start of
 * the date range.
 */
#include "db/queryobject.h"
#include "printing/printlayouts.h"
#include "stock/ui/tfkctj1.h"
#include "store/clock.h"
#include "store/ui/daterange.h"
#include "testutil/ui/mainwindowfixture.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Lets the Chinese values, captions and messages be written inline as UTF-16 literals.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// 可乐 bought in April and May and sold in May; 雪碧 sold more than it was bought.
class StatisticsScreenTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Each tuple gives the table and the rq, txm, ppgg, sl and je values, and dw is the same
        // for all rows. 可乐 nets 5+10-4=11 and 25+50-32=43, while 雪碧 nets 2-8=-6 and 10-80=-70.
        for (const auto& [table, rq, txm, ppgg, sl, je] :
             {std::tuple{u"cgfx", u"2026-04-20", u"6901", u"可乐", 5, 25},
              {u"cgfx", u"2026-05-02", u"6901", u"可乐", 10, 50},
              {u"xsfx", u"2026-05-03", u"6901", u"可乐", 4, 32},
              {u"cgfx", u"2026-05-04", u"6902", u"雪碧", 2, 10},
              {u"xsfx", u"2026-05-05", u"6902", u"雪碧", 8, 80}})
            exec(s(u"insert into ") + s(table) + s(u" (rq, txm, ppgg, dw, sl, je) values (?,?,?,'瓶',?,?)"),
                 {s(rq), s(txm), s(ppgg), sl, je});
    }
    // Renders each result row as ppgg|ysl|yje so a whole result compares as one list.
    static QStringList rows(const QueryObject& q)
    {
        return ScreenFixture::rows(q, {s(u"ppgg"), s(u"ysl"), s(u"yje")});
    }
    // Today is 2026-05-12, so the default range starts one month earlier, on 2026-04-12, as the
    // first test expects.
    FixedClock clock{QDate(2026, 5, 12)};
};

TEST_F(StatisticsScreenTest, OpensEmptyAndRefusesPrintAndExportUntilComputed)
{
    TFkctj1 screen;
    // Nothing is computed yet, so both commands below must refuse with the same warning, giving
    // exactly two messages.
    EXPECT_FALSE(screen.query()->isOpen());
    EXPECT_FALSE(screen.dateRange()->isChecked());
    EXPECT_EQ(screen.dateRange()->from(), QDate(2026, 4, 12));
    EXPECT_EQ(screen.totalsBar()->panelText(1), s(u"结存＝采购－销售＋异动"));
    EXPECT_EQ(screen.totalsBar()->panelText(2), s(u"0"));
    EXPECT_EQ(screen.totalsBar()->panelText(3), s(u"0"));
    screen.run(s(u"打印"));
    screen.run(s(u"导出"));
    ASSERT_EQ(prompts->messages.size(), 2u);
    for (const auto& m : prompts->messages) {
        EXPECT_EQ(m.text, s(u"统计表未打开，请先统计！"));
        EXPECT_EQ(m.caption, s(u"警告"));
    }
}

TEST_F(StatisticsScreenTest, EnterInTheTextComputesWithThePeriodAndPrints)
{
    TFkctj1 screen;
    // Enter with empty text and the range unchecked takes all five rows, April included. The
    // totals are then 11+(-6)=5 and 43+(-70)=-27.
    QTest::keyClick(screen.codeOrName(), Qt::Key_Return);
    EXPECT_EQ(rows(*screen.query()), (QStringList{s(u"可乐|11|43"), s(u"雪碧|-6|-70")}));
    EXPECT_EQ(screen.totalsBar()->panelText(2), s(u"5"));
    EXPECT_EQ(screen.totalsBar()->panelText(3), s(u"-27"));
    QAbstractItemModel* m = screen.grid()->model();
    // Only the negative 雪碧 row is drawn in red.
    EXPECT_NE(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    // With May 1–31 checked, the April purchase drops out, so 可乐 nets 10-4=6 and 50-32=18; the
    // text 可乐 leaves out 雪碧.
    screen.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 31));
    screen.dateRange()->setChecked(true);
    screen.codeOrName()->setText(s(u"可乐"));
    QTest::keyClick(screen.codeOrName(), Qt::Key_Return);
    EXPECT_EQ(rows(*screen.query()), QStringList{s(u"可乐|6|18")});
    EXPECT_EQ(screen.totalsBar()->panelText(3), s(u"18"));

    // Printing copies the period's totals into fields e1 and e2 of the TFdykctj1 layout.
    screen.run(s(u"打印"));
    const PrintLayout& l = layout(s(u"TFdykctj1"));
    EXPECT_EQ(l.text(s(u"QRLdw")), s(u"我的店铺商品进销存统计表"));
    EXPECT_EQ(l.text(s(u"e1")), s(u"6"));
    EXPECT_EQ(l.text(s(u"e2")), s(u"18"));
}

TEST_F(StatisticsScreenTest, MenuEntryOpensTheScreenOnce)
{
    // The second press must reuse the open window rather than add another.
    press(s(u"商品进销存统计表"));
    press(s(u"商品进销存统计表"));
    EXPECT_EQ(mainWindow->findChildren<TFkctj1*>().size(), 1);
}

} // namespace
