/*
 * Checks the two stock rules and how StockBook::apply writes them into sp rows. movingAverage adds
 * quantity and amount and divides for the price, while atUnitPrice keeps the price and recomputes
 * the amount. Both are pure functions of a StockLevel, tested from a table. The fixture tests
 * insert sp rows, apply changes made by StockChange's named constructors, and read each row back
 * as one text.
 */
#include "store/stockbook.h"
#include "testutil/dbfixture.h"

namespace {

Money m(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

StockLevel level(const char* kcsl, const char* kcjg, const char* kcje)
{
    return {m(kcsl), m(kcjg), m(kcje)};
}

// With averaged false the case runs atUnitPrice on q alone and a is unused, which is why those
// rows give 0.
struct RuleCase
{
    const char* name;
    StockLevel before;
    bool averaged;
    const char* q;
    const char* a;
    StockLevel after;
};

TEST(StockRules, Table)
{
    // Worked through: purchase averages is 10+10 units and 50+70, so 120/20 gives 6. Into empty
    // stock keeps the amount 10 and shows 10/3 as 3.33. The tie 0.05/2 gives 0.02, and 2.5 times
    // 2.35, 5.875, gives 5.88. When the quantity reaches zero the price stays. When only the
    // summed amount reaches zero, the price stays and the amount becomes 6 times 7.
    const RuleCase cases[] = {
        {"sale beyond stock", level("2", "5", "10"), false, "-3", "0", level("-1", "5", "-5")},
        {"return adds stock", level("1", "5", "5"), false, "2", "0", level("3", "5", "15")},
        {"amount in whole cents", level("1.5", "2.35", "3.52"), false, "1", "0",
         level("2.5", "2.35", "5.88")},
        {"movement to zero", level("3", "4", "12"), false, "-3", "0", level("0", "4", "0")},
        {"purchase averages", level("10", "5", "50"), true, "10", "70", level("20", "6", "120")},
        {"quotient ties to even cent", level("1", "0.02", "0.02"), true, "1", "0.03",
         level("2", "0.02", "0.05")},
        {"into empty stock", level("0", "0", "0"), true, "3", "10", level("3", "3.33", "10")},
        {"quantity to zero keeps price", level("5", "7", "35"), true, "-5", "-30", level("0", "7", "0")},
        {"no amount revalues", level("5", "7", "35"), true, "1", "-35", level("6", "7", "42")},
        {"negative stock gives a negative price", level("-5", "6", "-30"), true, "10", "20",
         level("5", "-2", "-10")},
        {"unaudit after a sale", level("5", "6", "30"), true, "-10", "-70", level("-5", "8", "-40")},
    };
    for (const RuleCase& c : cases) {
        const StockLevel got = c.averaged ? StockBook::movingAverage(c.before, m(c.q), m(c.a))
                                          : StockBook::atUnitPrice(c.before, m(c.q));
        EXPECT_EQ(got, c.after) << c.name << ": " << got.kcsl.toTotal().toStdString() << " "
                                << got.kcjg.toTotal().toStdString() << " "
                                << got.kcje.toTotal().toStdString();
    }
}

class StockBookTest : public DbFixture
{
protected:
    void product(const char* txm, const char* kcsl, const char* kcjg, const char* kcje,
                 const char* lb = "饮料")
    {
        exec(QStringLiteral("insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values (?,?,?,?,?,?,?)"),
             {QString::fromUtf8(lb), QString::fromLatin1(txm), name(txm), QStringLiteral("瓶"),
              QString::fromLatin1(kcsl), QString::fromLatin1(kcjg), QString::fromLatin1(kcje)});
    }
    static QString name(const char* txm) { return QStringLiteral("商品") + QString::fromLatin1(txm); }
    // Same code, name and unit as product() writes, so apply finds that row.
    static ProductKey key(const char* txm)
    {
        return {QString::fromLatin1(txm), name(txm), QStringLiteral("瓶")};
    }
    /// lb, kcsl, kcjg, kcje, jj of the rows of a code, in id order.
    QStringList rows(const char* txm)
    {
        // AQ1 is reused, so its text is cleared before the query and it is closed afterwards.
        DM1->AQ1->clearSql();
        DM1->AQ1->add(QStringLiteral("select lb, kcsl, kcjg, kcje, jj from sp where txm=? order by id"),
                      QString::fromLatin1(txm));
        DM1->AQ1->open();
        QStringList out;
        for (int r = 0; r < DM1->AQ1->rowCount(); ++r) {
            QStringList cols;
            for (int c = 0; c < 5; ++c)
                cols << DM1->AQ1->textAt(r, c);
            out << cols.join(u' ');
        }
        DM1->AQ1->close();
        return out;
    }
};

TEST_F(StockBookTest, RowsFoundFirstAndRowsCreated)
{
    product("A", "10", "5", "50");
    product("A", "99", "1", "99"); // a second row alike: the first one found serves
    StockBook book(*DM1->ADOC1);
    // The first row takes both changes. 20 units for 120 averages to 6, then the sale of 3 leaves
    // 17 at 6, which is 102. jj stays 0 and the second row is untouched.
    book.apply(StockChange::purchase(key("A"), m("10"), m("7"), m("70")));
    book.apply(StockChange::sale(key("A"), m("3"), m("6")));
    EXPECT_EQ(rows("A"), (QStringList{QStringLiteral("饮料 17 6 102 0"), QStringLiteral("饮料 99 1 99 0")}));

    struct Missing
    {
        const char* txm;
        StockChange change;
        QString row;
    };
    // With no row for the code, apply adds one with a fixed lb text. A sale stores its quantity
    // negated and its amount as quantity times price, -2 times 1.15 giving -2.3. The others keep
    // the given amount, its sign following the stored quantity. Each reversal also sets jj to the
    // line's price.
    const Missing cases[] = {
        {"S", StockChange::sale(key("S"), m("2"), m("1.15")), QStringLiteral("未知 -2 1.15 -2.3 0")},
        {"SR", StockChange::saleReversal(key("SR"), m("2"), m("1.15")),
         QStringLiteral("未知 2 1.15 2.3 1.15")},
        {"P", StockChange::purchase(key("P"), m("3"), m("3.33"), m("10")),
         QStringLiteral("未知 3 3.33 10 0")},
        {"PR", StockChange::purchaseReversal(key("PR"), m("3"), m("4"), m("12")),
         QStringLiteral("未知 -3 4 -12 4")},
        {"M", StockChange::movement(key("M"), m("-3"), m("4"), m("-12")), QStringLiteral("未知 -3 4 -12 0")},
        {"MR", StockChange::movementReversal(key("MR"), m("5"), m("9"), m("45")),
         QStringLiteral("未知 -5 9 -45 9")},
    };
    for (const Missing& c : cases) {
        book.apply(c.change);
        EXPECT_EQ(rows(c.txm), QStringList{c.row}) << c.txm;
    }
}

TEST_F(StockBookTest, MovementKeepsTheRowsPriceWhateverTheLineSays)
{
    product("M", "10", "4", "40");
    StockBook book(*DM1->ADOC1);
    // The row keeps price 4, so 15 units give 60, not 40 plus the line's 45.
    book.apply(StockChange::movement(key("M"), m("5"), m("9"), m("45")));
    EXPECT_EQ(rows("M"), QStringList{QStringLiteral("饮料 15 4 60 0")});
    book.apply(StockChange::movementReversal(key("M"), m("5"), m("9"), m("45")));
    book.apply(StockChange::movement(key("M"), m("-3"), m("9"), m("-27")));
    // The reversal takes the row back to 10 at 40, and the -3 movement leaves 7 at 4, which is 28.
    EXPECT_EQ(rows("M"), QStringList{QStringLiteral("饮料 7 4 28 0")});
}

} // namespace
