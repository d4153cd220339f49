/*
 * Tests for the product screens: the list window, the add and change dialog, the query and stock
 * query dialogs, printing, the code-list pickers and the main window's entry to the list. Each
 * test puts rows into sp, lb, dw or zu with plain SQL through the fixture's exec, then drives the
 * widgets and checks the stored rows with scalar and count. Message boxes and modal dialogs go to
 * the fixture's prompts object. Queued answers reply to messages, and handlers queued with
 * onDialog are used up in order by the next modal dialogs. Most screen checks read back through
 * the shared DM1->AQsp1 query.
 */
#include "app/ui/tfmain1.h"
#include "masterdata/ui/codelist.h"
#include "masterdata/ui/tfcxsp1.h"
#include "masterdata/ui/tfsp1.h"
#include "masterdata/ui/tftjsp1.h"
#include "printing/printlayouts.h"
#include "store/ui/numericedit.h"
#include "testutil/ui/mainwindowfixture.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"
#include "ui/tfdypreview1.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class ProductTest : public ScreenFixture
{
protected:
    // Quantity and amount are passed as text and default to "0". The returned id is the largest id
    // in sp, which is taken to be the row just inserted.
    qint64 insertProduct(const QString& lb, const QString& ppgg, const QString& txm, const QString& dw,
                         const QString& kcsl = QStringLiteral("0"), const QString& kcje = QStringLiteral("0"))
    {
        exec(QStringLiteral("insert into sp (lb,ppgg,txm,dw,kcsl,kcje) values (?,?,?,?,?,?)"),
             {lb, ppgg, txm, dw, kcsl, kcje});
        return scalar(QStringLiteral("select max(id) from sp")).toLongLong();
    }
    /// Moves the list's current row to the product of this name.
    void moveToProduct(const QString& name)
    {
        QueryObject* q = DM1->AQsp1;
        // A match returns at once, so the query stays on that row. With no match the loop runs to
        // eof and the test is marked failed.
        for (q->first(); !q->eof(); q->next())
            if (q->text(QStringLiteral("ppgg")) == name)
                return;
        ADD_FAILURE() << "no listed product " << name.toStdString();
    }
    QString column(const QString& col, qint64 id)
    {
        // Goes through displayText so tests compare against display strings such as "14.1" or "0"
        // rather than raw stored values.
        return QueryObject::displayText(
            scalar(QStringLiteral("select %1 from sp where id=?").arg(col), {id}));
    }
    static void fill(TFtjsp1& d, const QString& lb, const QString& name, const QString& code,
                     const QString& unit)
    {
        // The order matters: setting the name proposes a code (see the pinyin test), so txm is set
        // after ppgg to overwrite the proposed code with the given one.
        d.lb->setText(lb);
        d.ppgg->setText(name);
        d.txm->setText(code);
        d.dw->setText(unit);
    }
    /// Drives the next modal dialog as a T.
    template <class T> void onDialog(std::function<void(T&)> drive)
    {
        // The handler runs when the next modal dialog opens. A dialog of the wrong type fails the
        // test without being driven. Its result becomes the dialog's answer. Tests check that
        // dialogs.size() is 0 afterwards to prove the handler was used.
        prompts->dialogs.push_back([drive](QDialog* d) {
            auto* t = dynamic_cast<T*>(d);
            EXPECT_NE(t, nullptr);
            if (t)
                drive(*t);
            return d->result();
        });
    }
};

TEST_F(ProductTest, RowsWithStockAtOrBelowZeroAreRed)
{
    // The stock values 3, 0 and -0.5 cover positive, exactly zero and negative, so only the first
    // row should stay uncoloured.
    insertProduct(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("瓶"),
                  QStringLiteral("3"));
    insertProduct(QStringLiteral("饮料"), QStringLiteral("雪碧"), QStringLiteral("XB"), QStringLiteral("瓶"),
                  QStringLiteral("0"));
    insertProduct(QStringLiteral("饮料"), QStringLiteral("果汁"), QStringLiteral("GZ"), QStringLiteral("瓶"),
                  QStringLiteral("-0.5"));
    TFsp1 list;
    list.listAll();
    QueryModel* model = list.grid()->queryModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Model row n is read against query row n, so the name found at that row tells whether red
        // is expected.
        const QString name = DM1->AQsp1->textAt(row, DM1->AQsp1->fieldIndex(QStringLiteral("ppgg")));
        const bool red = model->data(model->index(row, 0), Qt::ForegroundRole) == QColor(Qt::red);
        EXPECT_EQ(red, name != QStringLiteral("可乐")) << name.toStdString();
    }
}

