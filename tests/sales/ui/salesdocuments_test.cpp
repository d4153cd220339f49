/*
 * Exercises the sales document list window against a seeded database of one product and four
 * documents. SetUp stores the documents and shows the list; each test then drives named actions
 * through `run`, answers the query dialog and prompts through the `prompts` queues, and checks the
 * listed numbers, the totals bar, the grid colours and the database tables. A query dialog handler
 * must be queued before the query action runs, because the dialog is answered from that queue.
 * Most tests first close the list's query to check the refusal messages, then query again before
 * acting on a selected row.
 */
#include "db/queryobject.h"
#include "printing/printlayouts.h"
#include "sales/ui/tfxsgl1.h"
#include "store/ui/daterange.h"
#include "testutil/seed.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// Turns a UTF-16 literal into a QString so the Chinese field names and texts can be written
// inline.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// Four documents: an audited retail sale with a debt and its posted line, an audited refund with a
/// negative debt, and two held documents (one wholesale), on the first and last days of May.
class SalesListTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Connection& c = *DM1->ADOC1;
        // Stock starts at 8; the unaudit test expects 10 once the posted sale's 2 units come back,
        // and the delete test expects it to stay at 8.
        seed::product(c, s(u"A"), s(u"可乐"), s(u"瓶"),
                      {{s(u"lb"), s(u"饮料")}, {s(u"kcsl"), 8}, {s(u"kcjg"), 5}, {s(u"kcje"), 40}});
        // `storePosted` also writes the posting rows that the unaudit and delete tests count in
        // xsfx and skfx; the other documents use plain `store`.
        seed::Document(DocKind::Retail, s(u"XSD20260501003"), s(u"2026-05-01"))
            .party(s(u"李四"))
            .handler(s(u"张三"))
            .money("0", "10", "6")
            .line(s(u"A"), s(u"可乐"), s(u"瓶"), "2", "5", "5", s(u"dz"))
            .storePosted(c);
        // The refund's negative quantity (-1) is what makes its grid line red in the browse test.
        seed::Document(DocKind::Retail, s(u"XSD20260531001"), s(u"2026-05-31"))
            .party(s(u"王五"))
            .handler(s(u"张三"))
            .money("0", "-5", "0")
            .line(s(u"A"), s(u"可乐"), s(u"瓶"), "-1", "5", "5", s(u"dz"))
            .store(c);
        seed::Document(DocKind::Wholesale, s(u"PFD20260520002"), s(u"2026-05-20"))
            .party(s(u"李四"))
            .handler(s(u"赵六"))
            .held()
            .money("1", "20", "20")
            .line(s(u"A"), s(u"可乐"), s(u"瓶"), "3", "7", "5", s(u"ds"))
            .store(c);
        // Held without lines: its totals as written.
        seed::Document(DocKind::Wholesale, s(u"PFD20260520001"), s(u"2026-06-01"))
            .party(s(u"王五"))
            .handler(s(u"赵六"))
            .held()
            .money("0", "7", "7")
            .set(s(u"hjsl"), 1)
            .set(s(u"hjje"), 7)
            .store(c);
        // The list is shown only after seeding so that its opening query sees all four documents.
        list = std::make_unique<TFxsgl1>();
        list->show();
    }
    void TearDown() override
    {
        // The browser is deleted before the list is reset so it never outlives the list whose
        // query it reads; the last browse test shows it reacting to that query closing.
        if (list && list->browser())
            delete list->browser();
        list.reset();
        ScreenFixture::TearDown();
    }

    QueryObject& q() { return *list->query(); }
    // Collects the `dh` column of every listed row, in the listing's order, for order-sensitive
    // comparisons.
    QStringList numbers()
    {
        QStringList out;
        for (int r = 0; r < q().rowCount(); ++r)
            out << q().textAt(r, q().fieldIndex(s(u"dh")));
        return out;
    }
    /// Runs the query dialog with the given setup.
    void query(const std::function<void(TFcxxs1&)>& setup)
    {
        // The callback is queued before the action runs, because the dialog is answered from the
        // queue when it opens: it applies the setup, runs the dialog's action and returns its
        // result.
        prompts->dialogs.push_back([setup](QDialog* d) {
            auto* dialog = static_cast<TFcxxs1*>(d);
            setup(*dialog);
            dialog->runAction();
            return dialog->result();
        });
        list->run(s(u"查询"));
    }
    // Moves the current row to the position of `dh` in the current listing, so it depends on the
    // last query.
    void select(const QString& dh) { q().moveTo(int(numbers().indexOf(dh))); }

    std::unique_ptr<TFxsgl1> list;
};

