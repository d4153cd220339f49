/*
 * Runs two tills against one database file, each with its own connection and session, to show that
 * what one till stores is seen by the other at once. Till::sell settles a one-line retail document
 * of product A through salesposting, and read() queries on that till's own connection. The test
 * then passes numbering, stock, debts and receipt payments back and forth between the tills, each
 * taking the other's work back with unaudit.
 */
#include "db/connection.h"
#include "db/statement.h"
#include "finance/moneyrows.h"
#include "sales/salesposting.h"
#include "store/clock.h"
#include "store/numbering.h"
#include "store/session.h"
#include "store/workinglines.h"
#include "testutil/dbfixture.h"

namespace {

const QDate today(2026, 5, 12);

Money m(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

/// One till: a connection of its own on the shop's database file and its operator's session.
struct Till
{
    Till(const QString& path, const QString& operatorName)
    {
        connection.setDatabasePath(path);
        // The connection is opened before the session points at it, and the operator's name goes
        // into the headers sell() writes.
        connection.open();
        session.connection = &connection;
        session.operatorName = operatorName;
    }

    /// Settles a new retail document of one line of product A at 10.00, with `paid` received.
    QString sell(const char* quantity, const char* paid)
    {
        WorkingLines w(session, documentKind(DocKind::Retail));
        // Numbering on this till's session sees what the other till stored; if it refuses, no sale
        // is made and an empty number comes back.
        const Checked<QString> n = numbering::next(session, w.kind());
        if (!n.ok())
            return QString();
        w.startNew(*n);
        // Cost is fixed at 5, so a quantity of 2 carries an amount of 20, a cost of 10 and a
        // margin of 10.
        const Money sl = m(quantity), jg = m("10"), cost = m("5");
        w.addLine({{QStringLiteral("txm"), QStringLiteral("A")},
                   {QStringLiteral("ppgg"), QStringLiteral("可乐")},
                   {QStringLiteral("dw"), QStringLiteral("瓶")},
                   {QStringLiteral("sl"), QVariant::fromValue(sl)},
                   {QStringLiteral("jg"), QVariant::fromValue(jg)},
                   {QStringLiteral("je"), QVariant::fromValue(sl * jg)},
                   {QStringLiteral("cbjg"), QVariant::fromValue(cost)},
                   {QStringLiteral("cbje"), QVariant::fromValue(sl * cost)},
                   {QStringLiteral("maoli"), QVariant::fromValue(sl * (jg - cost))}});
        // Nothing is rounded off, so the whole amount is due and `paid` is what was received.
        const SalesHeader h{*n,
                            today,
                            QStringLiteral("李四"),
                            session.operatorName,
                            QString(),
                            session.operatorName,
                            sl,
                            sl * jg,
                            Money(),
                            sl * jg,
                            m(paid)};
        // A refusal fails the test and yields an empty number.
        if (const auto r = salesposting::settle(w, h)) {
            ADD_FAILURE() << r->message.toStdString();
            return QString();
        }
        return *n;
    }

    /// The first column of the first row, read on this till's connection.
    QString read(const QString& sql, const QVariantList& values = {})
    {
        Statement st(connection, sql);
        st.run(values);
        // An empty result gives an empty string.
        const QString v = st.next() ? st.value(0).toString() : QString();
        st.finish();
        return v;
    }
    QString stockOfA()
    {
        return Money::fromVariant(read(QStringLiteral("select kcsl from sp where txm='A'"))).toTotal();
    }

    Connection connection;
    Session session;
};

class TwoTillsTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // Product A has stock 10 at cost 5 and a retail price of 10.
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, xjls, kcsl, kcjg, kcje) values "
                            "('饮料','A','可乐','瓶',10,10,5,50)"));
    }
    FixedClock clock{today};
};

TEST_F(TwoTillsTest, EachTillSeesWhatTheOtherSettledPaidAndUnaudited)
{
    Till a(dbPath, QStringLiteral("甲")), b(dbPath, QStringLiteral("乙"));

    // A settles 2 of A with 5 received; B numbers after it and sees its stock gone.
    const QString first = a.sell("2", "5");
    ASSERT_EQ(first, numbering::compose(QStringLiteral("XSD"), today, 1));
    // Sold for 20 with 5 received, 15 is owed, as B reads it.
    EXPECT_EQ(b.read(QStringLiteral("select qk from xsglz where dh=?"), {first}), QStringLiteral("15"));
    const QString second = b.sell("3", "0");
    EXPECT_EQ(second, numbering::compose(QStringLiteral("XSD"), today, 2));
    // Ten less 2 sold by A and 3 sold by B.
    EXPECT_EQ(a.stockOfA(), QStringLiteral("5"));
    // The header records the operator of the till that made it.
    EXPECT_EQ(a.read(QStringLiteral("select zhidan from xsglz where dh=?"), {second}), QStringLiteral("乙"));

    // B takes the rest of A's debt; A sees the document paid.
    const std::optional<moneyrows::Bill> bill = moneyrows::owingBill(b.session, receiptSide(), first);
    ASSERT_TRUE(bill);
    EXPECT_EQ(bill->debt, m("15"));
    qint64 receipt = 0;
    // The receipt's id comes back through the last argument so that A can unaudit it later.
    ASSERT_FALSE(moneyrows::add(
        b.session, receiptSide(),
        {today, first, bill->party, bill->debt, bill->debt, QStringLiteral("乙"), QString()}, &receipt));
    EXPECT_FALSE(moneyrows::owingBill(a.session, receiptSide(), first));
    // The 5 received at the settle plus the 15 taken by B.
    EXPECT_EQ(a.read(QStringLiteral("select sse from xsglz where dh=?"), {first}), QStringLiteral("20"));

    // A takes the receipt back and unaudits B's document; B sees both.
    ASSERT_FALSE(moneyrows::unaudit(a.session, receiptSide(), receipt));
    EXPECT_EQ(moneyrows::checkUnaudit(b.session, receiptSide(), receipt),
              Refusal::asWarning(moneyrows::alreadyUnaudited()));
    // The debt is back to 15 once the receipt is unaudited.
    EXPECT_EQ(b.read(QStringLiteral("select qk from xsglz where dh=?"), {first}), QStringLiteral("15"));
    ASSERT_FALSE(salesposting::unaudit(a.session, second));
    EXPECT_EQ(salesposting::unaudit(b.session, second), Refusal::asWarning(salesposting::alreadyUnaudited()));
    // B's sale of 3 returns to stock: 5 + 3 = 8.
    EXPECT_EQ(b.stockOfA(), QStringLiteral("8"));
    EXPECT_EQ(b.read(QStringLiteral("select count(*) from xsfx where dh=?"), {second}), QStringLiteral("0"));
}

} // namespace
