/*
 * Drives the retail sales entry screen through its fields, hot keys and product picker against a
 * seeded database, and checks what it stores and shows. The fixture seeds two products, an
 * employee and a customer, fixes the clock and shows a fresh screen, so each test starts on the
 * day's first document number. Helpers type a header or a line the way a user would, with Enter in
 * the quantity adding the line. Tests press F7 to print, F8 to settle, F9 to hold, F10 to add, F11
 * to delete and F12 to change, then read back the working lines, posted tables, raised prompts and
 * screen fields. A minimal screen of another document kind checks that one product picker serves
 * whichever screen opened it last, and two menu tests open the screen from the main window.
 */
#include "masterdata/ui/partypicker.h"
#include "masterdata/ui/productsearch.h"
#include "masterdata/ui/tfsp1.h"
#include "masterdata/ui/tfsp2.h"
#include "printing/printlayouts.h"
#include "sales/ui/tftjxsd1.h"
#include "store/clock.h"
#include "store/numbering.h"
#include "store/ui/numericedit.h"
#include "testutil/ui/codelookup.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"
#include "ui/shell.h"
#include "ui/tfdypreview1.h"

#include <QDateEdit>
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

/// Products A (stock 2 at 5.00, retail 8) and B (stock 10 at 1.15, retail 2.35), an employee and a
/// customer, and the retail screen shown.
class RetailTest : public ScreenFixture
{
protected:
    // The seeded values feed the expectations below: A costs 4 to buy, 7 wholesale, 8 retail, with
    // 2 in stock at 5 (worth 10); B has 10 in stock at 1.15 (worth 11.5) and sells retail at 2.35.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) values "
                            "('饮料','A','可乐','瓶',4,7,8,2,5,10), "
                            "('饮料','B','雪碧','瓶',1,2,2.35,10,1.15,11.5)"));
        exec(QStringLiteral("insert into yg (xm) values ('张三')"));
        exec(QStringLiteral("insert into kh (mc, lxdz, lxdh) values ('李四', '北街1号', '5551234')"));
        // The screen is created after the seed rows, so its code lookups and first number see
        // them.
        screen = std::make_unique<TFtjxsd1>();
        screen->show();
    }
    void TearDown() override
    {
        // The screen goes first, then any product picker still open, and the base fixture's
        // teardown runs last.
        screen.reset();
        closeProductPicker();
        ScreenFixture::TearDown();
    }

public:
    /// Types a line: code, quantity (and price), then Enter in the quantity.
    void line(const char* code, const char* qty, const char* price = nullptr)
    {
        // Setting the code runs the lookup that fills product, price and stock, so a price given
        // here must be set afterwards to override the looked-up one.
        screen->txm->setText(QString::fromLatin1(code));
        if (price)
            screen->jg->setText(QString::fromLatin1(price));
        screen->sl->setText(QString::fromLatin1(qty));
        // Enter in the quantity field is what adds the line; nothing is added until this key.
        QTest::keyClick(screen->sl, Qt::Key_Return);
    }
    void header(const QString& handler = s(u"张三"), const QString& customer = s(u"李四"))
    {
        // Defaults give a header that passes the handler and customer checks; passing an empty
        // string makes either check fail.
        screen->jsr->setText(handler);
        screen->kh()->setText(customer);
    }
    QString lastMessage() const
    {
        // The prompt scope is reached through a non-const operator, hence the cast; with no prompt
        // raised the result is an empty string.
        auto& p = const_cast<PromptScope&>(prompts);
        return p->messages.empty() ? QString() : p->last().text;
    }
    QString money(const QString& sql, const QVariantList& values = {})
    {
        // Normalises a stored amount to the screen's total format, so a posted -1.000 compares as
        // "-1".
        return Money::fromVariant(scalar(sql, values)).toTotal();
    }

    FixedClock clock{today};
    std::unique_ptr<TFtjxsd1> screen;
};

