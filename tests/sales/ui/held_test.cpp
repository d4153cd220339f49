/*
 * Drives the retail and wholesale sales entry screens by keys and typed text, and checks both what
 * they show and what they store. The fixture queues a handler for each modal dialog a screen will
 * open, and records the screen's messages in prompts. F6 opens the held-document picker, F12 the
 * line editor, F11 deletes a line, F9 holds, F8 settles and F5 starts a new document. Most cases
 * run once per entry of kinds, holding both screens to the same behaviour with their own prefix,
 * captions, receipt remark and price of A.
 */
#include "masterdata/ui/partypicker.h"
#include "masterdata/ui/tfsp2.h"
#include "sales/salesposting.h"
#include "sales/ui/tftjxsd1.h"
#include "store/clock.h"
#include "store/helddocuments.h"
#include "store/ui/daterange.h"
#include "store/ui/numericedit.h"
#include "testutil/seed.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"
#include "ui/heldpicker.h"
#include "ui/tfxgmx1.h"

#include <QCheckBox>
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

/// What a round trip needs to know of each sales entry screen.
struct Kind
{
    const char* name;
    std::function<DocumentScreen*()> make;
    const char16_t* prefix;
    const char16_t* titleChange;
    const char16_t* editorCaption;
    const char16_t* editorMarker;
    const char16_t* receiptRemark;
    const char* priceA; // the price a lookup of A presets
};

// Retail presets A at its xjls of 8 and wholesale at its xjpf of 7; the marker and remark are what
// each kind writes.
const Kind kinds[] = {
    {"retail", [] { return new TFtjxsd1(); }, u"XSD", u"修改零售出库单", u"修改零售明细", u"xsmx",
     u"零售业务", "8"},
    {"wholesale", [] { return new TFtjpfd1(); }, u"PFD", u"修改批发出库单", u"修改批发明细", u"pfmx",
     u"批发业务", "7"},
};

/// Products A (stock 20 at 5.00; wholesale 7, retail 8) and B (stock 10 at 1.15; 2, 2.35), an employee and
/// a customer. Screens are made by the test.
class HeldTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) values "
                            "('饮料','A','可乐','瓶',4,7,8,20,5,100), "
                            "('饮料','B','雪碧','瓶',1,2,2.35,10,1.15,11.5)"));
        exec(QStringLiteral("insert into yg (xm) values ('张三')"));
        // The customer's address and phone are what the wholesale customer picker writes into the
        // remark.
        exec(QStringLiteral("insert into kh (mc, lxdz, lxdh) values ('李四', '北街1号', '5551234')"));
    }
    /// The held retail document XSD20260511001 of customer 李四, handled by 张三.
    static seed::Document heldSale()
    {
        seed::Document d(DocKind::Retail, QStringLiteral("XSD20260511001"), QStringLiteral("2026-05-11"));
        d.party(QStringLiteral("李四")).handler(QStringLiteral("张三")).held();
        return d;
    }
    // The screen is destroyed before the product picker is closed and the fixture torn down.
    void TearDown() override
    {
        screen.reset();
        closeProductPicker();
        ScreenFixture::TearDown();
    }

