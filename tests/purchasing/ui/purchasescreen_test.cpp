/*
 * Tests the purchase entry screen TFtjcgd1: entering lines, checking amounts, holding, taking a
 * held document up again, editing a line, settling and printing. The test types into the screen's
 * fields and sends the key that triggers each command, so all commands go through the screen's key
 * handling. Dialogs the screen opens are answered through onDialog, which must be queued before
 * the key. Refusals are recorded on prompts, and that is how the tests read them back. The menu
 * tests check that only one screen is opened, and how the picker window is placed next to it and
 * handed back.
 */
#include "masterdata/ui/tfsp2.h"
#include "printing/printlayouts.h"
#include "purchasing/ui/tftjcgd1.h"
#include "store/clock.h"
#include "store/ui/daterange.h"
#include "store/ui/numericedit.h"
#include "testutil/ui/codelookup.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"
#include "ui/heldpicker.h"
#include "ui/tfdypreview1.h"
#include "ui/tfxgmx1.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

const QDate today(2026, 5, 12);

/// Product A (purchase price 4.50, stock 10 at 5.00) and the purchase screen.
class PurchaseScreenTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) values "
                            "('饮料','A','可乐','瓶',4.5,7,8,10,5,50)"));
        screen = std::make_unique<TFtjcgd1>();
        screen->show();
    }
    void TearDown() override
    {
        screen.reset();
        ScreenFixture::TearDown();
    }
    // Return in the quantity field is what adds the line, as the test on Enter handling shows.
    void line(const char* code, const char* qty)
    {
        screen->txm->setText(QString::fromLatin1(code));
        screen->sl->setText(QString::fromLatin1(qty));
        QTest::keyClick(screen->sl, Qt::Key_Return);
    }
    // Queues a typed answer for the next dialog. If the dialog has a different type, the check
    // fails and the dialog is rejected.
    template <class T> void onDialog(std::function<int(T&)> f)
    {
        prompts->dialogs.push_back([f](QDialog* d) {
            T* t = dynamic_cast<T*>(d);
            EXPECT_NE(t, nullptr);
            return t ? f(*t) : int(QDialog::Rejected);
        });
    }
    // Formats a single SQL value the way totals are shown, which lets stored amounts be compared
    // as text.
    QString money(const QString& sql, const QVariantList& values = {})
    {
        return Money::fromVariant(scalar(sql, values)).toTotal();
    }
    QString lastMessage() { return prompts->messages.empty() ? QString() : prompts->last().text; }

    FixedClock clock{today};
    std::unique_ptr<TFtjcgd1> screen;
};

