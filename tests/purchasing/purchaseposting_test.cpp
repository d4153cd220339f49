/*
 * Tests purchaseposting's settle, hold, unaudit and remove on a DbFixture database: how kcsl, kcjg
 * and kcje in sp move, which rows land in cgglz, cgglc, cgfx and fkfx, and which repeated calls
 * are refused with a warning. The fixture gives product A stock 10 at 5 (value 50) and jj 4.5, and
 * opens a numbered document in a WorkingLines. Its helpers build on each other: add goes through
 * lookupCode and addLine, header builds a PurchaseHeader from the current totals, and settle posts
 * and starts the following number. stock, rowsOf and payments read the tables back as text, and
 * the FixedClock sets the date written to each row.
 */
#include "db/queryobject.h"
#include "purchasing/purchaseposting.h"
#include "store/clock.h"
#include "store/documententry.h"
#include "store/numbering.h"
#include "store/workinglines.h"
#include "testutil/dbfixture.h"

#include <array>

namespace {

const QDate today(2026, 5, 12);

Money m(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

/// A purchase screen's working set over product A (purchase price 4.50).
class PurchasePostingTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        w = std::make_unique<WorkingLines>(session, documentKind(DocKind::Purchase));
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, kcsl, kcjg, kcje) values "
                            "('饮料','A','可乐','瓶',4.5,10,5,50)"));
        start();
    }
    // A fatal assertion here only returns from start, not from the test that called it.
    void start()
    {
        const Checked<QString> n = numbering::next(session, w->kind());
        ASSERT_TRUE(n.ok());
        w->startNew(*n);
    }
    void setStock(const char* txm, const char* kcsl, const char* kcjg, const char* kcje)
    {
        // Values are bound in statement order: kcsl, kcjg, kcje, then txm.
        exec(QStringLiteral("update sp set kcsl=?, kcjg=?, kcje=? where txm=?"),
             {QString::fromLatin1(kcsl), QString::fromLatin1(kcjg), QString::fromLatin1(kcje),
              QString::fromLatin1(txm)});
    }
    /// A line through the entry rules; the amount is price × quantity in the amount form.
    void add(const char* txm, const char* sl, const char* jg)
    {
        const auto offer = documententry::lookupCode(*DM1->ADOC1, w->kind(), QString::fromLatin1(txm));
        ASSERT_TRUE(offer) << txm;
        const auto r = documententry::addLine(*w, offer, QString::fromLatin1(jg), QString::fromLatin1(sl));
        ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
    }
    // The payable is the amount minus yhe, e.g. lines worth 10.8 with yhe 0.8 give 10.
    PurchaseHeader header(const char* yhe, const char* sfe)
    {
        const WorkingLines::Totals t = w->totals();
        return {w->number(),
                today,
                QStringLiteral("东方批发"),
                QStringLiteral("李四"),
                QString(),
                QStringLiteral("系统管理员"),
                t.quantity,
                t.amount,
                m(yhe),
                t.amount - m(yhe),
                m(sfe)};
    }
    /// Settles the shown document and starts the next one; returns the settled number.
    QString settle(const char* yhe = "0", const char* sfe = "0")
    {
        // Read before settling, since startNew replaces the number.
        const QString dh = w->number();
        const auto r = purchaseposting::settle(*w, header(yhe, sfe));
        // gtest evaluates the streamed message only when the check fails, so r is dereferenced
        // only when it holds a refusal.
        EXPECT_FALSE(r) << r->message.toStdString();
        // The next number is derived from the settled one, not read from the database.
        const auto next = numbering::following(w->kind(), dh);
        EXPECT_TRUE(next.ok());
        if (next.ok())
            w->startNew(*next);
        return dh;
    }
    QString stock(const char* txm)
    {
        // Each column goes through Money and toTotal, so the text has the amount form, e.g.
        // "20@6=120".
        const auto col = [&](const char* c) {
            return Money::fromVariant(scalar(QStringLiteral("select %1 from sp where txm=? order by id")
                                                 .arg(QString::fromLatin1(c)),
                                             {QString::fromLatin1(txm)}))
                .toTotal();
        };
        return QStringLiteral("%1@%2=%3").arg(col("kcsl"), col("kcjg"), col("kcje"));
    }
    QString rowsOf(const QString& statement, const QVariantList& params, int columns)
    {
        // AQ1 is cleared before the query and closed after it, so the helpers can keep reusing it.
        DM1->AQ1->clearSql();
        DM1->AQ1->addLine(statement, params);
        DM1->AQ1->open();
        QStringList out;
        for (int r = 0; r < DM1->AQ1->rowCount(); ++r) {
            QStringList cols;
            for (int c = 0; c < columns; ++c)
                cols << DM1->AQ1->textAt(r, c);
            // Columns are joined by spaces and rows by semicolons; no rows gives an empty string.
            out << cols.join(u' ');
        }
        DM1->AQ1->close();
        return out.join(u';');
    }
    QString payments(const QString& dh)
    {
        return rowsOf(QStringLiteral("select je, bz, shbj, ghs, jsr, rq from fkfx where dh=? order by id"),
                      {dh}, 6);
    }

    FixedClock clock{today};
    std::unique_ptr<WorkingLines> w;
};

