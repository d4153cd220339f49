/*
 * Tests the stock detail screen TFkcfx1 and the dialogs it opens: totals and red rows, hidden
 * prices without the price right, zeroing, unit conversion, recipe assembly and splitting, and the
 * print menu. StockFixture seeds PJX 10 boxes at 48, PJP 5 bottles at 2, and BG 0 packs at 3 in
 * 零食. The full list therefore totals 15 in quantity and 480+10+0=490 in amount. DM1->AQkcfx1 is
 * the query the screen lists. Dialogs are driven by handlers queued on prompts in opening order.
 */
#include "app/ui/tfmain1.h"
#include "masterdata/ui/productsearch.h"
#include "masterdata/ui/tfcxsp1.h"
#include "printing/printlayouts.h"
#include "stock/stockfixture.h"
#include "stock/ui/recipedialog.h"
#include "stock/ui/tfkcfx1.h"
#include "stock/ui/tfsp3.h"
#include "stock/ui/tfxgkcfx2.h"
#include "store/ui/numericedit.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/scriptedprompt.h"
#include "ui/dbgrid.h"
#include "ui/tfdypreview1.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class StockScreenTest : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        exec(QStringLiteral("insert into lb (lb) values ('饮料'),('零食')"));
        boxes = product(QStringLiteral("PJX"), u(u"啤酒"), u(u"箱"), "10", "48");
        bottles = product(QStringLiteral("PJP"), u(u"啤酒"), u(u"瓶"), "5", "2");
        snack = product(QStringLiteral("BG"), u(u"饼干"), u(u"包"), "0", "3", u(u"零食"));
    }
    /// Drives the next modal dialog as a T.
    template <class T> void onDialog(std::function<void(T&)> drive)
    {
        // The dialog's own result is passed back, so what the driving code calls (convert, choose,
        // reject) decides the outcome.
        prompts->dialogs.push_back([drive](QDialog* d) {
            auto* t = dynamic_cast<T*>(d);
            EXPECT_NE(t, nullptr) << d->metaObject()->className();
            if (t)
                drive(*t);
            return d->result();
        });
    }
    /// Opens the screen as the menu does.
    std::unique_ptr<TFkcfx1> open(bool zero, bool prices)
    {
        // The two flags are the zeroing right and the price right.
        auto screen = std::make_unique<TFkcfx1>(stockdetail::Permissions{zero, prices});
        screen->show();
        return screen;
    }
    static bool columnShown(TFkcfx1& s, const QString& field)
    {
        // A field missing from the model's columns counts as hidden.
        for (const GridColumn& c : s.grid()->queryModel()->columns())
            if (c.field == field)
                return c.visible;
        return false;
    }
    void clickCategory(TFkcfx1& s, const QString& name)
    {
        // The ASSERT requires the category name to appear exactly once in the tree. The signal is
        // then emitted as a user click would emit it.
        const auto items = s.tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        emit s.tree()->itemClicked(items.first(), 0);
    }
    ScriptedPrompt& p() { return *prompts; }
    PromptScope prompts;
    qint64 boxes = 0, bottles = 0, snack = 0;
};

TEST_F(StockScreenTest, OpensOnEveryProductWithTotalsAndRedRowsAtOrBelowZero)
{
    auto s = open(true, true);
    EXPECT_EQ(DM1->AQkcfx1->rowCount(), 3);
    EXPECT_EQ(s->quantityTotal(), QStringLiteral("15"));
    EXPECT_EQ(s->amountTotal(), QStringLiteral("490"));
    EXPECT_TRUE(columnShown(*s, QStringLiteral("kcjg")));
    QueryModel* model = s->grid()->queryModel();
    // Only BG, with stock 0, is painted red; the two positive rows are not.
    for (int row = 0; row < model->rowCount(); ++row) {
        const bool red =
            model->data(model->index(row, 0), Qt::ForegroundRole).value<QColor>() == QColor(Qt::red);
        EXPECT_EQ(red, DM1->AQkcfx1->textAt(row, DM1->AQkcfx1->fieldIndex(QStringLiteral("txm"))) ==
                           QStringLiteral("BG"));
    }
}

