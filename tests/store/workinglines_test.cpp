/*
 * Checks WorkingLines, which keeps the lines of the document open on an entry screen directly in
 * the kind's line table, told apart by the bj mark. yz marks stored lines, dz lines added or
 * changed and not yet stored, and ds stored lines deleted or replaced while a held document is
 * changed. startNew and takeUp pick the new or change state, and addLine, deleteCurrentLine and
 * beginLineChange alter lines. linesStored, abandon and close settle the marks: storing makes dz
 * yz and drops ds, while abandoning or closing drops dz and turns ds back to yz.
 */
#include "db/queryobject.h"
#include "store/workinglines.h"
#include "testutil/dbfixture.h"

#include <functional>

namespace {

// held matches the two lines SetUp writes; fresh has no lines until a test adds them.
const QString held = QStringLiteral("XSD20260511001");
const QString fresh = QStringLiteral("XSD20260512001");

/// A held retail document with two saved lines, a saved wholesale document, and a retail screen's lines.
class WorkingLinesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // All three lines start stored, and the wholesale line shares xsglc with the retail ones,
        // so every test can see whether another document's line is touched.
        line(QStringLiteral("xsglc"), held, QStringLiteral("yz"), QStringLiteral("L1"));
        line(QStringLiteral("xsglc"), held, QStringLiteral("yz"), QStringLiteral("L2"));
        line(QStringLiteral("xsglc"), QStringLiteral("PFD20260511001"), QStringLiteral("yz"),
             QStringLiteral("W1"));
    }
    void line(const QString& table, const QString& dh, const QString& bj, const QString& txm)
    {
        // Each line gets sl 1, jg 2 and je 2, with ppgg equal to the code. The table name goes in
        // through arg because a bound value cannot name a table.
        exec(QStringLiteral("insert into %1 (dh, bj, txm, ppgg, sl, jg, je) values (?, ?, ?, ?, 1, 2, 2)")
                 .arg(table),
             {dh, bj, txm, txm});
    }
    /// Every line of the table as "txm:bj", in the order they were written.
    QStringList table(const QString& name = QStringLiteral("xsglc"))
    {
        // Ordered by id, so a row updated in place keeps its position and a row inserted later,
        // such as a hidden copy, shows at the end.
        DM1->AQ1->setSql(QStringLiteral("select txm, bj from %1 order by id").arg(name));
        DM1->AQ1->open();
        QStringList out;
        for (DM1->AQ1->first(); !DM1->AQ1->eof(); DM1->AQ1->next())
            out << DM1->AQ1->text(QStringLiteral("txm")) + u':' + DM1->AQ1->text(QStringLiteral("bj"));
        return out;
    }
    /// The codes of the shown lines, in their order.
    static QStringList shown(const WorkingLines& w)
    {
        QStringList out;
        // Reads the screen's own rows, which leave out ds lines still in the table.
        for (int r = 0; r < w.lines()->rowCount(); ++r)
            out << w.lines()->textAt(r, w.lines()->fieldIndex(QStringLiteral("txm")));
        return out;
    }
    static void add(WorkingLines& w, const char* txm)
    {
        // je is given as 3.00, the product of sl and jg, so three lines total 4.5 and 9.
        w.addLine({{QStringLiteral("txm"), QString::fromLatin1(txm)},
                   {QStringLiteral("ppgg"), QString::fromLatin1(txm)},
                   {QStringLiteral("sl"), QStringLiteral("1.5")},
                   {QStringLiteral("jg"), QStringLiteral("2")},
                   {QStringLiteral("je"), QStringLiteral("3.00")}});
    }
    /// What the line editor does to the current line: keep what is stored, then write the new quantity.
    void change(WorkingLines& w, const char* sl)
    {
        Transaction t(*DM1->ADOC1);
        // beginLineChange comes before the new value is written, so the stored values can be kept
        // first; the transaction commits both steps together.
        w.beginLineChange();
        w.lines()->setValue(QStringLiteral("sl"), QString::fromLatin1(sl));
        w.lines()->post();
        t.commit();
    }
    /// Moves to the shown line with that code.
    static void pick(WorkingLines& w, const char* txm)
    {
        const int idx = int(shown(w).indexOf(QString::fromLatin1(txm)));
        // A fatal assertion in this helper ends only the helper, not the calling test.
        ASSERT_GE(idx, 0) << txm;
        w.lines()->moveTo(idx);
    }
    static QStringList list(std::initializer_list<const char*> items)
    {
        QStringList l;
        for (const char* i : items)
            l << QString::fromLatin1(i);
        return l;
    }
    const QStringList untouched = list({"L1:yz", "L2:yz", "W1:yz"});
};