TEST_F(ProductTest, ARepeatIsTheSameNameCodeAndUnitTogether)
{
    TFsp1 list;
    list.listAll();
    TFtjsp1 d(TFtjsp1::Mode::Add);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("新增商品资料"));
    EXPECT_EQ(d.ST1(), QStringLiteral("新增"));
    fill(d, QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("瓶"));
    // The second save differs only in dw, so both rows are kept. A repeat needs name, code and
    // unit all equal.
    d.save();
    d.dw->setText(QStringLiteral("箱"));
    d.save();
    EXPECT_TRUE(prompts->messages.empty());
    EXPECT_EQ(count(QStringLiteral("sp")), 2);

    // The padded name and the trailing space in the code still collide with the first row, so the
    // fields are trimmed before the compare.
    d.ppgg->setText(QStringLiteral(" 可乐 "));
    d.txm->setText(QStringLiteral("KL "));
    d.dw->setText(QStringLiteral("瓶"));
    d.save();
    EXPECT_EQ(prompts->last().text, QStringLiteral("商品不可重复！"));
    EXPECT_EQ(prompts->last().caption, QStringLiteral("警告"));
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Warning);
    EXPECT_EQ(count(QStringLiteral("sp")), 2);
    // A code differing only in letter case is the same code.
    d.txm->setText(QStringLiteral("kl"));
    // Clearing first leaves texts() holding only this save's messages, which shows the case-folded
    // code gives exactly one warning.
    prompts->clear();
    d.save();
    EXPECT_EQ(prompts->texts(), QStringList{QStringLiteral("商品不可重复！")});
    EXPECT_EQ(count(QStringLiteral("sp")), 2);
    // Added products join the list at once; the row count is left as it was.
    EXPECT_EQ(DM1->AQsp1->rowCount(), 2);
    EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：0"));
}

TEST_F(ProductTest, TheRequiredFieldsAreCheckedInOrder)
{
    TFtjsp1 d(TFtjsp1::Mode::Add);
    struct Step
    {
        std::function<void()> before;
        const char16_t* message;
    } steps[] = {
        {[] {}, u"类别不可为空！"},
        {[&] { d.lb->setText(QStringLiteral("饮料")); }, u"商品名称不可为空！"},
        {[&] {
             d.ppgg->setText(QStringLiteral("可乐"));
             d.txm->setText(QStringLiteral("  "));
         },
         u"商品编码不可为空！"},
        {[&] { d.txm->setText(QStringLiteral("KL")); }, u"计量单位不可为空！"},
    };
    // Each step fills one more field before saving, and the warning names the first one still
    // empty. The two-space txm shows whitespace counts as empty.
    for (const Step& step : steps) {
        step.before();
        d.save();
        EXPECT_EQ(prompts->last().text, s(step.message));
        EXPECT_EQ(prompts->last().caption, QStringLiteral("提示"));
        EXPECT_EQ(prompts->last().icon, Prompt::Icon::Information);
    }
    EXPECT_EQ(count(QStringLiteral("sp")), 0);
}