TEST_F(StockScreenTest, WithoutThePriceRightPricesAndTheAmountStayHidden)
{
    auto s = open(true, false);
    EXPECT_FALSE(columnShown(*s, QStringLiteral("kcjg")));
    EXPECT_FALSE(columnShown(*s, QStringLiteral("kcje")));
    EXPECT_EQ(s->quantityTotal(), QStringLiteral("15"));
    EXPECT_EQ(s->amountTotal(), QString());

    onDialog<TFcxsp1>([](TFcxsp1& d) {
        d.Edit3->setText(QStringLiteral("啤酒"));
        d.query();
    });
    // queryStock opens TFcxsp1, which is filtered to 啤酒, leaving PJX and PJP.
    s->queryStock();
    EXPECT_EQ(DM1->AQkcfx1->rowCount(), 2);
    EXPECT_EQ(s->amountTotal(), QString());

    // A category's totals are added from its rows, the amount too.
    clickCategory(*s, u(u"饮料"));
    // Without the price right, category totals still include the amount, taken from the rows: 480
    // + 10 = 490.
    EXPECT_EQ(s->amountTotal(), QStringLiteral("490"));

    const struct
    {
        const char* caption;
        const char16_t* message;
    } refused[] = {{"换算", u"库存价格未显示，不可换算！"},
                   {"组装", u"库存价格未显示，不可组装！"},
                   {"拆零", u"库存价格未显示，不可拆零！"}};
    for (const auto& r : refused) {
        p().clear();
        s->run(QString::fromUtf8(r.caption));
        EXPECT_EQ(p().last().text, u(r.message)) << r.caption;
        EXPECT_EQ(p().last().caption, u(u"警告"));
    }
    p().clear();
    s->printWithPrices();
    EXPECT_EQ(p().texts(), QStringList{u(u"库存价格未显示，不可打印！")});

    // The unpriced print works.
    p().clear();
    int pages = 0;
    onDialog<TFdyPreview1>([&](TFdyPreview1& d) { pages = d.pageCount(); });
    s->printWithoutPrices();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(p().messages.empty());
}

TEST_F(StockScreenTest, ZeroingAsksThenZeroesTheListedRowsOnlyWithTheRight)
{
    auto denied = open(false, true);
    denied->zeroStock();
    EXPECT_EQ(p().texts(), QStringList{u(u"你无权归零库存！")});
    EXPECT_EQ(stock(boxes), QStringLiteral("10 48 480"));
    denied.reset();

    p().clear();
    auto s = open(true, false);
    // 零食 lists only BG, and the queued Cancel stops that zeroing. With no answer queued, 饮料's
    // question goes through. Quantity and amount become 0 and the price is kept. Both questions
    // are counted.
    clickCategory(*s, u(u"零食"));
    p().answers.push_back(Prompt::Answer::Cancel);
    s->zeroStock();
    EXPECT_EQ(stock(snack), QStringLiteral("0 3 0"));
    clickCategory(*s, u(u"饮料"));
    s->zeroStock();
    ASSERT_EQ(p().messages.size(), 2u);
    EXPECT_TRUE(p().last().text.startsWith(u(u"确定要归零本批库存么？")));
    EXPECT_EQ(p().last().icon, Prompt::Icon::Question);
    EXPECT_EQ(stock(boxes), QStringLiteral("0 48 0"));
    EXPECT_EQ(stock(bottles), QStringLiteral("0 2 0"));
    EXPECT_EQ(s->quantityTotal(), QStringLiteral("0"));
    EXPECT_EQ(s->amountTotal(), QStringLiteral("0"));
}