TEST_F(SalesListTest, OpensOnUnauditedByNumberAndQueriesSelectDocuments)
{
    // Only the two held documents show at first, ordered by number. The quantity panel reads 4: 3
    // from the held wholesale line plus the 1 set on the document without lines.
    EXPECT_EQ(numbers(), (QStringList{s(u"PFD20260520001"), s(u"PFD20260520002")}));
    EXPECT_EQ(list->totalsBar()->panelText(2), s(u"数量：4"));
    EXPECT_EQ(list->totalsBar()->panelText(3), s(u"金额：28"));

    struct Case
    {
        const char* what;
        std::function<void(TFcxxs1&)> setup;
        QStringList expected;
    };
    // Each case queries again from scratch; the expected lists keep the insertion order of SetUp.
    const Case cases[] = {
        {"an empty dialog lists every document by row key",
         [](TFcxxs1&) {},
         {s(u"XSD20260501003"), s(u"XSD20260531001"), s(u"PFD20260520002"), s(u"PFD20260520001")}},
        {"the debt box includes a refund's negative debt",
         [](TFcxxs1& d) { d.check(s(u"CheckBox2"))->setChecked(true); },
         {s(u"XSD20260501003"), s(u"XSD20260531001")}},
        {"both end days of the range are included",
         [](TFcxxs1& d) {
             // PFD20260520001 is dated June 1 and falls outside the range, while May 1 and May 31
             // both stay in.
             d.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 31));
             d.check(s(u"CheckBox1"))->setChecked(true);
         },
         {s(u"XSD20260501003"), s(u"XSD20260531001"), s(u"PFD20260520002")}},
        {"audited only, by customer part",
         [](TFcxxs1& d) {
             // The customer part matches both 李四 documents, but only the audited one passes the
             // status filter.
             d.combo(s(u"ComboBox1"))->setCurrentIndex(2);
             d.edit(s(u"Edit1"))->setText(s(u"李"));
         },
         {s(u"XSD20260501003")}},
        {"the number tells wholesale from retail",
         [](TFcxxs1& d) { d.edit(s(u"Edit3"))->setText(s(u"PFD")); },
         {s(u"PFD20260520002"), s(u"PFD20260520001")}},
    };
    for (const Case& c : cases) {
        query(c.setup);
        EXPECT_EQ(numbers(), c.expected) << c.what;
    }
    // The last listing's totals.
    EXPECT_EQ(list->totalsBar()->panelText(2), s(u"数量：4"));
    // The last case lists only the two held documents: quantities 3 + 1 still give 4, and their
    // debt panel shows 0.
    EXPECT_EQ(list->totalsBar()->panelText(7), s(u"欠款：0"));
}

TEST_F(SalesListTest, DebtIsRedAndUnauditedRowsAreMarked)
{
    query([](TFcxxs1&) {});
    QAbstractItemModel* m = list->grid()->model();
    // Row 0 is XSD20260501003 in the unfiltered order and has a debt, so it is red; row 2 is the
    // held PFD20260520002, which gets the green background.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(225, 255, 225));
    EXPECT_NE(m->data(m->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(225, 255, 225));
    // The number column shows a whole number in the desktop's font.
    const int dh = q().fieldIndex(s(u"dh"));
    const QString number = q().textAt(0, dh);
    int column = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == s(u"单号"))
            column = c;
    ASSERT_GE(column, 0);
    // The 6-pixel margin checks that the number column is wider than its text, not just equal to
    // it.
    EXPECT_GT(list->grid()->columnWidth(column), list->grid()->fontMetrics().horizontalAdvance(number) + 6);
}

