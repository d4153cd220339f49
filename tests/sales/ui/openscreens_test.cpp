#include "db/queryobject.h"
#include "masterdata/ui/tfsp1.h"
#include "sales/salesposting.h"
#include "sales/ui/tfxsgl1.h"
#include "store/clock.h"
#include "store/workinglines.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"

#include <memory>

namespace {

const QDate today(2026, 5, 12);

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

/// Two products, and documents saved as an entry screen saves them while other screens are open.
class OpenScreensTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec(s(u"insert into sp (lb, txm, ppgg, dw, xjls, kcsl, kcjg, kcje) values "
               u"('饮料','A','可乐','瓶',8,10,5,50), ('饮料','B','雪碧','瓶',3,4,2,8)"));
    }

    /// Holds or settles a document of the kind with one line of product A.
    QString save(DocKind kind, const QString& dh, bool settle)
    {
        WorkingLines w(session, documentKind(kind));
        w.startNew(dh);
        w.addLine({{s(u"txm"), s(u"A")},
                   {s(u"ppgg"), s(u"可乐")},
                   {s(u"dw"), s(u"瓶")},
                   {s(u"sl"), s(u"1")},
                   {s(u"jg"), s(u"8")},
                   {s(u"je"), s(u"8")},
                   {s(u"cbjg"), s(u"5")},
                   {s(u"cbje"), s(u"5")},
                   {s(u"maoli"), s(u"3")}});
        const Money one = Money::fromInt(1), eight = Money::fromInt(8);
        const SalesHeader h{dh,  today, s(u"李四"), s(u"张三"), QString(), s(u"系统管理员"),
                            one, eight, Money(),    eight,      eight};
        const auto r = settle ? salesposting::settle(w, h) : salesposting::hold(w, h);
        EXPECT_FALSE(r) << r->message.toStdString();
        return dh;
    }

    static QStringList column(const QueryObject& q, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.textAt(r, q.fieldIndex(field));
        return out;
    }

    FixedClock clock{today};
};

TEST_F(OpenScreensTest, AnOpenDocumentListShowsADocumentOfItsKindSavedElsewhereAndStaysOnItsRow)
{
    save(DocKind::Retail, s(u"XSD20260512001"), false);
    auto list = std::make_unique<TFxsgl1>();
    list->show();
    QueryObject& q = *list->query();
    ASSERT_EQ(column(q, s(u"dh")), QStringList{s(u"XSD20260512001")});

    // Held retail and wholesale documents share the list; the current document stays current.
    save(DocKind::Wholesale, s(u"PFD20260512001"), false);
    EXPECT_EQ(column(q, s(u"dh")).size(), 2);
    EXPECT_EQ(q.text(s(u"dh")), s(u"XSD20260512001"));
    q.moveTo(int(column(q, s(u"dh")).indexOf(s(u"PFD20260512001"))));
    save(DocKind::Retail, s(u"XSD20260512002"), false);
    EXPECT_TRUE(column(q, s(u"dh")).contains(s(u"XSD20260512002")));
    EXPECT_EQ(q.text(s(u"dh")), s(u"PFD20260512001"));
    EXPECT_EQ(list->totalsBar()->panelText(2), s(u"数量：3"));

    // A settled one is no held document: the list, read again, does not show it.
    save(DocKind::Retail, s(u"XSD20260512003"), true);
    EXPECT_EQ(q.rowCount(), 3);
}

TEST_F(OpenScreensTest, SettlingASaleLeavesAnOpenProductListAsItShowsIt)
{
    auto products = std::make_unique<TFsp1>();
    products->show();
    QueryObject& q = *products->query();
    ASSERT_EQ(q.rowCount(), 2);
    q.moveTo(1);
    const QStringList statement = q.sql();
    const QStringList stock = column(q, s(u"kcsl"));

    save(DocKind::Retail, s(u"XSD20260512001"), true);
    // The sale is stored, and the list still shows what it listed, on the same row.
    EXPECT_EQ(scalar(s(u"select kcsl from sp where txm='A'")).toInt(), 9);
    EXPECT_TRUE(q.isOpen());
    EXPECT_EQ(q.sql(), statement);
    EXPECT_EQ(column(q, s(u"kcsl")), stock);
    EXPECT_EQ(q.currentRow(), 1);
}

} // namespace