TEST_F(StockScreenTest, AnEmptyTableHasNothingToZeroConvertOrPrint)
{
    exec(QStringLiteral("delete from sp"));
    auto s = open(true, true);
    EXPECT_EQ(s->quantityTotal(), QStringLiteral("0"));
    EXPECT_EQ(s->amountTotal(), QStringLiteral("0"));
    s->zeroStock();
    s->convertUnits();
    s->printWithPrices();
    s->printWithoutPrices();
    // Each of the four actions refuses on the empty list with its own message, in call order.
    EXPECT_EQ(p().texts(), (QStringList{u(u"没有数据可归零，请先查询！"), u(u"没有数据可换算，请先查询！"),
                                        u(u"没有数据可打印，请先查询！"), u(u"没有数据可打印，请先查询！")}));
}

TEST_F(StockScreenTest, TheWorkedConversionThroughTheDialog)
{
    auto s = open(true, true);
    // Steps AQkcfx1 to the 箱 row, PJX, so the conversion starts from it.
    for (DM1->AQkcfx1->first(); DM1->AQkcfx1->text(QStringLiteral("dw")) != u(u"箱"); DM1->AQkcfx1->next()) {
    }
    // An open product list keeps what it shows while the target's code is typed.
    DM1->AQsp1->setSql(QStringLiteral("select * from sp order by id"));
    DM1->AQsp1->open();
    const int listed = DM1->AQsp1->rowCount();
    onDialog<TFxgkcfx2>([listed](TFxgkcfx2& d) {
        EXPECT_EQ(d.Edit4->text(), QStringLiteral("10"));
        QTest::keyClicks(d.Edit5, QStringLiteral("PJP"));
        EXPECT_EQ(d.Edit6->text(), u(u"啤酒"));
        EXPECT_EQ(d.Edit7->text(), u(u"瓶"));
        EXPECT_EQ(DM1->AQsp1->sql(), QStringList{QStringLiteral("select * from sp order by id")});
        EXPECT_EQ(DM1->AQsp1->rowCount(), listed);
        // Edit10 is Edit8 × Edit9: 24 × 0.5 = 12.00 and 24 × 2 = 48.00. The lone "." raises no
        // message.
        d.Edit8->setText(QStringLiteral("24"));
        // Nothing is shown as wrong while a number is half typed.
        d.Edit9->setText(QStringLiteral("."));
        d.Edit9->setText(QStringLiteral("0.5"));
        EXPECT_EQ(d.Edit10->text(), QStringLiteral("12.00"));
        d.Edit9->setText(QStringLiteral("2"));
        EXPECT_EQ(d.Edit10->text(), QStringLiteral("48.00"));
        d.convert();
    });
    s->convertUnits();
    EXPECT_TRUE(p().messages.empty()) << p().texts().join(u'|').toStdString();
    // 2 boxes become 48 bottles. Boxes: 10−2 = 8, and 8×48 = 384. Bottles: 5+48 = 53, and 53×2 =
    // 106. The list is left with the one bottle row.
    EXPECT_EQ(stock(boxes), QStringLiteral("8 48 384"));
    EXPECT_EQ(stock(bottles), QStringLiteral("53 2 106"));
    EXPECT_EQ(DM1->AQkcfx1->rowCount(), 1);
    EXPECT_EQ(s->quantityTotal(), QStringLiteral("53"));
    EXPECT_EQ(s->amountTotal(), QStringLiteral("106"));
}

