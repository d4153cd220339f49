/*
 * Checks the posting of sales documents against a small store database: settling writes the
 * header, its lines, the stock movement and any receipt together, while unauditing and deleting
 * take parts of that back. Refusals leave the tables untouched. Each test works through one retail
 * WorkingLines screen that starts on a fresh number, adds lines through documententry, builds a
 * SalesHeader from the lines' totals and hands it to salesposting. Results are read back as text
 * from sp, xsglz, xsglc, xsfx and skfx. FixedClock pins the date, so numbers take forms such as
 * XSD20260512001.
 */
#include "db/queryobject.h"
#include "sales/salesentry.h"
#include "sales/salesposting.h"
#include "store/clock.h"
#include "store/guards.h"
#include "store/numbering.h"
#include "store/workinglines.h"
#include "testutil/dbfixture.h"
#include "testutil/seed.h"

#include <array>

namespace {

// Every number and stored date below falls on this day, which the fixture's FixedClock also
// reports.
const QDate today(2026, 5, 12);

// Parses a decimal literal into Money so that expected amounts compare as Money rather than as
// text.
Money m(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

/// A retail screen's working set over products A (stock 2 at 5.00) and B (stock 10 at 1.15).
class SalesPostingTest : public DbFixture
{
protected:
    void SetUp() override
    {
        // The screen is made before the products are inserted, and start() then draws its first
        // number, so a test begins on the day's first free number.
        DbFixture::SetUp();
        w = std::make_unique<WorkingLines>(session, documentKind(DocKind::Retail));
        exec(QStringLiteral(
            "insert into sp (lb, txm, ppgg, dw, xjls, xjpf, kcsl, kcjg, kcje) values "
            "('饮料','A','可乐','瓶',8,7,2,5,10), ('饮料','B','雪碧','瓶',2.35,2,10,1.15,11.5)"));
        start();
    }
    void start()
    {
        // next() returns a Checked value; a refusal ends the setup here instead of starting a
        // screen without a number.
        const Checked<QString> n = numbering::next(session, documentKind(DocKind::Retail));
        ASSERT_TRUE(n.ok());
        w->startNew(*n);
    }
    void add(const char* txm, const char* sl, const char* jg = nullptr)
    {
        const auto offer = documententry::lookupCode(*DM1->ADOC1, w->kind(), QString::fromLatin1(txm));
        // With no price given, the lookup's price for the screen's kind is used (8 for A at
        // retail). An unknown code falls back to 0, so addLine rather than the lookup decides the
        // refusal.
        const QString price =
            jg ? QString::fromLatin1(jg) : (offer ? offer->price.toTotal() : QStringLiteral("0"));
        const auto r = documententry::addLine(*w, offer, price, QString::fromLatin1(sl));
        ASSERT_TRUE(r.ok()) << r.refusal().message.toStdString();
    }
    SalesHeader header(const char* yhe, const char* sse)
    {
        // The header is built from the screen's current totals: yhe is the rounding-off, the due
        // amount is the total less yhe, and sse is what was received. For A 1 at 8 and B 1 at 2.35
        // with yhe 0.35, the total of 10.35 leaves 10 due.
        const WorkingLines::Totals t = documententry::totals(*w);
        return {w->number(),
                today,
                QStringLiteral("张三"),
                QStringLiteral("李四"),
                QString(),
                QStringLiteral("系统管理员"),
                t.quantity,
                t.amount,
                m(yhe),
                t.amount - m(yhe),
                m(sse)};
    }
    void settle(const char* yhe = "0", const char* sse = "0")
    {
        // settle returns an empty optional on success and a refusal otherwise, hence ASSERT_FALSE.
        const auto r = salesposting::settle(*w, header(yhe, sse));
        ASSERT_FALSE(r) << r->message.toStdString();
    }
    QString stock(const char* txm)
    {
        // Formats quantity, unit cost and stock value of the first sp row with this code as
        // kcsl@kcjg=kcje. Two units at 5 read 2@5=10, and a sale of 3 from there reads -1@5=-5.
        return QStringLiteral("%1@%2=%3")
            .arg(Money::fromVariant(scalar(QStringLiteral("select kcsl from sp where txm=? order by id"),
                                           {QString::fromLatin1(txm)}))
                     .toTotal(),
                 Money::fromVariant(scalar(QStringLiteral("select kcjg from sp where txm=? order by id"),
                                           {QString::fromLatin1(txm)}))
                     .toTotal(),
                 Money::fromVariant(scalar(QStringLiteral("select kcje from sp where txm=? order by id"),
                                           {QString::fromLatin1(txm)}))
                     .toTotal());
    }
    QString receipts(const QString& dh)
    {
        DM1->AQ1->clearSql();
        // Lists the receipts of one number as "je bz shbj", joined by ';' in insertion order; no
        // receipt gives the empty string.
        DM1->AQ1->add(QStringLiteral("select je, bz, shbj from skfx where dh=? order by id"), dh);
        DM1->AQ1->open();
        QStringList out;
        for (int r = 0; r < DM1->AQ1->rowCount(); ++r)
            out << DM1->AQ1->textAt(r, 0) + u' ' + DM1->AQ1->textAt(r, 1) + u' ' + DM1->AQ1->textAt(r, 2);
        DM1->AQ1->close();
        return out.join(u';');
    }

    // Held as a member so the date is fixed before SetUp runs and draws the first number.
    FixedClock clock{today};
    std::unique_ptr<WorkingLines> w;
};

TEST_F(SalesPostingTest, SettleWritesHeaderDetailsStockAndReceiptTogether)
{
    struct Case
    {
        const char* name;
        std::vector<std::array<const char*, 3>> lines; // code, quantity, price
        const char* yhe;
        const char* sse;
        const char* stockA;
        const char* receipt;
        const char* qk;
    };
    // Three of A at 8 is 24, all received, so stock goes from 2 to -1 at cost 5 and nothing is
    // owed. A return of 2 at 8 adds 2 to stock and, with nothing paid, leaves qk -16 and no
    // receipt. The refund of -20 less a rounding-off of -0.5 is -19.5, paid back in full. The last
    // case sells 10.35, rounds off 0.35 and takes 5 of the 10 due, so 5 is owed.
    const Case cases[] = {
        {"3 sold of stock 2", {{"A", "3", "8"}}, "0", "24", "-1@5=-5", "24 零售业务 已审核", "0"},
        {"a return adds stock", {{"A", "-2", "8"}}, "0", "0", "4@5=20", "", "-16"},
        {"refund with money paid back",
         {{"A", "-2", "10"}},
         "-0.5",
         "-19.5",
         "4@5=20",
         "-19.5 零售业务 已审核",
         "0"},
        {"part paid leaves a debt",
         {{"A", "1", "8"}, {"B", "1", "2.35"}},
         "0.35",
         "5",
         "1@5=5",
         "5 零售业务 已审核",
         "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from A's stock of 2 valued at 10, whatever the previous case posted.
        exec(QStringLiteral("update sp set kcsl=2, kcje=10 where txm='A'"));
        for (const auto& [txm, sl, jg] : c.lines)
            add(txm, sl, jg);
        // Taken before settling, because settle may store under another number when this one is
        // taken.
        const QString dh = w->number();
        settle(c.yhe, c.sse);
        EXPECT_EQ(stock("A"), QString::fromLatin1(c.stockA));
        EXPECT_EQ(receipts(dh), QString::fromUtf8(c.receipt));
        EXPECT_EQ(count(QStringLiteral("xsfx"), QStringLiteral("where dh=?"), {dh}), int(c.lines.size()));
        EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where dh=? and bj='yz'"), {dh}),
                  int(c.lines.size()));
        EXPECT_EQ(scalar(QStringLiteral("select shbj from xsglz where dh=?"), {dh}).toString(),
                  audit::audited());
        EXPECT_EQ(Money::fromVariant(scalar(QStringLiteral("select qk from xsglz where dh=?"), {dh})),
                  m(c.qk));
        // Settle leaves the screen on the number it stored, so the next case starts on the one
        // after it.
        const auto next = numbering::following(w->kind(), dh);
        ASSERT_TRUE(next.ok());
        w->startNew(*next);
    }
}

TEST_F(SalesPostingTest, ANumberStoredMeanwhileIsAnsweredWithTheNextFreeOne)
{
    // Another till stored a held document, and a receipt, under the numbers after this screen's.
    const QString mine = w->number();
    // Numbers 1 and 2 get held headers and number 3 a receipt, so the first number free in both
    // tables is 4.
    const QString taken2 = numbering::compose(QStringLiteral("XSD"), today, 2);
    for (const QString& dh : {mine, taken2})
        seed::Document(DocKind::Retail, dh, QStringLiteral("2026-05-12"))
            .party(QStringLiteral("王五"))
            .held()
            .store(*DM1->ADOC1);
    exec(QStringLiteral("insert into skfx (dh, je) values (?, 1)"),
         {numbering::compose(QStringLiteral("XSD"), today, 3)});
    add("A", "1");
    settle("0", "8");

    const QString stored = numbering::compose(QStringLiteral("XSD"), today, 4);
    EXPECT_EQ(w->number(), stored);
    // The held document already under the screen's old number keeps its own customer; nothing of
    // the settle went to it.
    EXPECT_EQ(scalar(QStringLiteral("select kh from xsglz where dh=?"), {mine}).toString(),
              QStringLiteral("王五"));
    EXPECT_EQ(scalar(QStringLiteral("select kh from xsglz where dh=?"), {stored}).toString(),
              QStringLiteral("张三"));
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where dh=? and bj='yz'"), {stored}), 1);
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where dh=?"), {mine}), 0);
    EXPECT_EQ(count(QStringLiteral("xsfx"), QStringLiteral("where dh=?"), {stored}), 1);
    EXPECT_EQ(receipts(stored), QStringLiteral("8 零售业务 已审核"));
    EXPECT_EQ(stock("A"), QStringLiteral("1@5=5"));
    // Numbering continues after the stored number, at 5.
    EXPECT_EQ(*numbering::following(w->kind(), w->number()),
              numbering::compose(QStringLiteral("XSD"), today, 5));
}

TEST_F(SalesPostingTest, AClashWithTheDaysNumbersUsedUpStoresNothing)
{
    const QString mine = w->number();
    // With 999 also taken, no number is left for the day after the clash.
    for (const QString& dh : {mine, numbering::compose(QStringLiteral("XSD"), today, 999)})
        seed::Document(DocKind::Retail, dh, QStringLiteral("2026-05-12")).held().store(*DM1->ADOC1);
    add("A", "1");
    const auto r = salesposting::settle(*w, header("0", "8"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, guards::dailyLimitReached());
    // The refusal keeps the screen's number and its line, which stays stored as pending ('dz')
    // under that number.
    EXPECT_EQ(w->number(), mine);
    EXPECT_EQ(w->lines()->rowCount(), 1);
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where dh=? and bj='dz'"), {mine}), 1);
    // Only the two seeded headers exist, and A's stock is unchanged.
    EXPECT_EQ(count(QStringLiteral("xsglz")), 2);
    EXPECT_EQ(stock("A"), QStringLiteral("2@5=10"));
}

TEST_F(SalesPostingTest, TheDatabaseHoldsEachNumberOnce)
{
    const QString dh = w->number();
    seed::Document(DocKind::Retail, dh, QStringLiteral("2026-05-12")).held().store(*DM1->ADOC1);
    // A wholesale header may not reuse a retail number; the database rejects the second header
    // with a DatabaseError.
    EXPECT_THROW(seed::Document(DocKind::Wholesale, dh, QStringLiteral("2026-05-12")).store(*DM1->ADOC1),
                 DatabaseError);
}

TEST_F(SalesPostingTest, AWholesaleReceiptSaysSo)
{
    // A wholesale screen set up alongside the retail one from SetUp, on the same session.
    WorkingLines pf(session, documentKind(DocKind::Wholesale));
    const auto n = numbering::next(session, pf.kind());
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(*n, QStringLiteral("PFD20260512001"));
    pf.startNew(*n);
    const auto offer = documententry::lookupCode(*DM1->ADOC1, pf.kind(), QStringLiteral("A"));
    ASSERT_TRUE(offer);
    // The wholesale lookup prices A at its xjpf of 7 rather than at 8.
    EXPECT_EQ(offer->price, m("7"));
    ASSERT_TRUE(documententry::addLine(pf, offer, QStringLiteral("7"), QStringLiteral("2")).ok());
    add("B", "1"); // the retail screen's pending line is not part of the wholesale document
    const WorkingLines::Totals t = documententry::totals(pf);
    ASSERT_FALSE(salesposting::settle(pf, {*n, today, QStringLiteral("张三"), QStringLiteral("李四"),
                                           QString(), QStringLiteral("系统管理员"), t.quantity, t.amount,
                                           Money(), t.amount, t.amount}));
    // Two at 7 is 14, received in full and remarked as wholesale business.
    EXPECT_EQ(receipts(*n), QStringLiteral("14 批发业务 已审核"));
    EXPECT_EQ(count(QStringLiteral("xsfx")), 1);
    // B's stock is untouched and its retail line stays pending, because settling one screen posts
    // only that screen's lines.
    EXPECT_EQ(stock("B"), QStringLiteral("10@1.15=11.5"));
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where bj='dz'")), 1);
}

TEST_F(SalesPostingTest, DetailsCarryCostAndMargin)
{
    add("B", "1.5");
    const QString dh = w->number();
    settle("0", "3.52");
    DM1->AQ1->clearSql();
    DM1->AQ1->add(QStringLiteral("select sl, jg, je, cbjg, cbje, maoli, kh, jsr, rq from xsfx where dh=?"),
                  dh);
    DM1->AQ1->open();
    QStringList got;
    for (int c = 0; c < 9; ++c)
        got << DM1->AQ1->textAt(0, c);
    // 1.5 at 2.35 is 3.525, stored as 3.52; the cost of 1.5 × 1.15 = 1.725 is stored as 1.72; the
    // margin is 1.8.
    EXPECT_EQ(got.join(u' '), QStringLiteral("1.5 2.35 3.52 1.15 1.72 1.8 张三 李四 2026-05-12"));
    // The 8.5 left at 1.15 is valued at 9.775, stored as 9.78.
    EXPECT_EQ(stock("B"), QStringLiteral("8.5@1.15=9.78"));
}

TEST_F(SalesPostingTest, DeletedProductComesBackUnclassifiedAtTheLinesCost)
{
    add("B", "2");
    // The product row is removed after the line was added, so the line still carries its cost of
    // 1.15.
    exec(QStringLiteral("delete from sp where txm='B'"));
    settle();
    // Settling inserts the row again with lb 未知 and stock -2 valued at that cost, giving -2.3.
    EXPECT_EQ(scalar(QStringLiteral("select lb from sp where txm='B'")).toString(), QStringLiteral("未知"));
    EXPECT_EQ(stock("B"), QStringLiteral("-2@1.15=-2.3"));
}

TEST_F(SalesPostingTest, SettleUnauditSettleIsOneSettlement)
{
    add("A", "3");
    add("B", "1");
    const QString dh = w->number();
    // Three of A at 8 and one of B at 2.35 comes to 26.35, of which 20 is received.
    settle("0", "20");
    // A later payment of the debt is removed with the settle-time receipt.
    exec(QStringLiteral("insert into skfx (dh, je, bz, shbj) values (?, 6.35, '收款', '已审核')"), {dh});
    exec(QStringLiteral("update xsglz set sse=26.35, qk=0 where dh=?"), {dh});
    // unaudit returns an empty optional on success. It puts back the stock of both lines, drops
    // the details and every receipt of the number, including the later payment, and marks the
    // header unaudited.
    EXPECT_FALSE(salesposting::unaudit(session, dh));
    EXPECT_EQ(stock("A"), QStringLiteral("2@5=10"));
    EXPECT_EQ(stock("B"), QStringLiteral("10@1.15=11.5"));
    EXPECT_EQ(count(QStringLiteral("xsfx")), 0);
    EXPECT_EQ(receipts(dh), QString());
    EXPECT_EQ(scalar(QStringLiteral("select shbj from xsglz where dh=?"), {dh}).toString(),
              audit::notAudited());
    // The unaudit also leaves the shared detail query AQxsfx1 bound to this single value.
    EXPECT_EQ(DM1->AQxsfx1->boundValues(), QVariantList{QStringLiteral("刷新数据")});
    // A second unaudit is refused as a warning.
    EXPECT_EQ(salesposting::unaudit(session, dh), Refusal::asWarning(salesposting::alreadyUnaudited()));

    w->takeUp(dh);
    SalesHeader h = header("0", "26.35");
    // Taken up again and settled with all 26.35 received, the same number holds one header, two
    // details and one receipt.
    settle("0", "26.35");
    // Stock moves only once: 2 less 3 gives -1 again.
    EXPECT_EQ(stock("A"), QStringLiteral("-1@5=-5"));
    EXPECT_EQ(count(QStringLiteral("xsfx"), QStringLiteral("where dh=?"), {dh}), 2);
    EXPECT_EQ(receipts(dh), QStringLiteral("26.35 零售业务 已审核"));
    EXPECT_EQ(count(QStringLiteral("xsglz")), 1);
    // Settled once more from the same screen: refused, nothing written.
    EXPECT_EQ(salesposting::settle(*w, h), Refusal::asWarning(salesposting::documentAudited()));
    EXPECT_EQ(stock("A"), QStringLiteral("-1@5=-5"));
}

TEST_F(SalesPostingTest, DeleteLeavesStockAndReceipts)
{
    add("A", "1");
    const QString dh = w->number();
    settle("0", "8");
    // remove returns an empty optional on success.
    EXPECT_FALSE(salesposting::remove(session, dh));
    EXPECT_EQ(count(QStringLiteral("xsglz")), 0);
    EXPECT_EQ(count(QStringLiteral("xsglc")), 0);
    EXPECT_EQ(count(QStringLiteral("xsfx")), 0);
    // Deleting an audited document removes the header, its lines and its details, but neither its
    // receipt nor its stock movement.
    EXPECT_EQ(receipts(dh), QStringLiteral("8 零售业务 已审核"));
    EXPECT_EQ(stock("A"), QStringLiteral("1@5=5"));
    EXPECT_EQ(salesposting::remove(session, dh), Refusal::asWarning(salesposting::documentGone()));
    EXPECT_EQ(salesposting::unaudit(session, dh), Refusal::asWarning(salesposting::documentGone()));
    // The number the receipt still carries is not issued again.
    const auto n = numbering::next(session, w->kind());
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(*n, QStringLiteral("XSD20260512002"));
}

TEST_F(SalesPostingTest, HoldThenChangeOfADocumentDeletedElsewhereIsRefused)
{
    add("A", "1");
    const QString dh = w->number();
    // Holding stores the header and lines, but no receipt and no stock movement.
    ASSERT_FALSE(salesposting::hold(*w, header("0", "8")));
    EXPECT_EQ(count(QStringLiteral("skfx")), 0);
    EXPECT_EQ(stock("A"), QStringLiteral("2@5=10"));
    w->takeUp(dh);
    ASSERT_FALSE(salesposting::remove(session, dh));
    // The screen still holds its lines, yet the settle finds the number gone and is refused before
    // writing.
    EXPECT_EQ(salesposting::settle(*w, header("0", "8")), Refusal::asWarning(salesposting::documentGone()));
    EXPECT_EQ(count(QStringLiteral("xsglz")), 0);
    EXPECT_EQ(count(QStringLiteral("xsfx")), 0);
    EXPECT_EQ(stock("A"), QStringLiteral("2@5=10"));
}

TEST_F(SalesPostingTest, AFailedSettleStoresNothingAndShowsTheLinesAgain)
{
    add("A", "1");
    add("B", "1");
    // The second stock write fails: nothing of the settle may stay.
    exec(QStringLiteral("create trigger fail before update on sp when new.txm='B' "
                        "begin select raise(abort, 'disk full'); end"));
    // The failure escapes as an exception rather than as a refusal.
    EXPECT_THROW(salesposting::settle(*w, header("0", "10.35")), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("xsglz")), 0);
    EXPECT_EQ(count(QStringLiteral("xsfx")), 0);
    EXPECT_EQ(count(QStringLiteral("skfx")), 0);
    // Both lines stay pending, and A's stock write, made before B's failed, is undone with the
    // rest.
    EXPECT_EQ(count(QStringLiteral("xsglc"), QStringLiteral("where bj='dz'")), 2);
    EXPECT_EQ(stock("A"), QStringLiteral("2@5=10"));
    // The screen keeps both lines, so the same settle succeeds once the trigger is dropped.
    EXPECT_EQ(w->lines()->rowCount(), 2);
    exec(QStringLiteral("drop trigger fail"));
    settle("0", "10.35");
    EXPECT_EQ(stock("A"), QStringLiteral("1@5=5"));
}

TEST_F(SalesPostingTest, TheCodeLookupReadsTheRowAsItIsNowAndOutlivesAClosedConnection)
{
    // Before the change, A is priced at its retail price of 8.
    ASSERT_EQ(documententry::lookupCode(*DM1->ADOC1, w->kind(), QStringLiteral("A"))->price, m("8"));
    exec(QStringLiteral("update sp set xjls=9.5, ppgg='大可乐' where txm='A'"));
    auto a = documententry::lookupCode(*DM1->ADOC1, w->kind(), QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ppgg, QStringLiteral("大可乐"));
    EXPECT_EQ(a->price, m("9.5"));
    // The cost comes from kcjg and the stock from kcsl, both read as the row now stands.
    EXPECT_EQ(a->cost, m("5"));
    EXPECT_EQ(a->kcsl, m("2"));
    // Backup, restore and compaction close the connection: the prepared lookup goes with it.
    DM1->closeConnection();
    EXPECT_FALSE(DM1->ADOC1->isOpen());
    DM1->reopenConnection();
    a = documententry::lookupCode(*DM1->ADOC1, w->kind(), QStringLiteral("B"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ppgg, QStringLiteral("雪碧"));
    // An unknown code gives neither an offer nor the flag for several matches.
    const documententry::CodeMatch none =
        documententry::matchCode(*DM1->ADOC1, w->kind(), QStringLiteral("Z"));
    EXPECT_FALSE(none.offer);
    EXPECT_FALSE(none.several);
}

TEST_F(SalesPostingTest, EntryRulesRefuseInOrder)
{
    exec(QStringLiteral(
        "insert into sp (txm, ppgg, dw, xjls) values ('C','纸巾','包',3), ('C','纸巾','箱',30)"));
    EXPECT_FALSE(
        documententry::lookupCode(*DM1->ADOC1, w->kind(), QStringLiteral("C"))); // one code in two units
    EXPECT_TRUE(documententry::matchCode(*DM1->ADOC1, w->kind(), QStringLiteral("C")).several);
    // A line without a product is refused as a notice that names ppgg as the field to focus.
    EXPECT_EQ(documententry::addLine(*w, std::nullopt, QStringLiteral("3"), QStringLiteral("1")).refusal(),
              Refusal::asNotice(QStringLiteral("商品不可为空！"), QStringLiteral("ppgg")));
    const auto a = documententry::lookupCode(*DM1->ADOC1, w->kind(), QStringLiteral("A"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->price, m("8"));
    // A quantity of "-" counts as zero.
    EXPECT_EQ(documententry::addLine(*w, a, QStringLiteral("8"), QStringLiteral("-")).refusal(),
              Refusal::asNotice(QStringLiteral("数量不可为零！"), QStringLiteral("sl")));
    EXPECT_EQ(documententry::addLine(*w, a, QStringLiteral("."), QStringLiteral("1")).refusal().message,
              QStringLiteral("单价不是有效的数值！"));

    // The fields start with no handler and zero totals. Each step below fills what the last
    // refusal named, so the rules appear in the order they are checked: handler, then customer,
    // then lines.
    documententry::Fields f{w->number(),         today,
                            QString(),           QStringLiteral("张三"),
                            QString(),           QStringLiteral("0"),
                            QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("0"), QStringLiteral("0")};
    const auto refusal = [&] {
        const auto r =
            salesentry::checkSave(*w, f, documententry::Command::Settle, QStringLiteral("系统管理员"));
        return r.ok() ? QString() : r.refusal().message;
    };
    EXPECT_EQ(refusal(), QStringLiteral("经办人不可为空！"));
    f.jsr = QStringLiteral("李四");
    // A customer of blanks counts as empty.
    f.party = QStringLiteral("  ");
    EXPECT_EQ(refusal(), QStringLiteral("客户不可为空！"));
    f.party = QStringLiteral("张三");
    EXPECT_EQ(refusal(), QStringLiteral("明细不可为空！"));
    EXPECT_EQ(documententry::checkDeleteLine(*w), Refusal::asWarning(QStringLiteral("没有明细可删除！")));

    // The picker's choice: unmerged lines of quantity 1 at the kind's price, with cost and margin.
    DM1->AQsp1->setSql(QStringLiteral("select * from sp where txm='A'"));
    DM1->AQsp1->open();
    ASSERT_FALSE(documententry::chooseProduct(*w, *DM1->AQsp1));
    ASSERT_FALSE(documententry::chooseProduct(*w, *DM1->AQsp1));
    EXPECT_EQ(w->lines()->rowCount(), 2);
    // Each chosen line has a margin of 8 − 5 = 3, and two lines at 8 total 16.
    EXPECT_EQ(w->lines()->money(QStringLiteral("maoli")), m("3"));
    EXPECT_EQ(w->totals().amount, m("16"));
    f.hjsl = QStringLiteral("2");
    f.hjje = QStringLiteral("16");
    // A yhe of "-" is read as zero.
    f.yhe = QStringLiteral("-");
    f.due = QStringLiteral("16");
    f.settled = QStringLiteral("16.001");
    const auto h = salesentry::checkSave(*w, f, documententry::Command::Settle, QStringLiteral("系统管理员"));
    ASSERT_TRUE(h.ok()) << h.refusal().message.toStdString();
    // The received 16.001 is kept to cents, giving 16.
    EXPECT_EQ(h->sse, m("16"));
    EXPECT_EQ(h->yhe, Money());

    const auto v = salesentry::voucher(*w, f);
    ASSERT_TRUE(v.ok());
    EXPECT_EQ(v->number, w->number());
    // The voucher shows the received amount as text with two decimals.
    EXPECT_EQ(v->received, QStringLiteral("16.00"));
    EXPECT_EQ(v->lines->rowCount(), 2);

    DbFixture::exec(QStringLiteral("delete from sp"));
    DM1->AQsp1->reopen();
    // With no product left, the picker has nothing to choose and refuses.
    EXPECT_EQ(documententry::chooseProduct(*w, *DM1->AQsp1),
              Refusal::asWarning(QStringLiteral("没有商品可选择！")));
}

} // namespace