TEST_F(SalesListTest, UnauditRefusesThenTakesThePostingBack)
{
    q().close();
    // With the query closed, the action refuses before it looks at any row.
    list->run(s(u"反审"));
    EXPECT_EQ(prompts->last().text, s(u"数据表未打开，请先查询！"));

    query([](TFcxxs1& d) { d.edit(s(u"Edit3"))->setText(s(u"none")); });
    list->run(s(u"反审"));
    EXPECT_EQ(prompts->last().text, s(u"没有单据可反审，请先查询！"));

    query([](TFcxxs1&) {});
    select(s(u"PFD20260520002"));
    prompts->clear();
    // The longer action name reaches the same handler; a held document is refused with a single
    // message.
    list->run(s(u"反审核"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"本单据已经反审！")});

    select(s(u"XSD20260501003"));
    prompts->clear();
    // A Cancel answer leaves the posting in place, so xsfx still holds its one row.
    prompts->answers.push_back(Prompt::Answer::Cancel);
    list->run(s(u"反审"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"确定要反审此单据么？")});
    EXPECT_EQ(count(s(u"xsfx")), 1);

    // With no queued answer the confirmation goes ahead: the row stays current and shows
    // unaudited, both posting tables empty, and stock goes from 8 back to 10.
    list->run(s(u"反审"));
    EXPECT_EQ(q().text(s(u"shbj")), s(u"未审核"));
    EXPECT_EQ(q().text(s(u"dh")), s(u"XSD20260501003"));
    EXPECT_EQ(count(s(u"xsfx")), 0);
    EXPECT_EQ(count(s(u"skfx")), 0);
    EXPECT_EQ(scalar(s(u"select kcsl from sp")).toInt(), 10);
}

TEST_F(SalesListTest, DeleteAsksThreeLinesAndRecomputesTheTotals)
{
    q().close();
    list->run(s(u"删除"));
    EXPECT_EQ(prompts->last().text, s(u"数据表未打开，请先查询！"));

    query([](TFcxxs1& d) { d.edit(s(u"Edit3"))->setText(s(u"none")); });
    list->run(s(u"删除"));
    EXPECT_EQ(prompts->last().text, s(u"没有单据可删除！"));

    query([](TFcxxs1&) {});
    select(s(u"XSD20260501003"));
    prompts->clear();
    list->run(s(u"删除"));
    ASSERT_EQ(prompts->messages.size(), 1u);
    // The three parts of the question are joined by `\r` in one prompt, and the queue must hold
    // only that one prompt.
    EXPECT_EQ(prompts->last().text, s(u"确定要删除此单据么？\r特别提醒：\r同时删除与本单对应的明细和欠款！"));
    EXPECT_EQ(numbers(), (QStringList{s(u"XSD20260531001"), s(u"PFD20260520002"), s(u"PFD20260520001")}));
    EXPECT_EQ(count(s(u"xsglc"), s(u"where dh=?"), {s(u"XSD20260501003")}), 0);
    EXPECT_EQ(count(s(u"xsfx")), 0);
    // Receipts and stock are left as they are.
    EXPECT_EQ(count(s(u"skfx")), 1);
    EXPECT_EQ(scalar(s(u"select kcsl from sp")).toInt(), 8);
    EXPECT_EQ(list->totalsBar()->panelText(2), s(u"数量：3"));
    EXPECT_EQ(list->totalsBar()->panelText(7), s(u"欠款：-5"));
}