TEST_F(StockScreenTest, ConversionDialogRefusesAndTheChooserFillsASharedCode)
{
    // A second PJP product makes the code shared by two rows.
    product(QStringLiteral("PJP"), u(u"啤酒罐"), u(u"罐"), "1", "3");
    auto s = open(true, true);
    for (DM1->AQkcfx1->first(); DM1->AQkcfx1->text(QStringLiteral("dw")) != u(u"箱"); DM1->AQkcfx1->next()) {
    }
    onDialog<TFxgkcfx2>([this](TFxgkcfx2& d) {
        // A code shared by two rows names no target.
        QTest::keyClicks(d.Edit5, QStringLiteral("PJP"));
        EXPECT_EQ(d.Edit6->text(), QString());
        d.convert();
        EXPECT_EQ(p().last().text, u(u"换算商品不可为空！"));
        onDialog<TFsp3>([](TFsp3& c) {
            EXPECT_EQ(c.mode(), QStringLiteral("kchs"));
            c.search->setText(u(u"啤酒罐"));
            c.searcher->flush();
            ASSERT_EQ(DM1->AQsp1->rowCount(), 1);
            c.choose();
        });
        // The chooser, in mode kchs, fills the target. The empty base is refused as 0. On the next
        // convert 1.234 is cut to 1.23, and 1 box is converted: 9 boxes at 48 = 432.
        d.chooseTarget();
        EXPECT_EQ(d.Edit6->text(), u(u"啤酒罐"));
        EXPECT_EQ(d.Edit7->text(), u(u"罐"));
        d.convert();
        EXPECT_EQ(p().last().text, u(u"换算基数不可为0！"));
        d.Edit8->setText(QStringLiteral("1.234"));
        d.Edit9->setText(QStringLiteral("1"));
        d.convert();
        EXPECT_EQ(d.Edit8->text(), QStringLiteral("1.23"));
        d.reject();
    });
    s->convertUnits();
    EXPECT_EQ(stock(boxes), QStringLiteral("9 48 432"));
}

TEST_F(StockScreenTest, AConversionBeyondTheBoundShowsTheRefusalAndConvertsNothing)
{
    auto s = open(true, true);
    for (DM1->AQkcfx1->first(); DM1->AQkcfx1->text(QStringLiteral("dw")) != u(u"箱"); DM1->AQkcfx1->next()) {
    }
    onDialog<TFxgkcfx2>([this](TFxgkcfx2& d) {
        const QString refused = u(u"数值超出范围！");
        QTest::keyClicks(d.Edit5, QStringLiteral("PJP"));
        d.Edit8->selectAll();
        QTest::keyClicks(d.Edit8, QStringLiteral("99999999999"));
        d.Edit9->selectAll();
        QTest::keyClicks(d.Edit9, QStringLiteral("99999999999"));
        // 99999999999 × 99999999999 is beyond the bound. Edit10 shows the refusal text with no
        // prompt. convert raises it once, focuses Edit9 and changes no stock.
        EXPECT_EQ(d.Edit10->text(), refused);
        EXPECT_TRUE(p().messages.empty()) << p().texts().join(u'|').toStdString();
        d.convert();
        EXPECT_EQ(p().texts(), QStringList{refused});
        EXPECT_EQ(d.focusWidget(), d.Edit9);
        d.reject();
    });
    s->convertUnits();
    EXPECT_EQ(stock(boxes), QStringLiteral("10 48 480"));
    EXPECT_EQ(stock(bottles), QStringLiteral("5 2 10"));
}

TEST_F(StockScreenTest, TotalsBeyondTheMoneyTypeShowOverflowAndTheListStillOpens)
{
    // Left in the file by an earlier version: two quantities whose sum the money type cannot hold, and
    // an amount it cannot hold at all.
    exec(QStringLiteral("update sp set kcsl=500000000000000 where txm in ('PJX','PJP')"));
    exec(QStringLiteral("update sp set kcje=1e300 where txm='BG'"));
    auto s = open(true, true);
    ASSERT_EQ(DM1->AQkcfx1->rowCount(), 3);
    // No message is raised on opening. Both totals and BG's amount cell read 溢出. In 饮料 the two
    // large quantities still overflow, while the amount 480+10=490 fits.
    EXPECT_TRUE(p().messages.empty()) << p().texts().join(u'|').toStdString();
    EXPECT_EQ(s->quantityTotal(), u(u"溢出"));
    EXPECT_EQ(s->amountTotal(), u(u"溢出"));
    QueryModel* model = s->grid()->queryModel();
    int kcje = -1;
    for (int c = 0; c < model->columns().size(); ++c)
        if (model->columns()[c].field == u"kcje")
            kcje = c;
    ASSERT_GE(kcje, 0);
    QStringList cells;
    for (int r = 0; r < model->rowCount(); ++r)
        cells << model->data(model->index(r, kcje), Qt::DisplayRole).toString();
    EXPECT_TRUE(cells.contains(u(u"溢出"))) << cells.join(u'|').toStdString();
    // A category's totals are added from its rows: the same.
    clickCategory(*s, u(u"饮料"));
    EXPECT_EQ(DM1->AQkcfx1->rowCount(), 2);
    EXPECT_EQ(s->quantityTotal(), u(u"溢出"));
    EXPECT_EQ(s->amountTotal(), QStringLiteral("490"));
}

