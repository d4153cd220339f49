/*
 * Checks stockstatistics::compute, which fills the AQkctj1 query with one row per code and name
 * pair. Each row holds purchase, sale and movement totals and their balance, and can be filtered
 * by a text and a date range. The fixture writes plain lines into cgfx, xsfx and rkfx. rows()
 * reads ten fields of each result row and joins them with '|', so each case compares whole rows in
 * order.
 */
#include "db/queryobject.h"
#include "stock/stockstatistics.h"
#include "testutil/dbfixture.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

const std::pair<QDate, QDate> may{QDate(2026, 5, 1), QDate(2026, 5, 31)};

/// Posted lines of four products: 可乐 (6901) bought in April and May, sold, returned and moved out in
/// May, and bought once more under a changed name; 雪碧 (6902) only sold; Joe's饼干 (6903) only moved in.
class StockStatisticsTest : public DbFixture
{
protected:
    void line(const char16_t* table, const char16_t* rq, const char16_t* txm, const char16_t* ppgg,
              const char* sl, const char* je)
    {
        exec(s(u"insert into ") + s(table) +
                 s(u" (dh, rq, txm, ppgg, dw, sl, je) values ('D',?,?,?,'瓶',?,?)"),
             {s(rq), s(txm), s(ppgg), QString::fromLatin1(sl), QString::fromLatin1(je)});
    }
    void fill()
    {
        line(u"cgfx", u"2026-04-20", u"6901", u"可乐", "5", "25.05");
        line(u"cgfx", u"2026-05-01", u"6901", u"可乐", "10", "50.10");
        line(u"xsfx", u"2026-05-02", u"6901", u"可乐", "4", "32.20");
        line(u"xsfx", u"2026-05-03", u"6901", u"可乐", "-1", "-8.05");
        line(u"rkfx", u"2026-05-03", u"6901", u"可乐", "-2", "-10.02");
        line(u"cgfx", u"2026-05-04", u"6901", u"新装可乐", "2", "10");
        line(u"xsfx", u"2026-05-05", u"6902", u"雪碧", "8", "80");
        line(u"rkfx", u"2026-04-10", u"6903", u"Joe's饼干", "3", "0.3");
    }
    QStringList rows()
    {
        QueryObject& q = *dm->AQkctj1;
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r) {
            QStringList cells;
            for (const char16_t* f :
                 {u"txm", u"ppgg", u"cgsl", u"cgje", u"xssl", u"xsje", u"rksl", u"rkje", u"ysl", u"yje"})
                cells << q.textAt(r, q.fieldIndex(s(f)));
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(StockStatisticsTest, NoLinesGiveNoRows)
{
    // Empty text, no range and empty tables still leave the query open, with zero rows.
    stockstatistics::compute(*dm->AQkctj1, QString(), std::nullopt);
    EXPECT_TRUE(dm->AQkctj1->isOpen());
    EXPECT_EQ(dm->AQkctj1->rowCount(), 0);
}

// Worked 可乐 over all time: purchases 5+10=15 for 25.05+50.10=75.15; sales 4−1=3 for
// 32.20−8.05=24.15; movement −2 for −10.02. The balance is 15−3−2=10 and 75.15−24.15−10.02=40.98.
// The changed name 新装可乐 gets its own row under the same code.
TEST_F(StockStatisticsTest, BalancePerProductFromPurchasesSalesAndMovements)
{
    fill();
    struct Case
    {
        const char* name;
        const char16_t* text;
        stockstatistics::Range range;
        QStringList rows;
    };
    const Case cases[] = {
        {"all time",
         u"",
         std::nullopt,
         {s(u"6901|可乐|15|75.15|3|24.15|-2|-10.02|10|40.98"), s(u"6901|新装可乐|2|10|0|0|0|0|2|10"),
          s(u"6902|雪碧|0|0|8|80|0|0|-8|-80"), s(u"6903|Joe's饼干|0|0|0|0|3|0.3|3|0.3")}},
        {"May: the April purchase and movement drop out",
         u"",
         may,
         {s(u"6901|可乐|10|50.1|3|24.15|-2|-10.02|5|15.93"), s(u"6901|新装可乐|2|10|0|0|0|0|2|10"),
          s(u"6902|雪碧|0|0|8|80|0|0|-8|-80")}},
        {"a name within May",
         u"可乐",
         may,
         {s(u"6901|可乐|10|50.1|3|24.15|-2|-10.02|5|15.93"), s(u"6901|新装可乐|2|10|0|0|0|0|2|10")}},
        {"a code", u"6902", std::nullopt, {s(u"6902|雪碧|0|0|8|80|0|0|-8|-80")}},
        {"a quote is taken as text", u"Joe's", std::nullopt, {s(u"6903|Joe's饼干|0|0|0|0|3|0.3|3|0.3")}},
        {"the date holds for a code match too", u"6903", may, {}},
    };
    // Every case recomputes over the same eight lines. The text 可乐 also matches 新装可乐. The last
    // case shows that the May range still drops 6903's only line, which is from April, even though
    // its code matches.
    for (const Case& c : cases) {
        stockstatistics::compute(*dm->AQkctj1, s(c.text), c.range);
        EXPECT_EQ(rows(), c.rows) << c.name;
    }
}

} // namespace
