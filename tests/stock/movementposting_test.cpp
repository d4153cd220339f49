/*
 * Posts stock movement documents through the entry rules and checks what settling, unauditing,
 * deleting and settling again do to product stock and the movement tables. The fixture opens a
 * working set of movement lines under a fixed clock, seeds product A at 10 units of 4.00, and
 * numbers the first document. add() takes a line through code lookup and the line rules, fields()
 * builds the header from the current totals, and save() stores the document and starts the next
 * number. stock() and details() read the product row and the stored movement lines back as text.
 */
#include "db/queryobject.h"
#include "purchasing/purchaseposting.h"
#include "stock/movemententry.h"
#include "stock/movementposting.h"
#include "store/clock.h"
#include "store/helddocuments.h"
#include "store/numbering.h"
#include "store/workinglines.h"
#include "testutil/dbfixture.h"

namespace {

// Wraps a UTF-16 literal, so Chinese values and messages can be written inline.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

QString l1(const char* t)
{
    return QString::fromLatin1(t);
}

// The fixed clock's day; it shows in document numbers, stored dates and the header date that
// fields() builds.
const QDate today(2026, 5, 12);

/// A movement screen's working set over product A (stock 10 at 4.00, amount 40).
class MovementPostingTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        w = std::make_unique<WorkingLines>(session, documentKind(DocKind::Movement));
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, kcsl, kcjg, kcje) values "
                            "('饮料','A','可乐','瓶',3.5,10,4,40)"));
        // Every test begins with a numbered, empty document in the working set.
        start();
    }
    void start()
    {
        const Checked<QString> n = numbering::next(session, w->kind());
        ASSERT_TRUE(n.ok());
        w->startNew(*n);
    }
    /// A line through the entry rules at a typed price (the lookup proposes the stock unit price).
    void add(const char* txm, const char* sl, const char* jg = nullptr)
    {
        const auto offer = documententry::lookupCode(*DM1->ADOC1, w->kind(), l1(txm));
        // A code that the lookup does not find fails the test here.
        ASSERT_TRUE(offer) << txm;
        const QString price = jg ? l1(jg) : offer->price.toTotal();
        const auto r = documententry::addLine(*w, offer, price, l1(sl));
        ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
    }
    documententry::Fields fields(const QString& lx = s(u"盘点"), const QString& jsr = s(u"李四"))
    {
        const WorkingLines::Totals t = documententry::totals(*w);
        // The fifth field, " 备 ", is stored trimmed as bz. The quantity and amount come from the
        // lines, and the last three fields stay empty.
        return {w->number(),        today, jsr, lx, QStringLiteral(" 备 "), t.quantity.toTotal(),
                t.amount.toTotal(), {},    {},  {}};
    }
    /// Saves the shown document through the entry rules and starts the next; returns its number.
    QString save(documententry::Command command = documententry::Command::Settle)
    {
        const QString dh = w->number();
        const auto r = movemententry::save(*w, fields(), command, s(u"系统管理员"));
        EXPECT_FALSE(r) << r->message.toStdString();
        // The next number is derived from the saved one, so consecutive saves get consecutive
        // numbers.
        const auto next = numbering::following(w->kind(), dh);
        EXPECT_TRUE(next.ok());
        if (next.ok())
            w->startNew(*next);
        return dh;
    }
    /// kcsl kcjg kcje of a product row, in the total form.
    QString stock(const char* txm)
    {
        QStringList out;
        // Each column is read through Money, so values compare in the total form, where 4.00 shows
        // as 4 and 5.50 as 5.5.
        for (const char* c : {"kcsl", "kcjg", "kcje"})
            out << Money::fromVariant(
                       scalar(QStringLiteral("select %1 from sp where txm=?").arg(l1(c)), {l1(txm)}))
                       .toTotal();
        return out.join(u' ');
    }
    /// The movement details of a number: "txm sl jg je lx jsr rq" per row, in order.
    QStringList details(const QString& dh)
    {
        QStringList out;
        QueryObject* q = DM1->AQ1;
        q->clearSql();
        q->add(QStringLiteral("select txm, sl, jg, je, lx, jsr, rq from rkfx where dh=? order by id"), dh);
        q->open();
        for (int r = 0; r < q->rowCount(); ++r) {
            QStringList cols;
            for (int c = 0; c < 7; ++c)
                cols << q->textAt(r, c);
            out << cols.join(u' ');
        }
        q->close();
        return out;
    }

    FixedClock clock{today};
    std::unique_ptr<WorkingLines> w;
};