TEST_F(RetailTest, OpensOnTheFirstNumberOfTheDayWithItsLabels)
{
    // The number is the kind prefix, the clock's date and a three-digit daily sequence starting at
    // 001.
    EXPECT_EQ(screen->dh->text(), s(u"XSD20260512001"));
    EXPECT_EQ(screen->windowTitle(), s(u"新增零售出库单"));
    EXPECT_EQ(screen->ztbj->text(), s(u"新增"));
    EXPECT_EQ(screen->shbj->text(), s(u"未审核"));
    EXPECT_EQ(screen->Label1->text(), s(u"零售出库单"));
    EXPECT_EQ(screen->DateTimePicker1->date(), today);
    EXPECT_EQ(screen->kh()->toolTip(), s(u"直接录入客户，不进入客户资料表"));
    EXPECT_EQ(screen->receivable->toolTip(), s(u"应收额＜0：表示应退款"));
    EXPECT_EQ(screen->focusWidget(), screen->jsr);
    // The whole number shows, not its tail.
    EXPECT_GE(screen->dh->contentsRect().width(),
              screen->dh->fontMetrics().horizontalAdvance(screen->dh->text()) + 4);
}

// Each text change looks the code up again; a code matching no single product clears the name and
// zeroes price and stock instead of keeping the last match.
TEST_F(RetailTest, CodeLookupFillsTheProductAndStockOnEveryChange)
{
    screen->txm->setText(QStringLiteral("A"));
    EXPECT_EQ(screen->ppgg->text(), s(u"可乐"));
    EXPECT_EQ(screen->jg->text(), QStringLiteral("8"));
    EXPECT_EQ(screen->kcsl->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->cbjg->text(), QStringLiteral("5"));
    screen->txm->setText(QStringLiteral("AB"));
    EXPECT_EQ(screen->ppgg->text(), QString());
    EXPECT_EQ(screen->jg->text(), QStringLiteral("0"));
    EXPECT_EQ(screen->kcsl->text(), QStringLiteral("0"));

    // A code kept in two units finds two rows: no product, and adding is refused.
    exec(QStringLiteral("insert into sp (txm, ppgg, dw, xjls) values ('C','糖','包',3), ('C','糖','箱',30)"));
    // The lookup found two rows for C and so no product, so adding the line fails even with a
    // price typed and no working line is written.
    line("C", "1", "3");
    EXPECT_EQ(lastMessage(), s(u"商品不可为空！"));
    EXPECT_EQ(count(QStringLiteral("xsglc")), 0);
}

TEST_F(RetailTest, ACodeFoundOnceNoneOrSharedGoesToThePickerOnlyWhenShared)
{
    expectCodeLookup(*screen, {QStringLiteral("A"), s(u"可乐"), QStringLiteral("8"), QStringLiteral("2")});
}