TEST_F(ProductTest, TheNameProposesTheCodeAndAStoredCodeWinsWhenChanging)
{
    TFtjsp1 d(TFtjsp1::Mode::Add);
    // Worked example: the Chinese characters give their initials "KL", the Latin "ml" is
    // uppercased and the space is kept, giving "KL 330ML".
    d.ppgg->setText(QStringLiteral("可乐 330ml"));
    EXPECT_EQ(d.txm->text(), QStringLiteral("KL 330ML"));
    d.ppgg->setText(QStringLiteral("中国"));
    EXPECT_EQ(d.txm->text(), QStringLiteral("ZG"));

    insertProduct(QStringLiteral("饮料"), QStringLiteral("中国茶"), QStringLiteral("T-001"),
                  QStringLiteral("盒"), QStringLiteral("2.5"));
    TFsp1 list;
    list.listAll();
    // In change mode the stored code "T-001" is shown unchanged, even though the name "中国茶" would
    // propose a different code.
    onDialog<TFtjsp1>([](TFtjsp1& c) {
        EXPECT_EQ(c.windowTitle(), QStringLiteral("修改商品资料"));
        EXPECT_EQ(c.ST1(), QStringLiteral("修改"));
        EXPECT_EQ(c.ppgg->text(), QStringLiteral("中国茶"));
        EXPECT_EQ(c.txm->text(), QStringLiteral("T-001"));
        EXPECT_EQ(c.kcsl->text(), QStringLiteral("2.5"));
    });
    list.changeProduct();
    EXPECT_EQ(prompts->dialogs.size(), 0u);
}

TEST_F(ProductTest, ChangingThePriceFromAnOpenListKeepsASaleMadeSinceItOpened)
{
    const qint64 id = insertProduct(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"),
                                    QStringLiteral("瓶"), QStringLiteral("10"), QStringLiteral("20"));
    // With kcjg 2, a quantity of 7 would give an amount of 14. The stored 14.1 lets the test tell
    // a kept amount from a recomputed one.
    exec(QStringLiteral("update sp set kcjg=2, xjls=3 where id=?"), {id});
    TFsp1 list;
    list.listAll();
    // A sale of 3 while the list still shows 10; its stock amount follows the posting's own rule.
    exec(QStringLiteral("update sp set kcsl=7, kcje=14.1 where id=?"), {id});
    ASSERT_EQ(DM1->AQsp1->text(QStringLiteral("kcsl")), QStringLiteral("10"));

    // The dialog shows 7 from the table, not the 10 still in the open list, so it reloads the row
    // before editing.
    onDialog<TFtjsp1>([](TFtjsp1& c) {
        EXPECT_EQ(c.kcsl->text(), QStringLiteral("7"));
        c.xjls->setText(QStringLiteral("3.5"));
        c.save();
        EXPECT_EQ(c.result(), QDialog::Accepted);
    });
    list.changeProduct();
    EXPECT_EQ(prompts->dialogs.size(), 0u);
    // Only xjls was edited, so kcsl and kcje keep the sale's values and are not recomputed to 14.
    // The open list's row is refreshed to 7 as well.
    EXPECT_EQ(column(QStringLiteral("kcsl"), id), QStringLiteral("7"));
    EXPECT_EQ(column(QStringLiteral("kcje"), id), QStringLiteral("14.1"));
    EXPECT_EQ(column(QStringLiteral("xjls"), id), QStringLiteral("3.5"));
    EXPECT_EQ(DM1->AQsp1->text(QStringLiteral("kcsl")), QStringLiteral("7"));

    // A product deleted since the list opened cannot be changed.
    exec(QStringLiteral("delete from sp where id=?"), {id});
    // Changing a row that is gone gives the warning and leaves the list empty, not showing the
    // deleted row.
    list.changeProduct();
    EXPECT_EQ(prompts->last().text, QStringLiteral("没有商品可修改！"));
    EXPECT_TRUE(DM1->AQsp1->isEmpty());
}