TEST_F(MovementPostingTest, InAndOutAtTheUnchangedUnitPriceLinesKeepTheirOwnPrice)
{
    // In 5 at a typed 9.00, out 3 at the proposed stock unit price: 12 at 4.00, whatever the lines say.
    add("A", "5", "9");
    add("A", "-3");
    const QString dh = save();
    // The first movement number of 12 May.
    EXPECT_EQ(dh, QStringLiteral("YDD20260512001"));
    EXPECT_EQ(stock("A"), QStringLiteral("12 4 48"));
    EXPECT_EQ(details(dh),
              (QStringList{s(u"A 5 9 45 盘点 李四 2026-05-12"), s(u"A -3 4 -12 盘点 李四 2026-05-12")}));
    // The header is stored settled, with its type, handler, trimmed bz, the operator as zhidan and
    // today as kdrq.
    EXPECT_EQ(scalar(QStringLiteral("select shbj||lx||jsr||bz||zhidan||kdrq from rkglz where dh=?"), {dh})
                  .toString(),
              s(u"已审核盘点李四备系统管理员2026-05-12"));
    // The header amount is the lines' own, 45 − 12 = 33, not the stock value moved.
    EXPECT_EQ(Money::fromVariant(scalar(QStringLiteral("select hjje from rkglz"))).toTotal(),
              QStringLiteral("33"));
    // Both lines are also kept in rkglc marked yz, and a movement writes nothing to skfx or fkfx.
    EXPECT_EQ(count(QStringLiteral("rkglc"), QStringLiteral("where bj='yz'")), 2);
    EXPECT_EQ(count(QStringLiteral("skfx")) + count(QStringLiteral("fkfx")), 0);

    // A fraction revalues in the amount form: 12.5 × 1.15 = 14.375, to the even cent 14.38; 12.25 gives
    // 14.0875, 14.09.
    exec(QStringLiteral("update sp set kcjg=1.15, kcje=13.8 where txm='A'"));
    add("A", "0.5");
    save();
    EXPECT_EQ(stock("A"), QStringLiteral("12.5 1.15 14.38"));
    add("A", "-0.25");
    save();
    EXPECT_EQ(stock("A"), QStringLiteral("12.25 1.15 14.09"));
}

TEST_F(MovementPostingTest, UnauditTakesTheStockBackAtTodaysPriceAndLeavesAHeldDocument)
{
    add("A", "5", "9");
    add("A", "-1");
    const QString dh = save();
    // 10 + 5 − 1 = 14 at the unchanged 4.00.
    EXPECT_EQ(stock("A"), QStringLiteral("14 4 56"));
    // A purchase in between: 14 at 4.00 + 6 at 9.00 = 20 at 5.50.
    {
        StockBook book(*DM1->ADOC1);
        Transaction t(*DM1->ADOC1);
        purchaseposting::post({QStringLiteral("CGD20260512001"), today, {}, {}, {}, {}, {}, {}, {}, {}, {}},
                              {{{QStringLiteral("A"), s(u"可乐"), s(u"瓶")},
                                Money::fromInt(6),
                                Money::fromInt(9),
                                Money::fromInt(54)}},
                              book);
        t.commit();
    }
    EXPECT_EQ(stock("A"), QStringLiteral("20 5.5 110"));

    ASSERT_FALSE(movementposting::unaudit(session, dh));
    // 20 − 4 = 16 at the price the product has now.
    EXPECT_EQ(stock("A"), QStringLiteral("16 5.5 88"));
    // Unaudit removes the stored movement lines and marks the header unsettled. The two rkglc rows
    // stay, so the document can be taken up again.
    EXPECT_TRUE(details(dh).isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select shbj from rkglz where dh=?"), {dh}).toString(), s(u"未审核"));
    EXPECT_EQ(count(QStringLiteral("rkglc"), QStringLiteral("where bj='yz'")), 2);
    // A second unaudit refuses and leaves stock as it was.
    const auto again = movementposting::unaudit(session, dh);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->message, s(u"本单据已经反审！"));
    EXPECT_EQ(stock("A"), QStringLiteral("16 5.5 88"));

    // Held again: taken up (no money columns to read) and settled once more.
    helddocuments::list(*DM1->AQrkz1, w->kind(), s(u"盘"), std::nullopt);
    ASSERT_EQ(DM1->AQrkz1->rowCount(), 1);
    const auto t = helddocuments::takeUp(*w, *DM1->AQrkz1);
    ASSERT_TRUE(t.ok()) << t.refusal().message.toStdString();
    EXPECT_EQ(t->party, s(u"盘点"));
    // hjsl is the held quantity 5 − 1 = 4, and a movement has no amount due.
    EXPECT_EQ(t->hjsl, QStringLiteral("4"));
    EXPECT_EQ(t->due, QString());
    ASSERT_FALSE(movemententry::save(*w, fields(), documententry::Command::Settle, s(u"系统管理员")));
    // Settling again applies +4 at today's 5.50: 16 + 4 = 20 and 88 + 22 = 110.
    EXPECT_EQ(stock("A"), QStringLiteral("20 5.5 110"));
    EXPECT_EQ(details(dh).size(), 2);
}