TEST_F(PurchaseScreenTest, HoldTakeUpChangeAndSettleAPurchase)
{
    EXPECT_EQ(screen->windowTitle(), s(u"新增采购入库单"));
    EXPECT_EQ(screen->Label1->text(), s(u"采购入库单"));
    EXPECT_EQ(screen->dh->text(), QStringLiteral("CGD20260512001"));
    EXPECT_TRUE(screen->ghs()->isReadOnly());
    screen->txm->setText(QStringLiteral("A"));
    // Typing the code fills in the product's purchase price, 4.5, rather than its other prices.
    EXPECT_EQ(screen->jg->text(), QStringLiteral("4.5")); // the purchase price
    EXPECT_EQ(screen->kcsl->text(), QStringLiteral("10"));

    screen->setHandlerField(s(u"张三"));
    line("A", "10");
    // The handler is already set, so the first refusal concerns the missing supplier.
    QTest::keyClick(screen->bz, Qt::Key_F9);
    EXPECT_EQ(lastMessage(), s(u"厂商不可为空！"));
    prompts->clear();
    screen->setSupplierField(s(u"东方批发"));
    EXPECT_EQ(screen->ghs()->text(), s(u"东方批发"));
    screen->yhe->setText(QStringLiteral("0.5"));
    // 10 × 4.5 = 45, less 0.5 written off, gives 44.5. The paid field follows the payable.
    EXPECT_EQ(screen->receivable->text(), QStringLiteral("44.5"));
    EXPECT_EQ(screen->received->text(), QStringLiteral("44.5"));
    screen->received->setText(QStringLiteral("50"));
    QTest::keyClick(screen->bz, Qt::Key_F9);
    // A paid amount of 50 is more than the payable of 44.5.
    EXPECT_EQ(lastMessage(), s(u"付款单据，实付额不可大于应付额！"));
    prompts->clear();
    screen->received->setText(QStringLiteral("20"));
    QTest::keyClick(screen->bz, Qt::Key_F9);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // The held purchase's debt is 44.5 − 20 = 24.5.
    EXPECT_EQ(money(QStringLiteral("select qk from cgglz where dh='CGD20260512001'")),
              QStringLiteral("24.5"));
    // Holding moves the screen on to the next number and clears the supplier.
    EXPECT_EQ(screen->dh->text(), QStringLiteral("CGD20260512002"));
    EXPECT_EQ(screen->jsr->text(), s(u"张三")); // kept for the next document; the supplier is not
    EXPECT_EQ(screen->ghs()->text(), QString());

    // F6: the held purchase, taken up in the change state with its payable and paid amounts.
    screen->setSupplierField(s(u"东方"));
    onDialog<TFxzcg1>([](TFxzcg1& p) {
        EXPECT_EQ(p.windowTitle(), s(u"选择采购挂单（未审采购单）"));
        EXPECT_EQ(p.xzbj(), s(u"tjcg"));
        // The supplier text typed on the screen is passed to the picker as its search text, and
        // the date filter is left off.
        EXPECT_EQ(p.Edit2->text(), s(u"东方"));
        EXPECT_FALSE(p.dates->isChecked());
        EXPECT_EQ(p.grid->model()->rowCount(), 1);
        EXPECT_EQ(p.grid->model()->headerData(3, Qt::Horizontal).toString(), s(u"厂商"));
        p.choose();
        return p.result();
    });
    QTest::keyClick(screen->grid, Qt::Key_F6);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(screen->windowTitle(), s(u"修改采购入库单"));
    EXPECT_EQ(screen->dh->text(), QStringLiteral("CGD20260512001"));
    EXPECT_EQ(screen->ghs()->text(), s(u"东方批发"));
    EXPECT_EQ(screen->receivable->text(), QStringLiteral("44.5"));
    EXPECT_EQ(screen->received->text(), QStringLiteral("20"));

    // F12: the line editor in its purchase mode; 10 at 7.00.
    screen->grid->selectRow(0);
    onDialog<TFxgmx1>([](TFxgmx1& e) {
        EXPECT_EQ(e.windowTitle(), s(u"修改采购明细"));
        EXPECT_EQ(e.marker(), s(u"cgmx"));
        e.jg->setText(QStringLiteral("7"));
        QTest::keyClick(e.sl, Qt::Key_Return);
        return e.result();
    });
    QTest::keyClick(screen->grid, Qt::Key_F12);
    // At the new price of 7, the total is 10 × 7 = 70.
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("70"));
    screen->yhe->setText(QStringLiteral("0"));
    screen->received->setText(QStringLiteral("70"));
    QTest::keyClick(screen->bz, Qt::Key_Return); // Enter in the remark settles
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(screen->windowTitle(), s(u"新增采购入库单"));
    EXPECT_EQ(scalar(QStringLiteral("select shbj from cgglz where dh='CGD20260512001'")).toString(),
              s(u"已审核"));
    // Settling the held document updates its row instead of adding a second one.
    EXPECT_EQ(count(QStringLiteral("cgglz")), 1);
    // 10 at 5.00 + 10 at 7.00: 20 at 6.00.
    EXPECT_EQ(money(QStringLiteral("select kcjg from sp where txm='A'")), QStringLiteral("6"));
    EXPECT_EQ(money(QStringLiteral("select kcje from sp where txm='A'")), QStringLiteral("120"));
    EXPECT_EQ(
        money(QStringLiteral("select je from fkfx where dh='CGD20260512001' and bz=?"), {s(u"采购业务")}),
        QStringLiteral("70"));
}

TEST_F(PurchaseScreenTest, ACodeFoundOnceNoneOrSharedGoesToThePickerOnlyWhenShared)
{
    // The expected values are the code, the name, the purchase price and the stock, as filled in
    // for product A.
    expectCodeLookup(*screen, {QStringLiteral("A"), QString::fromUtf16(u"可乐"), QStringLiteral("4.5"),
                               QStringLiteral("10")});
}

TEST_F(PurchaseScreenTest, EnterInThePriceGoesToTheQuantityAndOnlyTheQuantityAddsTheLine)
{
    const auto type = [](QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    type(screen->txm, QStringLiteral("A"));
    QTest::keyClick(screen->txm, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->sl);
    type(screen->sl, QStringLiteral("3"));
    // Return in the quantity field adds the first line, 3 at 4.5 = 13.5, and sends focus back to
    // the code.
    QTest::keyClick(screen->sl, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("cgglc")), 1);
    EXPECT_EQ(screen->focusWidget(), screen->txm);

    // A new price: Enter in it adds nothing and moves to the quantity, which still holds 3.
    type(screen->txm, QStringLiteral("A"));
    type(screen->jg, QStringLiteral("6"));
    QTest::keyClick(screen->jg, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("cgglc")), 1);
    EXPECT_EQ(screen->focusWidget(), screen->sl);
    EXPECT_EQ(screen->sl->text(), QStringLiteral("3"));
    screen->ppgg->setFocus();
    QTest::keyClick(screen->ppgg, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->sl);
    QTest::keyClick(screen->sl, Qt::Key_Return);
    // The second line is 3 × 6 = 18, which brings the total to 13.5 + 18 = 31.5.
    EXPECT_EQ(count(QStringLiteral("cgglc"), QStringLiteral("where jg=6 and sl=3")), 1);
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("31.5"));
}