TEST_F(ProductTest, PastedTextKeepsWhatCouldHaveBeenTyped)
{
    TFsp1 list;
    list.listAll();
    TFtjsp1 d(TFtjsp1::Mode::Add);
    // Polishing sets up the line edits as showing the dialog would, without opening a window.
    d.ensurePolished(); // as showing it does
    fill(d, QStringLiteral("饮料"), QString(), QStringLiteral("KL"), QStringLiteral("瓶"));
    // A lone surrogate and a tab in the pasted name; the character after the surrogate stays.
    QGuiApplication::clipboard()->setText(QStringLiteral("s") + QChar(0xD83D) + QStringLiteral("x\t可乐"));
    // Worked example: from "s", a lone high surrogate, "x", a tab and "可乐", the paste keeps
    // "sx可乐". The surrogate and the tab are dropped, and the "x" after the surrogate survives.
    d.ppgg->paste();
    // Pasting into the name proposes a new code, so txm is set back before saving.
    d.txm->setText(QStringLiteral("KL"));
    d.save();
    EXPECT_EQ(scalar(QStringLiteral("select ppgg from sp")).toString(), QStringLiteral("sx可乐"));
}

TEST_F(ProductTest, PricesKeepTwoDecimalsAndTheStockAmountIsQuantityTimesPrice)
{
    TFsp1 list;
    list.listAll();
    TFtjsp1 d(TFtjsp1::Mode::Add);
    fill(d, QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("瓶"));
    d.jj->setText(QStringLiteral("1.235"));
    d.xjls->setText(QStringLiteral("3.5"));
    d.kcsl->setText(QStringLiteral("2.5"));
    d.kcjg->setText(QStringLiteral("1.05"));
    d.save();
    // 1.235 is rounded to 1.24 both in the field and in the table. The cent with the tie goes to
    // the even digit 4.
    EXPECT_EQ(d.jj->text(), QStringLiteral("1.24"));
    const qint64 id = scalar(QStringLiteral("select id from sp")).toLongLong();
    EXPECT_EQ(column(QStringLiteral("jj"), id), QStringLiteral("1.24"));
    EXPECT_EQ(column(QStringLiteral("xjls"), id), QStringLiteral("3.5"));
    // 2.5 × 1.05 = 2.625, kept to the cent with the tie going to the even cent.
    EXPECT_EQ(column(QStringLiteral("kcje"), id), QStringLiteral("2.62"));
    // xjpf was never set, so it is stored as 0.
    EXPECT_EQ(column(QStringLiteral("xjpf"), id), QStringLiteral("0"));
}

TEST_F(ProductTest, ChangingIntoAnotherProductsNameCodeAndUnitIsAccepted)
{
    insertProduct(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("瓶"));
    const qint64 other = insertProduct(QStringLiteral("饮料"), QStringLiteral("雪碧"), QStringLiteral("XB"),
                                       QStringLiteral("听"));
    TFsp1 list;
    list.listAll();
    moveToProduct(QStringLiteral("雪碧"));
    // Here both quantity and price are edited, so the amount is recomputed as 4 × 0.5 = 2. Compare
    // the change test above, where the amount was kept.
    onDialog<TFtjsp1>([](TFtjsp1& c) {
        c.ppgg->setText(QStringLiteral("可乐"));
        c.txm->setText(QStringLiteral("KL"));
        c.dw->setText(QStringLiteral("瓶"));
        c.kcsl->setText(QStringLiteral("4"));
        c.kcjg->setText(QStringLiteral("0.5"));
        c.save();
        EXPECT_EQ(c.result(), QDialog::Accepted);
    });
    list.changeProduct();
    EXPECT_TRUE(prompts->messages.empty());
    // A change that makes the row equal to another product is not refused, so two identical rows
    // remain.
    EXPECT_EQ(count(QStringLiteral("sp"), QStringLiteral("where ppgg='可乐' and txm='KL' and dw='瓶'")), 2);
    EXPECT_EQ(column(QStringLiteral("kcje"), other), QStringLiteral("2"));
    EXPECT_EQ(DM1->AQsp1->text(QStringLiteral("ppgg")), QStringLiteral("可乐"));
}