TEST_F(RetailTest, TheTillsLookupLeavesAnOpenProductListAsItIs)
{
    TFsp1 list;
    list.show();
    list.listAll();
    ASSERT_EQ(list.grid()->model()->rowCount(), 2);
    // Found, found again and not found: none of the three lookups may requery the open product
    // list, which still shows both rows in code order.
    for (const char* code : {"B", "A", "NONE"})
        screen->txm->setText(QString::fromLatin1(code));
    EXPECT_EQ(list.grid()->model()->rowCount(), 2);
    EXPECT_EQ(rows(*DM1->AQsp1, {QStringLiteral("txm")}),
              (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

// Walks focus through the Enter chain: handler, customer, code, quantity, back to code after
// adding, then rounding-off, remark and settle. Here B at 2.35 × 2 gives a total of 4.7.
TEST_F(RetailTest, TheEnterChainWalksFromTheHandlerToSettle)
{
    // Enter in the blank handler opens the employee picker; choosing there fills it.
    prompts->dialogs.push_back([](QDialog* d) {
        auto* p = dynamic_cast<TFyg2*>(d);
        EXPECT_NE(p, nullptr);
        if (p)
            p->choose();
        return d->result();
    });
    screen->jsr->setFocus();
    QTest::keyClick(screen->jsr, Qt::Key_Return);
    EXPECT_EQ(screen->jsr->text(), s(u"张三"));
    QTest::keyClick(screen->jsr, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->kh());
    screen->kh()->setText(s(u"路人"));
    QTest::keyClick(screen->kh(), Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->txm);
    QTest::keyClicks(screen->txm, QStringLiteral("B"));
    QTest::keyClick(screen->txm, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->sl);
    screen->sl->selectAll();
    QTest::keyClicks(screen->sl, QStringLiteral("2"));
    QTest::keyClick(screen->sl, Qt::Key_Return);
    // A freshly added line is marked dz in the line table until the document is settled.
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where bj='dz'")), 1);
    EXPECT_EQ(screen->focusWidget(), screen->txm);
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("4.7"));

    QTest::keyClick(screen->yhe, Qt::Key_Return);
    EXPECT_EQ(screen->focusWidget(), screen->bz);
    QTest::keyClick(screen->bz, Qt::Key_Return);
    // Enter in the remark settles without any prompt, and the document is stored as audited.
    EXPECT_EQ(prompts->texts(), QStringList()) << prompts->texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select shbj from xsglz where dh='XSD20260512001'")).toString(),
              s(u"已审核"));
    EXPECT_EQ(scalar(QStringLiteral("select kh from xsglz")).toString(), s(u"路人"));
    // A typed customer is not added to the customer table.
    EXPECT_EQ(count(QStringLiteral("kh")), 1);
}

TEST_F(RetailTest, ASaleThroughTheScreenPostsStockDetailsAndReceipt)
{
    header();
    // A, 3 at 8 from the lookup, and B, 1.5 at the typed 2.35.
    line("A", "3");
    line("B", "1.5", "2.35");
    // 3 × 8 + 1.5 × 2.35 = 24 + 3.525 → 3.52
    EXPECT_EQ(screen->hjsl->text(), QStringLiteral("4.5"));
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("27.52"));
    EXPECT_EQ(screen->receivable->text(), QStringLiteral("27.52"));
    EXPECT_EQ(screen->received->text(), QStringLiteral("27.52"));
    // Receivable and received follow the rounding-off: 27.52 − 0.52 = 27.
    screen->yhe->setText(QStringLiteral("0.52"));
    EXPECT_EQ(screen->receivable->text(), QStringLiteral("27"));
    EXPECT_EQ(screen->received->text(), QStringLiteral("27"));
    screen->received->setText(QStringLiteral("20"));
    screen->bz->setText(s(u"备注一"));

    // Settling from the received field posts everything below: A stock 2 − 3 = −1, stock value 10
    // − 3 × 5 = −5; B stock 10 − 1.5 = 8.5, cost 1.5 × 1.15 = 1.725, stored as 1.72; debt 27 − 20
    // = 7; one receipt row of 20.
    QTest::keyClick(screen->received, Qt::Key_F8);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();

    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='A'")), QStringLiteral("-1"));
    EXPECT_EQ(money(QStringLiteral("select kcje from sp where txm='A'")), QStringLiteral("-5"));
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='B'")), QStringLiteral("8.5"));
    EXPECT_EQ(count(QStringLiteral("xsfx"), QStringLiteral("where dh='XSD20260512001'")), 2);
    EXPECT_EQ(money(QStringLiteral("select cbje from xsfx where txm='B'")), QStringLiteral("1.72"));
    EXPECT_EQ(money(QStringLiteral("select qk from xsglz")), QStringLiteral("7"));
    EXPECT_EQ(money(QStringLiteral("select je from skfx where bz='零售业务' and dh='XSD20260512001'")),
              QStringLiteral("20"));
    // After settling, both working lines carry the yz mark instead of dz.
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where bj='yz'")), 2);

    // Handler, remark and date stay; the customer and the money start again on the next number.
    EXPECT_EQ(screen->dh->text(), s(u"XSD20260512002"));
    EXPECT_EQ(screen->jsr->text(), s(u"张三"));
    EXPECT_EQ(screen->bz->text(), s(u"备注一"));
    EXPECT_EQ(screen->kh()->text(), QString());
    EXPECT_EQ(screen->focusWidget(), screen->kh());
    // The money and line-entry fields all reset to 0 for the next document.
    for (QLineEdit* e : {static_cast<QLineEdit*>(screen->yhe), static_cast<QLineEdit*>(screen->receivable),
                         static_cast<QLineEdit*>(screen->received), screen->hjsl, screen->hjje,
                         static_cast<QLineEdit*>(screen->jg), static_cast<QLineEdit*>(screen->sl)})
        EXPECT_EQ(e->text(), QStringLiteral("0")) << e->objectName().toStdString();
    EXPECT_EQ(screen->grid->model()->rowCount(), 0);

    // So the next settle without a new customer is refused.
    line("A", "1");
    // Settling again fails on the customer check because the customer field was cleared, and focus
    // returns to it.
    QTest::keyClick(screen->bz, Qt::Key_F8);
    EXPECT_EQ(lastMessage(), s(u"客户不可为空！"));
    EXPECT_EQ(screen->focusWidget(), screen->kh());
}

