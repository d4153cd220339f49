/*
 * Tests the purchase document list TFcggl1 against one product and three purchases posted through
 * the entry rules, then driven through its named actions. The list's query object is the shared
 * state: numbers() reads its rows, select() moves its cursor, and query() answers the condition
 * dialog that the list opens during run. A test has to queue any dialog answer on prompts before
 * the action that opens that dialog. stock() reads the product row back so posting effects can be
 * compared as one string. The last two tests use the main-window fixture to check where the list
 * and its browse window are placed.
 */
#include "db/queryobject.h"
#include "printing/printlayouts.h"
#include "purchasing/purchaseposting.h"
#include "purchasing/ui/tfcggl1.h"
#include "store/clock.h"
#include "store/documententry.h"
#include "store/numbering.h"
#include "store/workinglines.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <memory>

namespace {

// Builds a QString from a null-terminated UTF-16 literal so that captions and data can be written
// inline as u"..." literals.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// FixedClock is pinned to this date, and the document numbers the tests expect, CGD20260512001 to
// 003, carry it.
const QDate today(2026, 5, 12);

/// Product A (stock 10 at 5.00) and three purchases written through the entry rules: CGD…001 settled
/// (10 at 7.00, 50 paid of 70), CGD…002 held (2 at 4.50), CGD…003 a settled return (−1 at 6.00, 0 back).
class PurchaseListTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec(s(u"insert into sp (lb, txm, ppgg, dw, jj, kcsl, kcjg, kcje) values "
               u"('饮料','A','可乐','瓶',4.5,10,5,50)"));
        WorkingLines w(session, documentKind(DocKind::Purchase));
        // Each call posts one complete single-line purchase of product A. It takes the next
        // number, starts a fresh working set, adds the line at price jg and quantity sl, and
        // builds the header from the working totals.
        const auto write = [&](const char* sl, const char* jg, const char* sfe, bool settle) {
            // The number has to be drawn before startNew, because the working lines are opened
            // under it.
            const Checked<QString> n = numbering::next(session, w.kind());
            ASSERT_TRUE(n.ok());
            w.startNew(*n);
            const auto offer = documententry::lookupCode(*DM1->ADOC1, w.kind(), s(u"A"));
            ASSERT_TRUE(
                documententry::addLine(w, offer, QString::fromLatin1(jg), QString::fromLatin1(sl)).ok());
            const WorkingLines::Totals t = w.totals();
            // The total amount is passed twice, on either side of an empty Money, and the final
            // field is the paid amount. For the first call that gives 70 due and 50 paid, so 20 is
            // owed.
            const PurchaseHeader h{*n,
                                   today,
                                   s(u"东方批发"),
                                   s(u"李四"),
                                   QString(),
                                   s(u"系统管理员"),
                                   t.quantity,
                                   t.amount,
                                   Money(),
                                   t.amount,
                                   Money::parse(QString::fromLatin1(sfe))};
            // Both posting calls return something that is false on success, so any refusal ends
            // the lambda with a failed assertion.
            ASSERT_FALSE(settle ? purchaseposting::settle(w, h) : purchaseposting::hold(w, h));
        };
        // The order of these calls fixes the suffixes: 001 settled, 002 held, 003 the settled
        // return.
        write("10", "7", "50", true);
        write("2", "4.5", "0", false);
        write("-1", "6", "0", true);
        // The list is built only after the data is written, so it opens on these rows.
        list = std::make_unique<TFcggl1>();
        list->show();
    }
    void TearDown() override
    {
        // The browse window can only be reached through the list, so it is deleted before the list
        // is released.
        if (list && list->browser())
            delete list->browser();
        list.reset();
        ScreenFixture::TearDown();
    }

    QueryObject& q() { return *list->query(); }
    QStringList numbers()
    {
        QStringList out;
        for (int r = 0; r < q().rowCount(); ++r)
            out << q().textAt(r, q().fieldIndex(s(u"dh"))).right(3);
        return out;
    }
    // The answer is queued before run because the list opens the condition dialog inside run. The
    // answer applies setup, fires the dialog's own action and returns the dialog's result as its
    // exit code.
    void query(const std::function<void(TFcxcg1&)>& setup)
    {
        prompts->dialogs.push_back([setup](QDialog* d) {
            auto* dialog = dynamic_cast<TFcxcg1*>(d);
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return int(QDialog::Rejected);
            setup(*dialog);
            dialog->runAction();
            return dialog->result();
        });
        list->run(s(u"查询"));
    }
    // The index into numbers() is the row index in the query, because both follow the same row
    // order.
    void select(const char* last3) { q().moveTo(int(numbers().indexOf(QString::fromLatin1(last3)))); }
    QString stock()
    {
        // Produces quantity@price=amount from the single product row. For example, the seeded 10
        // at 5 plus 10 at 7 and a return of −1 at 6 gives 19@6=114.
        return Money::fromVariant(scalar(s(u"select kcsl from sp"))).toTotal() + u'@' +
               Money::fromVariant(scalar(s(u"select kcjg from sp"))).toTotal() + u'=' +
               Money::fromVariant(scalar(s(u"select kcje from sp"))).toTotal();
    }

    FixedClock clock{today};
    std::unique_ptr<TFcggl1> list;
};

