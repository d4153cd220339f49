#include "app/queryobject.h"
#include "store/workinglines.h"
#include "testutil/dbfixture.h"

namespace {

const QString held = QStringLiteral("XSD20260511001");
const QString fresh = QStringLiteral("XSD20260512001");

/// A held retail document with two saved lines, a saved wholesale document, and a retail screen's lines.
class WorkingLinesTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        line(QStringLiteral("xsglc"), held, QStringLiteral("yz"), QStringLiteral("L1"));
        line(QStringLiteral("xsglc"), held, QStringLiteral("yz"), QStringLiteral("L2"));
        line(QStringLiteral("xsglc"), QStringLiteral("PFD20260511001"), QStringLiteral("yz"),
             QStringLiteral("W1"));
    }
    void line(const QString& table, const QString& dh, const QString& bj, const QString& txm)
    {
        exec(QStringLiteral("insert into %1 (dh, bj, txm, ppgg, sl, jg, je) values (?, ?, ?, ?, 1, 2, 2)")
                 .arg(table),
             {dh, bj, txm, txm});
    }
    /// Every line of the table as "txm:bj", in the order they were written.
    QStringList table(const QString& name = QStringLiteral("xsglc"))
    {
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
        for (int r = 0; r < w.lines()->rowCount(); ++r)
            out << w.lines()->textAt(r, w.lines()->fieldIndex(QStringLiteral("txm")));
        return out;
    }
    static void add(WorkingLines& w, const char* txm)
    {
        w.addLine({{QStringLiteral("txm"), QString::fromLatin1(txm)},
                   {QStringLiteral("ppgg"), QString::fromLatin1(txm)},
                   {QStringLiteral("sl"), QStringLiteral("1.5")},
                   {QStringLiteral("jg"), QStringLiteral("2")},
                   {QStringLiteral("je"), QStringLiteral("3.00")}});
    }
    /// Moves to the shown line with that code.
    static void pick(WorkingLines& w, const char* txm)
    {
        const int idx = int(shown(w).indexOf(QString::fromLatin1(txm)));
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
    WorkingLines w(documentKind(DocKind::Retail));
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
    EXPECT_TRUE(w.deleteCurrentLine());
    EXPECT_EQ(shown(w), list({"A", "C"}));
    EXPECT_EQ(table(), untouched + list({"A:dz", "C:dz"}));

    // Hold or settle: the header is written by the screen, then the lines are saved.
    w.linesStored();
    EXPECT_EQ(table(), untouched + list({"A:yz", "C:yz"}));
    w.startNew(QStringLiteral("XSD20260512002"));
    EXPECT_EQ(w.stateText(), QStringLiteral("新增"));
    EXPECT_TRUE(shown(w).isEmpty());
}

TEST_F(WorkingLinesTest, NewStateAbandonAndCloseDiscardPendingLines)
{
    WorkingLines w(documentKind(DocKind::Retail));
    w.startNew(fresh);
    add(w, "A");
    w.abandon(); // "开单"
    EXPECT_EQ(table(), untouched);
    w.startNew(fresh);
    add(w, "B");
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
    WorkingLines w(documentKind(DocKind::Retail));
    w.startNew(fresh);
    w.takeUp(held);
    EXPECT_EQ(w.title(), QStringLiteral("修改零售出库单"));
    add(w, "L3");
    EXPECT_EQ(shown(w), list({"L1", "L2", "L3"}));

    pick(w, "L3");
    EXPECT_TRUE(w.deleteCurrentLine());
    pick(w, "L1");
    EXPECT_TRUE(w.deleteCurrentLine());
    EXPECT_EQ(shown(w), list({"L2"}));
    EXPECT_EQ(table(), list({"L1:ds", "L2:yz", "W1:yz"}));

    // A line changed by the line editor is written at once and stays changed.
    pick(w, "L2");
    w.lines()->setValue(QStringLiteral("sl"), QStringLiteral("-2"));
    w.lines()->post();
    add(w, "L4");
    EXPECT_EQ(shown(w), list({"L2", "L4"}));

    w.abandon(); // "开单" or taking up another held document
    EXPECT_EQ(table(), untouched);
    EXPECT_EQ(scalar(QStringLiteral("select sl from xsglc where txm='L2'")).toString(), QStringLiteral("-2"));
}

