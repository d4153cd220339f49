/*
 * Tests otheritems, which keeps other income and expense records in szfx through the list query
 * DM1->AQszfx1. append and rewriteCurrent write through that query, listDay and listQuery refill
 * it, listedTotals sums what it lists, and check validates an entry before saving. Each stored
 * record carries its amount in se for income or ze for expense, with the other column zero.
 */
#include "finance/otheritems.h"
#include "testutil/dbfixture.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class OtherItems : public DbFixture
{
protected:
    // Builds an entry with handler 张三 and an empty remark, dated 2026-12-02 unless a day is given;
    // the amount stays text so check can parse it.
    otheritems::Entry entry(const QString& kind, const QString& item, const QString& amount,
                            const QDate& day = QDate(2026, 12, 2))
    {
        return {day, kind, item, amount, s(u"张三"), QString()};
    }
    QueryObject& list() { return *DM1->AQszfx1; }
    // An empty ConditionValues applies no condition, so every record is listed.
    void listAll() { otheritems::listQuery(list(), ConditionValues{}); }
};

TEST_F(OtherItems, incomeAndExpenseOfOneDaySumIntoTheirColumnsAndTheBalance)
{
    const QDate day(2026, 12, 2);
    otheritems::listDay(list(), day);
    otheritems::append(list(), entry(s(u"支出"), s(u"房租"), s(u"200"), day));
    otheritems::append(list(), entry(s(u"收入"), s(u"废品"), s(u"50"), day));
    // This record is dated the day before, yet it joins the list as soon as it is appended; only
    // relisting the day leaves it out.
    otheritems::append(list(), entry(s(u"支出"), s(u"电费"), s(u"30"), day.addDays(-1)));

    // The records added join the list at once, whatever day they carry.
    EXPECT_EQ(list().rowCount(), 3);
    otheritems::listDay(list(), day);
    ASSERT_EQ(list().rowCount(), 2);
    const otheritems::Totals t = otheritems::listedTotals(list());
    // Totals of the listed day: income 50, expense 200, balance 50 - 200 = -150.
    EXPECT_EQ(t.income.toTotal(), s(u"50"));
    EXPECT_EQ(t.expense.toTotal(), s(u"200"));
    EXPECT_EQ(t.balance().toTotal(), s(u"-150"));
    // Each record carries its amount in one column only.
    EXPECT_EQ(count(s(u"szfx"), s(u"where lb='支出' and se=0 and ze=200")), 1);
    EXPECT_EQ(count(s(u"szfx"), s(u"where lb='收入' and se=50 and ze=0")), 1);
}

TEST_F(OtherItems, changingIncomeIntoExpenseMovesTheAmount)
{
    listAll();
    otheritems::append(list(), entry(s(u"收入"), s(u"废品"), s(u"80.5")));
    // rewriteCurrent changes the current row in place: still one record, with 80.5 moved from se
    // to ze.
    otheritems::rewriteCurrent(list(), entry(s(u"支出"), s(u"废品"), s(u"80.5")));
    EXPECT_EQ(count(s(u"szfx"), s(u"where lb='支出' and se=0 and ze=80.5")), 1);
    EXPECT_EQ(count(s(u"szfx")), 1);
    const otheritems::Entry back = otheritems::currentEntry(list());
    EXPECT_EQ(back.kind, s(u"支出"));
    EXPECT_EQ(back.amount, s(u"80.5"));
}

TEST_F(OtherItems, checksRefuseEachMissingPartAndAnyOtherKind)
{
    struct Case
    {
        otheritems::Entry e;
        const char16_t* message;
        const char* field;
    };
    const QDate d(2026, 12, 2);
    // Kind is checked before item, amount and handler. It is trimmed, so a blank kind fails, and a
    // kind other than income or expense is refused.
    const Case cases[] = {
        {{d, s(u" "), s(u"房租"), s(u"1"), s(u"张三"), {}}, u"类别不可为空！", "kind"},
        {{d, s(u"其他"), s(u"房租"), s(u"1"), s(u"张三"), {}}, u"类别只能是“收入”或“支出”！", "kind"},
        {{d, s(u"支出"), s(u" "), s(u"1"), s(u"张三"), {}}, u"项目不可为空！", "item"},
        {{d, s(u"支出"), s(u"房租"), s(u"0"), s(u"张三"), {}}, u"金额不可为零！", "amount"},
        // Rounded to the amount form first: a fraction of a cent is no amount.
        {{d, s(u"支出"), s(u"房租"), s(u"0.001"), s(u"张三"), {}}, u"金额不可为零！", "amount"},
        {{d, s(u"支出"), s(u"房租"), s(u"."), s(u"张三"), {}}, u"金额不是有效的数值！", "amount"},
        {{d, s(u"收入"), s(u"房租"), s(u"1"), s(u""), {}}, u"经办人不可为空！", "handler"},
    };
    for (const Case& c : cases) {
        const auto r = otheritems::check(c.e);
        ASSERT_TRUE(r.has_value()) << QString::fromUtf16(c.message).toStdString();
        EXPECT_EQ(r->message, s(c.message));
        EXPECT_EQ(r->field, QString::fromLatin1(c.field));
    }
    // Spaces around a valid kind are accepted.
    EXPECT_FALSE(otheritems::check(entry(s(u" 收入 "), s(u"废品"), s(u"12.5"))).has_value());
}

TEST_F(OtherItems, queryByKindItemEmployeeAndDates)
{
    listAll();
    otheritems::append(list(), entry(s(u"支出"), s(u"房租"), s(u"100"), QDate(2026, 11, 1)));
    otheritems::append(list(), entry(s(u"支出"), s(u"电费"), s(u"20"), QDate(2026, 12, 1)));
    otheritems::append(list(), entry(s(u"收入"), s(u"废品"), s(u"5"), QDate(2026, 12, 1)));

    ConditionValues v;
    v.choices[s(u"ComboBox1")] = 2; // 支出
    otheritems::listQuery(list(), v);
    EXPECT_EQ(list().rowCount(), 2);
    // Adding a December range to the expense choice leaves only the December expense, 电费.
    v.range = std::make_pair(QDate(2026, 12, 1), QDate(2026, 12, 31));
    otheritems::listQuery(list(), v);
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_EQ(list().text(s(u"xm")), s(u"电费"));

    ConditionValues byItem;
    // A fresh ConditionValues drops the earlier range. Edit1 and Edit2 match parts of the item and
    // the handler: "废" with "张" leaves only the income of 5.
    byItem.texts[s(u"Edit1")] = s(u"废");
    byItem.texts[s(u"Edit2")] = s(u"张");
    otheritems::listQuery(list(), byItem);
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_EQ(otheritems::listedTotals(list()).income.toTotal(), s(u"5"));
}

} // namespace