TEST_F(StockScreenTest, PrintButtonOpensItsMenuOnRelease)
{
    auto s = open(true, true);
    QToolButton* b = s->button(u(u"打印"));
    ASSERT_NE(b, nullptr);
    const QStringList entries = {s->printMenu()->actions()[0]->text(), s->printMenu()->actions()[1]->text()};
    EXPECT_EQ(entries, (QStringList{u(u"1、带库存价格打印"), u(u"2、不带库存价格打印")}));
    // The menu opens on release, not on press. The priced print then previews one page with e2 =
    // 490.
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_FALSE(s->printMenu()->isVisible());
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_TRUE(s->printMenu()->isVisible());
    s->printMenu()->close();

    int pages = 0;
    onDialog<TFdyPreview1>([&](TFdyPreview1& d) { pages = d.pageCount(); });
    s->printWithPrices();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(layout(QStringLiteral("TFdykcfx1")).text(QStringLiteral("e2")), QStringLiteral("490"));
}

TEST_F(StockScreenTest, AssemblyFromTheScreenChangesTheStockItLists)
{
    const qint64 giftBox = product(QStringLiteral("LH"), u(u"啤酒礼盒"), u(u"盒"), "0", "100");
    auto s = open(true, true);
    // PJP with coefficient 6 is added as a part, after which the part fields clear. LH as its own
    // part is refused. A quantity of 1.5 is refused with an 错误 caption. Quantity 2 makes the part
    // row 6×2 = 12 bottles.
    onDialog<TFzu1>([&](TFzu1& d) {
        QTest::keyClicks(d.txm1, QStringLiteral("LH"));
        EXPECT_EQ(d.wholeId(), giftBox);
        EXPECT_EQ(d.ppgg1->text(), u(u"啤酒礼盒"));
        QTest::keyClicks(d.txm2, QStringLiteral("PJP"));
        d.coefficient->setText(QStringLiteral("6"));
        d.addPart();
        EXPECT_EQ(d.ppgg2->text(), QString());
        EXPECT_EQ(d.coefficient->text(), QStringLiteral("0"));
        // The whole item itself is no part.
        QTest::keyClicks(d.txm2, QStringLiteral("LH"));
        d.coefficient->setText(QStringLiteral("1"));
        d.addPart();
        EXPECT_EQ(p().last().text, u(u"零件不可跟整件相同！"));
        d.quantity->setText(QStringLiteral("1.5"));
        d.apply();
        EXPECT_EQ(p().last().caption, u(u"错误"));
        d.quantity->setText(QStringLiteral("2"));
        ASSERT_EQ(DM1->AQ1->rowCount(), 1);
        EXPECT_EQ(DM1->AQ1->money(QStringLiteral("sl")).toTotal(), QStringLiteral("12"));
        d.apply();
        EXPECT_EQ(d.wholeId(), 0);
        EXPECT_EQ(d.quantity->text(), QStringLiteral("1"));
        d.reject();
    });
    s->assemble();
    // Gift box: 0+2 = 2, and 2×100 = 200. Bottles: 5−12 = −7, and −7×2 = −14. List quantity: 10 −
    // 7 + 0 + 2 = 5.
    EXPECT_EQ(stock(giftBox), QStringLiteral("2 100 200"));
    EXPECT_EQ(stock(bottles), QStringLiteral("-7 2 -14"));
    // The list shows the stock as the dialog left it.
    EXPECT_EQ(s->quantityTotal(), QStringLiteral("5"));
}