TEST_F(ProductTest, DeletingAskDeletesOnlyTheProductRow)
{
    const qint64 part = insertProduct(QStringLiteral("配件"), QStringLiteral("瓶盖"), QStringLiteral("PG"),
                                      QStringLiteral("个"));
    const qint64 whole = insertProduct(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"),
                                       QStringLiteral("瓶"));
    exec(QStringLiteral("insert into zu (spid1,spid2,xs,sl) values (?,?,1,1)"), {whole, part});
    TFsp1 list;
    list.listAll();
    moveToProduct(QStringLiteral("瓶盖"));

    // The first confirmation is answered with Cancel, so nothing is deleted.
    prompts->answers.push_back(Prompt::Answer::Cancel);
    list.deleteProduct();
    EXPECT_EQ(prompts->last().text,
              QStringLiteral("确定要删除此商品么？\n\n一旦删除，对应的库存资料也会删除"));
    EXPECT_EQ(prompts->last().icon, Prompt::Icon::Question);
    EXPECT_EQ(prompts->last().buttons, Prompt::Buttons::OkCancel);
    EXPECT_EQ(count(QStringLiteral("sp")), 2);

    // No answer is queued this time, yet the row is deleted, so the fixture's default answer
    // confirms.
    list.deleteProduct();
    EXPECT_EQ(count(QStringLiteral("sp"), QStringLiteral("where id=?"), {part}), 0);
    EXPECT_EQ(count(QStringLiteral("sp")), 1);
    EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：1"));
    // The bill of materials still names the deleted product.
    EXPECT_EQ(count(QStringLiteral("zu"), QStringLiteral("where spid1=? and spid2=?"), {whole, part}), 1);
}

TEST_F(ProductTest, PinyinCodesOnAFilteredListTouchOnlyTheListedRows)
{
    const qint64 cola = insertProduct(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("OLD1"),
                                      QStringLiteral("瓶"));
    const qint64 tea = insertProduct(QStringLiteral("饮料"), QStringLiteral("长城红茶"), QStringLiteral(""),
                                     QStringLiteral("瓶"));
    const qint64 bread = insertProduct(QStringLiteral("食品"), QStringLiteral("面包"), QStringLiteral("OLD3"),
                                       QStringLiteral("个"));
    TFsp1 list;
    // Only the two rows under this lb are listed, so only they get new codes.
    list.listCategory(QStringLiteral("饮料"));
    EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：2"));
    list.generateCodes();
    EXPECT_TRUE(prompts->messages.empty());
    EXPECT_EQ(column(QStringLiteral("txm"), cola), QStringLiteral("KL"));
    // An empty code is filled too: "长城红茶" gives the initials "CCHC". The unlisted bread row keeps
    // "OLD3".
    EXPECT_EQ(column(QStringLiteral("txm"), tea), QStringLiteral("CCHC"));
    EXPECT_EQ(column(QStringLiteral("txm"), bread), QStringLiteral("OLD3"));
}

TEST_F(ProductTest, TheTreeListsCategoriesAndTheRootListsEverything)
{
    exec(QStringLiteral("insert into lb (lb) values ('饮料'),('食品')"));
    insertProduct(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("瓶"));
    insertProduct(QStringLiteral("食品"), QStringLiteral("面包"), QStringLiteral("MB"), QStringLiteral("个"));
    TFsp1 list;
    // The tree has a single root, with one child for each lb row in the order the rows were
    // inserted here.
    ASSERT_EQ(list.tree->topLevelItemCount(), 1);
    QTreeWidgetItem* root = list.tree->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("全部类别"));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(0)->text(0), QStringLiteral("饮料"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("食品"));

    list.listCategory(root->child(1)->text(0));
    EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：1"));
    // Listing the root's own text lists every product, not a category with that name.
    list.listCategory(root->text(0));
    EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：2"));
}

TEST_F(ProductTest, RowActionsNeedAnOpenListWithRows)
{
    TFsp1 list;
    const std::vector<std::function<void()>> actions = {
        [&] { list.changeProduct(); }, [&] { list.deleteProduct(); }, [&] { list.printProducts(); },
        [&] { list.generateCodes(); }};
    // Before any list is open, each action gives exactly one warning and does nothing else.
    for (const auto& action : actions) {
        prompts->clear();
        action();
        ASSERT_EQ(prompts->messages.size(), 1u);
        EXPECT_EQ(prompts->last().text, QStringLiteral("数据表未打开，请先查询！"));
        EXPECT_EQ(prompts->last().caption, QStringLiteral("警告"));
    }
    // An open but empty list gives action-specific messages instead of the "not open" warning.
    list.listAll();
    list.changeProduct();
    EXPECT_EQ(prompts->last().text, QStringLiteral("没有商品可修改！"));
    list.deleteProduct();
    EXPECT_EQ(prompts->last().text, QStringLiteral("没有商品可删除！"));
}