TEST_F(PurchaseListTest, OpensOnHeldDocumentsAndQueriesBySupplierAndDebt)
{
    EXPECT_EQ(list->windowTitle(), s(u"采购单据"));
    // Before any query, the list shows only the held document.
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("002")});
    QAbstractItemModel* m = list->grid()->model();
    QStringList titles;
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{s(u"采购日期"), s(u"单号"), s(u"厂商"), s(u"合计数量"), s(u"合计金额"),
                                   s(u"抹零额"), s(u"应付额"), s(u"实付额"), s(u"欠款"), s(u"经办人"),
                                   s(u"制单"), s(u"备注"), s(u"开单日期"), s(u"审核")}));

    query([](TFcxcg1& d) { EXPECT_EQ(d.objectName(), s(u"TFcxcg1")); });
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
    // The amount total is 70 + 9 − 6 = 73, covering all three documents.
    EXPECT_EQ(list->totalsBar()->panelText(3), s(u"金额：73"));
    // The debt total is 20 + 9 − 6 = 23, so the return's negative debt offsets the others.
    EXPECT_EQ(list->totalsBar()->panelText(7), s(u"欠款：23"));
    // Debt in either direction: 20 still to pay, 6 still to come back, the held one's 9.
    query([](TFcxcg1& d) { d.check(s(u"CheckBox2"))->setChecked(true); });
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
    // None of the three purchases matches this supplier text, so the list comes back empty.
    query([](TFcxcg1& d) { d.edit(s(u"Edit1"))->setText(s(u"西")); });
    EXPECT_EQ(numbers(), QStringList{});
}

TEST_F(PurchaseListTest, UnauditTakesThePurchaseOutAndDeleteLeavesStock)
{
    // The held purchase 002 has not touched stock. Only 001 and the return 003 are counted.
    EXPECT_EQ(stock(), s(u"19@6=114"));
    query([](TFcxcg1&) {});
    select("002");
    list->run(s(u"反审核"));
    // The held document is already unaudited, so the action refuses with a notice and does not ask
    // for confirmation.
    EXPECT_EQ(prompts->texts(), QStringList{s(u"本单据已经反审！")});
    prompts->clear();
    select("001");
    list->run(s(u"反审"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"确定要反审此单据么？")});
    EXPECT_EQ(q().text(s(u"shbj")), s(u"未审核"));
    // 19 and 114 less 10 and 70: 9 and 44, price 4.89.
    EXPECT_EQ(stock(), s(u"9@4.89=44"));
    // After the unaudit, the payment table holds no rows at all.
    EXPECT_EQ(count(s(u"fkfx")), 0);
    EXPECT_EQ(count(s(u"cgfx"), s(u"where dh like '%001'")), 0);

    select("003");
    prompts->clear();
    list->run(s(u"删除"));
    EXPECT_EQ(prompts->last().text, s(u"确定要删除此单据么？\r特别提醒：\r同时删除与本单对应的明细和欠款！"));
    // Deleting removes the row from the list.
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_EQ(count(s(u"cgfx")), 0);
    // The stock figures are the same as before the delete, even though 003 carried −1 at 6.
    EXPECT_EQ(stock(), s(u"9@4.89=44"));
}

TEST_F(PurchaseListTest, BrowseShowsTheSupplierAndPaymentAndPrintsThePurchaseVoucher)
{
    query([](TFcxcg1&) {});
    select("003");
    // 003 is the current row, so the browse window opens on the return.
    list->run(s(u"查单"));
    TFllcgd1* b = list->browser();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->windowTitle(), s(u"浏览采购入库单"));
    EXPECT_EQ(b->field(s(u"ghs"))->text(), s(u"东方批发"));
    // The payable is −1 × 6 = −6, and panel 5 repeats it.
    EXPECT_EQ(b->field(s(u"yfe"))->text(), s(u"-6"));
    EXPECT_EQ(b->field(s(u"sfe"))->text(), s(u"0"));
    EXPECT_EQ(b->panelText(5), s(u"-6"));
    EXPECT_EQ(b->grid()->model()->rowCount(), 1);
    // 003 is already the last document, so stepping forward leaves the last-document button
    // disabled.
    b->run(s(u"后单"));
    EXPECT_FALSE(b->button(s(u"尾单"))->isEnabled());
    b->run(s(u"首单"));
    EXPECT_EQ(b->field(s(u"dh"))->text(), s(u"CGD20260512001"));
    EXPECT_EQ(b->auditLabel()->text(), s(u"已审核"));
    // The print preview is rejected, yet the test checks the layout afterwards, so the layout is
    // filled before the preview opens.
    prompts->dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    b->run(s(u"打印"));
    const PrintLayout& l = layout(s(u"TFdycgd1"));
    EXPECT_EQ(l.text(s(u"QRLghs2")), s(u"东方批发"));
    // This is the amount-in-words label for 001's 70.
    EXPECT_EQ(l.text(s(u"QRLdx")), s(u"(大写)柒拾圆整"));
}