TEST_F(WorkingLinesTest, NewStateAddDeleteAndStore)
{
    WorkingLines w(session, documentKind(DocKind::Retail));
    w.startNew(fresh);
    EXPECT_EQ(w.stateText(), QStringLiteral("新增"));
    EXPECT_EQ(w.title(), QStringLiteral("新增零售出库单"));
    EXPECT_TRUE(shown(w).isEmpty());
    add(w, "A");
    add(w, "B");
    add(w, "C");
    EXPECT_EQ(shown(w), list({"A", "B", "C"}));
    EXPECT_EQ(table(), untouched + list({"A:dz", "B:dz", "C:dz"}));
    EXPECT_EQ(w.totals().quantity.toTotal(), QStringLiteral("4.5"));
    EXPECT_EQ(w.totals().amount.toTotal(), QStringLiteral("9"));

    pick(w, "B");
    // A dz line is deleted outright rather than marked, as the table shows.
    EXPECT_TRUE(w.deleteCurrentLine());
    EXPECT_EQ(shown(w), list({"A", "C"}));
    EXPECT_EQ(table(), untouched + list({"A:dz", "C:dz"}));

    // Hold or settle: the header is written by the screen, then the lines are saved.
    w.linesStored();
    // Only this document's dz lines become yz; the rows from SetUp stay as they were.
    EXPECT_EQ(table(), untouched + list({"A:yz", "C:yz"}));
    w.startNew(QStringLiteral("XSD20260512002"));
    EXPECT_EQ(w.stateText(), QStringLiteral("新增"));
    EXPECT_TRUE(shown(w).isEmpty());
}

TEST_F(WorkingLinesTest, NewStateAbandonAndCloseDiscardPendingLines)
{
    WorkingLines w(session, documentKind(DocKind::Retail));
    w.startNew(fresh);
    add(w, "A");
    w.abandon(); // "开单"
    EXPECT_EQ(table(), untouched);
    w.startNew(fresh);
    add(w, "B");
    // Taking up a held document from the new state deletes the pending B line first and shows the
    // held lines.
    w.takeUp(held);
    EXPECT_EQ(table(), untouched);
    EXPECT_EQ(w.stateText(), QStringLiteral("修改"));
    EXPECT_EQ(shown(w), list({"L1", "L2"}));

    w.startNew(fresh);
    add(w, "C");
    w.close();
    EXPECT_EQ(table(), untouched);
    EXPECT_FALSE(w.isOpen());
}

TEST_F(WorkingLinesTest, ChangeStateLineAddedThenDeletedIsGoneSavedLineDeletedThenAbandonedIsBack)
{
    WorkingLines w(session, documentKind(DocKind::Retail));
    w.startNew(fresh);
    w.takeUp(held);
    EXPECT_EQ(w.title(), QStringLiteral("修改零售出库单"));
    add(w, "L3");
    EXPECT_EQ(shown(w), list({"L1", "L2", "L3"}));

    pick(w, "L3");
    // L3 was added in this change, so its row goes. L1 was stored, so it stays in the table marked
    // ds and leaves the screen.
    EXPECT_TRUE(w.deleteCurrentLine());
    pick(w, "L1");
    EXPECT_TRUE(w.deleteCurrentLine());
    EXPECT_EQ(shown(w), list({"L2"}));
    EXPECT_EQ(table(), list({"L1:ds", "L2:yz", "W1:yz"}));

    // A line changed by the line editor keeps its place; the stored values wait in a hidden copy.
    pick(w, "L2");
    change(w, "-2");
    add(w, "L4");
    EXPECT_EQ(shown(w), list({"L2", "L4"}));
    // L2's own row now holds the new quantity as dz, and a ds copy with the stored values is
    // appended after W1; L4 follows it.
    EXPECT_EQ(table(), list({"L1:ds", "L2:dz", "W1:yz", "L2:ds", "L4:dz"}));
    // Changing it again changes the shown line alone.
    pick(w, "L2");
    change(w, "-3");
    // The copy already exists, so a second change writes no new row.
    EXPECT_EQ(count(QStringLiteral("xsglc")), 5);

    w.abandon(); // "开单" or taking up another held document
    // The dz rows, the changed L2 and L4, are removed and the ds rows return to yz. The restored
    // L2 is the copy, so it sits after W1 and holds sl 1.
    EXPECT_EQ(table(), list({"L1:yz", "W1:yz", "L2:yz"}));
    EXPECT_EQ(scalar(QStringLiteral("select sl from xsglc where txm='L2'")).toString(), QStringLiteral("1"));
}