TEST_F(RetailTest, ARoundingOffBeyondTheBoundShowsTheRefusalAndTheSettleRefusesIt)
{
    // The same text is both the out-of-range prompt and what the receivable and received fields
    // show when their value overflows.
    const QString refused = s(u"数值超出范围！");
    header();
    line("A", "3");
    // A bar code scanned into the quantity adds no line.
    line("B", "6901234567890");
    EXPECT_EQ(lastMessage(), refused);
    EXPECT_EQ(screen->grid->model()->rowCount(), 1);
    prompts->clear();

    screen->yhe->selectAll();
    // The total 24 minus this rounding-off leaves the money range, so both derived fields show the
    // refusal text, yet no prompt is raised while typing.
    QTest::keyClicks(screen->yhe, QStringLiteral("-922337203685477"));
    EXPECT_EQ(screen->receivable->text(), refused);
    EXPECT_EQ(screen->received->text(), refused);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // Only the settle raises the prompt, and nothing is stored: no header row and A's stock is
    // still 2.
    QTest::keyClick(screen->yhe, Qt::Key_F8);
    EXPECT_EQ(prompts->texts(), QStringList{refused});
    EXPECT_EQ(count(QStringLiteral("xsglz")), 0);
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='A'")), QStringLiteral("2"));

    // Within the bound again, the receivable follows and the sale goes through.
    screen->yhe->selectAll();
    // selectAll makes this replace the huge value: 24 − 4 = 20 receivable.
    QTest::keyClicks(screen->yhe, QStringLiteral("4"));
    EXPECT_EQ(screen->receivable->text(), QStringLiteral("20"));
    prompts->clear();
    QTest::keyClick(screen->yhe, Qt::Key_F8);
    EXPECT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(money(QStringLiteral("select yse from xsglz")), QStringLiteral("20"));
}

TEST_F(RetailTest, HoldSavesUnauditedAndPostsNothing)
{
    header();
    line("A", "1");
    // Hold stores the header unaudited but posts no stock, detail or receipt rows; the screen
    // still moves to the next number.
    QTest::keyClick(screen->bz, Qt::Key_F9);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select shbj from xsglz")).toString(), s(u"未审核"));
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='A'")), QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("xsfx")), 0);
    EXPECT_EQ(count(QStringLiteral("skfx")), 0);
    EXPECT_EQ(screen->dh->text(), s(u"XSD20260512002"));
}