public:
    void open(const Kind& k)
    {
        // The old screen is destroyed before the new one is made, so its pending lines are handled
        // before another screen starts.
        screen.reset();
        screen.reset(k.make());
        screen->show();
    }
    void line(const char* code, const char* qty)
    {
        screen->txm->setText(QString::fromLatin1(code));
        screen->sl->setText(QString::fromLatin1(qty));
        // Return in the quantity field adds the line.
        QTest::keyClick(screen->sl, Qt::Key_Return);
    }
    /// Handler and customer as a user fills them (the wholesale customer only through its picker).
    void header()
    {
        screen->setHandlerField(s(u"张三"));
        screen->setCustomerField(s(u"李四"));
    }
    /// The next modal dialog is handed to f as T; returns its result.
    template <class T> void onDialog(std::function<int(T&)> f)
    {
        // A dialog of another type fails the expectation and is answered as rejected.
        prompts->dialogs.push_back([f](QDialog* d) {
            T* t = dynamic_cast<T*>(d);
            EXPECT_NE(t, nullptr);
            return t ? f(*t) : int(QDialog::Rejected);
        });
    }
    /// F6, then "选择" on the listed document in row `row`.
    void takeUp(int row = 0)
    {
        onDialog<TFxzxs1>([row](TFxzxs1& p) {
            p.grid->selectRow(row);
            p.choose();
            return p.result();
        });
        // The handler is queued before F6, because the picker opens modally inside the key press.
        QTest::keyClick(screen->grid, Qt::Key_F6);
    }
    QString money(const QString& sql, const QVariantList& values = {})
    {
        return Money::fromVariant(scalar(sql, values)).toTotal();
    }
    QString lastMessage() { return prompts->messages.empty() ? QString() : prompts->last().text; }

    FixedClock clock{today};
    std::unique_ptr<DocumentScreen> screen;
};