TEST_F(ProductTest, TheQueryMatchesSubstringsAndTheStockState)
{
    // The apostrophe in the name is later searched for with "'Ne", to check that a quote inside
    // the search text matches literally.
    insertProduct(QStringLiteral("饮料"), QStringLiteral("O'Neil 可乐"), QStringLiteral("KL1"),
                  QStringLiteral("瓶"), QStringLiteral("5"));
    insertProduct(QStringLiteral("饮料"), QStringLiteral("雪碧"), QStringLiteral("XB1"), QStringLiteral("瓶"),
                  QStringLiteral("0"));
    insertProduct(QStringLiteral("食品"), QStringLiteral("面包"), QStringLiteral("MB2"), QStringLiteral("个"),
                  QStringLiteral("-2"));
    TFsp1 list;
    list.listAll();
    struct Case
    {
        const char16_t* lb;
        const char16_t* txm;
        const char16_t* ppgg;
        int stock;
        int rows;
    } cases[] = {
        {u"", u"", u"", 0, 3},    {u"饮", u"", u"", 0, 2},    {u"", u"1", u"", 0, 2},
        {u"", u"", u"'Ne", 0, 1}, {u"", u"", u"", 1, 1},      {u"", u"", u"", 2, 1},
        {u"", u"", u"", 3, 1},    {u"饮料", u"B", u"", 2, 1}, {u"食品", u"", u"", 1, 0},
    };
    for (const Case& c : cases) {
        onDialog<TFcxsp1>([&](TFcxsp1& q) {
            EXPECT_EQ(q.ST1(), QStringLiteral("sp"));
            EXPECT_EQ(q.windowTitle(), QStringLiteral("按条件查询"));
            q.Edit1->setText(s(c.lb));
            q.Edit2->setText(s(c.txm));
            q.Edit3->setText(s(c.ppgg));
            q.ComboBox1->setCurrentIndex(c.stock);
            q.query();
        });
        list.queryProducts();
        EXPECT_EQ(DM1->AQsp1->rowCount(), c.rows) << QString::fromUtf16(c.ppgg).toStdString() << c.stock;
        EXPECT_EQ(list.HJ->text(), QStringLiteral("记录数：") + QString::number(c.rows));
    }
    EXPECT_TRUE(prompts->messages.empty());
}

/// The stock detail screen as the stock query sees it.
class FakeStockView : public StockTotalsView
{
public:
    // Toggled by tests to hide prices. The "unset" strings show whether setStockTotals was ever
    // called.
    bool prices = true;
    QString quantity = QStringLiteral("unset");
    QString amount = QStringLiteral("unset");
    void setStockTotals(const QString& q, const QString& a) override
    {
        quantity = q;
        amount = a;
    }
    bool pricesVisible() const override { return prices; }
};

TEST_F(ProductTest, TheStockQueryListsThroughTheStockQueryAndWritesTheTotals)
{
    insertProduct(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("瓶"),
                  QStringLiteral("2"), QStringLiteral("5.5"));
    insertProduct(QStringLiteral("饮料"), QStringLiteral("雪碧"), QStringLiteral("XB"), QStringLiteral("瓶"),
                  QStringLiteral("3.25"), QStringLiteral("4.25"));
    insertProduct(QStringLiteral("食品"), QStringLiteral("面包"), QStringLiteral("MB"), QStringLiteral("个"),
                  QStringLiteral("-1"), QStringLiteral("-3"));
    FakeStockView view;
    // Stock mode lists into AQkcfx1 and reports totals to the view set below. AQsp1 is left
    // closed.
    TFcxsp1 q(TFcxsp1::Mode::Stock);
    EXPECT_EQ(q.ST1(), QStringLiteral("kc"));
    q.setStockView(&view);
    q.Edit1->setText(QStringLiteral("饮料"));
    q.query();
    // Worked example: the 饮料 rows sum to quantity 2 + 3.25 = 5.25 and amount 5.5 + 4.25 = 9.75.
    EXPECT_EQ(view.quantity, QStringLiteral("5.25"));
    EXPECT_EQ(view.amount, QStringLiteral("9.75"));
    EXPECT_EQ(DM1->AQkcfx1->rowCount(), 2);
    EXPECT_EQ(DM1->AQkcfx1->text(QStringLiteral("ppgg")), QStringLiteral("可乐"));
    EXPECT_FALSE(DM1->AQsp1->isOpen());

    view.prices = false;
    q.Edit1->clear();
    q.ComboBox1->setCurrentIndex(3);
    q.query();
    // Only 面包 at -1 is left under index 3. With prices hidden, the amount is passed as an empty
    // string, not as a number.
    EXPECT_EQ(view.quantity, QStringLiteral("-1"));
    EXPECT_EQ(view.amount, QString());

    view.prices = true;
    q.Edit3->setText(QStringLiteral("没有这个"));
    q.query();
    // With no matching rows, both totals are written as "0", not left empty.
    EXPECT_EQ(view.quantity, QStringLiteral("0"));
    EXPECT_EQ(view.amount, QStringLiteral("0"));
    EXPECT_EQ(DM1->AQkcfx1->rowCount(), 0);
}

TEST_F(ProductTest, PrintShowsTheListedProductsUnderTheShopsHeading)
{
    // The shop name is posted before printing, and the layout's heading becomes that name followed
    // by "商品资料表".
    DM1->ATdanwei1->setValue(QStringLiteral("mcdy"), QStringLiteral("好运小店"));
    DM1->ATdanwei1->post();
    insertProduct(QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("瓶"));
    TFsp1 list;
    list.listAll();
    int pages = 0;
    // The preview is modal, so the handler records its page count while it is open.
    onDialog<TFdyPreview1>([&](TFdyPreview1& p) { pages = p.pageCount(); });
    list.printProducts();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(layout(QStringLiteral("TFdysp1")).text(QStringLiteral("QRLdw")),
              QStringLiteral("好运小店商品资料表"));
    EXPECT_TRUE(prompts->messages.empty());
}

TEST_F(ProductTest, ThePickersFillCategoryAndUnit)
{
    exec(QStringLiteral("insert into lb (lb) values ('饮料'),('食品')"));
    exec(QStringLiteral("insert into dw (dw) values ('瓶')"));
    TFtjsp1 d(TFtjsp1::Mode::Add);
    // Both fields are read-only, so they can only be filled through the pickers.
    EXPECT_TRUE(d.lb->isReadOnly());
    EXPECT_TRUE(d.dw->isReadOnly());
    onDialog<CodeListPicker>([](CodeListPicker& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("商品类别设置"));
        // Row 1 of the category list, with rows in insertion order, is 食品.
        p.grid->selectRow(1);
        p.choose();
    });
    d.chooseCategory();
    EXPECT_EQ(d.lb->text(), QStringLiteral("食品"));
    // Choosing without selecting a row takes the only unit, 瓶.
    onDialog<CodeListPicker>([](CodeListPicker& p) { p.choose(); });
    d.chooseUnit();
    EXPECT_EQ(d.dw->text(), QStringLiteral("瓶"));
    // Closing a picker without choosing leaves the field as it was.
    onDialog<CodeListPicker>([](CodeListPicker& p) { p.reject(); });
    d.chooseCategory();
    EXPECT_EQ(d.lb->text(), QStringLiteral("食品"));
}

class ProductWiringTest : public MainWindowFixture
{
};