TEST_F(WorkingLinesTest, ChangeStateLineChangedThenSavedKeepsItsPlaceAndNewValues)
{
    WorkingLines w(session, documentKind(DocKind::Retail));
    w.takeUp(held);
    pick(w, "L1");
    change(w, "4");
    w.linesStored();
    // The ds copy is dropped and the changed row, still in its place, becomes yz with sl 4, so the
    // order matches untouched.
    EXPECT_EQ(table(), untouched);
    EXPECT_EQ(scalar(QStringLiteral("select sl from xsglc where txm='L1'")).toString(), QStringLiteral("4"));
    // In the new state there is no stored line to keep.
    w.startNew(fresh);
    add(w, "A");
    pick(w, "A");
    change(w, "5");
    // A dz line has no stored values, so changing it writes no copy.
    EXPECT_EQ(table(), untouched + list({"A:dz"}));
}

TEST_F(WorkingLinesTest, ChangeStateHoldDropsDeletedLinesAndSavesAddedOnes)
{
    WorkingLines w(session, documentKind(DocKind::Retail));
    w.takeUp(held);
    pick(w, "L1");
    EXPECT_TRUE(w.deleteCurrentLine());
    add(w, "L3");
    EXPECT_EQ(shown(w), list({"L2", "L3"}));
    w.linesStored();
    // L1's ds row is deleted and the added L3 stays at the end, now yz.
    EXPECT_EQ(table(), list({"L2:yz", "W1:yz", "L3:yz"}));
    // After a changed document is stored the screen starts a new document.
    w.startNew(fresh);
    EXPECT_EQ(w.stateText(), QStringLiteral("新增"));
}

TEST_F(WorkingLinesTest, ChangeStateCloseRestoresDeletedAndDiscardsAddedLines)
{
    WorkingLines w(session, documentKind(DocKind::Retail));
    w.takeUp(held);
    pick(w, "L2");
    EXPECT_TRUE(w.deleteCurrentLine());
    add(w, "L3");
    w.close();
    // L2 is back as yz and L3 is gone, leaving the table as SetUp wrote it.
    EXPECT_EQ(table(), untouched);
}

TEST_F(WorkingLinesTest, RetailAndWholesaleScreensLeaveEachOthersLinesAlone)
{
    WorkingLines retail(session, documentKind(DocKind::Retail));
    WorkingLines wholesale(session, documentKind(DocKind::Wholesale));
    // Each has rows of its own; the kind's shared object stays for the lists and browse windows.
    EXPECT_NE(retail.lines(), wholesale.lines());
    EXPECT_NE(retail.lines(), DM1->AQxsc1);
    retail.startNew(fresh);
    add(retail, "R1");
    wholesale.startNew(QStringLiteral("PFD20260512001"));
    add(wholesale, "P1");
    add(retail, "R2");
    EXPECT_EQ(shown(wholesale), list({"P1"}));
    EXPECT_EQ(shown(retail), list({"R1", "R2"}));
    // Adds from the two screens interleave in the one table, yet each screen shows only the lines
    // of its own number.
    EXPECT_EQ(table(), untouched + list({"R1:dz", "P1:dz", "R2:dz"}));

    // A browse window showing a stored document through the shared object, then closing it, changes neither.
    DM1->AQxsc1->setSql(QStringLiteral("select*from xsglc where dh='PFD20260511001'"));
    DM1->AQxsc1->open();
    DM1->AQxsc1->close();
    pick(wholesale, "P1");
    EXPECT_TRUE(wholesale.deleteCurrentLine());
    EXPECT_TRUE(shown(wholesale).isEmpty());
    add(wholesale, "P2");

    // Closing the retail screen leaves the wholesale screen's lines shown and stored.
    retail.close();
    EXPECT_TRUE(wholesale.isOpen());
    EXPECT_EQ(shown(wholesale), list({"P2"}));
    wholesale.linesStored();
    // R1 and R2 went with the retail close and P1 with its deletion, so only P2 is stored.
    EXPECT_EQ(table(), untouched + list({"P2:yz"}));
}