TEST_F(HeldTest, AHeldDocumentIsTakenUpChangedAndSettledOnEachScreen)
{
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const QString prefix = QString::fromUtf16(k.prefix);
        open(k);
        const QString dh = screen->dh->text();
        ASSERT_TRUE(dh.startsWith(prefix));
        header();
        screen->bz->setText(s(u"送货上门"));
        // Two of A, four of B and a return of one A come to a quantity of 5.
        line("A", "2");
        line("B", "4");
        line("A", "-1");
        const QString total = screen->hjje->text();
        screen->yhe->setText(QStringLiteral("0.4"));
        screen->received->setText(QStringLiteral("5"));
        // F9 holds the document unaudited; no message means it was stored.
        QTest::keyClick(screen->bz, Qt::Key_F9);
        ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();

        // Close, open again, and start a line that taking up discards.
        open(k);
        line("B", "1");
        // The new screen's line is stored as pending before the take-up.
        ASSERT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where bj='dz'")), 1);
        onDialog<TFxzxs1>([&](TFxzxs1& p) {
            EXPECT_EQ(p.windowTitle(), s(u"选择销售挂单（未审销售单）"));
            EXPECT_EQ(p.xzbj(), QString::fromUtf16(k.prefix) == u"XSD" ? s(u"tjxs") : s(u"tjpf"));
            EXPECT_FALSE(p.dates->isChecked());
            EXPECT_EQ(p.dates->from(), today.addMonths(-1));
            EXPECT_EQ(p.dates->to(), today);
            EXPECT_EQ(p.grid->model()->rowCount(), 1);
            p.choose();
            return p.result();
        });
        QTest::keyClick(screen->grid, Qt::Key_F6);
        ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
        // Taking up discarded that pending line.
        EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where bj='dz'")), 0);
        EXPECT_EQ(screen->windowTitle(), s(k.titleChange));
        EXPECT_EQ(screen->ztbj->text(), s(u"修改"));
        EXPECT_EQ(screen->dh->text(), dh);
        EXPECT_EQ(screen->party->text(), s(u"李四"));
        EXPECT_EQ(screen->jsr->text(), s(u"张三"));
        EXPECT_EQ(screen->bz->text(), s(u"送货上门"));
        EXPECT_EQ(screen->hjsl->text(), QStringLiteral("5"));
        EXPECT_EQ(screen->hjje->text(), total);
        EXPECT_EQ(screen->yhe->text(), QStringLiteral("0.4"));
        EXPECT_EQ(screen->received->text(), QStringLiteral("5"));
        EXPECT_EQ(screen->grid->model()->rowCount(), 3);

        // F12 on the first line: 3 instead of 2, at 2.005 (the amount form on save).
        screen->grid->selectRow(0);
        onDialog<TFxgmx1>([&](TFxgmx1& e) {
            EXPECT_EQ(e.windowTitle(), s(k.editorCaption));
            EXPECT_EQ(e.marker(), s(k.editorMarker));
            EXPECT_EQ(e.txm->text(), QStringLiteral("A"));
            EXPECT_EQ(e.ppgg->text(), s(u"可乐"));
            EXPECT_EQ(e.sl->text(), QStringLiteral("2"));
            EXPECT_EQ(e.jg->text(), QString::fromLatin1(k.priceA));
            EXPECT_TRUE(e.txm->isReadOnly() && e.ppgg->isReadOnly() && e.je->isReadOnly());
            EXPECT_EQ(e.focusWidget(), e.sl);
            EXPECT_EQ(e.note->text(), s(u"数量＜0：退货"));
            e.jg->setText(QStringLiteral("2.005"));
            e.sl->setText(QStringLiteral("3"));
            // The editor shows 3 × 2.005 = 6.015 as 6.02 while typing; the saved line differs.
            EXPECT_EQ(e.je->text(), QStringLiteral("6.02"));
            QTest::keyClick(e.sl, Qt::Key_Return);
            return e.result();
        });
        QTest::keyClick(screen->grid, Qt::Key_F12);
        ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
        // 2.005 is written as 2.00 (ties to even); 3 × 2 = 6, cost 3 × 5 = 15, margin −9. The line as
        // stored waits in a hidden copy until the change is saved.
        EXPECT_EQ(count(QStringLiteral("xsglc"),
                        QStringLiteral("where dh=? and txm='A' and sl=3 and jg=2 and je=6 and cbje=15 "
                                       "and maoli=-9 and bj='dz'"),
                        {dh}),
                  1);
        EXPECT_EQ(count(QStringLiteral("xsglc"),
                        QStringLiteral("where dh=? and txm='A' and sl=2 and bj='ds'"), {dh}),
                  1);
        // The totals follow, and the received amount is reset to the receivable.
        // The first line was 2 at the price of A, now 6.
        const Money priceA = Money::parse(QString::fromLatin1(k.priceA));
        const QString newTotal =
            (Money::parse(total) - priceA * Money::fromInt(2) + Money::fromInt(6)).toTotal();
        EXPECT_EQ(screen->hjje->text(), newTotal);
        EXPECT_EQ(screen->hjsl->text(), QStringLiteral("6"));
        EXPECT_EQ(screen->received->text(), screen->receivable->text());

        // Delete the return line, add one of B, settle with 10 received.
        screen->grid->selectRow(2);
        QTest::keyClick(screen->grid, Qt::Key_F11);
        EXPECT_EQ(prompts->texts(), QStringList{s(u"确定要删除此明细么？")});
        prompts->clear();
        line("B", "1");
        // The new B line is not merged with the existing B line, so three rows remain after
        // deleting one.
        EXPECT_EQ(screen->grid->model()->rowCount(), 3);
        screen->received->setText(QStringLiteral("10"));
        QTest::keyClick(screen->bz, Qt::Key_F8);
        ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();

        // One header, audited, its totals those of the posted lines; a new document on the screen.
        EXPECT_EQ(count(QStringLiteral("xsglz"), QStringLiteral("where dh=?"), {dh}), 1);
        EXPECT_EQ(scalar(QStringLiteral("select shbj from xsglz where dh=?"), {dh}).toString(), s(u"已审核"));
        // The header's total is recomputed from the posted lines.
        EXPECT_EQ(money(QStringLiteral("select hjje from xsglz where dh=?"), {dh}),
                  money(QStringLiteral("select sum(je) from xsfx where dh=?"), {dh}));
        EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where dh=?"), {dh}), 3);
        EXPECT_EQ(count(QStringLiteral("xsfx"), QStringLiteral("where dh=?"), {dh}), 3);
        EXPECT_EQ(money(QStringLiteral("select sum(sl) from xsfx where dh=? and txm='B'"), {dh}),
                  QStringLiteral("5"));
        EXPECT_EQ(money(QStringLiteral("select je from skfx where dh=? and bz=?"), {dh, s(k.receiptRemark)}),
                  QStringLiteral("10"));
        // After settling, the screen starts a new document on another number.
        EXPECT_EQ(screen->ztbj->text(), s(u"新增"));
        EXPECT_NE(screen->dh->text(), dh);
    }
    // Stock: A out 3 twice, B out 5 twice.
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='A'")), QStringLiteral("14"));
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='B'")), QStringLiteral("0"));
}

TEST_F(HeldTest, ThePickerListsOnlyTheScreensKindUnauditedAndFilteredByCustomer)
{
    exec(QStringLiteral("insert into xsglz (dh, rq, kdrq, kh, shbj, hjje) values "
                        "('XSD20260501001','2026-05-01','2026-05-01','李四','未审核',1), "
                        "('XSD20260501002','2026-05-01','2026-05-01','王五','未审核',2), "
                        "('XSD20260501003','2026-05-01','2026-05-01','李四','已审核',3), "
                        "('PFD20260501001','2026-05-01','2026-05-01','李四','未审核',4), "
                        "('XSD20260301001','2026-03-01','2026-03-01','李四','未审核',5)"));
    const auto listed = [this] {
        QStringList out;
        onDialog<TFxzxs1>([&out](TFxzxs1& p) {
            for (int r = 0; r < p.grid->model()->rowCount(); ++r)
                out << p.grid->model()->index(r, 2).data().toString();
            return int(QDialog::Rejected);
        });
        QTest::keyClick(screen->grid, Qt::Key_F6);
        return out;
    };
    open(kinds[0]);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("XSD20260501001"), QStringLiteral("XSD20260501002"),
                                     QStringLiteral("XSD20260301001")}));
    // The customer typed on the screen filters the picker's list.
    static_cast<TFtjxsd1*>(screen.get())->kh()->setText(s(u"李"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("XSD20260501001"), QStringLiteral("XSD20260301001")}));
    // Closing without choosing left the screen as it was.
    EXPECT_EQ(screen->ztbj->text(), s(u"新增"));
    EXPECT_EQ(screen->party->text(), s(u"李"));

    // The date box, once ticked, keeps to its range.
    onDialog<TFxzxs1>([](TFxzxs1& p) {
        p.dates->setChecked(true);
        p.query();
        // With the range from a month ago to today, the March document drops out, leaving one.
        EXPECT_EQ(p.grid->model()->rowCount(), 1);
        return int(QDialog::Rejected);
    });
    QTest::keyClick(screen->grid, Qt::Key_F6);

    open(kinds[1]);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("PFD20260501001")});

    // Nothing listed: nothing to choose.
    onDialog<TFxzxs1>([](TFxzxs1& p) {
        p.kh->setText(QStringLiteral("nobody"));
        QTest::keyClick(p.kh, Qt::Key_Return);
        EXPECT_EQ(p.grid->model()->rowCount(), 0);
        p.choose();
        return p.result();
    });
    QTest::keyClick(screen->grid, Qt::Key_F6);
    // Choosing from an empty list is refused as a warning.
    EXPECT_EQ(prompts->texts(), QStringList{helddocuments::nothingToChoose()});
    EXPECT_EQ(prompts->last().caption, s(u"警告"));
    EXPECT_EQ(screen->ztbj->text(), s(u"新增"));
}