TEST_F(ProductWiringTest, TheMenuEntryAndTheToolButtonOpenOneProductList)
{
    press(QStringLiteral("商品资料"));
    // Opening through the menu creates the list window, and the tool button must find and reuse
    // that same window rather than open a second one.
    auto* list = Fmain1->childWindows().find<TFsp1>();
    ASSERT_NE(list, nullptr);
    QToolButton* tool = Fmain1->toolButton(QStringLiteral("商品"));
    ASSERT_NE(tool, nullptr);
    tool->click();
    EXPECT_EQ(Fmain1->childWindows().find<TFsp1>(), list);
    EXPECT_EQ(Fmain1->mdiArea()->subWindowList().size(), 1);
}

} // namespace

TEST_F(ProductTest, EnterWalksTheDialogOpensPickersOnEmptyFieldsAndSavesAtTheEnd)
{
    exec(QStringLiteral("insert into lb (lb) values ('饮料')"));
    exec(QStringLiteral("insert into dw (dw) values ('瓶')"));
    TFsp1 list;
    list.listAll();
    TFtjsp1 d(TFtjsp1::Mode::Add);
    d.show();
    // Enter on the empty category field opens its picker; on the filled field it moves on.
    onDialog<CodeListPicker>([](CodeListPicker& p) { QTest::keyClick(p.grid, Qt::Key_Return); });
    QTest::keyClick(d.lb, Qt::Key_Return);
    EXPECT_EQ(d.lb->text(), QStringLiteral("饮料"));
    QTest::keyClick(d.lb, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.ppgg);
    // Typing into the name proposes the code "AB" as the characters arrive.
    QTest::keyClicks(d.ppgg, QStringLiteral("ab"));
    EXPECT_EQ(d.txm->text(), QStringLiteral("AB"));
    QTest::keyClick(d.ppgg, Qt::Key_Return);
    QTest::keyClick(d.txm, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.dw);
    onDialog<CodeListPicker>([](CodeListPicker& p) { p.choose(); });
    // A double click on the unit field opens its picker as well.
    QTest::mouseDClick(d.dw, Qt::LeftButton);
    EXPECT_EQ(d.dw->text(), QStringLiteral("瓶"));
    QTest::keyClick(d.dw, Qt::Key_Return);
    EXPECT_EQ(d.focusWidget(), d.jj);
    // Enter on bz, the last field, saves the product without any message. The stored name stays
    // lowercase while the code is uppercased.
    QTest::keyClick(d.bz, Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("sp"), QStringLiteral("where ppgg='ab' and txm='AB' and dw='瓶'")), 1);
    EXPECT_TRUE(prompts->messages.empty());

    // In the query dialog Enter walks to the drop-down, where it runs the query.
    TFcxsp1 q(TFcxsp1::Mode::Products);
    q.show();
    QTest::keyClick(q.Edit1, Qt::Key_Return);
    EXPECT_EQ(q.focusWidget(), q.Edit2);
    // Enter on the drop-down runs the query and accepts the dialog. It lists the one product saved
    // above.
    QTest::keyClick(q.ComboBox1, Qt::Key_Return);
    EXPECT_EQ(q.result(), QDialog::Accepted);
    EXPECT_EQ(DM1->AQsp1->rowCount(), 1);
}

TEST_F(ProductTest, ABadNumberStoresNothingAndAClosedListIsOpenedForTheNewProduct)
{
    TFtjsp1 d(TFtjsp1::Mode::Add);
    fill(d, QStringLiteral("饮料"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("瓶"));
    // "." is not a number, so the save reports an error and stores nothing.
    d.kcjg->setText(QStringLiteral("."));
    d.saveButton->click();
    EXPECT_EQ(prompts->last().caption, QStringLiteral("错误"));
    EXPECT_EQ(count(QStringLiteral("sp")), 0);

    d.kcjg->setText(QStringLiteral("2"));
    d.saveButton->click();
    EXPECT_EQ(count(QStringLiteral("sp")), 1);
    // No list was opened in this test, yet saving opens AQsp1 on the new product.
    ASSERT_TRUE(DM1->AQsp1->isOpen());
    EXPECT_EQ(DM1->AQsp1->rowCount(), 1);
    EXPECT_EQ(DM1->AQsp1->text(QStringLiteral("ppgg")), QStringLiteral("可乐"));
}
