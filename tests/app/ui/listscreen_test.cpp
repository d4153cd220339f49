/*
 * Exercises the list screen built from a ListScreenSpec and the condition dialog built from a
 * ConditionDialogSpec. The fixture's spec() describes a list over DM1->AQxsfx1 with two totals, a
 * red-row rule and three commands. Only one command opens the query; the bodies of the other two
 * just bump counters, so a test sees whether a command ran. detail() inserts the rows. Tests run
 * commands by caption through run(), then read the totals bar, the grid model and the prompts the
 * fixture records.
 */
#include "db/errors.h"
#include "masterdata/ui/tfsp1.h"
#include "store/clock.h"
#include "store/ui/daterange.h"
#include "testutil/ui/screenfixture.h"
#include "ui/conditiondialog.h"
#include "ui/dbgrid.h"
#include "ui/listscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {

// A report screen of the family over the sales details, with two totals and the commands a list has.
class ListScreenTest : public ScreenFixture
{
protected:
    void detail(const QString& dh, const QString& sl, const QString& je)
    {
        // Date, product and unit are fixed, so rows differ only in the three bound values.
        exec(QStringLiteral(
                 "insert into xsfx (dh, rq, ppgg, dw, sl, je) values (?, '2026-05-12', '可乐', '瓶', "
                 "?, ?)"),
             {dh, sl, je});
    }
    ListScreenSpec spec()
    {
        ListScreenSpec s;
        s.objectName = QStringLiteral("TFxsfx1");
        s.title = QStringLiteral("销售明细");
        s.query = [] { return DM1->AQxsfx1; };
        s.columns = {{QStringLiteral("dh"), QStringLiteral("单号")},
                     {QStringLiteral("sl"), QStringLiteral("数量")},
                     {QStringLiteral("je"), QStringLiteral("金额"), 80, true, GridColumn::Form::Amount}};
        // Rows whose sl is negative are drawn red; the first test checks this on its return row.
        s.red = rowrules::negative(QStringLiteral("sl"));
        s.notOpenWarning = QStringLiteral("数据表未打开，请先查询！");
        s.totals = {{QStringLiteral("数量："), QStringLiteral("sl")},
                    {QStringLiteral("金额："), QStringLiteral("je")}};
        // This command has no third argument, and it is the only one that ran before the list was
        // open. 删除 and 查单 pass true and stopped with the warning.
        ListCommand query{QStringLiteral("查询"), [](ListScreen&) {
                              DM1->AQxsfx1->setSql(QStringLiteral("select * from xsfx order by id"));
                              DM1->AQxsfx1->open();
                          }};
        // Besides needing open data, 删除 carries a message for an empty list and a confirmation
        // question. Its body only counts runs.
        ListCommand remove{QStringLiteral("删除"), [this](ListScreen&) { ++deleted; }, true,
                           QStringLiteral("没有明细可删除！"), QStringLiteral("确定要删除么？")};
        remove.inPopup = true;
        // 查单 also needs open data; onDoubleClick makes an activated grid row run it.
        ListCommand browse{QStringLiteral("查单"), [this](ListScreen&) { ++browsed; }, true};
        browse.onDoubleClick = true;
        s.commands = {query, remove, browse};
        return s;
    }
    int deleted = 0;
    int browsed = 0;
};

