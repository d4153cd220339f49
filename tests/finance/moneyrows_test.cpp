/*
 * Tests moneyrows for both money sides, receipts and payments, through one parameterized fixture.
 * Each side names its header table, party, due and settled columns, and its own money-row table.
 * An audited row moves its amount from the document's debt into its settled sum; reversal moves it
 * back, and deletion leaves the document alone. Saving runs checks in a fixed order and writes
 * nothing when refused, a failed write keeps neither row nor document change, and queries filter
 * by party, audit state and amount sign.
 */
#include "db/errors.h"
#include "db/queryobject.h"
#include "finance/moneyrows.h"
#include "store/clock.h"
#include "store/numbering.h"
#include "testutil/dbfixture.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

const QDate today(2026, 5, 12);

/// One side with the names its fixture rows need.
struct SideCase
{
    const char* name;
    // Returns the side under test; the instantiation passes &receiptSide or &paymentSide.
    const MoneySide& (*side)();
};

/// A settled document "D1" of the side: 100 due, 20 settled at settlement (its money row), debt 80; and
/// one held document "D2" with a debt, which is no receivable.
class MoneyRowsTest : public DbFixture, public ::testing::WithParamInterface<SideCase>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        m_rows = std::make_unique<QueryObject>(dm->ADOC1, QStringLiteral("rows"), QString());
        m_headers = std::make_unique<QueryObject>(dm->ADOC1, QStringLiteral("headers"), QString());
        const MoneySide& m = side();
        // Values in order: dh, rq, kdrq, party, handler, quantity 1, total 100, discount 0, due
        // 100, then the bound settled amount, debt and audit mark. D1 is 20 settled with a debt of
        // 80 and audited; D2 is 0 settled with a debt of 100 and unaudited.
        const QString header =
            QStringLiteral("insert into %1 (dh, rq, kdrq, %2, jsr, hjsl, hjje, yhe, %3, %4, qk, "
                           "shbj) values (?,?,?,?,?,1,100,0,100,?,?,?)")
                .arg(m.headerTable(), m.partyColumn(), m.dueColumn(), m.settledColumn());
        exec(header,
             {s(u"D1"), s(u"2026-05-01"), s(u"2026-05-01"), s(u"东方"), s(u"张三"), 20, 80, s(u"已审核")});
        exec(header,
             {s(u"D2"), s(u"2026-05-02"), s(u"2026-05-02"), s(u"东方"), s(u"张三"), 0, 100, s(u"未审核")});
        // The audited money row of 20 dated at D1's settlement, which makes the table start with
        // one row in every test.
        exec(QStringLiteral(
                 "insert into %1 (rq, dh, %2, je, jsr, bz, shbj) values ('2026-05-01','D1','东方',20,"
                 "'张三','结单','已审核')")
                 .arg(m.table, m.partyColumn()));
    }

    const MoneySide& side() const { return GetParam().side(); }
    void TearDown() override
    {
        // Before the connection goes.
        m_rows.reset();
        m_headers.reset();
        DbFixture::TearDown();
    }

    /// The screens' views of the money rows and of the documents in debt.
    QueryObject& rows() { return *m_rows; }
    QueryObject& headers() { return *m_headers; }

    // Reads one column of a header row, selected by dh, as Money.
    Money header(const QString& column, const QString& dh = QStringLiteral("D1"))
    {
        return Money::fromVariant(
            scalar(QStringLiteral("select %1 from %2 where dh=?").arg(column, side().headerTable()), {dh}));
    }
    Money debt() { return header(QStringLiteral("qk")); }
    Money settled() { return header(side().settledColumn()); }

    moneyrows::Entry entry(const char* amount, const QString& dh = QStringLiteral("D1"))
    {
        // Fills party and debt from owingBill as a screen would; when owingBill gives nothing they
        // stay empty, and add decides the outcome. The handler is always set, so only the field a
        // case changes can fail.
        const std::optional<moneyrows::Bill> b = moneyrows::owingBill(session, side(), dh);
        return moneyrows::Entry{today,
                                dh,
                                b ? b->party : QString(),
                                b ? b->debt : Money(),
                                Money::parse(QString::fromLatin1(amount)),
                                s(u"李四"),
                                QString()};
    }

    QStringList owing(const ConditionValues& v = {})
    {
        // Refills the headers query with the documents in debt matching v, then returns their
        // numbers in row order.
        moneyrows::listOwingMatching(side(), headers(), v);
        QStringList out;
        QueryObject& q = headers();
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.textAt(r, q.fieldIndex(QStringLiteral("dh")));
        return out;
    }

    /// The id of the stored row with this amount.
    qint64 rowOf(const char* amount)
    {
        // The amount is bound through QueryObject::toParam so it compares in the stored form; each
        // test keeps amounts distinct, so one id comes back.
        return scalar(QStringLiteral("select id from %1 where je=?").arg(side().table),
                      {QueryObject::toParam(Money::parse(QString::fromLatin1(amount)))})
            .toLongLong();
    }
    QString rowMark(const char* amount)
    {
        return scalar(QStringLiteral("select shbj from %1 where id=?").arg(side().table), {rowOf(amount)})
            .toString();
    }

    // Pins the clock to 2026-05-12 for the fixture's lifetime, the same day the entries carry.
    FixedClock clock{today};
    std::unique_ptr<QueryObject> m_rows, m_headers;
};