TEST_F(PurchaseScreenTest, EachRefusalFocusesItsField)
{
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        const char* pressedIn; ///< the field the key is pressed in
        int key;
        const char16_t* message;
        const char* focus;
    };
    const auto header = [this] {
        screen->setHandlerField(s(u"张三"));
        screen->setSupplierField(s(u"东方批发"));
    };
    const Case cases[] = {
        // Without a product the code is typed again.
        {"no product, Enter", header, "sl", Qt::Key_Return, u"商品不可为空！", "txm"},
        {"no product, F10", header, "jg", Qt::Key_F10, u"商品不可为空！", "txm"},
        {"quantity zero",
         [this, header] {
             header();
             screen->txm->setText(QStringLiteral("A"));
         },
         "txm", Qt::Key_F10, u"数量不可为零！", "sl"},
        {"no handler", [] {}, "bz", Qt::Key_F9, u"经办人不可为空！", "jsr"},
        {"no supplier", [this] { screen->setHandlerField(s(u"张三")); }, "bz", Qt::Key_Return,
         u"厂商不可为空！", "ghs"},
    };
    // The screen is rebuilt for each case so that no state from an earlier case carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.reset();
        screen = std::make_unique<TFtjcgd1>();
        screen->show();
        c.setUp();
        prompts->clear();
        auto* field = screen->findChild<QWidget*>(QString::fromLatin1(c.pressedIn));
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClick(field, Qt::Key(c.key));
        // Exactly one message is expected per case, so a single refusal stops the command.
        ASSERT_EQ(prompts->messages.size(), 1u) << prompts->texts().join(u'|').toStdString();
        EXPECT_EQ(lastMessage(), s(c.message));
        EXPECT_EQ(screen->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // No refused command writes a line row.
        EXPECT_EQ(count(QStringLiteral("cgglc")), 0);
    }
}

TEST_F(PurchaseScreenTest, PrintFillsThePurchaseVoucher)
{
    // Reopening the cached company table, if it is open, lets the new name reach the print
    // heading.
    exec(QStringLiteral("update danwei set mcdy='好运商店'"));
    if (DM1->ATdanwei1->isOpen())
        DM1->ATdanwei1->reopen();
    screen->setHandlerField(s(u"张三"));
    screen->setSupplierField(s(u"东方批发"));
    // A negative quantity makes this a return of 2 × 4.5 = 9, and the amount in words carries a
    // return marker.
    line("A", "-2");
    prompts->dialogs.push_back([](QDialog* d) {
        EXPECT_NE(dynamic_cast<TFdyPreview1*>(d), nullptr);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(screen->received, Qt::Key_F7);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    const PrintLayout& l = layout(QStringLiteral("TFdycgd1"));
    EXPECT_EQ(l.text(QStringLiteral("QRLdw")), s(u"好运商店采购单"));
    EXPECT_EQ(l.text(QStringLiteral("QRLdx")), s(u"(大写)玖圆整(退)"));
    EXPECT_EQ(l.text(QStringLiteral("QRLghs2")), s(u"东方批发"));
    // Printing saves no document header.
    EXPECT_EQ(count(QStringLiteral("cgglz")), 0);
}

class PurchaseMenuTest : public MainWindowFixture
{
};

TEST_F(PurchaseMenuTest, TheMenuEntryAndToolButtonOpenOneScreen)
{
    FixedClock clock{today};
    press(s(u"采购"));
    mainWindow->toolButton(s(u"采购"))->click();
    int screens = 0;
    for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList())
        if (qobject_cast<TFtjcgd1*>(sub->widget()))
            ++screens;
    EXPECT_EQ(screens, 1);
    auto* screen = mainWindow->childWindows().find<TFtjcgd1>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->dh->text(), s(u"CGD20260512001"));
}

TEST_F(PurchaseMenuTest, ThePickerOpensBesideTheScreenAndClosingItGivesTheScreenBack)
{
    FixedClock clock{today};
    mainWindow->resize(1700, 1000);
    mainWindow->show();
    mainWindow->showNavigationChart();
    press(s(u"采购"));
    auto* screen = mainWindow->childWindows().find<TFtjcgd1>();
    ASSERT_NE(screen, nullptr);
    QWidget* screenWindow = screen->parentWidget();
    screen->SpeedButton3->click();
    auto* picker = mainWindow->childWindows().find<TFsp2>();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->parentWidget()->geometry().intersects(screenWindow->geometry()));

    picker->closeForm();
    // Destroys the closed picker now, so that the lookup below no longer finds it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(mainWindow->childWindows().find<TFsp2>(), nullptr);
    // The screen the picker served comes back on top, not the chart opened before it.
    EXPECT_EQ(mainWindow->mdiArea()->activeSubWindow(), screenWindow);
    EXPECT_EQ(mainWindow->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), screenWindow);
}

} // namespace