TEST_F(RetailTest, TheChecksStopInTheirOrderWithThePartsMessages)
{
    // Each case sets up a screen, presses one key and expects exactly one prompt with the given
    // text and, where named, the focused field.
    struct Case
    {
        const char* name;
        std::function<void(RetailTest&)> setUp;
        int key;
        const char16_t* message;
        const char* focus; // field focused afterwards, or empty
    };
    // Builds a setup with a valid header, one line of the code and quantity at A's looked-up
    // price, a rounding-off and optionally a received amount.
    const auto sale = [](const char* code, const char* qty, const char* yhe, const char* sse) {
        return [=](RetailTest& t) {
            t.header();
            t.line(code, qty);
            t.screen->yhe->setText(QString::fromLatin1(yhe));
            if (sse)
                t.screen->received->setText(QString::fromLatin1(sse));
        };
    };
    // With A at 8, a sale of 1 totals 8 and a refund of −2 totals −16; the amounts in each case
    // are chosen just beyond those totals, e.g. rounding-off 9 > 8 or received −25 < −16.
    const Case cases[] = {
        {"no handler", [](RetailTest& t) { t.header(QString()); }, Qt::Key_F8, u"经办人不可为空！", "jsr"},
        {"no customer", [](RetailTest& t) { t.header(s(u"张三"), QString()); }, Qt::Key_F9, u"客户不可为空！",
         "kh"},
        {"no lines", [](RetailTest& t) { t.header(); }, Qt::Key_F8, u"明细不可为空！", ""},
        {"no lines to print", [](RetailTest&) {}, Qt::Key_F7, u"明细不可为空！", ""},
        {"no product", [](RetailTest& t) { t.screen->sl->setText(QStringLiteral("1")); }, Qt::Key_F10,
         u"商品不可为空！", "ppgg"},
        {"quantity zero", [](RetailTest& t) { t.screen->txm->setText(QStringLiteral("A")); }, Qt::Key_F10,
         u"数量不可为零！", "sl"},
        {"nothing to delete", [](RetailTest&) {}, Qt::Key_F11, u"没有明细可删除！", ""},
        {"nothing to change", [](RetailTest&) {}, Qt::Key_F12, u"没有明细可修改！", ""},
        {"receipt, negative rounding-off, settle", sale("A", "1", "-1", nullptr), Qt::Key_F8,
         u"收款单据， 抹零额不可为负数！", "yhe"},
        {"receipt, negative rounding-off, hold", sale("A", "1", "-1", nullptr), Qt::Key_F9,
         u"收款单据，抹零额不可为负数！", "yhe"},
        {"receipt, negative rounding-off, print", sale("A", "1", "-1", nullptr), Qt::Key_F7,
         u"收款单据，抹零额不可为负数！", "yhe"},
        {"rounding-off above total", sale("A", "1", "9", nullptr), Qt::Key_F8,
         u"收款单据，抹零额不可大于总金额！", "yhe"},
        {"received above receivable", sale("A", "1", "0", "9"), Qt::Key_F8,
         u"收款单据，实收额不可大于应收额！", "sse"},
        {"received negative", sale("A", "1", "0", "-1"), Qt::Key_F8, u"收款单据，实收额不可为负数！", "sse"},
        {"refund, positive rounding-off", sale("A", "-2", "0.5", nullptr), Qt::Key_F8,
         u"退款单据，抹零额不可为正数！", "yhe"},
        {"refund, rounding-off below total", sale("A", "-2", "-17", nullptr), Qt::Key_F8,
         u"退款单据，抹零额不可小于总金额！", "yhe"},
        {"refund, received below receivable", sale("A", "-2", "0", "-25"), Qt::Key_F8,
         u"退款单据，实收额不可小于应收额！", "sse"},
        {"refund, received positive", sale("A", "-2", "0", "1"), Qt::Key_F8, u"退款单据，实收额不可为正数！",
         "sse"},
        {"total zero, rounding-off",
         [sale](RetailTest& t) {
             // A line of 1 and a line of −1 bring the total to 0, so any non-zero rounding-off or
             // received amount is refused.
             sale("A", "1", "0", nullptr)(t);
             t.line("A", "-1");
             t.screen->yhe->setText(QStringLiteral("0.5"));
         },
         Qt::Key_F8, u"总金额为零，抹零额只可为零！", "yhe"},
        {"total zero, received",
         [sale](RetailTest& t) {
             sale("A", "1", "0", nullptr)(t);
             t.line("A", "-1");
             t.screen->received->setText(QStringLiteral("1"));
         },
         Qt::Key_F8, u"总金额为零，实收额只可为零！", "sse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh screen with no lines.
        screen.reset();
        exec(QStringLiteral("delete from xsglc"));
        screen = std::make_unique<TFtjxsd1>();
        screen->show();
        c.setUp(*this);
        prompts->clear();
        // Every key is sent to the remark field, so focus checks show where the screen moved focus
        // after refusing.
        QTest::keyClick(screen->bz, Qt::Key(c.key));
        ASSERT_EQ(prompts->messages.size(), 1u) << prompts->texts().join(u'|').toStdString();
        EXPECT_EQ(lastMessage(), s(c.message));
        // The two cases whose names contain "nothing" expect one caption; every other case expects
        // the other.
        const bool notice = std::string(c.name).find("nothing") == std::string::npos;
        EXPECT_EQ(prompts->last().caption, notice ? s(u"提示") : s(u"警告"));
        if (*c.focus) {
            EXPECT_EQ(screen->focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }
        // No case may store a document header.
        EXPECT_EQ(count(QStringLiteral("xsglz")), 0);
    }
}

TEST_F(RetailTest, AHotKeyInAFieldNormalisesItFirst)
{
    header();
    // A refund of −2 at 10 totals −20.
    line("A", "-2", "10");
    // The rounding-off left as "-" while F8 fires in it counts as 0; received follows the receivable.
    screen->received->setText(QStringLiteral("-19.5"));
    // A lone minus in the rounding-off reads as 0, so receivable becomes −20 and received is reset
    // to follow it; it is typed again after.
    screen->yhe->setText(QStringLiteral("-"));
    EXPECT_EQ(screen->receivable->text(), QStringLiteral("-20"));
    screen->received->setText(QStringLiteral("-19.5"));
    // F8 in the field first normalises "-" to 0, then settles: debt −20 − (−19.5) = −0.5, receipt
    // −19.5, A stock 2 − (−2) = 4.
    QTest::keyClick(screen->yhe, Qt::Key_F8);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_EQ(money(QStringLiteral("select yhe from xsglz")), QStringLiteral("0"));
    EXPECT_EQ(money(QStringLiteral("select qk from xsglz")), QStringLiteral("-0.5"));
    EXPECT_EQ(money(QStringLiteral("select je from skfx")), QStringLiteral("-19.5"));
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='A'")), QStringLiteral("4"));
}

TEST_F(RetailTest, AReturnLineIsRedAndDeleteAsksFirst)
{
    line("A", "1");
    line("B", "-1");
    QAbstractItemModel* m = screen->grid->model();
    ASSERT_EQ(m->rowCount(), 2);
    // Only lines with a negative quantity get a red foreground; others have no foreground role
    // set.
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole), QVariant());
    EXPECT_EQ(m->data(m->index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

    // The first delete is answered Cancel, so the line stays; the F11 press that follows gets no
    // queued answer and deletes it.
    prompts->answers.push_back(Prompt::Answer::Cancel);
    screen->grid->selectRow(1);
    screen->deleteLineAction->trigger();
    EXPECT_EQ(lastMessage(), s(u"确定要删除此明细么？"));
    EXPECT_EQ(m->rowCount(), 2);
    QTest::keyClick(screen->grid, Qt::Key_F11);
    EXPECT_EQ(m->rowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("xsglc")), 1);
    // Removing the −1 line of B leaves A's 8 as the total.
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("8"));
}

