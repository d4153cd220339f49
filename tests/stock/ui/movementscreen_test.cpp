/*
 * Drives the movement entry screen TFtjrkd1 by keys and checks what each step leaves in the
 * database and the totals. The steps are: add lines, hold with F9, take up a held document with
 * F6, edit a line with F12, delete with F11, print with F7 and settle with F8. Modal dialogs are
 * answered by handlers queued on prompts->dialogs in the order they will open. onDialog casts each
 * dialog to the expected type. A last test checks that the menu opens each movement screen only
 * once.
 */
#include "db/queryobject.h"
#include "masterdata/ui/codelist.h"
#include "printing/printlayouts.h"
#include "stock/ui/movementscreens.h"
#include "stock/ui/tftjrkd1.h"
#include "store/clock.h"
#include "store/documentlists.h"
#include "store/helddocuments.h"
#include "store/ui/numericedit.h"
#include "testutil/ui/codelookup.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"
#include "ui/heldpicker.h"
#include "ui/tfxgmx1.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

const QDate today(2026, 5, 12);

/// Product A (purchase price 3.50, stock 10 at 4.00), the reasons 报损 and 盘点, and the movement screen.
class MovementScreenTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec(s(u"insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) values "
               u"('饮料','A','可乐','瓶',3.5,7,8,10,4,40)"));
        exec(s(u"insert into rklx (lx) values ('报损'), ('盘点')"));
        screen = std::make_unique<TFtjrkd1>();
        screen->show();
    }
    void TearDown() override
    {
        screen.reset();
        ScreenFixture::TearDown();
    }
    // The handler's return value becomes the dialog's result. A dialog of the wrong type fails the
    // expectation and is rejected.
    template <class T> void onDialog(std::function<int(T&)> f)
    {
        prompts->dialogs.push_back([f](QDialog* d) {
            T* t = dynamic_cast<T*>(d);
            EXPECT_NE(t, nullptr);
            return t ? f(*t) : int(QDialog::Rejected);
        });
    }
    QString money(const QString& sql) { return Money::fromVariant(scalar(sql)).toTotal(); }
    // Gives an empty text when nothing was raised, so a check against an expected message fails
    // cleanly.
    QString lastMessage() { return prompts->messages.empty() ? QString() : prompts->last().text; }

    FixedClock clock{today};
    std::unique_ptr<TFtjrkd1> screen;
};