TEST_F(HeldTest, TakingUpRecomputesTotalsThatNoLongerMatchAndRefusesABadDate)
{
    // A header whose totals say 100, over lines that add up to 30.
    heldSale()
        .money("0.5", "99.5", "90")
        .set(QStringLiteral("hjsl"), 10)
        .set(QStringLiteral("hjje"), 100)
        .line(QStringLiteral("A"), QStringLiteral("可乐"), QStringLiteral("瓶"), "3", "10", "5")
        .store(*DM1->ADOC1);
    open(kinds[0]);
    takeUp();
    // The totals are recomputed from the lines; yhe is kept and received is reset to the new
    // receivable of 30 − 0.5.
    EXPECT_EQ(screen->hjsl->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("30"));
    EXPECT_EQ(screen->yhe->text(), QStringLiteral("0.5"));
    EXPECT_EQ(screen->receivable->text(), QStringLiteral("29.5"));
    EXPECT_EQ(screen->received->text(), QStringLiteral("29.5"));
    EXPECT_EQ(screen->DateTimePicker1->date(), QDate(2026, 5, 11));

    // A stored date that is not a date: refused before the screen lets its document go.
    exec(QStringLiteral("update xsglz set rq='2026-13-45'"));
    open(kinds[0]);
    header();
    line("A", "1");
    takeUp();
    // The picker refuses before the screen drops its own document, so the pending line survives.
    EXPECT_EQ(prompts->texts(), QStringList{helddocuments::badDate()});
    EXPECT_EQ(screen->ztbj->text(), s(u"新增"));
    EXPECT_EQ(screen->grid->model()->rowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where bj='dz'")), 1);
}

TEST_F(HeldTest, AnAbandonedLineChangeLeavesTheStoredDocumentAndItsPayment)
{
    // Held: one line of 1 at 28, 10 of the 28 received.
    heldSale()
        .money("0", "28", "10")
        .line(QStringLiteral("A"), QStringLiteral("可乐"), QStringLiteral("瓶"), "1", "28", "5")
        .store(*DM1->ADOC1);
    struct Case
    {
        const char* name;
        std::function<void(HeldTest&)> abandon;
    };
    // Three ways of leaving a changed line unsaved: starting a new document, taking up again
    // directly, and closing the screen.
    const Case cases[] = {
        {"开单", [](HeldTest& t) { QTest::keyClick(t.screen->grid, Qt::Key_F5); }},
        {"taking up again", [](HeldTest&) {}},
        {"closing the screen",
         [](HeldTest& t) {
             t.screen->close();
             t.open(kinds[0]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(kinds[0]);
        takeUp();
        onDialog<TFxgmx1>([](TFxgmx1& e) {
            e.sl->setText(QStringLiteral("2"));
            e.save();
            return e.result();
        });
        QTest::keyClick(screen->grid, Qt::Key_F12);
        ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
        ASSERT_EQ(screen->hjsl->text(), QStringLiteral("2"));
        ASSERT_EQ(screen->hjje->text(), QStringLiteral("56"));

        c.abandon(*this);
        takeUp();
        // Taking up again shows the stored line and payment, not the abandoned change.
        EXPECT_EQ(screen->hjsl->text(), QStringLiteral("1"));
        EXPECT_EQ(screen->hjje->text(), QStringLiteral("28"));
        EXPECT_EQ(screen->receivable->text(), QStringLiteral("28"));
        EXPECT_EQ(screen->received->text(), QStringLiteral("10"));
        EXPECT_EQ(screen->grid->model()->rowCount(), 1);
        // Of the lines other than hidden copies, only the stored quantity of 1 remains.
        EXPECT_EQ(money(QStringLiteral("select sum(sl) from xsglc where bj<>'ds'")), QStringLiteral("1"));
    }
    // The change saved this time: the document holds its new line, and nothing else is left over.
    onDialog<TFxgmx1>([](TFxgmx1& e) {
        e.sl->setText(QStringLiteral("2"));
        e.save();
        return e.result();
    });
    QTest::keyClick(screen->grid, Qt::Key_F12);
    screen->received->setText(QStringLiteral("10"));
    QTest::keyClick(screen->bz, Qt::Key_F9);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // After holding with the change, only the new line is left: 2 at 28 = 56, marked 'yz'.
    EXPECT_EQ(count(QStringLiteral("xsglc")), 1);
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where sl=2 and je=56 and bj='yz'")), 1);
    EXPECT_EQ(money(QStringLiteral("select hjje from xsglz")), QStringLiteral("56"));
    EXPECT_EQ(money(QStringLiteral("select sse from xsglz")), QStringLiteral("10"));
}

TEST_F(HeldTest, RetailAndWholesaleOpenTogetherEachShowTheirOwnLines)
{
    open(kinds[0]);
    line("A", "1");
    std::unique_ptr<DocumentScreen> wholesale(kinds[1].make());
    wholesale->show();
    wholesale->txm->setText(QStringLiteral("B"));
    wholesale->sl->setText(QStringLiteral("2"));
    QTest::keyClick(wholesale->sl, Qt::Key_Return);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // Each screen's grid shows only its own pending line.
    EXPECT_EQ(screen->grid->model()->rowCount(), 1);
    EXPECT_EQ(screen->grid->model()->index(0, 0).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(wholesale->grid->model()->rowCount(), 1);

    // Closing the retail screen leaves the wholesale one working on its line.
    screen->close();
    EXPECT_EQ(wholesale->grid->model()->rowCount(), 1);
    onDialog<TFxgmx1>([](TFxgmx1& e) {
        e.sl->setText(QStringLiteral("3"));
        e.save();
        return e.result();
    });
    QTest::keyClick(wholesale->grid, Qt::Key_F12);
    EXPECT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    EXPECT_TRUE(wholesale->isVisible());
    EXPECT_EQ(wholesale->hjsl->text(), QStringLiteral("3"));
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where bj='dz' and txm='B' and sl=3")), 1);
    // Closing the retail screen removed its pending A line, leaving only the wholesale line.
    EXPECT_EQ(count(QStringLiteral("xsglc")), 1);
}

TEST_F(HeldTest, TheEditorShowsAnAmountBeyondTheBoundAsRefusedAndSavesNothing)
{
    open(kinds[0]);
    line("A", "2");
    // A bar code scanned into the quantity (beyond the bound itself), and a quantity whose amount at
    // price 200 is beyond it.
    for (const char* qty : {"6901234567890", "6901234567"}) {
        SCOPED_TRACE(qty);
        prompts->clear();
        onDialog<TFxgmx1>([qty](TFxgmx1& e) {
            e.jg->selectAll();
            QTest::keyClicks(e.jg, QStringLiteral("200"));
            // Price 200 at quantity 2 shows 400.00.
            EXPECT_EQ(e.je->text(), QStringLiteral("400.00"));
            e.sl->selectAll();
            QTest::keyClicks(e.sl, QString::fromLatin1(qty));
            // The amount field shows the refusal instead of a number, and Return keeps the focus
            // on the quantity.
            EXPECT_EQ(e.je->text(), s(u"数值超出范围！"));
            QTest::keyClick(e.sl, Qt::Key_Return);
            EXPECT_EQ(e.focusWidget(), e.sl);
            return e.result();
        });
        screen->changeLine();
        EXPECT_EQ(prompts->texts(), QStringList{s(u"数值超出范围！")});
        // The stored line stays at 2 at 8 = 16.
        EXPECT_EQ(money(QStringLiteral("select sl from xsglc")), QStringLiteral("2"));
        EXPECT_EQ(money(QStringLiteral("select je from xsglc")), QStringLiteral("16"));
    }
}

TEST_F(HeldTest, TheEditorRefusesAZeroQuantityAndMovesFromPriceToQuantity)
{
    open(kinds[0]);
    line("A", "2");
    for (const char* qty : {"0", "-"}) {
        SCOPED_TRACE(qty);
        prompts->clear();
        onDialog<TFxgmx1>([qty](TFxgmx1& e) {
            e.jg->setFocus();
            QTest::keyClick(e.jg, Qt::Key_Return);
            // Return in the price field moves the focus to the quantity.
            EXPECT_EQ(e.focusWidget(), e.sl);
            e.sl->setText(QString::fromLatin1(qty));
            e.save();
            EXPECT_EQ(e.focusWidget(), e.sl);
            return e.result();
        });
        screen->changeLine();
        // Both "0" and "-" are refused as zero, and the focus stays on the quantity.
        EXPECT_EQ(prompts->texts(), QStringList{s(u"数量不可为零！")});
        EXPECT_EQ(money(QStringLiteral("select sl from xsglc")), QStringLiteral("2"));
    }
    // A line changed to −2 is a return, drawn in red.
    onDialog<TFxgmx1>([](TFxgmx1& e) {
        e.sl->setText(QStringLiteral("-2"));
        e.save();
        return e.result();
    });
    prompts->clear();
    screen->grid->doubleClicked(screen->grid->model()->index(0, 0));
    EXPECT_TRUE(prompts->messages.empty());
    EXPECT_EQ(
        screen->grid->model()->data(screen->grid->model()->index(0, 0), Qt::ForegroundRole).value<QColor>(),
        QColor(Qt::red));
    // −2 × (8 − 5) = −6 margin, and −2 × 8 = −16 total.
    EXPECT_EQ(money(QStringLiteral("select maoli from xsglc")), QStringLiteral("-6"));
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("-16"));
}

TEST_F(HeldTest, TheWholesaleScreenPicksItsCustomerAndCountsItsOwnNumbers)
{
    open(kinds[0]);
    // The retail hold takes XSD001; the wholesale screen still starts on PFD001, because each kind
    // counts its own numbers.
    EXPECT_EQ(screen->dh->text(), s(u"XSD20260512001"));
    header();
    line("A", "1");
    QTest::keyClick(screen->bz, Qt::Key_F9);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();

    open(kinds[1]);
    auto* w = static_cast<TFtjpfd1*>(screen.get());
    EXPECT_EQ(w->dh->text(), s(u"PFD20260512001"));
    EXPECT_EQ(w->windowTitle(), s(u"新增批发出库单"));
    EXPECT_EQ(w->Label1->text(), s(u"批发出库单"));
    EXPECT_TRUE(w->kh()->isReadOnly());
    EXPECT_EQ(w->kh()->toolTip(), QString());
    EXPECT_EQ(w->received->toolTip(), s(u"正负方向必须跟应收额一致"));
    w->txm->setText(QStringLiteral("A"));
    // Typing A presets the wholesale price of 7.
    EXPECT_EQ(w->jg->text(), QStringLiteral("7"));
    w->txm->clear();

    // Without a picked customer neither hold nor settle.
    w->setHandlerField(s(u"张三"));
    line("A", "1");
    for (Qt::Key key : {Qt::Key_F9, Qt::Key_F8}) {
        prompts->clear();
        QTest::keyClick(w->bz, key);
        // Without a picked customer, both hold and settle are refused.
        EXPECT_EQ(prompts->texts(), QStringList{s(u"客户不可为空！")});
    }

    // Enter in the empty customer opens its picker, whose choice overwrites the typed remark.
    w->bz->setText(s(u"手写备注"));
    onDialog<TFkh2>([](TFkh2& p) {
        EXPECT_EQ(p.marker(), s(u"tjpf"));
        p.choose();
        return p.result();
    });
    w->kh()->setFocus();
    QTest::keyClick(w->kh(), Qt::Key_Return);
    EXPECT_EQ(w->kh()->text(), s(u"李四"));
    // The picker's choice replaces the typed remark with the customer's address and phone.
    EXPECT_EQ(w->bz->text(), s(u"北街1号5551234"));

    // The settle refusal of a negative rounding-off has no blank on this screen.
    w->yhe->setText(QStringLiteral("-1"));
    prompts->clear();
    QTest::keyClick(w->bz, Qt::Key_F8);
    // A negative rounding-off is refused when settling.
    EXPECT_EQ(prompts->texts(), QStringList{s(u"收款单据，抹零额不可为负数！")});
    w->yhe->setText(QStringLiteral("0"));
    prompts->clear();
    QTest::keyClick(w->bz, Qt::Key_F8);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // After settling, the screen moves on to the next wholesale number.
    EXPECT_EQ(w->dh->text(), s(u"PFD20260512002"));
    EXPECT_EQ(scalar(QStringLiteral("select bz from skfx where dh='PFD20260512001'")).toString(),
              s(u"批发业务"));
}

TEST_F(HeldTest, ASettledDocumentReversedIsTakenUpAndSettledAgain)
{
    open(kinds[0]);
    const QString dh = screen->dh->text();
    header();
    line("A", "2");
    line("B", "1");
    screen->received->setText(QStringLiteral("15"));
    // A 2 at 8 plus B 1 at 2.35 is 18.35, of which 15 is received and 3.35 owed.
    QTest::keyClick(screen->bz, Qt::Key_F8);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();
    // A later payment of the debt goes with the unaudit too.
    exec(QStringLiteral("insert into skfx (shbj, rq, dh, kh, jsr, je, bz) values "
                        "('已审核','2026-05-12',?,'李四','张三',3,'收款')"),
         {dh});
    exec(QStringLiteral("update xsglz set sse=18, qk=0.35 where dh=?"), {dh});
    ASSERT_FALSE(salesposting::unaudit(session, dh));

    takeUp();
    // The received field shows the stored 18, which includes the later payment.
    EXPECT_EQ(screen->received->text(), QStringLiteral("18"));
    screen->grid->selectRow(1);
    onDialog<TFxgmx1>([](TFxgmx1& e) {
        e.sl->setText(QStringLiteral("3"));
        e.save();
        return e.result();
    });
    QTest::keyClick(screen->grid, Qt::Key_F12);
    // 2 × 8 + 3 × 2.35 = 23.05; received follows to it, then 20 is typed.
    EXPECT_EQ(screen->hjje->text(), QStringLiteral("23.05"));
    screen->received->setText(QStringLiteral("20"));
    QTest::keyClick(screen->bz, Qt::Key_F8);
    ASSERT_TRUE(prompts->messages.empty()) << lastMessage().toStdString();

    // Only the second settle's stock moves remain: A 20 − 2 = 18, B 10 − 3 = 7.
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='A'")), QStringLiteral("18"));
    EXPECT_EQ(money(QStringLiteral("select kcsl from sp where txm='B'")), QStringLiteral("7"));
    EXPECT_EQ(count(QStringLiteral("xsfx"), QStringLiteral("where dh=?"), {dh}), 2);
    EXPECT_EQ(money(QStringLiteral("select sum(je) from xsfx where dh=?"), {dh}), QStringLiteral("23.05"));
    // Both earlier receipts went with the unaudit, leaving only the new 20.
    EXPECT_EQ(count(QStringLiteral("skfx"), QStringLiteral("where dh=?"), {dh}), 1);
    EXPECT_EQ(money(QStringLiteral("select je from skfx where dh=?"), {dh}), QStringLiteral("20"));
    // 23.05 − 20 leaves 3.05 owed.
    EXPECT_EQ(money(QStringLiteral("select qk from xsglz where dh=?"), {dh}), QStringLiteral("3.05"));
}

class WholesaleMenuTest : public MainWindowFixture
{
};

TEST_F(WholesaleMenuTest, RetailAndWholesaleOpenSideBySideOnceEach)
{
    FixedClock clock{today};
    // Asking twice for wholesale, once by menu and once by tool button, still leaves a single
    // wholesale window.
    press(s(u"批发"));
    mainWindow->toolButton(s(u"批发"))->click();
    press(s(u"零售"));
    int wholesale = 0;
    int retail = 0;
    for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList()) {
        wholesale += qobject_cast<TFtjpfd1*>(sub->widget()) != nullptr;
        retail += qobject_cast<TFtjxsd1*>(sub->widget()) != nullptr;
    }
    EXPECT_EQ(wholesale, 1);
    EXPECT_EQ(retail, 1);
    EXPECT_EQ(mainWindow->childWindows().find<TFtjpfd1>()->dh->text(), s(u"PFD20260512001"));
    EXPECT_EQ(mainWindow->childWindows().find<TFtjxsd1>()->dh->text(), s(u"XSD20260512001"));
}

} // namespace