TEST_F(RetailTest, PrintFillsTheVoucherWithCapitalsAndTheDebt)
{
    exec(QStringLiteral("update danwei set mcdy='好运商店', bz3='谢谢惠顾', bz4='电话5550000'"));
    // The company table may already be open with the old values, so it is reread to pick up the
    // update.
    if (DM1->ATdanwei1->isOpen())
        DM1->ATdanwei1->reopen();
    header();
    screen->bz->setText(s(u"周末"));
    line("A", "3");
    screen->received->setText(QStringLiteral("20"));
    bool previewed = false;
    // The preview dialog is recognised and rejected, so nothing is actually printed.
    prompts->dialogs.push_back([&](QDialog* d) {
        previewed = dynamic_cast<TFdyPreview1*>(d) != nullptr;
        return int(QDialog::Rejected);
    });
    QTest::keyClick(screen->received, Qt::Key_F7);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_TRUE(previewed);
    // 3 × 8 = 24 in capitals, received 20, so the debt line shows 24 − 20 = 4 in capitals.
    const PrintLayout& l = layout(QStringLiteral("TFdyxsd1"));
    EXPECT_EQ(l.text(QStringLiteral("QRLdw")), s(u"好运商店销售单"));
    EXPECT_EQ(l.text(QStringLiteral("QRLdx")), s(u"(大写)贰拾肆圆整"));
    EXPECT_EQ(l.text(QStringLiteral("QRLqk1")), s(u"欠款:"));
    EXPECT_EQ(l.text(QStringLiteral("QRLqk2")), s(u"(大写)肆圆整"));
    EXPECT_EQ(l.text(QStringLiteral("QRLdh2")), s(u"XSD20260512001"));
    EXPECT_EQ(l.text(QStringLiteral("QRLrq2")), QStringLiteral("2026-05-12"));
    EXPECT_EQ(l.text(QStringLiteral("QRLkh2")), s(u"李四"));
    EXPECT_EQ(l.text(QStringLiteral("QRLjsr2")), s(u"张三"));
    EXPECT_EQ(l.text(QStringLiteral("QRLbz2")), s(u"周末"));
    EXPECT_EQ(l.text(QStringLiteral("e2")), s(u"￥24"));
    EXPECT_EQ(l.text(QStringLiteral("QRLss2")), s(u"￥20"));
    EXPECT_EQ(l.text(QStringLiteral("xx1")), s(u"谢谢惠顾"));
    EXPECT_EQ(l.text(QStringLiteral("xx2")), s(u"电话5550000"));
    // Printing saves nothing.
    EXPECT_EQ(count(QStringLiteral("xsglz")), 0);

    // A refund prints its capitals with "(退)"; paid back in full, no debt line.
    screen->grid->selectRow(0);
    QTest::keyClick(screen->grid, Qt::Key_F11);
    // After deleting the sale line, a refund of −2 at 10 is −20; received follows the receivable
    // to −20, so there is no debt and both debt labels are empty.
    line("A", "-2", "10");
    prompts->dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    // The print is called directly; the rejected preview is queued first because it would
    // otherwise wait modally.
    screen->print();
    EXPECT_EQ(l.text(QStringLiteral("QRLdx")), s(u"(大写)贰拾圆整(退)"));
    EXPECT_EQ(l.text(QStringLiteral("QRLqk1")), QString());
    EXPECT_EQ(l.text(QStringLiteral("QRLqk2")), QString());
}