TEST_F(WorkingLinesTest, PurchaseAndMovementUseTheirOwnLineTables)
{
    line(QStringLiteral("cgglc"), QStringLiteral("CGD20260511001"), QStringLiteral("yz"),
         QStringLiteral("G1"));
    WorkingLines purchase(session, documentKind(DocKind::Purchase));
    EXPECT_NE(purchase.lines(), DM1->AQcgc1);
    purchase.takeUp(QStringLiteral("CGD20260511001"));
    pick(purchase, "G1");
    EXPECT_TRUE(purchase.deleteCurrentLine());
    // Deleting a stored purchase line marks it ds in cgglc, as in xsglc.
    EXPECT_EQ(table(QStringLiteral("cgglc")), list({"G1:ds"}));

    WorkingLines movement(session, documentKind(DocKind::Movement));
    EXPECT_NE(movement.lines(), DM1->AQrkc1);
    movement.startNew(QStringLiteral("YDD20260512001"));
    add(movement, "M1");
    EXPECT_EQ(table(QStringLiteral("rkglc")), list({"M1:dz"}));
    EXPECT_EQ(table(), untouched);

    purchase.close();
    movement.close();
    // Closing restores the deleted purchase line and discards the pending movement line.
    EXPECT_EQ(table(QStringLiteral("cgglc")), list({"G1:yz"}));
    EXPECT_TRUE(table(QStringLiteral("rkglc")).isEmpty());
}