TEST_F(PurchasePostingTest, MovingAverageInAndBackOut)
{
    struct Case
    {
        const char* name;
        std::array<const char*, 3> before; // kcsl, kcjg, kcje
        const char* sl;
        const char* jg;
        const char* soldBetween; // taken out at the unit price between settle and unaudit
        const char* afterSettle;
        const char* afterUnaudit;
    };
    // Worked numbers: 50 + 10 × 7 = 120 over 20 gives 6, and unaudit takes 70 back. Selling 15 at
    // 6 leaves 5@6=30, and unaudit then gives −5 and −40, priced −40 ÷ −5 = 8. A total of 0.05
    // over 2 is 0.025, which ties to even at 0.02. A quantity reaching 0 leaves value 0 and keeps
    // price 7. In negative stock, −30 + 20 = −10 over 5 gives −2.
    const Case cases[] = {
        {"10@5 + 10@7", {"10", "5", "50"}, "10", "7", "0", "20@6=120", "10@5=50"},
        {"15 sold in between", {"10", "5", "50"}, "10", "7", "15", "20@6=120", "-5@8=-40"},
        // 0.3 × 0.05 = 0.015 is stored as 0.02, so the price comes from the amount: 0.02 ÷ 0.3 → 0.07.
        {"into empty stock", {"0", "0", "0"}, "0.3", "0.05", "0", "0.3@0.07=0.02", "0@0.07=0"},
        {"3@10 into 7@10", {"7", "10", "70"}, "3", "10", "0", "10@10=100", "7@10=70"},
        {"0.02 + 0.03 ties to even", {"1", "0.02", "0.02"}, "1", "0.03", "0", "2@0.02=0.05", "1@0.02=0.02"},
        {"a return to exactly 0", {"5", "7", "35"}, "-5", "6", "0", "0@7=0", "5@6=30"},
        {"into negative stock", {"-5", "6", "-30"}, "10", "2", "0", "5@-2=-10", "-5@6=-30"},
    };
    // Each case resets A's stock first, because the previous case's unaudit leaves it changed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setStock("A", c.before[0], c.before[1], c.before[2]);
        add("A", c.sl, c.jg);
        const QString dh = settle();
        EXPECT_EQ(stock("A"), QString::fromLatin1(c.afterSettle));
        // The sale goes straight to stock through StockBook, outside any document.
        if (m(c.soldBetween) != Money()) {
            StockBook book(*DM1->ADOC1);
            book.apply(StockChange::sale({QStringLiteral("A"), QStringLiteral("可乐"), QStringLiteral("瓶")},
                                         m(c.soldBetween), Money()));
        }
        // unaudit returns nothing when it succeeds.
        EXPECT_FALSE(purchaseposting::unaudit(session, dh));
        EXPECT_EQ(stock("A"), QString::fromLatin1(c.afterUnaudit));
        // The purchase price is the product's own: a purchase leaves it.
        EXPECT_EQ(Money::fromVariant(scalar(QStringLiteral("select jj from sp where txm='A'"))), m("4.5"));
    }
}