TEST_F(RetailTest, CloseDiscardsPendingLinesAndClosesThePicker)
{
    line("A", "1");
    screen->pickProduct();
    ASSERT_NE(productPicker(), nullptr);
    screen->close();
    // The screen frees itself once closed, so ownership is dropped to avoid a second delete, and
    // posted deferred deletes are run before the checks.
    screen.release(); // freed on close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing discards the unsaved working line and closes the picker the screen opened.
    EXPECT_EQ(count(QStringLiteral("xsglc")), 0);
    EXPECT_EQ(productPicker(), nullptr);
}

/// A document screen of another kind, for the picker's modes: its own working set and totals fields.
class OtherScreen : public QWidget, public ProductPickTarget
{
public:
    // The working set uses the application session and the kind's line table.
    explicit OtherScreen(DocKind kind) : lines(shell::session(), documentKind(kind))
    {
        // The next number is dereferenced unchecked, so this screen assumes one is still available
        // for the day.
        const Checked<QString> n = numbering::next(shell::session(), lines.kind());
        lines.startNew(*n);
    }
    WorkingLines& pickedLines() override { return lines; }
    // Called by the picker after it adds a line; the totals are recomputed from the working set
    // each time.
    void productPicked() override
    {
        lines.ensureCurrent();
        const WorkingLines::Totals t = lines.totals();
        hjsl = t.quantity.toTotal();
        hjje = t.amount.toTotal();
    }
    WorkingLines lines;
    QString hjsl;
    QString hjje;
};

TEST_F(RetailTest, ThePickerAddsUnmergedLinesAtTheModesPriceToTheScreenThatOpenedItLast)
{
    struct Case
    {
        DocKind kind;
        const char16_t* mode;
        const char16_t* priceTitle;
        const char* lineTable;
        const char* price; // of product A
    };
    // Each kind shows its own price column and adds A at the matching seeded price: wholesale 7,
    // purchase 4, stock value 5.
    const Case cases[] = {{DocKind::Wholesale, u"tjpf", u"批发单价", "xsglc", "7"},
                          {DocKind::Purchase, u"tjcg", u"采购单价", "cgglc", "4"},
                          {DocKind::Movement, u"tjrk", u"库存单价", "rkglc", "5"}};

    // The retail screen first: two choices of A are two lines of 1 at the retail price.
    screen->pickProduct();
    TFsp2* picker = productPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->xzbj(), s(u"tjxs"));
    const auto visiblePrices = [picker] {
        QStringList out;
        const auto& cols = picker->grid->queryModel()->columns();
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].title.endsWith(s(u"单价")) && !picker->grid->isColumnHidden(i))
                out << cols[i].title;
        return out;
    };
    EXPECT_EQ(visiblePrices(), QStringList{s(u"零售单价")});
    DM1->AQsp1->first(); // 可乐 (A) sorts before 雪碧 (B)
    ASSERT_EQ(DM1->AQsp1->text(QStringLiteral("txm")), QStringLiteral("A"));
    // Choosing twice adds two separate lines of 1 rather than one line of 2; each has amount 8,
    // cost 5 and margin 8 − 5 = 3.
    picker->choose();
    picker->choose();
    EXPECT_EQ(count(QStringLiteral("xsglc"),
                    QStringLiteral("where dh=? and txm='A' and sl=1 and jg=8 and je=8 "
                                   "and cbjg=5 and cbje=5 and maoli=3 and bj='dz'"),
                    {screen->dh->text()}),
              2);
    EXPECT_EQ(screen->hjsl->text(), QStringLiteral("2"));
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("16"));
    EXPECT_EQ(screen->received->text(), QStringLiteral("16"));

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lineTable) + " " + QString::fromUtf16(c.mode).toStdString());
        OtherScreen other(c.kind);
        // Opening for another screen returns the same picker and switches its mode and visible
        // price column to that screen's kind.
        ASSERT_EQ(openProductPicker(&other, other), picker); // one picker serves every screen
        EXPECT_EQ(picker->xzbj(), s(c.mode));
        EXPECT_EQ(visiblePrices(), QStringList{s(c.priceTitle)});
        DM1->AQsp1->first();
        picker->choose();
        const QString table = QString::fromLatin1(c.lineTable);
        EXPECT_EQ(money(QStringLiteral("select jg from %1 where dh=?").arg(table), {other.lines.number()}),
                  QString::fromLatin1(c.price));
        EXPECT_EQ(other.hjsl, QStringLiteral("1"));
        EXPECT_EQ(other.hjje, QString::fromLatin1(c.price));
        // Closing each working set in the loop keeps its lines out of the next case and out of the
        // retail count below.
        other.lines.close();
    }
    // The retail screen kept its own two lines.
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where dh=?"), {screen->dh->text()}), 2);
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("16"));

    // Choosing from an empty list.
    screen->pickProduct();
    picker->search->setFocus();
    // The search is flushed so the filter applies at once, leaving no rows to choose from.
    QTest::keyClicks(picker->search, QStringLiteral("zzz"));
    picker->searcher->flush();
    EXPECT_EQ(DM1->AQsp1->rowCount(), 0);
    prompts->clear();
    QTest::keyClick(picker->search, Qt::Key_Return);
    EXPECT_EQ(lastMessage(), s(u"没有商品可选择！"));
    // Typing a code on the screen leaves the picker's list as it was.
    screen->txm->setText(QStringLiteral("B"));
    EXPECT_EQ(picker->grid->model()->rowCount(), 0);
    EXPECT_EQ(screen->ppgg->text(), s(u"雪碧"));
}