TEST_F(ListScreenTest, TotalsAreExactAndBlankUntilTheFirstQuery)
{
    // Ten sales of 0.1 add up to exactly 1 in the total form, however many rows there are.
    for (int i = 0; i < 10; ++i)
        detail(QStringLiteral("XSD20260512%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("0.1"),
               QStringLiteral("0.1"));
    // The return row: 10 × 0.1 − 2 gives the sl total −1, and 10 × 0.1 − 3.35 gives the je total
    // −2.35.
    detail(QStringLiteral("XSD20260512010"), QStringLiteral("-2"), QStringLiteral("-3.35"));
    ListScreen screen(spec());
    EXPECT_EQ(screen.windowTitle(), QStringLiteral("销售明细"));
    EXPECT_EQ(screen.countLabel(), nullptr);
    // Before the first query a total panel shows only its caption. Panel 1 is sl and panel 2 is
    // je, in the order of s.totals.
    EXPECT_EQ(screen.totalsBar()->panelText(1), QStringLiteral("数量："));
    screen.run(QStringLiteral("查询"));
    EXPECT_EQ(screen.totalsBar()->panelText(1), QStringLiteral("数量：-1"));
    EXPECT_EQ(screen.totalsBar()->panelText(2), QStringLiteral("金额：-2.35"));
    // The return row is red.
    EXPECT_EQ(
        screen.grid()->queryModel()->data(screen.grid()->queryModel()->index(10, 1), Qt::ForegroundRole),
        QVariant(QColor(Qt::red)));
}

TEST_F(ListScreenTest, ACommandOnOneRowCorrectsTheTotalsByThatRowAlone)
{
    // 300 lines of 0.1 to 3.0 and one return; the totals are read with the rows, not added up afterwards.
    exec(QStringLiteral("begin"));
    // The 300 inserts go in one transaction. sl cycles i % 7: 42 full cycles of 21, plus 1..6 for
    // i = 295..300, give 903. je sums i/100 to 451.5.
    for (int i = 1; i <= 300; ++i)
        detail(QStringLiteral("XSD20260512%1").arg(i, 3, 10, QChar(u'0')), QString::number(i % 7),
               QString::number(i / 100.0));
    exec(QStringLiteral("commit"));
    // The return takes off 2 and 3.35, leaving 901 and 448.15.
    detail(QStringLiteral("XSD20260513001"), QStringLiteral("-2"), QStringLiteral("-3.35"));
    ListScreenSpec s = spec();
    // Replaces 删除's body so that it really deletes the current row, while keeping its empty check
    // and its confirmation.
    s.commands[1].run = [](ListScreen& l) { l.query()->deleteCurrent(); };
    ListCommand change{QStringLiteral("修改"), [](ListScreen& l) {
                           l.query()->setValue(QStringLiteral("je"), QStringLiteral("100.01"));
                           l.query()->post();
                       }};
    s.commands << change;
    ListScreen screen(s);
    screen.run(QStringLiteral("查询"));
    QueryObject* q = screen.query();
    EXPECT_EQ(screen.totalsBar()->panelText(1), QStringLiteral("数量：901"));
    EXPECT_EQ(screen.totalsBar()->panelText(2), QStringLiteral("金额：448.15"));
    // Zero rows read means the opening totals came with the query itself, not from a pass over the
    // 301 rows.
    EXPECT_EQ(q->rowsReadForTotals(), 0);

    // A title click moves rows, not totals; deleting the return and changing the first row's amount
    // (3 → 100.01 after the sort by amount, descending) read one row each.
    screen.grid()->sortByColumn(2);
    // The second click on the same title sorts descending, so the first row is i = 300 with je 3
    // (QString::number(3.0) gives "3").
    screen.grid()->sortByColumn(2);
    q->first();
    EXPECT_EQ(q->text(QStringLiteral("je")), QStringLiteral("3"));
    screen.run(QStringLiteral("修改"));
    // Replacing 3 by 100.01 adds 97.01: 448.15 + 97.01 = 545.16.
    EXPECT_EQ(screen.totalsBar()->panelText(2), QStringLiteral("金额：545.16"));
    q->last();
    EXPECT_EQ(q->text(QStringLiteral("je")), QStringLiteral("-3.35"));
    screen.run(QStringLiteral("删除"));
    // Removing the return gives back 2 and 3.35: 901 + 2 = 903 and 545.16 + 3.35 = 548.51. The two
    // commands read one row each, two in all.
    EXPECT_EQ(screen.totalsBar()->panelText(1), QStringLiteral("数量：903"));
    EXPECT_EQ(screen.totalsBar()->panelText(2), QStringLiteral("金额：548.51"));
    EXPECT_EQ(q->rowsReadForTotals(), 2);

    // The same list opened again agrees with what the commands left.
    screen.run(QStringLiteral("查询"));
    // Running the query again reaches the same sum, so the change and the deletion reached the
    // table.
    EXPECT_EQ(screen.totalsBar()->panelText(2), QStringLiteral("金额：548.51"));

    // A total no screen asked for before the list opened is the statement's sum, kept from then on.
    EXPECT_EQ(q->total(QStringLiteral("id")), Money::fromInt(300 * 301 / 2));
}

TEST_F(ListScreenTest, CommandsCheckOpenDataThenEmptinessThenAsk)
{
    // Before 查询 the query is not open, so both data-needing commands stop at notOpenWarning, under
    // the caption 警告, without running.
    ListScreen screen(spec());
    screen.run(QStringLiteral("删除"));
    screen.run(QStringLiteral("查单"));
    EXPECT_EQ(prompts->texts(), QStringList(2, QStringLiteral("数据表未打开，请先查询！")));
    EXPECT_EQ(prompts->last().caption, QStringLiteral("警告"));

    prompts->clear();
    screen.run(QStringLiteral("查询"));
    // Triggering the action takes the same path as run(). Open but empty data stops at the empty
    // message, before any question is asked.
    screen.action(QStringLiteral("删除"))->trigger();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("没有明细可删除！")});

    detail(QStringLiteral("XSD20260512001"), QStringLiteral("1"), QStringLiteral("3"));
    screen.run(QStringLiteral("查询"));
    prompts->clear();
    // The first confirmation is answered Cancel, so the body does not run. The second has no
    // queued answer and goes through. Both runs asked the question.
    prompts->answers.push_back(Prompt::Answer::Cancel);
    screen.run(QStringLiteral("删除"));
    EXPECT_EQ(deleted, 0);
    screen.run(QStringLiteral("删除"));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(prompts->texts(), QStringList(2, QStringLiteral("确定要删除么？")));

    // rowActivated runs the command marked onDoubleClick; the popup menu holds only the command
    // marked inPopup.
    emit screen.grid()->rowActivated(0);
    EXPECT_EQ(browsed, 1);
    ASSERT_NE(screen.popupMenu(), nullptr);
    ASSERT_EQ(screen.popupMenu()->actions().size(), 1);
    EXPECT_EQ(screen.popupMenu()->actions().first()->text(), QStringLiteral("删除"));
}