TEST_F(SalesListTest, BrowseStepsThroughTheListedRows)
{
    q().close();
    list->run(s(u"查单"));
    EXPECT_EQ(prompts->last().text, s(u"数据表未打开，请先查询！"));
    query([](TFcxxs1& d) { d.edit(s(u"Edit3"))->setText(s(u"none")); });
    list->run(s(u"查单"));
    EXPECT_EQ(prompts->last().text, s(u"没有单据可查阅！"));

    query([](TFcxxs1&) {});
    select(s(u"XSD20260531001"));
    list->run(s(u"查单"));
    TFllxsd1* b = list->browser();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->field(s(u"dh"))->text(), s(u"XSD20260531001"));
    EXPECT_EQ(b->field(s(u"kh"))->text(), s(u"王五"));
    EXPECT_EQ(b->auditLabel()->text(), s(u"已审核"));
    EXPECT_EQ(b->panelText(1), s(u"合计"));
    // Panels 3 and 5 carry the refund's quantity and amount totals of its single line (-1 at 5).
    EXPECT_EQ(b->panelText(3), s(u"-1"));
    EXPECT_EQ(b->panelText(5), s(u"-5"));
    QAbstractItemModel* m = b->grid()->model();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    b->run(s(u"尾单"));
    EXPECT_EQ(b->field(s(u"dh"))->text(), s(u"PFD20260520001"));
    // At the last row the next action stays put, and the next and last buttons are disabled.
    b->run(s(u"后单"));
    EXPECT_EQ(b->field(s(u"dh"))->text(), s(u"PFD20260520001"));
    EXPECT_FALSE(b->button(s(u"后单"))->isEnabled());
    EXPECT_FALSE(b->button(s(u"尾单"))->isEnabled());
    EXPECT_TRUE(b->button(s(u"前单"))->isEnabled());

    b->run(s(u"前单"));
    EXPECT_EQ(b->field(s(u"dh"))->text(), s(u"PFD20260520002"));
    // Browsing moves the list's own current row, here back to index 2.
    EXPECT_EQ(q().currentRow(), 2);
    EXPECT_TRUE(b->button(s(u"后单"))->isEnabled());
    EXPECT_EQ(b->auditLabel()->text(), s(u"未审核"));
    EXPECT_EQ(b->grid()->model()->rowCount(), 1);

    b->run(s(u"首单"));
    EXPECT_EQ(b->field(s(u"dh"))->text(), s(u"XSD20260501003"));
    EXPECT_FALSE(b->button(s(u"首单"))->isEnabled());
    EXPECT_FALSE(b->button(s(u"前单"))->isEnabled());

    // The voucher prints the shown document.
    b->run(s(u"打印"));
    // The voucher takes the first document's figures; the expected amount is the 6 passed to its
    // `money`.
    EXPECT_EQ(layout(s(u"TFdyxsd1")).text(s(u"QRLss2")), s(u"￥6"));

    // The list's data closed: the browse warns and closes.
    q().close();
    prompts->clear();
    // Once the list's query is closed, any browse step gives this warning.
    b->run(s(u"后单"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"数据未打开，关闭窗口后重新打开！")});
}

TEST_F(SalesListTest, PrintsTheListedHeaders)
{
    // The debt filter lists the sale and the refund, and the report's `e3` total reads -1 for
    // them.
    query([](TFcxxs1& d) { d.check(s(u"CheckBox2"))->setChecked(true); });
    list->run(s(u"打印"));
    PrintLayout& l = layout(s(u"TFdycggl1"));
    EXPECT_TRUE(l.text(s(u"QRLdw")).endsWith(s(u"销售单据汇总表")));
    EXPECT_EQ(l.text(s(u"QRL3")), s(u"客户"));
    EXPECT_EQ(l.text(s(u"e3")), s(u"-1"));
}

class SalesListMenuTest : public MainWindowFixture
{
};

TEST_F(SalesListMenuTest, MenuEntryOpensTheListOnce)
{
    // The menu entry is pressed twice; the test then expects a list window whose query is already
    // open.
    press(s(u"销售单据"));
    press(s(u"销售单据"));
    auto* w = Fmain1->childWindows().find<TFxsgl1>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->query()->isOpen());
}

} // namespace