TEST_F(StockScreenTest, ChoosingAWholeItemRewritesItsRecipeForTheQuantityShown)
{
    const qint64 carton = product(QStringLiteral("YX"), u(u"香烟"), u(u"条"), "3", "100");
    const qint64 packet = product(QStringLiteral("YB"), u(u"香烟"), u(u"包"), "0", "5");
    // The recipe splits one carton YX into packets YB, with 20 in both xs and sl.
    exec(QStringLiteral("insert into chai (spid1, spid2, xs, sl) values (?,?,20,20)"), {carton, packet});
    TFchai1 d;
    d.show();
    EXPECT_EQ(d.quantity->objectName(), QStringLiteral("cfsl"));
    d.quantity->setText(QStringLiteral("2"));
    onDialog<TFsp3>([](TFsp3& c) {
        EXPECT_EQ(c.mode(), QStringLiteral("chai1"));
        EXPECT_EQ(c.windowTitle(), u(u"选择整件"));
        c.search->setText(QStringLiteral("YX"));
        c.choose();
    });
    // Choosing the whole with quantity 2 rewrites the part row to 20 × 2 = 40. Applying it leaves
    // cartons at 3−2 = 1 at 100, and packets at 40 × 5 = 200.
    d.chooseWhole();
    ASSERT_EQ(DM1->AQ1->rowCount(), 1);
    EXPECT_EQ(DM1->AQ1->money(QStringLiteral("sl")).toTotal(), QStringLiteral("40"));
    d.apply();
    EXPECT_EQ(stock(carton), QStringLiteral("1 100 100"));
    EXPECT_EQ(stock(packet), QStringLiteral("40 5 200"));

    // Deleting with no recipe listed has nothing to delete.
    d.removePart();
    EXPECT_EQ(p().last().text, u(u"当前无数据，不可删除！"));
}

TEST_F(StockScreenTest, TheRecipeGridShowsSeveralPartsAtOnce)
{
    for (bool assembly : {true, false}) {
        SCOPED_TRACE(assembly ? "assembly" : "split");
        std::unique_ptr<RecipeDialog> d;
        if (assembly)
            d = std::make_unique<TFzu1>();
        else
            d = std::make_unique<TFchai1>();
        d->show();
        // Each dialog's grid viewport must fit at least six rows of the default height.
        EXPECT_GE(d->grid->viewport()->height(), 6 * d->grid->verticalHeader()->defaultSectionSize());
    }
}

TEST_F(StockScreenTest, ChooserWithNothingListedHasNothingToChoose)
{
    TFsp3 c(QStringLiteral("zu2"), u(u"选择零件"));
    c.show();
    // Mode zu2 first lists all three products. A search matching nothing leaves nothing to choose,
    // so a message is shown and the chooser ends rejected.
    EXPECT_EQ(DM1->AQsp1->rowCount(), 3);
    c.search->setText(QStringLiteral("nothing like this"));
    c.choose();
    EXPECT_EQ(p().texts(), QStringList{u(u"没有商品可选择！")});
    EXPECT_EQ(c.result(), QDialog::Rejected);
}

class StockMenuTest : public MainWindowFixture
{
};

TEST_F(StockMenuTest, TheMenuEntryAndTheToolButtonOpenOneScreen)
{
    press(QStringLiteral("商品库存明细表"));
    // The menu entry and the tool button reach the same screen, so only one TFkcfx1 exists after
    // both.
    mainWindow->toolButton(QStringLiteral("库存"))->click();
    EXPECT_EQ(mainWindow->findChildren<TFkcfx1*>().size(), 1);
    TFkcfx1* s = mainWindow->childWindows().find<TFkcfx1>();
    ASSERT_NE(s, nullptr);
    // The administrator holds both rights.
    EXPECT_TRUE(s->permissions().zero);
    EXPECT_TRUE(s->permissions().prices);
}

} // namespace