// B starts with no stock, so afterwards it holds only its line: 1.5 × 1.2 = 1.8. The totals are
// 3.5 and 9 + 1.8 = 10.8, and yhe 0.8 gives yfe 10, so sfe 8 leaves qk 2.
TEST_F(PurchasePostingTest, SettleWritesHeaderDetailsAndPayment)
{
    exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, kcsl, kcjg, kcje) values "
                        "('饮料','B','雪碧','瓶',1.2,0,0,0)"));
    add("A", "2", "4.5");
    add("B", "1.5", "1.2");
    QString dh = settle("0.8", "8");
    EXPECT_EQ(rowsOf(QStringLiteral("select txm, ppgg, dw, sl, jg, je, ghs, jsr, rq from cgfx where dh=? "
                                    "order by id"),
                     {dh}, 9),
              QStringLiteral("A 可乐 瓶 2 4.5 9 东方批发 李四 2026-05-12;"
                             "B 雪碧 瓶 1.5 1.2 1.8 东方批发 李四 2026-05-12"));
    EXPECT_EQ(payments(dh), QStringLiteral("8 采购业务 已审核 东方批发 李四 2026-05-12"));
    EXPECT_EQ(
        rowsOf(QStringLiteral("select shbj, hjsl, hjje, yhe, yfe, sfe, qk from cgglz where dh=?"), {dh}, 7),
        QStringLiteral("已审核 3.5 10.8 0.8 10 8 2"));
    // Both of the document's lines are in cgglc with bj 'yz'.
    EXPECT_EQ(count(QStringLiteral("cgglc"), QStringLiteral("where dh=? and bj='yz'"), {dh}), 2);
    EXPECT_EQ(stock("B"), QStringLiteral("1.5@1.2=1.8"));

    // A refund document records its money received back as a negative payment; nothing paid, no payment.
    add("A", "-2", "5");
    dh = settle("0", "-10");
    EXPECT_EQ(payments(dh), QStringLiteral("-10 采购业务 已审核 东方批发 李四 2026-05-12"));
    add("A", "1", "5");
    dh = settle();
    EXPECT_EQ(payments(dh), QString());
    // The three settles left only two payment rows, since the last paid 0.
    EXPECT_EQ(count(QStringLiteral("fkfx")), 2);
}

TEST_F(PurchasePostingTest, AGoneProductComesBackUnclassified)
{
    add("A", "4", "2.5");
    exec(QStringLiteral("delete from sp"));
    const QString dh = settle();
    const QString row = QStringLiteral("select lb, jj, kcsl, kcjg, kcje from sp where txm='A'");
    EXPECT_EQ(rowsOf(row, {}, 5), QStringLiteral("未知 0 4 2.5 10"));
    exec(QStringLiteral("delete from sp"));
    EXPECT_FALSE(purchaseposting::unaudit(session, dh));
    EXPECT_EQ(rowsOf(row, {}, 5), QStringLiteral("未知 2.5 -4 2.5 -10"));
}

TEST_F(PurchasePostingTest, UnauditTakesEveryPaymentOfTheNumberAndSettlesAgain)
{
    add("A", "10", "7");
    const QString dh = settle("0", "50");
    // A later payment of the debt (the payables screen) carries the same number.
    exec(QStringLiteral("insert into fkfx (dh, je, bz, shbj) values (?, 20, '付款', '已审核')"), {dh});
    exec(QStringLiteral("update cgglz set sfe=70, qk=0 where dh=?"), {dh});
    EXPECT_FALSE(purchaseposting::unaudit(session, dh));
    EXPECT_EQ(payments(dh), QString());
    EXPECT_EQ(count(QStringLiteral("cgfx")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("select shbj, sfe, qk from cgglz where dh=?"), {dh}, 3),
              QStringLiteral("未审核 70 0"));
    // Both queries are left holding this one bound value after unaudit.
    EXPECT_EQ(DM1->AQcgfx1->boundValues(), QVariantList{QStringLiteral("刷新数据")});
    EXPECT_EQ(DM1->AQfkfx1->boundValues(), QVariantList{QStringLiteral("刷新数据")});
    EXPECT_EQ(purchaseposting::unaudit(session, dh), Refusal::asWarning(QStringLiteral("本单据已经反审！")));
    // The lines are taken back out, so A returns to 10@5=50.
    EXPECT_EQ(stock("A"), QStringLiteral("10@5=50"));

    // Taken up as a held document and settled again: posted once more in full.
    w->takeUp(dh);
    // sfe 70 now covers the whole 10 × 7, and it is written as a single payment row.
    const PurchaseHeader h = header("0", "70");
    ASSERT_FALSE(purchaseposting::settle(*w, h));
    EXPECT_EQ(stock("A"), QStringLiteral("20@6=120"));
    EXPECT_EQ(payments(dh), QStringLiteral("70 采购业务 已审核 东方批发 李四 2026-05-12"));
    EXPECT_EQ(count(QStringLiteral("cgglz")), 1);
    // A second settle of the audited document is refused and changes no stock.
    EXPECT_EQ(purchaseposting::settle(*w, h),
              Refusal::asWarning(QStringLiteral("本单据已审核，不能再修改！")));
    EXPECT_EQ(stock("A"), QStringLiteral("20@6=120"));
}