TEST_F(MovementPostingTest, MissingProductRowsAreMadeFromTheLine)
{
    add("A", "-3", "2.5");
    const QString dh = save();
    // The product row goes; unaudit makes it again with the line's price and the stock taken back.
    exec(QStringLiteral("delete from sp"));
    ASSERT_FALSE(movementposting::unaudit(session, dh));
    // The remade row gets category 未知 and quantity +3 from reversing the −3 line. The line's 2.50
    // becomes both the stock price and jj: 3 × 2.5 = 7.5.
    EXPECT_EQ(
        scalar(QStringLiteral("select lb||' '||kcsl||' '||kcjg||' '||kcje||' '||jj from sp")).toString(),
        s(u"未知 3 2.5 7.5 2.5"));
    // Settling it again on no row: a row from the line as it is.
    exec(QStringLiteral("delete from sp"));
    helddocuments::list(*DM1->AQrkz1, w->kind(), QString(), std::nullopt);
    ASSERT_TRUE(helddocuments::takeUp(*w, *DM1->AQrkz1).ok());
    ASSERT_FALSE(movemententry::save(*w, fields(), documententry::Command::Settle, s(u"系统管理员")));
    // With no product row, the line itself becomes the stock: −3 at 2.50, −7.5.
    EXPECT_EQ(stock("A"), QStringLiteral("-3 2.5 -7.5"));
}

TEST_F(MovementPostingTest, DeleteRemovesTheDocumentAndLeavesStock)
{
    add("A", "5");
    const QString dh = save();
    add("A", "2");
    // Holding stores the second document without touching stock, so only the first document's 5
    // units count: 15 at 4.00.
    const QString held = save(documententry::Command::Hold);
    EXPECT_EQ(stock("A"), QStringLiteral("15 4 60"));
    for (const QString& n : {dh, held}) {
        // Removing succeeds for both the settled and the held document and deletes their header
        // and rkglc rows.
        ASSERT_FALSE(movementposting::remove(session, n));
        EXPECT_EQ(count(QStringLiteral("rkglz"), QStringLiteral("where dh=?"), {n}), 0);
        EXPECT_EQ(count(QStringLiteral("rkglc"), QStringLiteral("where dh=?"), {n}), 0);
    }
    EXPECT_EQ(count(QStringLiteral("rkfx")), 0);
    // Deleting a settled document does not take its stock back, so A stays at 15.
    EXPECT_EQ(stock("A"), QStringLiteral("15 4 60"));
    // Removing a number that is already gone refuses with a message.
    const auto gone = movementposting::remove(session, dh);
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->message, s(u"本单据已被删除！"));
}

TEST_F(MovementPostingTest, ChecksBeforeSavingAndPrinting)
{
    struct Case
    {
        QString jsr, lx;
        bool lines;
        QString message, field;
    };
    const Case cases[] = {
        {s(u"李四"), s(u"盘点"), false, s(u"明细不可为空！"), QString()},
        {QString(), s(u"盘点"), true, s(u"经办人不可为空！"), QStringLiteral("jsr")},
        {s(u"李四"), QStringLiteral("  "), true, s(u"异动原因不可为空！"), QStringLiteral("lx")},
    };
    // A voucher with no lines is refused before any header check.
    EXPECT_EQ(movemententry::voucher(*w, fields()).refusal().message, s(u"明细不可为空！"));
    for (const Case& c : cases) {
        // The first case needs an empty document, so a line is added once, for the cases after it.
        if (c.lines && w->lines()->isEmpty())
            add("A", "1");
        // The type "  " is blank after trimming and is refused on field lx, just as an empty
        // handler is refused on jsr.
        const auto h = movemententry::checkSave(*w, fields(c.lx, c.jsr), QString());
        ASSERT_FALSE(h.ok()) << c.message.toStdString();
        EXPECT_EQ(h.refusal().message, c.message);
        EXPECT_EQ(h.refusal().field, c.field);
    }
    w->lines()->first();
    // Deleting the only line returns no refusal, so the zero-sum pair below starts from an empty
    // document.
    ASSERT_FALSE(documententry::deleteLine(*w));

    // Lines that sum to zero: no amount checks stand in the way.
    add("A", "2");
    add("A", "-2");
    const auto v = movemententry::voucher(*w, fields());
    ASSERT_TRUE(v.ok());
    // 2 − 2 gives a zero amount and the voucher still passes, naming the type as its party.
    EXPECT_EQ(v->totalAmount, QStringLiteral("0"));
    EXPECT_EQ(v->party, s(u"盘点"));
    save();
    // Settling the zero-sum pair stores both lines and leaves A at 10 × 4 = 40.
    EXPECT_EQ(stock("A"), QStringLiteral("10 4 40"));
    EXPECT_EQ(count(QStringLiteral("rkfx")), 2);
}

} // namespace