TEST_P(MoneyRowsTest, RowsSettleTheDebtUntilItLeavesTheListAndReversalBringsItBack)
{
    // Only D1 is listed: D2 has a debt but is unaudited.
    EXPECT_EQ(owing(), QStringList{s(u"D1")});
    moneyrows::listToday(side(), rows());
    EXPECT_EQ(rows().rowCount(), 0);

    // add returns no Refusal on success. Paying 30 gives settled 20 + 30 = 50 and debt 80 - 30 =
    // 50; the following 50 brings the debt to 0, which takes D1 off the list and leaves owingBill
    // empty.
    ASSERT_FALSE(moneyrows::add(session, side(), entry("30")));
    EXPECT_EQ(settled(), Money::fromInt(50));
    EXPECT_EQ(debt(), Money::fromInt(50));
    ASSERT_FALSE(moneyrows::add(session, side(), entry("50")));
    EXPECT_EQ(debt(), Money());
    // Both rows are stored audited, dated as given, with the document's party.
    EXPECT_EQ(count(side().table, QStringLiteral("where shbj=? and rq=? and %1=?").arg(side().partyColumn()),
                    {s(u"已审核"), s(u"2026-05-12"), s(u"东方")}),
              2);
    EXPECT_EQ(owing(), QStringList());
    EXPECT_FALSE(moneyrows::owingBill(session, side(), s(u"D1")));

    // Reversing the 30 row turns settled 100 back to 70 and debt 0 to 30, and D1 is listed again.
    // A second reversal is refused with a warning and leaves the debt at 30.
    ASSERT_FALSE(moneyrows::unaudit(session, side(), rowOf("30")));
    EXPECT_EQ(rowMark("30"), s(u"未审核"));
    EXPECT_EQ(settled(), Money::fromInt(70));
    EXPECT_EQ(debt(), Money::fromInt(30));
    EXPECT_EQ(owing(), QStringList{s(u"D1")});
    EXPECT_EQ(moneyrows::unaudit(session, side(), rowOf("30")), Refusal::asWarning(s(u"数据已经反审！")));
    EXPECT_EQ(debt(), Money::fromInt(30));

    // Deleting an audited row is allowed and leaves the document as it is.
    moneyrows::remove(session, side(), rowOf("50"));
    EXPECT_EQ(count(side().table, QStringLiteral("where je=50")), 0);
    EXPECT_EQ(settled(), Money::fromInt(70));
    EXPECT_EQ(debt(), Money::fromInt(30));
}