TEST_F(WorkingLinesTest, ChangeStateHoldDropsDeletedLinesAndSavesAddedOnes)
{
    WorkingLines w(documentKind(DocKind::Retail));
    w.takeUp(held);
    pick(w, "L1");
    EXPECT_TRUE(w.deleteCurrentLine());
    add(w, "L3");
    EXPECT_EQ(shown(w), list({"L2", "L3"}));
    w.linesStored();
    EXPECT_EQ(table(), list({"L2:yz", "W1:yz", "L3:yz"}));
    // After a changed document is stored the screen starts a new document.
    w.startNew(fresh);
    EXPECT_EQ(w.stateText(), QStringLiteral("新增"));
}

TEST_F(WorkingLinesTest, ChangeStateCloseRestoresDeletedAndDiscardsAddedLines)
{
    WorkingLines w(documentKind(DocKind::Retail));
    w.takeUp(held);
    pick(w, "L2");
    EXPECT_TRUE(w.deleteCurrentLine());
    add(w, "L3");
    w.close();
    EXPECT_EQ(table(), untouched);
}

TEST_F(WorkingLinesTest, RetailAndWholesaleScreensLeaveEachOthersLinesAlone)
{
    WorkingLines retail(documentKind(DocKind::Retail));
    WorkingLines wholesale(documentKind(DocKind::Wholesale));
    retail.startNew(fresh);
    add(retail, "R1");
    wholesale.startNew(QStringLiteral("PFD20260512001"));
    add(wholesale, "P1");
    EXPECT_EQ(shown(wholesale), list({"P1"}));

    // They share one query object: the retail screen takes its own lines back before it acts.
    add(retail, "R2");
    EXPECT_EQ(shown(retail), list({"R1", "R2"}));
    EXPECT_EQ(table(), untouched + list({"R1:dz", "P1:dz", "R2:dz"}));

    wholesale.ensureCurrent();
    pick(wholesale, "P1");
    retail.ensureCurrent();
    EXPECT_FALSE(wholesale.deleteCurrentLine()) << "the current line was one of the retail screen's";
    EXPECT_EQ(shown(wholesale), list({"P1"}));

    wholesale.linesStored();
    retail.close();
    EXPECT_EQ(table(), untouched + list({"P1:yz"}));
}

TEST_F(WorkingLinesTest, PurchaseAndMovementUseTheirOwnLineTables)
{
    line(QStringLiteral("cgglc"), QStringLiteral("CGD20260511001"), QStringLiteral("yz"),
         QStringLiteral("G1"));
    WorkingLines purchase(documentKind(DocKind::Purchase));
    EXPECT_EQ(purchase.lines(), DM1->AQcgc1);
    purchase.takeUp(QStringLiteral("CGD20260511001"));
    pick(purchase, "G1");
    EXPECT_TRUE(purchase.deleteCurrentLine());
    EXPECT_EQ(table(QStringLiteral("cgglc")), list({"G1:ds"}));

    WorkingLines movement(documentKind(DocKind::Movement));
    EXPECT_EQ(movement.lines(), DM1->AQrkc1);
    movement.startNew(QStringLiteral("YDD20260512001"));
    add(movement, "M1");
    EXPECT_EQ(table(QStringLiteral("rkglc")), list({"M1:dz"}));
    EXPECT_EQ(table(), untouched);

    purchase.close();
    movement.close();
    EXPECT_EQ(table(QStringLiteral("cgglc")), list({"G1:yz"}));
    EXPECT_TRUE(table(QStringLiteral("rkglc")).isEmpty());
}

TEST(LineAmount, PriceTimesQuantityInTheAmountForm)
{
    auto m = [](const char* t) { return Money::parse(QString::fromLatin1(t)); };
    EXPECT_EQ(WorkingLines::lineAmount(m("2.5"), m("3")), QStringLiteral("7.50"));
    EXPECT_EQ(WorkingLines::lineAmount(m("1.005"), m("1")), QStringLiteral("1.00"));
    EXPECT_EQ(WorkingLines::lineAmount(m("0.335"), m("3")), QStringLiteral("1.00"));    // 1.005 -> even cent
    EXPECT_EQ(WorkingLines::lineAmount(m("0.0125"), m("0.5")), QStringLiteral("0.01")); // 0.00625 -> 0.0062
    EXPECT_EQ(WorkingLines::lineAmount(m("9.99"), m("-2")), QStringLiteral("-19.98"));
}

} // namespace
