#include "app/datamodule.h"
#include "db/queryobject.h"
#include "masterdata/productrules.h"
#include "masterdata/ui/productsearch.h"
#include "masterdata/ui/tfsp2.h"
#include "stock/ui/tfsp3.h"
#include "testutil/ui/screenfixture.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// Six products: a code that begins with 6901, a name and a category that contain it, a code that has it
/// inside, a code in small letters, and one with none of it.
class PickerSearchTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        const char16_t* products[][3] = {{u"饮料", u"可乐", u"6901"},     {u"饮料", u"雪碧", u"6902"},
                                         {u"零食", u"薯片6901款", u"X1"}, {u"6901类", u"矿泉水", u"Z9"},
                                         {u"饮料", u"阿萨姆", u"A6901"},  {u"零食", u"饼干", u"ab12"}};
        for (const auto& p : products)
            exec(QStringLiteral("insert into sp (lb,ppgg,txm,dw) values (?,?,?,?)"),
                 {s(p[0]), s(p[1]), s(p[2]), s(u"个")});
        for (const char16_t* lb : {u"饮料", u"零食", u"6901类"})
            exec(QStringLiteral("insert into lb (lb) values (?)"), {s(lb)});
    }
    static QStringList names() { return rows(*DM1->AQsp1, {QStringLiteral("ppgg")}); }
    static QStringList plan(const QueryObject& q)
    {
        QSqlQuery p(DM1->ADOC1->database());
        p.prepare(QStringLiteral("explain query plan ") + q.sql().join(u' '));
        for (const QVariant& v : q.boundValues())
            p.addBindValue(v);
        EXPECT_TRUE(p.exec());
        QStringList steps;
        while (p.next())
            steps << p.value(3).toString();
        return steps;
    }
};

TEST_F(PickerSearchTest, TheSearchFindsTheTextInCodeNameOrCategoryByName)
{
    const struct
    {
        const char16_t* text;
        QStringList names;
    } cases[] = {
        // In pinyin order: a, bing, ke, kuang, shu, xue.
        {u"6901", {s(u"阿萨姆"), s(u"可乐"), s(u"矿泉水"), s(u"薯片6901款")}},
        {u"饮料", {s(u"阿萨姆"), s(u"可乐"), s(u"雪碧")}},
        {u"可", {s(u"可乐")}},
        {u"AB", {s(u"饼干")}}, // letters in either case
        {u"", {s(u"阿萨姆"), s(u"饼干"), s(u"可乐"), s(u"矿泉水"), s(u"薯片6901款"), s(u"雪碧")}},
        {u"无此商品", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        searchProducts(*DM1->AQsp1, s(c.text));
        EXPECT_EQ(names(), c.names);
    }
}

TEST_F(PickerSearchTest, ACodePrefixListsItsFewProductsThroughTheCodeIndex)
{
    QueryObject* q = DM1->AQsp1;
    ASSERT_TRUE(listProductsByCodePrefix(*q, QStringLiteral("690"), 10));
    EXPECT_EQ(names(), (QStringList{s(u"可乐"), s(u"雪碧")}));
    EXPECT_TRUE(plan(*q).join(u'\n').contains(QStringLiteral("USING INDEX ix_sp_txm")));
    // Too many, none, or a code only in other letter case: the list stays as it was.
    EXPECT_FALSE(listProductsByCodePrefix(*q, QStringLiteral("690"), 1));
    EXPECT_FALSE(listProductsByCodePrefix(*q, QStringLiteral("6903"), 10));
    EXPECT_FALSE(listProductsByCodePrefix(*q, QStringLiteral("AB"), 10));
    EXPECT_FALSE(listProductsByCodePrefix(*q, QString(), 10));
    EXPECT_EQ(names(), (QStringList{s(u"可乐"), s(u"雪碧")}));

    EXPECT_EQ(codePrefixEnd(QStringLiteral("69")), QStringLiteral("6:"));
    EXPECT_EQ(codePrefixEnd(s(u"可")), s(u"台")); // U+53EF, U+53F0
    EXPECT_EQ(codePrefixEnd(QString()), std::nullopt);
    EXPECT_EQ(codePrefixEnd(QString(QChar(0xFFFF))), std::nullopt);
}

TEST_F(PickerSearchTest, TheContainsSearchScansOnceAndSortsOnlyWhatItFound)
{
    searchProducts(*DM1->AQsp1, QStringLiteral("69"));
    const QStringList steps = plan(*DM1->AQsp1);
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("SCAN sp"), QStringLiteral("USE TEMP B-TREE FOR ORDER BY")}));
}

TEST_F(PickerSearchTest, TypingSearchesOnceForTheLatestTextCodeFirst)
{
    TFsp2 picker;
    picker.show();
    ASSERT_EQ(DM1->AQsp1->rowCount(), 6);
    picker.search->setFocus();
    QTest::keyClicks(picker.search, QStringLiteral("6901"));
    // Nothing searched yet while the typing goes on.
    EXPECT_TRUE(picker.searcher->pending());
    EXPECT_EQ(DM1->AQsp1->rowCount(), 6);
    // First the code's product, then everything that contains the text.
    ASSERT_TRUE(picker.searcher->runStep());
    EXPECT_EQ(names(), QStringList{s(u"可乐")});
    picker.searcher->flush();
    EXPECT_FALSE(picker.searcher->pending());
    EXPECT_EQ(names(), (QStringList{s(u"阿萨姆"), s(u"可乐"), s(u"矿泉水"), s(u"薯片6901款")}));

    // Left alone, the search runs by itself once the typing pauses.
    QTest::keyClick(picker.search, Qt::Key_Backspace);
    QTest::keyClicks(picker.search, QStringLiteral("2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picker.searcher->pending(); }));
    EXPECT_EQ(names(), QStringList{s(u"雪碧")});

    // A category clicked while a search waits: the category's list stays.
    QTest::keyClicks(picker.search, QStringLiteral("x"));
    QTreeWidgetItem* snacks = picker.tree->findItems(s(u"零食"), Qt::MatchRecursive).value(0);
    ASSERT_NE(snacks, nullptr);
    emit picker.tree->itemClicked(snacks, 0);
    EXPECT_FALSE(picker.searcher->pending());
    EXPECT_TRUE(picker.search->text().isEmpty());
    EXPECT_EQ(names(), (QStringList{s(u"饼干"), s(u"薯片6901款")}));
}

TEST_F(PickerSearchTest, EnterRightAfterTypingChoosesFromTheLatestText)
{
    TFsp3 chooser(QStringLiteral("kchs"), s(u"选择商品"));
    chooser.show();
    chooser.search->setFocus();
    QTest::keyClicks(chooser.search, QStringLiteral("6902"));
    QTest::keyClick(chooser.search, Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.chosen().ppgg, s(u"雪碧"));
}

} // namespace