TEST_P(MoneyRowsTest, MoreThanTheDebtOrMoneyBackMovesTheDebtEitherWay)
{
    ConditionValues refunds;
    refunds.choices.insert(QStringLiteral("ComboBox1"), 2);
    ConditionValues debts;
    debts.choices.insert(QStringLiteral("ComboBox1"), 1);

    // Paying 90 against a debt of 80 gives -10, which shows under choice 2 and not under choice 1.
    // Money back of -20 then raises the debt to 10 and lowers settled from 110 to 90.
    ASSERT_FALSE(moneyrows::add(session, side(), entry("90")));
    EXPECT_EQ(debt(), Money::fromInt(-10));
    EXPECT_EQ(owing(refunds), QStringList{s(u"D1")});
    EXPECT_EQ(owing(debts), QStringList());

    ASSERT_FALSE(moneyrows::add(session, side(), entry("-20")));
    EXPECT_EQ(debt(), Money::fromInt(10));
    EXPECT_EQ(settled(), Money::fromInt(90));
    EXPECT_EQ(owing(debts), QStringList{s(u"D1")});
}

TEST_P(MoneyRowsTest, SavingChecksInOrderAndWritesNothingWhenRefused)
{
    const QString amountZero = side().amountLabel + s(u"不可为零！");
    // Each case fails one check while the checks after it would also fail, which pins the order.
    // With an empty dh, a zero amount and a blank handler, the bill check wins. D2 is a held
    // document, not a debt, so it fails the bill check too. With a real bill, a zero amount is
    // reported before the blank handler, and with a valid amount the handler check speaks last.
    struct Case
    {
        const char* dh;
        const char* amount;
        bool handler;
        const char16_t* message;
        const char* field;
    } cases[] = {
        {"", "0", false, u"帐单不可为空！", "dh"},
        {"D2", "10", true, u"帐单不可为空！", "dh"}, // held: not a debt
        {"D1", "0", false, nullptr, "amount"},
        {"D1", "10", false, u"经办人不可为空！", "jsr"},
    };
    for (const Case& c : cases) {
        moneyrows::Entry e = entry(c.amount, QString::fromLatin1(c.dh));
        // A blank handler is set to spaces, so trimming must make it count as empty.
        if (!c.handler)
            e.jsr = s(u"  ");
        const std::optional<Refusal> r = moneyrows::add(session, side(), e);
        ASSERT_TRUE(r) << c.dh << " " << c.amount;
        // A null message stands for the side's own amount label followed by the zero text.
        EXPECT_EQ(r->message, c.message ? s(c.message) : amountZero);
        EXPECT_EQ(r->field, QString::fromLatin1(c.field));
    }
    // A document whose debt is known but zero.
    moneyrows::Entry e = entry("10");
    e.debt = Money();
    EXPECT_EQ(moneyrows::add(session, side(), e)->message, s(u"欠款为零，无须支付！"));
    EXPECT_EQ(count(side().table), 1);
    EXPECT_EQ(debt(), Money::fromInt(80));
}

TEST_P(MoneyRowsTest, OnlyAnUnauditedRowChangesAndSavingPostsTheNewAmount)
{
    ASSERT_FALSE(moneyrows::add(session, side(), entry("30")));
    // A change to an audited row is refused until reversal, and reversal restores the debt to 80.
    // The change then keeps the row id, posts the new amount and re-audits the row: debt 80 - 45 =
    // 35, still two rows.
    EXPECT_EQ(moneyrows::change(session, side(), rowOf("30"), entry("40")),
              Refusal::asWarning(s(u"审核数据不可修改，请先反审核！")));
    const qint64 id = rowOf("30");
    ASSERT_FALSE(moneyrows::unaudit(session, side(), id));
    EXPECT_EQ(debt(), Money::fromInt(80));

    ASSERT_FALSE(moneyrows::change(session, side(), id, entry("45")));
    EXPECT_EQ(rowOf("45"), id);
    EXPECT_EQ(rowMark("45"), s(u"已审核"));
    EXPECT_EQ(debt(), Money::fromInt(35));
    EXPECT_EQ(count(side().table), 2);
}