TEST_F(PurchasePostingTest, DeleteLeavesStockAndPayments)
{
    add("A", "10", "7");
    const QString dh = settle("0", "70");
    // remove deletes the header, lines and details but leaves the payment row and the stock posted
    // by settle.
    EXPECT_FALSE(purchaseposting::remove(session, dh));
    EXPECT_EQ(count(QStringLiteral("cgglz")), 0);
    EXPECT_EQ(count(QStringLiteral("cgglc")), 0);
    EXPECT_EQ(count(QStringLiteral("cgfx")), 0);
    EXPECT_EQ(payments(dh), QStringLiteral("70 采购业务 已审核 东方批发 李四 2026-05-12"));
    EXPECT_EQ(stock("A"), QStringLiteral("20@6=120"));
    // Both commands are refused once the document is gone.
    EXPECT_EQ(purchaseposting::remove(session, dh), Refusal::asWarning(QStringLiteral("本单据已被删除！")));
    EXPECT_EQ(purchaseposting::unaudit(session, dh), Refusal::asWarning(QStringLiteral("本单据已被删除！")));
    // The number the payment still carries is not issued again.
    const auto n = numbering::next(session, w->kind());
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(*n, QStringLiteral("CGD20260512002"));
}

TEST_F(PurchasePostingTest, HeldDocumentsPostNothingAndAChangeOfAGoneOneIsRefused)
{
    add("A", "1", "7");
    const QString dh = w->number();
    // hold writes no payment or details and leaves the stock at 10@5=50.
    ASSERT_FALSE(purchaseposting::hold(*w, header("0", "7")));
    EXPECT_EQ(count(QStringLiteral("fkfx")), 0);
    EXPECT_EQ(count(QStringLiteral("cgfx")), 0);
    EXPECT_EQ(stock("A"), QStringLiteral("10@5=50"));
    w->takeUp(dh);
    ASSERT_FALSE(purchaseposting::remove(session, dh));
    // The working lines still hold the number after remove, yet settling them is refused and
    // writes no header.
    EXPECT_EQ(purchaseposting::settle(*w, header("0", "7")),
              Refusal::asWarning(QStringLiteral("本单据已被删除！")));
    EXPECT_EQ(count(QStringLiteral("cgglz")), 0);
    EXPECT_EQ(stock("A"), QStringLiteral("10@5=50"));
}

TEST_F(PurchasePostingTest, AFailedSettleStoresNothing)
{
    add("A", "1", "7");
    // With sfe 7 settle has to write a payment row, and this trigger aborts that insert.
    exec(QStringLiteral(
        "create trigger fail before insert on fkfx begin select raise(abort, 'disk full'); end"));
    // The DatabaseError escapes settle, and nothing it posted remains: no header, no details, the
    // stock unchanged.
    EXPECT_THROW(purchaseposting::settle(*w, header("0", "7")), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("cgglz")), 0);
    EXPECT_EQ(count(QStringLiteral("cgfx")), 0);
    // The line is left in cgglc with bj 'dz', and the screen keeps it, so the document can be
    // settled again.
    EXPECT_EQ(count(QStringLiteral("cgglc"), QStringLiteral("where bj='dz'")), 1);
    EXPECT_EQ(stock("A"), QStringLiteral("10@5=50"));
    EXPECT_EQ(w->lines()->rowCount(), 1);
}

} // namespace
