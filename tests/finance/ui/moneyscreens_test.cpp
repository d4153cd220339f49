/*
 * Tests the finance screens for both sides. OwingList (TFysfx1 or TFyffx1) lists documents in debt
 * and browses them; MoneyRowsList (TFskfx1 or TFfkfx1) lists money rows and opens a MoneyDialog to
 * add or change them, with a BillChooser to pick the document. Modal dialogs are answered by
 * handlers queued in prompts->dialogs, taken one per dialog, and message boxes are read from
 * prompts->last(). Printing fills a named layout that the test reads back. A main-window test
 * opens each finance menu entry twice.
 */
#include "db/queryobject.h"
#include "finance/ui/moneydialog.h"
#include "finance/ui/moneylists.h"
#include "printing/printlayouts.h"
#include "store/clock.h"
#include "store/ui/numericedit.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"
#include "ui/documentlist.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

const QDate today(2026, 5, 12);

struct SideCase
{
    const char* name;
    const MoneySide& (*side)();
    // Message shown when browsing with nothing listed.
    const char16_t* nothingToBrowse;
    // What the amount field shows after being cleared; the two sides differ.
    const char16_t* emptied;
};

/// Per side: "D1" audited with a debt of 80 (20 settled), "D2" audited and overpaid (debt -5), "D3" settled
/// in full.
class MoneyScreensTest : public ScreenFixture, public ::testing::WithParamInterface<SideCase>
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        const MoneySide& m = side();
        const QString header =
            QStringLiteral("insert into %1 (dh, rq, kdrq, %2, jsr, hjsl, hjje, yhe, %3, %4, qk, "
                           "shbj) values (?,'2026-05-01','2026-05-01','东方','张三',1,100,0,100,"
                           "?,?,'已审核')")
                .arg(m.headerTable(), m.partyColumn(), m.dueColumn(), m.settledColumn());
        // Values bound are dh, settled amount and debt: D1 80 owing, D2 overpaid by 5, D3 settled
        // in full.
        exec(header, {s(u"D1"), 20, 80});
        exec(header, {s(u"D2"), 105, -5});
        exec(header, {s(u"D3"), 100, 0});
    }
    void TearDown() override
    {
        // The document browser opened from the list is deleted here, before the list itself is
        // reset.
        if (owing && owing->browser())
            delete owing->browser();
        owing.reset();
        rows.reset();
        ScreenFixture::TearDown();
    }

    const MoneySide& side() const { return GetParam().side(); }
    Money debt()
    {
        return Money::fromVariant(
            scalar(QStringLiteral("select qk from %1 where dh='D1'").arg(side().headerTable())));
    }

    void openOwing()
    {
        // static_cast gives both branches of the conditional the type OwingList*.
        owing.reset(side().voucher == MoneyVoucherKind::Receipt ? static_cast<OwingList*>(new TFysfx1)
                                                                : new TFyffx1);
        owing->show();
    }
    void openRows()
    {
        rows.reset(side().voucher == MoneyVoucherKind::Receipt ? static_cast<MoneyRowsList*>(new TFskfx1)
                                                               : new TFfkfx1);
        rows->show();
    }
    /// The next modal dialog is a money dialog driven by f.
    void onDialog(std::function<int(MoneyDialog&)> f)
    {
        // A dialog that is not a MoneyDialog fails the test and is rejected; otherwise the
        // dialog's result is whatever f returns.
        prompts->dialogs.push_back([f](QDialog* d) {
            auto* m = dynamic_cast<MoneyDialog*>(d);
            EXPECT_NE(m, nullptr);
            return m ? f(*m) : int(QDialog::Rejected);
        });
    }

    FixedClock clock{today};
    std::unique_ptr<OwingList> owing;
    std::unique_ptr<MoneyRowsList> rows;
};

TEST_P(MoneyScreensTest, TheDebtsScreenListsAuditedDebtsNegativeInRedAndBrowsesTheDocument)
{
    openOwing();
    QueryObject& q = *owing->query();
    // D1 (80) and D2 (-5) are listed, D3 with no debt is not; panel 1 totals 80 - 5 = 75. Row 1
    // holds the negative debt, so its foreground differs from row 0's.
    ASSERT_EQ(q.rowCount(), 2);
    EXPECT_EQ(owing->totalsBar()->panelText(1), s(u"75"));
    EXPECT_EQ(owing->totalsBar()->panelText(2), s(u"默认显示全部数据"));
    const QueryModel* model = owing->grid()->queryModel();
    EXPECT_NE(model->data(model->index(1, 0), Qt::ForegroundRole),
              model->data(model->index(0, 0), Qt::ForegroundRole));

    // Browsing row 1 opens D2's document, showing its settled 105.
    q.moveTo(1);
    owing->run(s(u"查单"));
    ASSERT_NE(owing->browser(), nullptr);
    EXPECT_EQ(owing->browser()->field(s(u"dh"))->text(), s(u"D2"));
    EXPECT_EQ(owing->browser()->field(side().settledColumn())->text(), s(u"105"));

    // Escape prints the list and leaves the window open.
    prompts->dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(owing->grid(), &esc);
    EXPECT_TRUE(owing->isVisible());
    EXPECT_TRUE(prompts->dialogs.empty());
    const PrintLayout& l = layout(s(u"TFdyyffx1"));
    EXPECT_TRUE(l.text(s(u"QRLdw")).endsWith(side().owingPrintSuffix));
    EXPECT_EQ(l.text(s(u"QRL4")), side().dueTitle);
    EXPECT_EQ(l.text(s(u"e1")), s(u"75"));

    // Nothing listed: nothing to browse.
    exec(QStringLiteral("update %1 set qk=0").arg(side().headerTable()));
    // The condition dialog runs its own action, which relists; with every debt at 0 nothing is
    // found, and browsing then only shows the side's message.
    prompts->dialogs.push_back([](QDialog* d) {
        static_cast<ConditionDialog*>(d)->runAction();
        return d->result();
    });
    owing->run(s(u"查询"));
    EXPECT_EQ(q.rowCount(), 0);
    owing->run(s(u"查单"));
    EXPECT_EQ(prompts->last().text, s(GetParam().nothingToBrowse));
}

TEST_P(MoneyScreensTest, ADialogSavesRowsIntoTheOpenListUntilClosed)
{
    openRows();
    EXPECT_EQ(rows->query()->rowCount(), 0);
    // Typing D1 fills party and debt 80 from the document, and the first save is refused for the
    // blank handler. A successful save clears the number and shows a debt of 0 but keeps the
    // handler. Typing D1 again shows 80 - 30 = 50.
    onDialog([this](MoneyDialog& d) {
        EXPECT_EQ(d.windowTitle(), s(u"新增") + side().noun);
        d.numberField()->setText(s(u"D1"));
        EXPECT_EQ(d.partyField()->text(), s(u"东方"));
        EXPECT_EQ(d.debtField()->text(), s(u"80"));
        d.amountField()->setText(s(u"30"));
        d.save();
        EXPECT_EQ(prompts->last().text, s(u"经办人不可为空！"));
        d.setHandlerField(s(u"李四"));
        d.save();
        // Stays open for the next one: number, party and amount emptied, the handler kept.
        EXPECT_EQ(d.numberField()->text(), QString());
        EXPECT_EQ(d.debtField()->text(), s(u"0"));
        EXPECT_EQ(d.handlerField()->text(), s(u"李四"));
        d.numberField()->setText(s(u"D1"));
        EXPECT_EQ(d.debtField()->text(), s(u"50"));
        d.amountField()->setText(s(u"5.5"));
        d.save();
        return int(QDialog::Rejected);
    });
    rows->run(s(u"新增"));
    // Two rows totalling 30 + 5.5 = 35.5, and the debt is 80 - 35.5 = 44.5.
    EXPECT_EQ(rows->query()->rowCount(), 2);
    EXPECT_EQ(rows->totalsBar()->panelText(1), s(u"35.5"));
    EXPECT_EQ(debt(), Money::parse(s(u"44.5")));

    // Audited rows change only after reversal, and reverse once.
    rows->run(s(u"修改"));
    EXPECT_EQ(prompts->last().text, s(u"审核数据不可修改，请先反审核！"));
    rows->run(s(u"反审"));
    EXPECT_EQ(debt(), Money::fromInt(50));
    EXPECT_EQ(rows->query()->text(s(u"shbj")), s(u"未审核"));
    rows->run(s(u"反审"));
    EXPECT_EQ(prompts->last().text, s(u"数据已经反审！"));
    onDialog([](MoneyDialog& d) {
        EXPECT_EQ(d.amountField()->text(), s(u"5.5"));
        EXPECT_EQ(d.debtField()->text(), s(u"50"));
        d.amountField()->setText(s(u"10"));
        d.save();
        return d.result();
    });
    rows->run(s(u"修改"));
    EXPECT_EQ(debt(), Money::fromInt(40));
    EXPECT_EQ(rows->query()->text(s(u"shbj")), s(u"已审核"));

    // Deleting is allowed on an audited row and leaves the debt.
    rows->run(s(u"删除"));
    EXPECT_EQ(rows->query()->rowCount(), 1);
    EXPECT_EQ(rows->totalsBar()->panelText(1), s(u"30"));
    EXPECT_EQ(debt(), Money::fromInt(40));
}