TEST_P(MoneyRowsTest, AFailedWriteLeavesRowAndDocumentAsTheyWere)
{
    moneyrows::listToday(side(), rows());
    // A trigger makes every insert abort, so add throws CommandError; neither a new row nor a debt
    // change is kept.
    exec(QStringLiteral("create trigger fail_insert before insert on %1 begin select raise(abort, 'no'); end")
             .arg(side().table));
    EXPECT_THROW(moneyrows::add(session, side(), entry("30")), CommandError);
    EXPECT_EQ(debt(), Money::fromInt(80));
    EXPECT_EQ(count(side().table), 1);
    exec(QStringLiteral("drop trigger fail_insert"));

    ASSERT_FALSE(moneyrows::add(session, side(), entry("30")));
    // With updates aborted, reversal throws; the debt stays at 80 - 30 = 50 and the row stays
    // audited.
    exec(QStringLiteral("create trigger fail_update before update on %1 begin select raise(abort, 'no'); end")
             .arg(side().table));
    EXPECT_THROW(moneyrows::unaudit(session, side(), rowOf("30")), CommandError);
    EXPECT_EQ(debt(), Money::fromInt(50));
    EXPECT_EQ(scalar(QStringLiteral("select shbj from %1 where je=30").arg(side().table)).toString(),
              s(u"已审核"));
}

TEST_P(MoneyRowsTest, QueriesFilterByPartyAuditAndTypeAndTheChooserByDates)
{
    ASSERT_FALSE(moneyrows::add(session, side(), entry("30")));
    ASSERT_FALSE(moneyrows::add(session, side(), entry("-5")));
    ASSERT_FALSE(moneyrows::unaudit(session, side(), rowOf("-5")));
    struct Case
    {
        const char16_t* party;
        int audit;
        int type;
        int rows;
    } cases[] = {{u"", 0, 0, 3}, {u"东", 0, 0, 3}, {u"西", 0, 0, 0}, {u"", 1, 0, 1},
                 {u"", 2, 0, 2}, {u"", 0, 1, 2},   {u"", 0, 2, 1},   {u"", 2, 1, 2}};
    for (const Case& c : cases) {
        ConditionValues v;
        v.texts.insert(QStringLiteral("Edit1"), s(c.party));
        v.choices.insert(QStringLiteral("ComboBox1"), c.audit);
        v.choices.insert(QStringLiteral("ComboBox2"), c.type);
        moneyrows::listRowsMatching(side(), rows(), v);
        EXPECT_EQ(rows().rowCount(), c.rows) << c.audit << " " << c.type;
    }

    QueryObject bills(dm->ADOC1, QStringLiteral("bills"), QString());
    // Only D1 is a bill for party "东"; D1 is dated 2026-05-01 and D2 is no bill, so a range from
    // 2026-05-02 lists nothing.
    moneyrows::listBills(side(), bills, s(u"东"), std::nullopt);
    EXPECT_EQ(bills.rowCount(), 1);
    moneyrows::listBills(side(), bills, QString(), std::make_pair(QDate(2026, 5, 2), today));
    EXPECT_EQ(bills.rowCount(), 0);
}

TEST_P(MoneyRowsTest, ANumberALaterRowCarriesIsNotIssuedAgainAfterItsDocumentIsDeleted)
{
    const DocumentKind& kind = side().kind();
    // D1 takes the number with sequence 1 for today and a matching kdrq, and a money row records
    // it. Once the document is deleted, next must skip to sequence 2 because the money row still
    // carries number 1.
    const QString dh = numbering::compose(kind.prefix, today, 1);
    exec(QStringLiteral("update %1 set dh=?, kdrq=? where dh='D1'").arg(side().headerTable()),
         {dh, s(u"2026-05-12")});
    ASSERT_FALSE(moneyrows::add(session, side(), entry("30", dh)));
    exec(QStringLiteral("delete from %1 where dh=?").arg(side().headerTable()), {dh});

    const Checked<QString> next = numbering::next(session, kind);
    ASSERT_TRUE(next.ok());
    EXPECT_EQ(*next, numbering::compose(kind.prefix, today, 2));
}

INSTANTIATE_TEST_SUITE_P(Sides, MoneyRowsTest,
                         ::testing::Values(SideCase{"Receipts", &receiptSide},
                                           SideCase{"Payments", &paymentSide}),
                         [](const ::testing::TestParamInfo<SideCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace
