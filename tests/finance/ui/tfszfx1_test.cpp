/*
 * Drives the other-income-and-expense list screen and its add/modify dialog against a small seeded
 * szfx table. It checks the stored rows, the three totals panels and the messages the screen
 * raises. Before a command that shows a dialog, a test queues a callback in prompts->dialogs. That
 * callback fills fields, calls save and returns the dialog's result. Messages are read back
 * through prompts->last, and a queued entry in prompts->answers settles the next question. A
 * separate main-window fixture checks that the menu entry opens only one screen.
 */
#include "finance/ui/tfszfx1.h"
#include "finance/ui/tftjszfx1.h"
#include "masterdata/ui/codelist.h"
#include "masterdata/ui/partypicker.h"
#include "store/clock.h"
#include "store/ui/numericedit.h"
#include "testutil/ui/mainwindowfixture.h"
#include "ui/dbgrid.h"
#include "ui/tfdypreview1.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Builds a QString from a UTF-16 literal, so the Chinese texts can be written as u"..." literals.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class IncomeExpenseScreen : public ScreenFixture
{
protected:
    // The rows are seeded before the screen is built, so the list the screen opens already sees
    // them.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Only the two rows dated on the clock's day are listed on opening. The 30 expense of the
        // day before stays in the table, so count(szfx) starts at 3 while the list shows 2.
        exec(s(u"insert into szfx (rq, lb, xm, se, ze, jsr, bz) values "
               "('2026-12-01', '支出', '电费', 0, 30, '张三', ''),"
               "('2026-12-02', '支出', '房租', 0, 200, '张三', ''),"
               "('2026-12-02', '收入', '废品', 50, 0, '李四', '')"));
        // The single employee and the single item seeded here are what the choosers in the Enter
        // test fill in.
        exec(s(u"insert into yg (xm) values ('张三')"));
        exec(s(u"insert into szxm (lb, xm) values ('支出', '房租')"));
        screen = std::make_unique<TFszfx1>();
    }
    void TearDown() override
    {
        // The screen is destroyed before the base teardown runs, while what the base fixture set
        // up is still in place.
        screen.reset();
        ScreenFixture::TearDown();
    }
    // Panels 1 to 3 hold the income, expense and balance texts; panel 0 is not checked.
    QStringList panels() const
    {
        return {screen->totalsBar()->panelText(1), screen->totalsBar()->panelText(2),
                screen->totalsBar()->panelText(3)};
    }
    // Reads the foreground colour of column 0 in the given model row. A row with no colour set
    // counts as not red.
    bool red(int row) const
    {
        const QVariant c = screen->grid()->queryModel()->data(screen->grid()->queryModel()->index(row, 0),
                                                              Qt::ForegroundRole);
        return c.isValid() && c.value<QColor>() == QColor(Qt::red);
    }
    /// Runs a command whose dialog the handler drives.
    void runWith(const QString& command, std::function<int(TFtjszfx1&)> drive)
    {
        // The callback is queued before run because the dialog is shown inside run. A dialog of
        // another type fails the test and is rejected, so the command still returns.
        prompts->dialogs.push_back([drive](QDialog* d) {
            auto* dialog = dynamic_cast<TFtjszfx1*>(d);
            EXPECT_NE(dialog, nullptr);
            return dialog ? drive(*dialog) : int(QDialog::Rejected);
        });
        screen->run(command);
    }
    // This member is constructed with the fixture, before SetUp builds the screen. The add
    // dialog's default date is expected to equal this day.
    FixedClock clock{QDate(2026, 12, 2)};
    std::unique_ptr<TFszfx1> screen;
};

TEST_F(IncomeExpenseScreen, opensOnTodaysRecordsWithTotalsAndExpensesInRed)
{
    QueryObject* q = screen->query();
    ASSERT_EQ(q->rowCount(), 2);
    // Income 50 and expense 200 on the clock's day give a balance of 50 - 200 = -150.
    EXPECT_EQ(panels(), (QStringList{s(u"收入：50"), s(u"支出：200"), s(u"结余：-150")}));
    EXPECT_TRUE(red(0));
    EXPECT_FALSE(red(1));
}