TEST_F(MovementScreenTest, HoldTakeUpChangeAndSettleAMovement)
{
    EXPECT_EQ(screen->windowTitle(), s(u"新增库存异动单"));
    EXPECT_EQ(screen->Label1->text(), s(u"库存异动单"));
    EXPECT_EQ(screen->dh->text(), QStringLiteral("YDD20260512001"));
    EXPECT_TRUE(screen->lx()->isReadOnly());
    EXPECT_TRUE(screen->sm->text().contains(s(u"数量＜0：出库")));
    EXPECT_FALSE(screen->yhe->isVisible());
    EXPECT_FALSE(screen->received->isVisible());

    // The code proposes the stock unit price; a quantity typed as "-3" raises nothing on the way.
    screen->txm->setText(QStringLiteral("A"));
    // The proposed price is A's stock price 4, not its purchase price 3.5. The stock shown is 10.
    EXPECT_EQ(screen->jg->text(), QStringLiteral("4"));
    EXPECT_EQ(screen->kcsl->text(), QStringLiteral("10"));
    screen->sl->clear();
    QTest::keyClicks(screen->sl, QStringLiteral("-3"));
    QTest::keyClick(screen->sl, Qt::Key_Return);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // −3 × 4 = −12.
    EXPECT_EQ(screen->hjsl->text(), QStringLiteral("-3"));
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("-12"));

    // Enter in the remark goes back to the code and saves nothing.
    screen->bz->setFocus();
    QTest::keyClick(screen->bz, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->txm);
    EXPECT_EQ(count(QStringLiteral("rkglz")), 0);

    // F9 holds the document. The handler is checked first, then the reason, and the failed reason
    // check moves focus to the reason field.
    QTest::keyClick(screen->grid, Qt::Key_F9);
    EXPECT_EQ(lastMessage(), s(u"经办人不可为空！"));
    screen->setHandlerField(s(u"张三"));
    prompts->clear();
    QTest::keyClick(screen->grid, Qt::Key_F9);
    EXPECT_EQ(lastMessage(), s(u"异动原因不可为空！"));
    EXPECT_EQ(screen->focusWidget(), screen->lx());

    // Enter in the empty reason opens the reasons list; its choice fills the reason.
    prompts->clear();
    onDialog<CodeListPicker>([](CodeListPicker& p) {
        EXPECT_EQ(p.objectName(), s(u"TFrklx1"));
        p.grid->queryModel()->query()->moveTo(0);
        p.choose();
        return p.result();
    });
    // The picker's first row is 报损.
    QTest::keyClick(screen->lx(), Qt::Key_Return);
    EXPECT_EQ(screen->lx()->text(), s(u"报损"));
    screen->bz->setText(s(u"碎了"));
    QTest::keyClick(screen->grid, Qt::Key_F9);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // Holding moves to the next number, keeps the handler and clears the reason and remark. It
    // moves no stock, so kcsl stays 10.
    EXPECT_EQ(screen->dh->text(), QStringLiteral("YDD20260512002"));
    EXPECT_EQ(screen->jsr->text(), s(u"张三")); // kept; reason and remark are not
    EXPECT_EQ(screen->lx()->text(), QString());
    EXPECT_EQ(screen->bz->text(), QString());
    EXPECT_EQ(screen->focusWidget(), screen->lx());
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp")), QStringLiteral("10"));

    // F6: the reason filter starts from the screen's reason.
    screen->lx()->setText(s(u"报"));
    onDialog<TFxzrk1>([](TFxzrk1& p) {
        EXPECT_EQ(p.windowTitle(), s(u"选择异动挂单（未审异动单）"));
        EXPECT_EQ(p.xzbj(), s(u"tjrk"));
        EXPECT_EQ(p.Edit2->text(), s(u"报"));
        EXPECT_EQ(p.grid->model()->rowCount(), 1);
        EXPECT_EQ(p.grid->model()->headerData(3, Qt::Horizontal).toString(), s(u"异动原因"));
        p.choose();
        return p.result();
    });
    QTest::keyClick(screen->grid, Qt::Key_F6);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(screen->windowTitle(), s(u"修改库存异动单"));
    EXPECT_EQ(screen->lx()->text(), s(u"报损"));
    EXPECT_EQ(screen->bz->text(), s(u"碎了"));
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("-12"));

    // F12: only the quantity changes; the amount follows at the line's price.
    screen->grid->selectRow(0);
    onDialog<TFxgmx2>([](TFxgmx2& e) {
        EXPECT_EQ(e.windowTitle(), s(u"修改异动明细"));
        EXPECT_EQ(e.marker(), s(u"rkmx"));
        EXPECT_TRUE(e.jg->isReadOnly());
        EXPECT_EQ(e.note->text(), s(u"数量＜0：出库"));
        e.sl->clear();
        QTest::keyClicks(e.sl, QStringLiteral("-5"));
        EXPECT_EQ(e.je->text(), QStringLiteral("-20.00"));
        QTest::keyClick(e.sl, Qt::Key_Return);
        return e.result();
    });
    QTest::keyClick(screen->grid, Qt::Key_F12);
    EXPECT_EQ(screen->hjsl->text(), QStringLiteral("-5"));
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("-20"));

    // F7 prints the movement voucher: the capitals of an outgoing total read "(出)".
    prompts->dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    QTest::keyClick(screen->grid, Qt::Key_F7);
    const PrintLayout& l = layout(s(u"TFdyrkd1"));
    EXPECT_EQ(l.text(s(u"QRLdx")), s(u"(大写)贰拾圆整(出)"));
    EXPECT_EQ(l.text(s(u"QRLlx2")), s(u"报损"));

    // F8 settles the taken-up …001, which becomes 已审核. Stock falls to 10−5=5, worth 5×4=20, and
    // the rkfx line carries −20. The screen returns to a new document.
    QTest::keyClick(screen->grid, Qt::Key_F8);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(screen->windowTitle(), s(u"新增库存异动单"));
    EXPECT_EQ(scalar(QStringLiteral("select shbj from rkglz where dh='YDD20260512001'")).toString(),
              s(u"已审核"));
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp")), QStringLiteral("5"));
    EXPECT_EQ(money(QStringLiteral("select kcje from sp")), QStringLiteral("20"));
    EXPECT_EQ(money(QStringLiteral("select je from rkfx")), QStringLiteral("-20"));
}

TEST_F(MovementScreenTest, ACodeFoundOnceNoneOrSharedGoesToThePickerOnlyWhenShared)
{
    // expectCodeLookup covers a code found once, not found, and shared, with A's expected name,
    // price and stock.
    expectCodeLookup(*screen, {QStringLiteral("A"), s(u"可乐"), QStringLiteral("4"), QStringLiteral("10")});
}

TEST_F(MovementScreenTest, EnterInThePriceGoesToTheQuantityAndANameMissingFocusesTheName)
{
    // party is filled with the reason here. Clearing it later brings the missing-reason message
    // with focus on party.
    screen->setHandlerField(s(u"张三"));
    screen->party->setText(s(u"报损"));
    screen->txm->setFocus();
    QTest::keyClicks(screen->txm, QStringLiteral("A"));
    screen->jg->setFocus();
    screen->jg->selectAll();
    QTest::keyClicks(screen->jg, QStringLiteral("9"));
    // Enter in the price only moves to the quantity, and no rkglc line exists yet. Confirming −2
    // writes one line at price 9 and sends focus back to the code.
    QTest::keyClick(screen->jg, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->sl);
    EXPECT_EQ(count(QStringLiteral("rkglc")), 0);
    screen->sl->selectAll();
    QTest::keyClicks(screen->sl, QStringLiteral("-2"));
    QTest::keyClick(screen->sl, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("rkglc"), QStringLiteral("where jg=9 and sl=-2")), 1);
    EXPECT_EQ(screen->focusWidget(), screen->txm);

    // Enter in the quantity without a product: the name is what is missing.
    QTest::keyClick(screen->sl, Qt::Key_Return);
    EXPECT_EQ(lastMessage(), s(u"商品不可为空！"));
    EXPECT_EQ(screen->focusWidget(), screen->ppgg);
    prompts->clear();
    screen->party->clear();
    QTest::keyClick(screen->bz, Qt::Key_F9);
    EXPECT_EQ(lastMessage(), s(u"异动原因不可为空！"));
    EXPECT_EQ(screen->focusWidget(), screen->party);
}

TEST_F(MovementScreenTest, TheScreensLinesAreItsOwnAndABadHeldDateIsRefused)
{
    // A held movement whose stored totals no longer match its one line, and a line on the screen.
    exec(s(u"insert into rkglz (dh, rq, kdrq, lx, jsr, shbj, hjsl, hjje) values "
           u"('YDD20260511001','2026-05-11','2026-05-11','盘点','李四','未审核',9,99)"));
    exec(s(u"insert into rkglc (dh, bj, txm, ppgg, dw, sl, jg, je) values "
           u"('YDD20260511001','yz','A','可乐','瓶',2,4,8)"));
    screen->txm->setText(QStringLiteral("A"));
    screen->sl->setText(QStringLiteral("-3"));
    QTest::keyClick(screen->sl, Qt::Key_Return);

    // A browse window showing another document through the kind's shared line object leaves the screen's
    // own lines alone: its delete asks about its own line, its totals are its own.
    documentlists::selectLines(*DM1->AQrkc1, documentKind(DocKind::Movement),
                               QStringLiteral("YDD20260511001"));
    prompts->clear();
    prompts->answers.push_back(Prompt::Answer::Cancel);
    QTest::keyClick(screen->grid, Qt::Key_F11);
    EXPECT_EQ(prompts->texts(), QStringList{s(u"确定要删除此明细么？")});
    EXPECT_EQ(screen->workingLines().lines()->text(QStringLiteral("dh")), QStringLiteral("YDD20260512001"));
    EXPECT_EQ(DM1->AQrkc1->text(QStringLiteral("dh")), QStringLiteral("YDD20260511001"));
    screen->showTotals();
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("-12"));

    // Taken up, its totals are those of its lines.
    screen->lx()->setText(s(u"盘点"));
    // Clears prompts, queues a handler that chooses the first listed held movement, and presses
    // F6. The screen's reason 盘点 filters the list.
    const auto takeUp = [this] {
        prompts->clear();
        onDialog<TFxzrk1>([](TFxzrk1& p) {
            p.choose();
            return p.result();
        });
        QTest::keyClick(screen->grid, Qt::Key_F6);
    };
    takeUp();
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // Totals are rebuilt from the lines, 2 and 8, not taken from the stored 9 and 99.
    EXPECT_EQ(screen->hjsl->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("8"));

    // A stored date that is not a date: refused before the screen lets its document go.
    QTest::keyClick(screen->grid, Qt::Key_F5);
    screen->txm->setText(QStringLiteral("A"));
    screen->sl->setText(QStringLiteral("1"));
    QTest::keyClick(screen->sl, Qt::Key_Return);
    exec(QStringLiteral("update rkglz set rq='2026-13-45'"));
    screen->lx()->setText(s(u"盘点"));
    takeUp();
    EXPECT_EQ(prompts->texts(), QStringList{helddocuments::badDate()});
    EXPECT_EQ(screen->ztbj->text(), s(u"新增"));
    EXPECT_EQ(count(QStringLiteral("rkglc"), QStringLiteral("where bj='dz'")), 1);
}

class MovementMenuTest : public MainWindowFixture
{
};

TEST_F(MovementMenuTest, MenuEntriesOpenEachScreenOnce)
{
    // The first two entries are each pressed twice. The counts show that a second press opens no
    // second window.
    for (const char16_t* e :
         {u"库存异动", u"库存异动", u"异动单据", u"异动单据", u"异动明细表", u"异动统计表"})
        press(s(e));
    EXPECT_EQ(mainWindow->findChildren<TFtjrkd1*>().size(), 1);
    EXPECT_EQ(mainWindow->findChildren<TFrkgl1*>().size(), 1);
    EXPECT_NE(mainWindow->childWindows().find<TFrkfx1>(), nullptr);
    EXPECT_NE(mainWindow->childWindows().find<TFrkhz1>(), nullptr);
}

} // namespace
