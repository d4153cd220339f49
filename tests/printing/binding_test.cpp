/*
 * Tests that print layouts are filled from live database state. SetUp writes the shop name and two
 * footer lines into danwei, reopens the cached table object and inserts two sp rows. The first
 * test fills the TFdysp1 layout from a query's rows and checks that the query's cursor is left
 * where it was. The second shows that shopPrintInfo reads through ADOC1 at each call, rather than
 * from the ATdanwei1 table object.
 */
#include "printing/printfill.h"
#include "printing/printlayouts.h"
#include "testutil/dbfixture.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

class PrintBinding : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        exec(s(u"update danwei set mcdy=?, bz3=?, bz4=?"), {s(u"好运超市"), s(u"谢谢惠顾"), s(u"欢迎再来")});
        // Reopens the table so its cached row shows the values just written.
        DM1->ATdanwei1->reopen();
        exec(s(u"insert into sp (lb, txm, ppgg, dw, xjpf, xjls) values (?,?,?,?,?,?)"),
             {s(u"饮料"), s(u"6901"), s(u"可乐"), s(u"瓶"), 2.5, 3});
        exec(s(u"insert into sp (lb, txm, ppgg, dw, xjpf, xjls) values (?,?,?,?,?,?)"),
             {s(u"饮料"), s(u"6902"), s(u"雪碧"), s(u"箱"), 40, 48.75});
    }
};

TEST_F(PrintBinding, tableReadsTheQueryRowsWithoutMovingIt)
{
    QueryObject* q = DM1->AQsp1;
    q->clearSql();
    q->add(s(u"select*from sp order by id"));
    q->open();
    // Standing on the second row before printing lets the test notice if rowsOf or fillTable moves
    // the cursor.
    q->next();
    ASSERT_EQ(q->currentRow(), 1);

    const PrintDocument doc =
        fillTable(s(u"TFdysp1"), shopPrintInfo(*dm->ADOC1), {s(u"商品资料表"), rowsOf(q), {}, {}, {}})
            .produce();
    const Page& p = doc.pages.first();
    // The heading slot joins the shop name from mcdy with the table title.
    EXPECT_EQ(p.slotText(s(u"QRLdw")), s(u"好运超市商品资料表"));
    QStringList names, wholesale;
    for (const PageText& t : p.slotTexts(s(u"QRD3")))
        names << t.text;
    for (const PageText& t : p.slotTexts(s(u"QRD5")))
        wholesale << t.text;
    EXPECT_EQ(names, (QStringList{s(u"可乐"), s(u"雪碧")}));
    // The expected wholesale texts come from the query's own formatting of 2.5 and 40, so the test
    // does not fix a number format.
    EXPECT_EQ(wholesale, (QStringList{q->textAt(0, q->fieldIndex(s(u"xjpf"))),
                                      q->textAt(1, q->fieldIndex(s(u"xjpf")))}));
    EXPECT_EQ(q->currentRow(), 1);

    // A closed query prints an empty table rather than failing.
    q->close();
    // A closed query still yields a page with column headings but no data in QRD1.
    const Page empty = layout(s(u"TFdysp1")).produce().pages.first();
    EXPECT_TRUE(empty.slotTexts(s(u"QRD1")).isEmpty());
    EXPECT_TRUE(empty.hasText(s(u"商品名称")));
}

TEST_F(PrintBinding, shopInformationIsReadAtEveryPrint)
{
    // Read from the table itself: the shop dialog's object may well be closed.
    DM1->ATdanwei1->close();
    ShopPrintInfo shop = shopPrintInfo(*dm->ADOC1);
    EXPECT_EQ(shop.mcdy, s(u"好运超市"));
    EXPECT_EQ(shop.bz3, s(u"谢谢惠顾"));
    EXPECT_EQ(shop.bz4, s(u"欢迎再来"));

    DM1->ATdanwei1->open();
    // A change posted through the table object appears in the next print, so nothing is kept
    // between prints; nullptr gives a table with no rows.
    DM1->ATdanwei1->setValue(s(u"mcdy"), s(u"新店名"));
    DM1->ATdanwei1->post();
    EXPECT_EQ(fillTable(s(u"TFdyyg1"), shopPrintInfo(*dm->ADOC1), {s(u"员工资料表"), nullptr, {}, {}, {}})
                  .produce()
                  .pages.first()
                  .slotText(s(u"QRLdw")),
              s(u"新店名员工资料表"));
}

} // namespace