TEST_F(IncomeExpenseScreen, addingStaysOpenForTheNextRecordAndTheTotalsFollow)
{
    // The dialog returns Rejected at the end, yet the record it saved meanwhile stays; this is
    // checked after runWith returns.
    runWith(s(u"新增"), [this](TFtjszfx1& d) {
        EXPECT_EQ(d.windowTitle(), s(u"新增其他收支"));
        EXPECT_EQ(d.lb->currentText(), s(u"支出"));
        EXPECT_EQ(d.je->text(), s(u"0"));
        EXPECT_EQ(d.rq->date(), QDate(2026, 12, 2));
        d.xm->setText(s(u"房租"));
        d.jsr->setText(s(u"张三"));
        // A zero amount is refused first, then a category other than the two allowed. Neither save
        // adds a row, so the table still holds 3.
        d.save();
        EXPECT_EQ(prompts->last().text, s(u"金额不可为零！"));
        d.lb->setCurrentText(s(u"其他"));
        d.je->setText(s(u"1"));
        d.save();
        EXPECT_EQ(prompts->last().text, s(u"类别只能是“收入”或“支出”！"));
        EXPECT_EQ(count(s(u"szfx")), 3);

        d.lb->setCurrentText(s(u"收入"));
        // 12.505 is stored as 12.5 (see the where clause below), so income goes from 50 to 62.5
        // while the dialog is still open.
        d.je->setText(s(u"12.505"));
        d.bz->setText(s(u"卖纸箱"));
        d.save();
        // Item and amount are emptied for the next record; the rest stays.
        EXPECT_EQ(d.xm->text(), QString());
        EXPECT_EQ(d.je->text(), s(u"0"));
        EXPECT_EQ(d.lb->currentText(), s(u"收入"));
        EXPECT_EQ(d.jsr->text(), s(u"张三"));
        EXPECT_EQ(d.bz->text(), s(u"卖纸箱"));
        EXPECT_EQ(panels()[0], s(u"收入：62.5"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(count(s(u"szfx"), s(u"where se=12.5 and ze=0 and bz='卖纸箱'")), 1);
    EXPECT_EQ(screen->query()->rowCount(), 3);
    // The list picks up the new row: 3 rows, and a balance of 62.5 - 200 = -137.5.
    EXPECT_EQ(panels(), (QStringList{s(u"收入：62.5"), s(u"支出：200"), s(u"结余：-137.5")}));
}

TEST_F(IncomeExpenseScreen, changingAnExpenseIntoIncomeMovesItsAmount)
{
    // first() makes the modify dialog load the current row, which is the 200 expense.
    screen->query()->first();
    runWith(s(u"修改"), [](TFtjszfx1& d) {
        EXPECT_EQ(d.windowTitle(), s(u"修改其他收支"));
        EXPECT_EQ(d.xm->text(), s(u"房租"));
        EXPECT_EQ(d.je->text(), s(u"200"));
        d.lb->setCurrentText(s(u"收入"));
        d.save();
        return d.result();
    });
    // Switching the category moves 200 from ze to se. Income becomes 50 + 200 = 250, expense 0 and
    // balance 250, and row 0 is no longer red.
    EXPECT_EQ(count(s(u"szfx"), s(u"where xm='房租' and se=200 and ze=0")), 1);
    EXPECT_EQ(panels(), (QStringList{s(u"收入：250"), s(u"支出：0"), s(u"结余：250")}));
    EXPECT_FALSE(red(0));
}

TEST_F(IncomeExpenseScreen, anAmountBeyondTheBoundIsRefusedAndOverflowingTotalsStillOpenTheList)
{
    runWith(s(u"新增"), [this](TFtjszfx1& d) {
        d.xm->setText(s(u"房租"));
        d.jsr->setText(s(u"张三"));
        d.je->selectAll();
        // keyClicks sends real key events to the edit, unlike the setText calls used elsewhere.
        // The save then reports the value out of range and adds no row.
        QTest::keyClicks(d.je, QStringLiteral("920000000000000.5"));
        d.save();
        EXPECT_EQ(prompts->last().text, s(u"数值超出范围！"));
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(count(s(u"szfx")), 3);

    // Two expenses stored by an earlier version: their total cannot be formed.
    exec(s(u"update szfx set ze=500000000000000 where ze<>0"));
    prompts->clear();
    // A new screen forms its totals afresh. One listed expense of 500000000000000 against income
    // 50 gives 50 - 500000000000000 = -499999999999950, with no message.
    screen = std::make_unique<TFszfx1>();
    ASSERT_EQ(screen->query()->rowCount(), 2);
    EXPECT_TRUE(prompts->messages.empty()) << prompts->texts().join(u'|').toStdString();
    EXPECT_EQ(panels(),
              (QStringList{s(u"收入：50"), s(u"支出：500000000000000"), s(u"结余：-499999999999950")}));
    exec(s(u"insert into szfx (rq, lb, xm, se, ze, jsr, bz) values "
           "('2026-12-02', '支出', '电费', 0, 500000000000000, '张三', '')"));
    // A third such expense on the same day makes the listed expenses sum to 1000000000000000. That
    // total is not formed, so expense and balance show the overflow text while income still shows
    // 50. The list still opens with 3 rows.
    screen = std::make_unique<TFszfx1>();
    ASSERT_EQ(screen->query()->rowCount(), 3);
    EXPECT_EQ(panels(), (QStringList{s(u"收入：50"), s(u"支出：溢出"), s(u"结余：溢出")}));
    // The rows are still reached: one is changed back within the bound, and the totals form again.
    screen->query()->first();
    runWith(s(u"修改"), [](TFtjszfx1& d) {
        EXPECT_EQ(d.je->text(), QStringLiteral("500000000000000"));
        d.je->selectAll();
        QTest::keyClicks(d.je, QStringLiteral("200"));
        d.save();
        return d.result();
    });
    EXPECT_TRUE(prompts->messages.empty()) << prompts->texts().join(u'|').toStdString();
    EXPECT_EQ(panels(),
              (QStringList{s(u"收入：50"), s(u"支出：500000000000200"), s(u"结余：-500000000000150")}));
}

TEST_F(IncomeExpenseScreen, deleteAsksAndEmptyOrClosedListsAreRefused)
{
    // The single queued Cancel answers only the first confirmation; the later deletes go through,
    // as the falling counts show.
    prompts->answers.push_back(Prompt::Answer::Cancel);
    screen->run(s(u"删除"));
    EXPECT_EQ(prompts->last().text, s(u"确定要删除此收支么？"));
    EXPECT_EQ(count(s(u"szfx")), 3);
    screen->run(s(u"删除"));
    EXPECT_EQ(count(s(u"szfx")), 2);
    // The deleted current row was the 200 expense, so expense drops to 0 and the balance is 50.
    EXPECT_EQ(panels(), (QStringList{s(u"收入：50"), s(u"支出：0"), s(u"结余：50")}));
    screen->run(s(u"删除"));
    // Deleting the income row empties the list. The row from the day before stays, leaving count
    // 1.
    EXPECT_EQ(count(s(u"szfx")), 1);
    screen->run(s(u"修改"));
    EXPECT_EQ(prompts->last().text, s(u"没有收支可修改！"));
    screen->run(s(u"删除"));
    EXPECT_EQ(prompts->last().text, s(u"没有收支可删除！"));

    screen->query()->close();
    // With the list closed, all four commands give the same not-open message. clear() makes last()
    // the message of this command alone.
    for (const QString& c : {s(u"修改"), s(u"删除"), s(u"打印"), s(u"导出")}) {
        prompts->clear();
        screen->run(c);
        EXPECT_EQ(prompts->last().text, s(u"收支表未打开，请先查询！")) << c.toStdString();
    }
}

TEST_F(IncomeExpenseScreen, theVoucherPrintsWhatTheDialogShowsUnsaved)
{
    // The dialog is built directly, not through run. The count staying at 3 shows that printing
    // the voucher does not save.
    TFtjszfx1 d(TFtjszfx1::Mode::Add, screen.get());
    d.xm->setText(s(u"房租"));
    d.je->setText(s(u"120.50"));
    d.jsr->setText(s(u"张三"));
    PrintDocument doc;
    // The preview's document is copied out before the preview is rejected.
    prompts->dialogs.push_back([&doc](QDialog* p) {
        if (auto* preview = dynamic_cast<TFdyPreview1*>(p))
            doc = preview->document();
        return int(QDialog::Rejected);
    });
    d.printVoucher();
    ASSERT_FALSE(doc.pages.empty());
    // The amount slot keeps the two decimals as typed, and the category slot shows the default
    // expense category.
    EXPECT_EQ(doc.pages[0].slotText(s(u"QRLje2")), s(u"￥:120.50"));
    EXPECT_EQ(doc.pages[0].slotText(s(u"QRLdx")), s(u"大写:壹佰贰拾圆伍角整"));
    EXPECT_EQ(doc.pages[0].slotText(s(u"QRLlb2")), s(u"支出"));
    EXPECT_EQ(count(s(u"szfx")), 3);
}

TEST_F(IncomeExpenseScreen, enterOpensTheItemListAndTheEmployeeChooserWhenTheirFieldsAreEmpty)
{
    TFtjszfx1 d(TFtjszfx1::Mode::Add, screen.get());
    QStringList opened;
    auto choose = [&opened](QDialog* p) {
        opened << QString::fromLatin1(p->metaObject()->className()) + u'/' + p->objectName();
        if (auto* items = dynamic_cast<CodeListPicker*>(p))
            items->choose();
        else if (auto* people = dynamic_cast<PartyPicker*>(p))
            people->choose();
        return p->result();
    };
    // Two callbacks are queued, one for each chooser the two Enter presses open. Each callback
    // records the dialog's class and object name and calls its choose().
    prompts->dialogs.push_back(choose);
    prompts->dialogs.push_back(choose);
    QTest::keyClick(d.xm, Qt::Key_Return);
    QTest::keyClick(d.jsr, Qt::Key_Return);
    // The item chooser is a CodeListPicker named TFszxm1; the employee chooser is a TFyg2 with no
    // object name.
    EXPECT_EQ(opened, (QStringList{s(u"CodeListPicker/TFszxm1"), s(u"TFyg2/")}));
    EXPECT_EQ(d.xm->text(), s(u"房租"));
    EXPECT_EQ(d.jsr->text(), s(u"张三"));
    // Filled, Enter moves on without a chooser; Enter in the remark saves.
    d.je->setText(s(u"9"));
    QTest::keyClick(d.xm, Qt::Key_Return);
    QTest::keyClick(d.bz, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(count(s(u"szfx"), s(u"where xm='房租' and ze=9")), 1);
}

TEST_F(IncomeExpenseScreen, theQueryListsByKindAndTheMenuOpensOneScreen)
{
    prompts->dialogs.push_back([](QDialog* d) {
        auto* c = dynamic_cast<TFcxszfx1*>(d);
        EXPECT_NE(c, nullptr);
        if (!c)
            return int(QDialog::Rejected);
        c->combo(s(u"ComboBox1"))->setCurrentIndex(2);
        c->runAction();
        return c->result();
    });
    screen->run(s(u"查询"));
    EXPECT_EQ(screen->query()->rowCount(), 2);
    // Index 2 yields both expense rows across both days: 30 + 200 = 230, no income, and a balance
    // of -230.
    EXPECT_EQ(panels(), (QStringList{s(u"收入：0"), s(u"支出：230"), s(u"结余：-230")}));
}

class IncomeExpenseMenu : public MainWindowFixture
{
};

TEST_F(IncomeExpenseMenu, theEntryOpensOneScreen)
{
    press(s(u"其他收支明细表"));
    press(s(u"其他收支明细表"));
    int found = 0;
    for (QMdiSubWindow* w : mainWindow->mdiArea()->subWindowList())
        found += w->widget() && w->widget()->objectName() == s(u"TFszfx1");
    EXPECT_EQ(found, 1);
}

} // namespace