TEST_F(ListScreenTest, TheProductListSortsByATitleAndCountsItsRows)
{
    exec(QStringLiteral("insert into lb (lb) values ('饮料')"));
    exec(QStringLiteral("insert into sp (lb, ppgg, txm, dw, kcsl) values ('饮料', '雪碧', 'XB', '瓶', 3)"));
    exec(QStringLiteral("insert into sp (lb, ppgg, txm, dw, kcsl) values ('饮料', '可乐', 'KL', '瓶', 10)"));
    exec(QStringLiteral("insert into sp (lb, ppgg, txm, dw, kcsl) values ('零食', '薯片', 'SP', '袋', 5)"));
    TFsp1 list;
    list.listAll();
    // listAll shows every product, and HJ holds the row count.
    EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：3"));
    // Grid column 6 is bound to kcsl, as sortedField confirms below.
    const int stockColumn = 6;
    list.grid()->sortByColumn(stockColumn);
    // Ascending by stock, XB with 3 comes first; the second click sorts descending and brings KL
    // with 10 to the top.
    EXPECT_EQ(DM1->AQsp1->textAt(0, DM1->AQsp1->fieldIndex(QStringLiteral("txm"))), QStringLiteral("XB"));
    list.grid()->sortByColumn(stockColumn);
    EXPECT_EQ(DM1->AQsp1->textAt(0, DM1->AQsp1->fieldIndex(QStringLiteral("txm"))), QStringLiteral("KL"));
    EXPECT_EQ(list.grid()->queryModel()->sortedField(), QStringLiteral("kcsl"));

    // The tree's category lists its products; the count follows.
    QTreeWidgetItem* root = list.tree->topLevelItem(0);
    // The root has one child although sp holds two lb values, because lb lists only 饮料. Clicking
    // it shows its two products, and clicking the root shows all three again.
    ASSERT_EQ(root->childCount(), 1);
    emit list.tree->itemClicked(root->child(0), 0);
    EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：2"));
    emit list.tree->itemClicked(root, 0);
    EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：3"));
}