TEST_F(PurchaseListTest, TheTotalColumnsAreTintedWhereNoRowColourSaysMore)
{
    query([](TFcxcg1&) {});
    QAbstractItemModel* m = list->grid()->model();
    const int audited = int(numbers().indexOf(QStringLiteral("003")));
    const int held = int(numbers().indexOf(QStringLiteral("002")));
    QStringList tinted;
    for (int c = 0; c < m->columnCount(); ++c) {
        // Only the audited row 003 is checked for the tint, because the held row's own colour
        // covers every column.
        if (m->index(audited, c).data(Qt::BackgroundRole).value<QColor>() == QueryModel::tintColor())
            tinted << m->headerData(c, Qt::Horizontal).toString();
        // An unaudited row keeps its own green across every column.
        EXPECT_EQ(m->index(held, c).data(Qt::BackgroundRole).value<QColor>(), QueryModel::unauditedColor());
    }
    EXPECT_EQ(tinted, (QStringList{s(u"合计数量"), s(u"合计金额"), s(u"应付额"), s(u"实付额"), s(u"欠款")}));
}

TEST_F(PurchaseListTest, TheBrowseWindowShowsTheWholeNumberAndExplanation)
{
    query([](TFcxcg1&) {});
    select("001");
    list->run(s(u"查单"));
    TFllcgd1* b = list->browser();
    ASSERT_TRUE(b);
    // The window is laid out at its smallest suggested size, which is the tightest case for
    // fitting the number.
    b->resize(b->minimumSizeHint());
    b->layout()->activate();
    QLineEdit* dh = b->field(s(u"dh"));
    ASSERT_EQ(dh->text(), s(u"CGD20260512001"));
    // With the cursor at the end, the text before it still fits from the box's left edge: nothing is
    // scrolled out of sight.
    dh->setCursorPosition(int(dh->text().size()));
    // This is the x position of the cursor inside the line edit, in the edit's own coordinates.
    const int cursor = dh->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // If the cursor is at least the width of the whole text from the left edge, the first
    // character has not been scrolled off.
    EXPECT_GE(cursor - dh->fontMetrics().horizontalAdvance(dh->text()), 0);
    EXPECT_LT(cursor, dh->width());
}

class PurchaseListMenuTest : public MainWindowFixture
{
};

TEST_F(PurchaseListMenuTest, TheMenuEntryOpensTheList)
{
    // The entry is pressed twice, and the list must still be present after the second press.
    press(s(u"采购单据"));
    press(s(u"采购单据"));
    ASSERT_NE(mainWindow->childWindows().find<TFcggl1>(), nullptr);
}

TEST_F(PurchaseListMenuTest, AListFillsTheMainWindowAndABrowseFromItMaximisedKeepsItsFrameAndSize)
{
    // This inserts an unaudited header row directly, so the list, which opens on held documents,
    // has a current row for the browse action.
    exec(s(u"insert into cgglz (dh, rq, kdrq, ghs, jsr, hjsl, hjje, yhe, yfe, sfe, qk, shbj) values "
           u"('CGD20260512001','2026-05-12','2026-05-12','东方批发','李四',1,5,0,5,5,0,'未审核')"));
    mainWindow->resize(1200, 800);
    mainWindow->show();
    press(s(u"采购单据"));
    auto* list = mainWindow->childWindows().find<TFcggl1>();
    ASSERT_NE(list, nullptr);
    auto* listWindow = qobject_cast<QMdiSubWindow*>(list->parentWidget());
    ASSERT_NE(listWindow, nullptr);
    // From its place in the cascade to the main window's lower right corner.
    const QSize room = mainWindow->mdiArea()->viewport()->size();
    // QRect::bottomRight is inclusive, so a window that reaches the viewport's corner ends at
    // width − 1 and height − 1.
    EXPECT_EQ(listWindow->geometry().bottomRight(), QPoint(room.width() - 1, room.height() - 1));
    listWindow->showMaximized();
    list->run(s(u"查单"));
    ASSERT_NE(list->browser(), nullptr);
    auto* browseWindow = qobject_cast<QMdiSubWindow*>(list->browser()->parentWidget());
    ASSERT_NE(browseWindow, nullptr);
    // The browse window opens as a normal window even though the list is maximised, and it becomes
    // the active one.
    EXPECT_FALSE(browseWindow->isMaximized());
    EXPECT_LT(browseWindow->width(), mainWindow->mdiArea()->viewport()->width());
    EXPECT_EQ(mainWindow->mdiArea()->activeSubWindow(), browseWindow);
}

} // namespace
