/*
 * Checks the purchase entry rules: entrymoney::checkAmounts over a table of total, yhe and sfe
 * values for each of three commands, then purchaseentry::checkSave and save on a DbFixture
 * database holding one product. The PurchaseEntryTest fixture starts a new numbered document in a
 * WorkingLines of the Purchase kind. Its fields builds header fields from the current totals, and
 * refusal runs checkSave with Settle and returns the refusal's message, or an empty string when it
 * passes. The FixedClock fixes the day, so the numbering and the held document's date can be
 * predicted.
 */
#include "app/datamodule.h"
#include "db/queryobject.h"
#include "purchasing/purchaseentry.h"
#include "store/clock.h"
#include "store/entrymoney.h"
#include "store/helddocuments.h"
#include "store/numbering.h"
#include "store/workinglines.h"
#include "testutil/dbfixture.h"

namespace {

using documententry::Command;

// The day the fixture's FixedClock returns, which makes the first number CGD20260512001.
const QDate today(2026, 5, 12);

Money m(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

TEST(PurchaseEntry, AmountChecksInThePaymentWords)
{
    struct Case
    {
        const char* total;
        const char* yhe;
        const char* sfe;
        const char* message; // empty: accepted
        const char* field;
    };
    // Positive totals are held to the payment rules, negative totals to the refund rules, and a
    // zero total allows only zero in both yhe and sfe.
    const Case cases[] = {
        {"100", "0.5", "50", "", ""}, // payable 99.5, a debt of 49.5
        {"100", "-1", "0", "付款单据，抹零额不可为负数！", "yhe"},
        {"100", "100.01", "0", "付款单据，抹零额不可大于总金额！", "yhe"},
        {"100", "0", "-1", "付款单据，实付额不可为负数！", "sfe"},
        {"100", "0.5", "99.51", "付款单据，实付额不可大于应付额！", "sfe"},
        {"-20", "-0.5", "-19.5", "", ""},
        {"-20", "0.5", "0", "退款单据，抹零额不可为正数！", "yhe"},
        {"-20", "-20.01", "0", "退款单据，抹零额不可小于总金额！", "yhe"},
        {"-20", "0", "1", "退款单据，实付额不可为正数！", "sfe"},
        {"-20", "-0.5", "-25", "退款单据，实付额不可小于应付额！", "sfe"},
        {"0", "0.01", "0", "总金额为零，抹零额只可为零！", "yhe"},
        {"0", "0", "-0.01", "总金额为零，实付额只可为零！", "sfe"},
    };
    const DocumentKind& cg = documentKind(DocKind::Purchase);
    // The same rules hold for every command, so each case runs three times.
    for (const Command command : {Command::Settle, Command::Hold, Command::Print})
        for (const Case& c : cases) {
            const auto r =
                entrymoney::checkAmounts(cg, m(c.total), m(c.yhe), m(c.total) - m(c.yhe), m(c.sfe), command);
            EXPECT_EQ(r ? r->message : QString(), QString::fromUtf8(c.message))
                << c.total << " " << c.yhe << " " << c.sfe;
            EXPECT_EQ(r ? r->field : QString(), QString::fromLatin1(c.field));
        }
}

class PurchaseEntryTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        w = std::make_unique<WorkingLines>(session, documentKind(DocKind::Purchase));
        // Product A's jj of 4.5 is the price the code lookup offers below.
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, jj, xjpf, xjls, kcsl, kcjg, kcje) values "
                            "('饮料','A','可乐','瓶',4.5,7,8,10,5,50)"));
        // With no earlier document, the first number of the day ends in 001.
        const Checked<QString> n = numbering::next(session, w->kind());
        ASSERT_TRUE(n.ok());
        EXPECT_EQ(*n, QStringLiteral("CGD20260512001"));
        w->startNew(*n);
    }
    documententry::Fields fields(const char* ghs)
    {
        const WorkingLines::Totals t = w->totals();
        // The name passed in has spaces round it, and checkSave must trim them, as jsr comes back
        // without them.
        return {w->number(),
                today,
                QStringLiteral(" 李四 "),
                QString::fromUtf8(ghs),
                QString(),
                t.quantity.toTotal(),
                t.amount.toTotal(),
                QStringLiteral("0"),
                t.amount.toTotal(),
                QStringLiteral("2")};
    }
    QString refusal(const documententry::Fields& f)
    {
        const auto h = purchaseentry::checkSave(*w, f, Command::Settle, QStringLiteral("系统管理员"));
        return h.ok() ? QString() : h.refusal().message;
    }

    FixedClock clock{today};
    std::unique_ptr<WorkingLines> w;
};

TEST_F(PurchaseEntryTest, LinesAtThePurchasePriceAndTheHeaderChecks)
{
    const auto offer = documententry::lookupCode(*DM1->ADOC1, w->kind(), QStringLiteral("A"));
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->price, m("4.5"));
    EXPECT_EQ(refusal(fields("东方批发")), QStringLiteral("明细不可为空！"));
    // The price 1.015 rounds to two places with ties to even, giving 1.02, and the amount is 1.02
    // × 2 = 2.04.
    const auto added = documententry::addLine(*w, offer, QStringLiteral("1.015"), QStringLiteral("2"));
    ASSERT_TRUE(added.ok());
    EXPECT_EQ(added->jg, QStringLiteral("1.02")); // ties to even
    EXPECT_EQ(w->lines()->money(QStringLiteral("je")), m("2.04"));

    // A supplier of only spaces counts as empty.
    EXPECT_EQ(refusal(fields("  ")), QStringLiteral("厂商不可为空！"));
    documententry::Fields f = fields("东方批发");
    f.settled = QStringLiteral("x");
    EXPECT_EQ(refusal(f), QStringLiteral("实付额不是有效的数值！"));
    const auto h =
        purchaseentry::checkSave(*w, fields("东方批发"), Command::Settle, QStringLiteral("系统管理员"));
    ASSERT_TRUE(h.ok()) << h.refusal().message.toStdString();
    EXPECT_EQ(h->jsr, QStringLiteral("李四"));
    EXPECT_EQ(h->yfe, m("2.04"));
    // With yhe 0 the payable is 2.04, and sfe 2 leaves qk = 2.04 − 2 = 0.04.
    EXPECT_EQ(h->qk(), m("0.04"));

    // Held, it is listed by supplier among the held purchases and taken up with its payment fields.
    ASSERT_FALSE(purchaseentry::save(*w, fields("东方批发"), Command::Hold, QStringLiteral("系统管理员")));
    // A filter the held supplier does not contain lists nothing, while part of its name lists the
    // one held document.
    helddocuments::list(*DM1->AQcgz1, w->kind(), QStringLiteral("西"), std::nullopt);
    EXPECT_EQ(DM1->AQcgz1->rowCount(), 0);
    helddocuments::list(*DM1->AQcgz1, w->kind(), QStringLiteral("东方"), std::nullopt);
    ASSERT_EQ(DM1->AQcgz1->rowCount(), 1);
    // Taking up gives back the header fields as text and reloads the one line, leaving the working
    // set in Change state.
    const auto t = helddocuments::takeUp(*w, *DM1->AQcgz1);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->party, QStringLiteral("东方批发"));
    EXPECT_EQ(t->due, QStringLiteral("2.04"));
    EXPECT_EQ(t->settled, QStringLiteral("2"));
    EXPECT_EQ(w->state(), WorkingLines::State::Change);
    EXPECT_EQ(w->lines()->rowCount(), 1);
}

} // namespace