// The purchase details' condition dialog: Enter runs in the number field, and from the type list wraps
// back to the first field.
ConditionDialogSpec detailsDialog(std::function<void(ConditionDialog&)> run)
{
    // The two like conditions bind Edit1 and Edit5 to ghs and dh. The choice pairs each list entry
    // with a filter by position, and the empty one applies no filter. CheckBox1 toggles the date
    // range. Enter runs the query only in Edit5.
    ConditionDialogSpec s;
    s.objectName = QStringLiteral("TFcxcgfx1");
    s.conditions = {
        Condition::like(QStringLiteral("Edit1"), QStringLiteral("厂　商"), QStringLiteral("ghs")),
        Condition::like(QStringLiteral("Edit5"), QStringLiteral("单　　号"), QStringLiteral("dh")),
        Condition::choice(QStringLiteral("ComboBox1"), QStringLiteral("类　型"),
                          {QStringLiteral("全部"), QStringLiteral("采购入库"), QStringLiteral("采购退货")},
                          {QString(), QStringLiteral("sl>0"), QStringLiteral("sl<0")}),
        Condition::dateRange(QStringLiteral("CheckBox1"), QStringLiteral("日期从"))};
    s.enterRunsIn = QStringLiteral("Edit5");
    s.run = std::move(run);
    return s;
}

TEST_F(ListScreenTest, AConditionDialogOpensBlankWalksWithEnterAndClosesWhenItsQueryRan)
{
    // The fixed clock sets the range's default: it starts a month back, clamped to the shorter
    // month's last day, and ends on the clock's day.
    FixedClock clock(QDate(2026, 3, 31));
    ConditionValues seen;
    int runs = 0;
    bool fail = false;
    // The callback records the values it was given and throws when fail is set, so both a failing
    // and a succeeding query can be seen.
    ConditionDialog d(detailsDialog([&](ConditionDialog& dialog) {
        ++runs;
        seen = dialog.values();
        if (fail)
            throw DatabaseError(QStringLiteral("磁盘已满"));
    }));
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("按条件查询"));
    EXPECT_EQ(d.actionButton()->text(), QStringLiteral("查询"));
    EXPECT_EQ(d.dateRange()->from(), QDate(2026, 2, 28));
    EXPECT_EQ(d.dateRange()->to(), QDate(2026, 3, 31));
    EXPECT_FALSE(d.check(QStringLiteral("CheckBox1"))->isChecked());
    EXPECT_EQ(d.focusWidget(), d.edit(QStringLiteral("Edit1")));

    // Enter in a field other than Edit5 moves focus to the next field. From the combo box, the
    // last field, it wraps to Edit1, and nothing runs.
    QTest::keyClick(d.edit(QStringLiteral("Edit1")), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.edit(QStringLiteral("Edit5")));
    QTest::keyClick(d.combo(QStringLiteral("ComboBox1")), Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.edit(QStringLiteral("Edit1")));
    EXPECT_EQ(runs, 0);

    // A failed query shows the error and keeps the dialog open.
    fail = true;
    d.edit(QStringLiteral("Edit1"))->setText(QStringLiteral("东方"));
    d.combo(QStringLiteral("ComboBox1"))->setCurrentIndex(2);
    d.check(QStringLiteral("CheckBox1"))->setChecked(true);
    // Enter in Edit5 runs the query. The thrown DatabaseError is shown under 错误, and the dialog
    // stays open with a rejected result.
    QTest::keyClick(d.edit(QStringLiteral("Edit5")), Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(prompts->last().caption, QStringLiteral("错误"));

    fail = false;
    // The button runs the same callback. Success accepts the dialog, and the values carry the
    // text, the choice index and the checked range.
    d.actionButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(seen.texts.value(QStringLiteral("Edit1")), QStringLiteral("东方"));
    EXPECT_EQ(seen.choices.value(QStringLiteral("ComboBox1")), 2);
    ASSERT_TRUE(seen.range);
    EXPECT_EQ(seen.range->first, QDate(2026, 2, 28));
}

} // namespace