class RetailMenuTest : public MainWindowFixture
{
};

TEST_F(RetailMenuTest, TheMenuEntryAndToolButtonOpenOneScreen)
{
    FixedClock clock{today};
    // The menu entry opens the screen and the tool button reuses it, so exactly one retail screen
    // exists.
    press(s(u"零售"));
    mainWindow->toolButton(s(u"零售"))->click();
    int screens = 0;
    for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList())
        if (qobject_cast<TFtjxsd1*>(sub->widget()))
            ++screens;
    EXPECT_EQ(screens, 1);
    auto* screen = mainWindow->childWindows().find<TFtjxsd1>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->dh->text(), s(u"XSD20260512001"));

    // The picker opens as a child window beside it; a settle records the operator as maker.
    screen->pickProduct();
    ASSERT_NE(mainWindow->childWindows().find<TFsp2>(), nullptr);
    screen->jsr->setText(s(u"张三"));
    screen->kh()->setText(s(u"李四"));
    exec(QStringLiteral("insert into sp (txm, ppgg, dw, xjls, kcsl, kcjg) values ('A','可乐','瓶',8,2,5)"));
    screen->txm->setText(QStringLiteral("A"));
    screen->sl->setText(QStringLiteral("1"));
    screen->addLine();
    screen->settle();
    // The settle records the main window's logged-in user name as the maker.
    EXPECT_EQ(scalar(QStringLiteral("select zhidan from xsglz")).toString(), mainWindow->STyhm1);
    // Closing the form through its own close path also closes the picker child window once
    // deferred deletes run.
    screen->closeForm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(mainWindow->childWindows().find<TFsp2>(), nullptr);
}

TEST_F(RetailMenuTest, TheDaysLastNumberAndAClosedLineTableCloseTheScreen)
{
    FixedClock clock{today};
    // Flushes posted events and deferred deletes before counting, and counts empty sub-windows
    // too, so a screen that failed to open leaves none behind.
    const auto openScreens = [this] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No child window is left behind empty either.
        int n = 0;
        for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList())
            if (!sub->widget() || qobject_cast<TFtjxsd1*>(sub->widget()))
                ++n;
        return n;
    };
    // With number 999 already used for today, no next number exists and the menu entry only raises
    // the limit prompt without opening a screen.
    exec(QStringLiteral("insert into xsglz (dh, kdrq, rq, shbj) values "
                        "('XSD20260512999', '2026-05-12', '2026-05-12', '未审核')"));
    press(s(u"零售"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"每天录入不可超过999单！")});
    EXPECT_EQ(openScreens(), 0);

    exec(QStringLiteral("delete from xsglz"));
    prompts->clear();
    press(s(u"零售"));
    ASSERT_EQ(openScreens(), 1);
    auto* screen = mainWindow->childWindows().find<TFtjxsd1>();
    // Closing the line table under an open screen makes the next add raise the reopen prompt and
    // close the screen.
    screen->workingLines().lines()->close();
    QTest::keyClick(screen->sl, Qt::Key_F10);
    EXPECT_EQ(prompts->texts(), QStringList{s(u"销售数据未打开，关闭窗口后重新打开！")});
    EXPECT_EQ(openScreens(), 0);
}

} // namespace