TEST_P(MoneyScreensTest, TheChooserFillsTheBillAndTheVoucherPrintsCapitalsWithRefundMark)
{
    openRows();
    onDialog([this](MoneyDialog& d) {
        d.amountField()->clear();
        EXPECT_EQ(d.amountField()->text(), s(GetParam().emptied));
        // The chooser lists D1 and D2 but not D3, which has no debt; picking row 1 fills D2 and
        // its debt of -5.
        prompts->dialogs.push_back([](QDialog* c) {
            auto* chooser = dynamic_cast<BillChooser*>(c);
            EXPECT_NE(chooser, nullptr);
            if (!chooser)
                return int(QDialog::Rejected);
            EXPECT_EQ(chooser->bills()->rowCount(), 2);
            chooser->bills()->moveTo(1);
            chooser->choose();
            return chooser->result();
        });
        d.chooseBill();
        EXPECT_EQ(d.numberField()->text(), s(u"D2"));
        EXPECT_EQ(d.debtField()->text(), s(u"-5"));
        d.amountField()->setText(s(u"-20"));
        d.setHandlerField(s(u"李四"));
        // Rejects the print dialog; the layout is still filled and read below.
        prompts->dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
        d.print();
        return int(QDialog::Rejected);
    });
    rows->run(s(u"新增"));
    const PrintLayout& l = layout(s(u"TFdyfkd1"));
    // An amount of -20 prints as capitals of 20 with the refund mark, while the figure keeps its
    // sign.
    EXPECT_EQ(l.text(s(u"QRLdx")), s(u"大写:贰拾圆整(退)"));
    EXPECT_EQ(l.text(s(u"QRLje2")), s(u"￥:-20"));
    EXPECT_EQ(l.text(s(u"QRLmc2")), s(u"东方"));
    EXPECT_EQ(l.text(s(u"QRLdh2")), s(u"D2"));
    EXPECT_EQ(l.text(s(u"QRLje1")), side().amountTitle);

    // A chooser with nothing listed has nothing to choose.
    exec(QStringLiteral("update %1 set qk=0").arg(side().headerTable()));
    // With every debt at 0 the chooser lists nothing, so choosing only shows a message.
    onDialog([this](MoneyDialog& d) {
        prompts->dialogs.push_back([](QDialog* c) {
            static_cast<BillChooser*>(c)->choose();
            return c->result();
        });
        d.chooseBill();
        return int(QDialog::Rejected);
    });
    rows->run(s(u"新增"));
    EXPECT_EQ(prompts->last().text, s(u"没有帐单可选择！"));
}

TEST_P(MoneyScreensTest, EnterOpensTheChooserAndThePickerWhenTheirFieldsAreEmptyAndSavesFromTheRemark)
{
    openRows();
    onDialog([this](MoneyDialog& d) {
        QStringList opened;
        const auto record = [&opened](QDialog* c) {
            opened << QString::fromLatin1(c->metaObject()->className());
            return int(QDialog::Rejected);
        };
        prompts->dialogs.push_back(record);
        // Return on the empty number field opens the chooser, recorded and rejected; once D1 is
        // filled, Return opens nothing. Return on the empty handler field opens the TFyg2 picker.
        QTest::keyClick(d.numberField(), Qt::Key_Return);
        d.numberField()->setText(s(u"D1"));
        QTest::keyClick(d.numberField(), Qt::Key_Return);
        prompts->dialogs.push_back(record);
        QTest::keyClick(d.handlerField(), Qt::Key_Return);
        EXPECT_EQ(opened, (QStringList{side().chooserName, s(u"TFyg2")}));

        d.amountField()->setText(s(u"12"));
        d.setHandlerField(s(u"李四"));
        // Return in the remark field saves the entry, which brings the debt to 80 - 12 = 68.
        QTest::keyClick(d.remarkField(), Qt::Key_Return);
        return int(QDialog::Rejected);
    });
    rows->run(s(u"新增"));
    EXPECT_EQ(debt(), Money::fromInt(68));
}

INSTANTIATE_TEST_SUITE_P(Sides, MoneyScreensTest,
                         ::testing::Values(SideCase{"Receipts", &receiptSide, u"没有明细可查阅！", u"0.00"},
                                           SideCase{"Payments", &paymentSide, u"没有单据可查阅！", u"0"}),
                         [](const ::testing::TestParamInfo<SideCase>& i) {
                             return std::string(i.param.name);
                         });

class FinanceMenuTest : public MainWindowFixture
{
};

TEST_F(FinanceMenuTest, EachEntryOpensItsScreenOnce)
{
    // Each entry is pressed twice, yet there is still one window per screen: four windows, two of
    // each list base class.
    for (const char16_t* e : {u"销售应收明细表", u"销售收款明细表", u"采购应付明细表", u"采购付款明细表"}) {
        press(s(e));
        press(s(e));
    }
    EXPECT_NE(mainWindow->childWindows().find<TFysfx1>(), nullptr);
    EXPECT_NE(mainWindow->childWindows().find<TFskfx1>(), nullptr);
    EXPECT_NE(mainWindow->childWindows().find<TFyffx1>(), nullptr);
    EXPECT_NE(mainWindow->childWindows().find<TFfkfx1>(), nullptr);
    EXPECT_EQ(mainWindow->findChildren<OwingList*>().size(), 2);
    EXPECT_EQ(mainWindow->findChildren<MoneyRowsList*>().size(), 2);
}

} // namespace
