/*
 * Checks the comprehensive statistics screen. Its figures start at zero, and compute fills them
 * from the seeded cgfx and szfx rows, either for all time or for the ticked date range. Print
 * fills the TFdysztj1 layout with the figures and with the period of the last compute.
 */
#include "finance/ui/tfsztj1.h"
#include "printing/printlayouts.h"
#include "store/clock.h"
#include "store/ui/daterange.h"
#include "testutil/ui/mainwindowfixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace comprehensive;

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class ComprehensiveScreenTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Purchase amounts 50.1 + 25 give 75.1 over all time. The range over the later month keeps
        // only the row with quantity 10 and amount 50.1.
        exec(s(u"insert into cgfx (rq, sl, je) values ('2026-05-02', 10, 50.1), ('2026-04-20', 5, 25)"));
        // Income 300 against expense 500 gives other income and expense of 300 - 500 = -200.
        exec(s(u"insert into szfx (rq, lb, se, ze) values ('2026-05-14', '收入', 300, 0), "
               u"('2026-05-15', '支出', 0, 500)"));
    }
    FixedClock clock{QDate(2026, 5, 12)};
};

TEST_F(ComprehensiveScreenTest, PrintingBeforeComputingPrintsZerosAndNoPeriod)
{
    TFsztj1 screen;
    for (int i = 0; i < FigureCount; ++i)
        EXPECT_EQ(screen.field(Figure(i))->text(), s(u"0")) << i;
    screen.printButton()->click();
    const PrintLayout& l = layout(s(u"TFdysztj1"));
    EXPECT_EQ(l.text(s(u"QRLdw")), s(u"我的店铺进销存财综合统计表"));
    // With no compute yet there is no period, so the date slot stays empty.
    EXPECT_EQ(l.text(s(u"QRLtjrq")), QString());
    EXPECT_EQ(l.text(s(u"QRLcgje")), s(u"采购金额：0"));
}

TEST_F(ComprehensiveScreenTest, ComputesForAllTimeOrTheTickedRangeAndPrintsThatPeriod)
{
    TFsztj1 screen;
    screen.computeButton()->click();
    EXPECT_EQ(prompts->last().text, s(u"统计完毕！"));
    EXPECT_EQ(prompts->last().caption, s(u"提示"));
    EXPECT_EQ(screen.field(Cgje)->text(), s(u"75.1"));
    EXPECT_EQ(screen.field(Sz)->text(), s(u"-200"));

    screen.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 31));
    screen.dateRange()->setChecked(true);
    screen.computeButton()->click();
    EXPECT_EQ(screen.field(Cgsl)->text(), s(u"10"));
    EXPECT_EQ(screen.field(Cgje)->text(), s(u"50.1"));
    // Ticking the box afterwards does not change the period of the figures shown.
    screen.dateRange()->setChecked(false);
    screen.printButton()->click();
    const PrintLayout& l = layout(s(u"TFdysztj1"));
    EXPECT_EQ(l.text(s(u"QRLtjrq")), s(u"统计日期：2026-05-01至2026-05-31"));
    EXPECT_EQ(l.text(s(u"QRLcgje")), s(u"采购金额：50.1"));
    EXPECT_EQ(l.text(s(u"QRLsz")), s(u"其他收支：-200"));
}

TEST_F(ComprehensiveScreenTest, MenuEntryOpensTheScreenOnce)
{
    press(s(u"进销存财综合统计表"));
    press(s(u"进销存财综合统计表"));
    // The screens are counted among the main window's children, so a second press must not add
    // another.
    EXPECT_EQ(mainWindow->findChildren<TFsztj1*>().size(), 1);
}

} // namespace
