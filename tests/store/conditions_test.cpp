/*
 * Tests how addConditions turns a list of Condition descriptors and the entered ConditionValues
 * into where/and lines on a query, and how querySumsAndRows also returns totals of chosen columns.
 * The fixture seeds three cgglz headers. A table of cases sets one kind of value at a time, plus
 * one combination, and compares the dh numbers in order with the hjje total. A second test builds
 * a statement from the choice and flag conditions alone.
 */
#include "db/queryobject.h"
#include "store/conditions.h"
#include "testutil/dbfixture.h"

namespace {

// The purchase list's conditions: supplier, handler, number, audit state, date range, debts only.
const QVector<Condition> purchaseConditions = {
    Condition::like(QStringLiteral("Edit1"), QStringLiteral("厂　　商"), QStringLiteral("ghs")),
    Condition::like(QStringLiteral("Edit2"), QStringLiteral("员　　工"), QStringLiteral("jsr")),
    Condition::like(QStringLiteral("Edit3"), QStringLiteral("单　　号"), QStringLiteral("dh")),
    Condition::choice(QStringLiteral("ComboBox1"), QStringLiteral("审　核"),
                      {QStringLiteral("全部"), QStringLiteral("未审核"), QStringLiteral("已审核")},
                      {QString(), QStringLiteral("shbj='未审核'"), QStringLiteral("shbj='已审核'")}),
    Condition::dateRange(QStringLiteral("CheckBox1"), QStringLiteral("日期从")),
    Condition::flag(QStringLiteral("CheckBox2"), QStringLiteral("只显示欠款单据"),
                    QStringLiteral("round(qk,4)<>0")),
};

class Conditions : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // hjje sums to 12.5+0.1+7.45=20.05. qk is non-zero on the second and third rows only. The
        // apostrophe in the third supplier tests quoting of typed text.
        header(u"CGD20260501001", u"2026-05-01", u"东方批发", u"张三", u"12.5", u"0", u"已审核");
        header(u"CGD20260510001", u"2026-05-10", u"东方批发", u"李四", u"0.1", u"0.1", u"未审核");
        header(u"CGD20260520001", u"2026-05-20", u"O'Brien食品", u"张三", u"7.45", u"7.45", u"已审核");
    }
    void header(const char16_t* dh, const char16_t* rq, const char16_t* ghs, const char16_t* jsr,
                const char16_t* hjje, const char16_t* qk, const char16_t* shbj)
    {
        exec(QStringLiteral("insert into cgglz (dh, rq, ghs, jsr, hjje, qk, shbj) values (?,?,?,?,?,?,?)"),
             {QString::fromUtf16(dh), QString::fromUtf16(rq), QString::fromUtf16(ghs),
              QString::fromUtf16(jsr), QString::fromUtf16(hjje), QString::fromUtf16(qk),
              QString::fromUtf16(shbj)});
    }
    // Runs querySumsAndRows on DM1->AQcgz1 summing hjje and qk. It optionally hands the sums back,
    // then walks the opened query to list dh in row order.
    QStringList numbersFor(const ConditionValues& v, QVector<Money>* totals = nullptr)
    {
        QueryObject* q = DM1->AQcgz1;
        const auto sums =
            querySumsAndRows(*q, QStringLiteral("cgglz"), {QStringLiteral("hjje"), QStringLiteral("qk")},
                             purchaseConditions, v);
        // A null pointer means the caller wants only the numbers.
        if (totals)
            *totals = sums;
        QStringList numbers;
        for (q->first(); !q->eof(); q->next())
            numbers << q->text(QStringLiteral("dh"));
        return numbers;
    }
};

TEST_F(Conditions, EachConditionNarrowsTheRowsAndTheTotals)
{
    struct Case
    {
        const char* what;
        ConditionValues values;
        QStringList numbers;
        const char* total;
    };
    // The apostrophe must match literally rather than break the statement, so only the O'Brien row
    // is left.
    ConditionValues quote;
    quote.texts = {{QStringLiteral("Edit1"), QStringLiteral("O'Brien")}};
    ConditionValues held;
    // Index 1 picks 未审核, whose line is shbj='未审核', which leaves only the second row.
    held.choices = {{QStringLiteral("ComboBox1"), 1}};
    ConditionValues may;
    // May 1 to May 10 with both ends included keeps the first two rows, 12.5+0.1=12.6.
    may.range = std::make_pair(QDate(2026, 5, 1), QDate(2026, 5, 10));
    ConditionValues debts;
    // round(qk,4)<>0 drops the first row, where qk is 0, leaving 0.1+7.45=7.55.
    debts.flags = {{QStringLiteral("CheckBox2"), true}};
    ConditionValues handlerAndDebts = debts;
    // 张 matches the first and third handlers, and debts-only then removes the first row.
    handlerAndDebts.texts = {{QStringLiteral("Edit2"), QStringLiteral("张")}};
    ConditionValues nothing;
    // No dh contains XSD, so no rows come back and the sum must still read 0.
    nothing.texts = {{QStringLiteral("Edit3"), QStringLiteral("XSD")}};
    const Case cases[] = {
        {"empty fields match every row",
         {},
         {u"CGD20260501001"_qs, u"CGD20260510001"_qs, u"CGD20260520001"_qs},
         "20.05"},
        {"a typed quote is a plain character", quote, {u"CGD20260520001"_qs}, "7.45"},
        {"the audit choice", held, {u"CGD20260510001"_qs}, "0.1"},
        {"the date range includes both ends", may, {u"CGD20260501001"_qs, u"CGD20260510001"_qs}, "12.6"},
        {"debts only", debts, {u"CGD20260510001"_qs, u"CGD20260520001"_qs}, "7.55"},
        {"conditions add up", handlerAndDebts, {u"CGD20260520001"_qs}, "7.45"},
        {"no row: totals are zero", nothing, {}, "0"},
    };
    for (const Case& c : cases) {
        QVector<Money> totals;
        EXPECT_EQ(numbersFor(c.values, &totals), c.numbers) << c.what;
        // One total comes back per summed column, hjje then qk; only hjje is compared.
        ASSERT_EQ(totals.size(), 2) << c.what;
        EXPECT_EQ(totals[0].toTotal(), QString::fromLatin1(c.total)) << c.what;
    }
}

TEST_F(Conditions, TheFirstConditionThatAppliesOpensWithWhere)
{
    // Only a drop-down and a box: their lines still make a well-formed statement.
    const QVector<Condition> onlyChoices = {purchaseConditions[3], purchaseConditions[5]};
    ConditionValues v;
    // Index 2 picks 已审核 (rows one and three); the debt flag keeps only the third, so one row.
    v.choices = {{QStringLiteral("ComboBox1"), 2}};
    v.flags = {{QStringLiteral("CheckBox2"), true}};
    QueryObject* q = DM1->AQcgz1;
    // The statement is built line by line, and sql() returns those lines for the exact comparison.
    q->clearSql();
    q->add(QStringLiteral("select * from cgglz"));
    addConditions(*q, onlyChoices, v);
    EXPECT_EQ(q->sql(),
              (QStringList{QStringLiteral("select * from cgglz"), QStringLiteral("where shbj='已审核'"),
                           QStringLiteral("and round(qk,4)<>0")}));
    q->open();
    EXPECT_EQ(q->rowCount(), 1);
}

} // namespace