TEST_F(WorkingLinesTest, EveryStatementActsOnTheShownDocumentAlone)
{
    // Another copy's pending line on the same number's kind, and another held document half changed.
    line(QStringLiteral("xsglc"), QStringLiteral("XSD20260512009"), QStringLiteral("dz"),
         QStringLiteral("B1"));
    exec(QStringLiteral("update xsglc set bj='ds' where txm='L1'"));
    // B1 is pending under another retail number and L1 is marked deleted for the held document;
    // none of this may change.
    const QStringList others = list({"L1:ds", "L2:yz", "W1:yz", "B1:dz"});
    EXPECT_EQ(table(), others);
    struct Case
    {
        const char* name;
        std::function<void(WorkingLines&)> act;
    };
    const Case cases[] = {
        {"settle or hold a new document", [](WorkingLines& w) { w.linesStored(); }},
        {"开单", [](WorkingLines& w) { w.abandon(); }},
        {"close", [](WorkingLines& w) { w.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkingLines w(session, documentKind(DocKind::Retail));
        w.startNew(fresh);
        add(w, "A");
        c.act(w);
        QStringList expected = others;
        // Only storing keeps A, as yz; abandon and close remove it.
        if (QByteArray(c.name).startsWith("settle"))
            expected << QStringLiteral("A:yz");
        EXPECT_EQ(table(), expected);
        // Removing A lets the next case start from others alone.
        exec(QStringLiteral("delete from xsglc where txm='A'"));
    }
    // A changed document stored: its own marks go, the other document's stay.
    line(QStringLiteral("xsglc"), QStringLiteral("XSD20260511002"), QStringLiteral("yz"),
         QStringLiteral("H1"));
    WorkingLines w(session, documentKind(DocKind::Retail));
    // takeUp works without an earlier startNew.
    w.takeUp(QStringLiteral("XSD20260511002"));
    pick(w, "H1");
    EXPECT_TRUE(w.deleteCurrentLine());
    add(w, "H2");
    w.linesStored();
    // H1's ds row and H2's dz mark are settled, while L1:ds and B1:dz, belonging to other numbers,
    // stay.
    EXPECT_EQ(table(), others + list({"H2:yz"}));
}

TEST_F(WorkingLinesTest, StartUpClearsWhatAnAbruptEndLeftInEveryLineTable)
{
    exec(QStringLiteral("update xsglc set bj='ds' where txm='L1'"));
    line(QStringLiteral("xsglc"), held, QStringLiteral("dz"), QStringLiteral("L3"));
    line(QStringLiteral("xsglc"), fresh, QStringLiteral("dz"), QStringLiteral("N1"));
    line(QStringLiteral("cgglc"), QStringLiteral("CGD20260511001"), QStringLiteral("ds"),
         QStringLiteral("G1"));
    line(QStringLiteral("cgglc"), QStringLiteral("CGD20260511001"), QStringLiteral("dz"),
         QStringLiteral("G2"));
    line(QStringLiteral("rkglc"), QStringLiteral("YDD20260511001"), QStringLiteral("dz"),
         QStringLiteral("M1"));
    // Six rows change: L1 and G1 go back to yz, and L3, N1, G2 and M1 are removed. A second run
    // finds nothing left.
    EXPECT_EQ(WorkingLines::clearLeftovers(*DM1->ADOC1), 6);
    EXPECT_EQ(table(), untouched);
    EXPECT_EQ(table(QStringLiteral("cgglc")), list({"G1:yz"}));
    EXPECT_TRUE(table(QStringLiteral("rkglc")).isEmpty());
    EXPECT_EQ(WorkingLines::clearLeftovers(*DM1->ADOC1), 0);
}

TEST_F(WorkingLinesTest, TheMarkStatementsStayOnTheNumbersIndexOnceStatisticsExist)
{
    // What the engine learns when the program lets go of the file: nearly every line is saved.
    exec(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<3000) "
                        "insert into xsglc (dh, bj, txm, sl, jg, je) "
                        "select 'XSD2026' || (i / 5), 'yz', 'T', 1, 1, 1 from n"));
    exec(QStringLiteral("analyze"));
    // Returns the detail text of the plan's first row, enough for these single-table statements.
    const auto plan = [&](const QString& sql) {
        DM1->AQ1->setSql(QStringLiteral("explain query plan ") + sql);
        DM1->AQ1->open();
        return DM1->AQ1->textAt(0, DM1->AQ1->fieldIndex(QStringLiteral("detail")));
    };
    // Both verbs of the mark statements must search the dh index on number and mark.
    for (const char* verb : {"update xsglc set bj='yz'", "delete from xsglc"})
        EXPECT_EQ(plan(QString::fromLatin1(verb) + QStringLiteral(" where dh='XSD20260512001' and bj='dz'")),
                  QStringLiteral("SEARCH xsglc USING INDEX ix_xsglc_dh (dh=? AND bj=?)"))
            << verb;
    // A statement on a whole kind's marks reads every line now; the start-up clean-up names the mark's index.
    EXPECT_EQ(plan(QStringLiteral("delete from xsglc where bj='dz' and dh like 'XSD%'")),
              QStringLiteral("SCAN xsglc"));
    // indexed by makes SQLite fail the statement if that index cannot be used, rather than quietly
    // scan.
    EXPECT_EQ(plan(QStringLiteral("delete from xsglc indexed by ix_xsglc_bj where bj='dz'")),
              QStringLiteral("SEARCH xsglc USING INDEX ix_xsglc_bj (bj=?)"));
}

TEST(LineAmount, PriceTimesQuantityInTheAmountForm)
{
    auto m = [](const char* t) { return Money::parse(QString::fromLatin1(t)); };
    // The amount shows two decimals: 2.5 times 3 gives 7.50.
    EXPECT_EQ(WorkingLines::lineAmount(m("2.5"), m("3")), QStringLiteral("7.50"));
    // 1.005 is a tie and goes to the even cent, 1.00.
    EXPECT_EQ(WorkingLines::lineAmount(m("1.005"), m("1")), QStringLiteral("1.00"));
    EXPECT_EQ(WorkingLines::lineAmount(m("0.335"), m("3")), QStringLiteral("1.00"));    // 1.005 -> even cent
    EXPECT_EQ(WorkingLines::lineAmount(m("0.0125"), m("0.5")), QStringLiteral("0.01")); // 0.00625 -> 0.0062
    // A negative quantity gives a negative amount, 9.99 times -2.
    EXPECT_EQ(WorkingLines::lineAmount(m("9.99"), m("-2")), QStringLiteral("-19.98"));
}

} // namespace
