/*
 * Tests three movement screens: the document list TFrkgl1 (query, unaudit, browse, delete, print),
 * the detail list TFrkfx1 and the summary TFrkhz1 with its drill-down. SetUp seeds two products
 * and writes four movements through WorkingLines and movemententry::save. Numbering therefore
 * gives …001 to …004 in call order, even though the first is dated in April. The fixed clock makes
 * today 2026-05-12, and both the document numbers and the default filters depend on it.
 */
#include "db/queryobject.h"
#include "printing/printlayouts.h"
#include "stock/movemententry.h"
#include "stock/ui/movementscreens.h"
#include "store/clock.h"
#include "store/numbering.h"
#include "store/ui/daterange.h"
#include "store/workinglines.h"
#include "testutil/ui/screenfixture.h"
#include "ui/dbgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

const QDate today(2026, 5, 12);

/// Products A (stock 10 at 4.00) and B (20 at 2.50) and movements written through the entry rules,
/// numbered in this order: …001 on 2026-04-30 报损/李四 A −2; …002 盘点/李四 A +5 at 9.00 and B −1;
/// …003 报损/王五 A −3; …004 held 盘点/王五 A +1.
class MovementListsTest : public ScreenFixture
{
protected:
    struct Line
    {
        const char16_t* txm;
        const char* sl;
        const char* jg;
    };
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec(s(u"insert into sp (lb, txm, ppgg, dw, kcsl, kcjg, kcje) values "
               u"('饮料','A','可乐','瓶',10,4,40), ('饮料','B','雪碧','瓶',20,2.5,50)"));
        write(QDate(2026, 4, 30), u"报损", u"李四", {{u"A", "-2", "4"}}, true);
        write(today, u"盘点", u"李四", {{u"A", "5", "9"}, {u"B", "-1", "2.5"}}, true);
        write(today, u"报损", u"王五", {{u"A", "-3", "4"}}, true);
        write(today, u"盘点", u"王五", {{u"A", "1", "4"}}, false);
    }
    void TearDown() override
    {
        prompts->dialogs.clear();
        ScreenFixture::TearDown();
    }
    // Builds one document as the entry screen would. It takes the next number, looks up each code
    // in DM1->ADOC1 and adds the line at the given price and quantity. It then saves header fields
    // carrying the working lines' quantity and amount totals. settle chooses Settle or Hold. A
    // non-empty return from save fails the test, and each ASSERT only leaves this helper.
    void write(const QDate& rq, const char16_t* lx, const char16_t* jsr, const QVector<Line>& lines,
               bool settle)
    {
        WorkingLines w(session, documentKind(DocKind::Movement));
        const Checked<QString> n = numbering::next(session, w.kind());
        ASSERT_TRUE(n.ok());
        w.startNew(*n);
        for (const Line& l : lines) {
            const auto offer = documententry::lookupCode(*DM1->ADOC1, w.kind(), s(l.txm));
            ASSERT_TRUE(
                documententry::addLine(w, offer, QString::fromLatin1(l.jg), QString::fromLatin1(l.sl)).ok());
        }
        const WorkingLines::Totals t = w.totals();
        const documententry::Fields f{
            *n, rq, s(jsr), s(lx), QString(), t.quantity.toTotal(), t.amount.toTotal(), {}, {}, {}};
        const auto command = settle ? documententry::Command::Settle : documententry::Command::Hold;
        ASSERT_FALSE(movemententry::save(w, f, command, s(u"系统管理员")));
    }
    static void may(ConditionDialog& d)
    {
        d.dateRange()->setRange(QDate(2026, 5, 1), QDate(2026, 5, 31));
        d.check(s(u"CheckBox1"))->setChecked(true);
    }
    static QStringList titles(const DBGrid& g)
    {
        QStringList out;
        for (int c = 0; c < g.model()->columnCount(); ++c)
            if (!g.isColumnHidden(c))
                out << g.model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // Reads one product back as "quantity@price=amount", for example 10@4=40 for A as seeded.
    QString stock(const char* txm)
    {
        const auto v = [&](const char* c) {
            return Money::fromVariant(
                       scalar(QStringLiteral("select %1 from sp where txm=?").arg(QString::fromLatin1(c)),
                              {QString::fromLatin1(txm)}))
                .toTotal();
        };
        return v("kcsl") + u'@' + v("kcjg") + u'=' + v("kcje");
    }

    FixedClock clock{today};
};

TEST_F(MovementListsTest, ListQueriesUnauditsDeletesAndBrowses)
{
    TFrkgl1 list;
    QueryObject& q = *list.query();
    EXPECT_EQ(list.windowTitle(), s(u"库存异动单据"));
    // Before any query the list holds only …004, the held movement.
    EXPECT_EQ(rows(q, {s(u"dh")}), QStringList{s(u"YDD20260512004")});
    EXPECT_EQ(titles(*list.grid()),
              (QStringList{s(u"异动日期"), s(u"单号"), s(u"异动原因"), s(u"合计数量"), s(u"合计金额"),
                           s(u"经办人"), s(u"备注"), s(u"制单"), s(u"开单日期"), s(u"审核")}));

    // The reason "类　　型" with every audit state: both breakages, the April one too.
    runDialog(list, s(u"查询"), [](ConditionDialog& d) {
        EXPECT_EQ(d.objectName(), s(u"TFcxrk1"));
        EXPECT_EQ(d.check(s(u"CheckBox2")), nullptr);
        d.edit(s(u"Edit1"))->setText(s(u"报损"));
    });
    // The reason filter with every audit state keeps both breakages. Quantity total: −2 + −3 = −5.
    // Amount total: −2×4 + −3×4 = −20.
    EXPECT_EQ(rows(q, {s(u"dh")}), (QStringList{s(u"YDD20260512001"), s(u"YDD20260512003")}));
    EXPECT_EQ(list.totalsBar()->panelText(2), s(u"数量：-5"));
    EXPECT_EQ(list.totalsBar()->panelText(3), s(u"金额：-20"));

    // Unaudit …003: its 3 come back at the unit price, its details go, the row reads "未审核".
    EXPECT_EQ(stock("A"), s(u"10@4=40"));
    // Row 1 is …003. Unaudit adds its 3 back at 4: 10+3=13, and 13×4=52. Its rkfx lines are
    // removed. Asking again only reports that it is already unaudited.
    q.moveTo(1);
    prompts->clear();
    list.run(s(u"反审"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"确定要反审此单据么？")});
    EXPECT_EQ(q.text(s(u"shbj")), s(u"未审核"));
    EXPECT_EQ(stock("A"), s(u"13@4=52"));
    EXPECT_EQ(count(s(u"rkfx"), s(u"where dh='YDD20260512003'")), 0);
    prompts->clear();
    list.run(s(u"反审核"));
    EXPECT_EQ(prompts->texts(), QStringList{s(u"本单据已经反审！")});

    // Browse the April one: the reason and the explanation, no money fields; its voucher.
    q.moveTo(0);
    list.run(s(u"查单"));
    DocumentBrowser* b = list.browser();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->windowTitle(), s(u"浏览库存异动单"));
    EXPECT_EQ(b->field(s(u"lx"))->text(), s(u"报损"));
    EXPECT_EQ(b->field(s(u"yhe")), nullptr);
    EXPECT_TRUE(b->field(s(u"sm"))->text().contains(s(u"数量＞0：入库")));
    EXPECT_EQ(b->panelText(3), s(u"-2"));
    EXPECT_EQ(b->panelText(5), s(u"-8"));
    // The queued handler rejects the preview that printing opens, so the layout can be read
    // without showing it. 捌 is the capital for the −8 total.
    prompts->dialogs.push_back([](QDialog*) { return int(QDialog::Rejected); });
    b->run(s(u"打印"));
    EXPECT_EQ(layout(s(u"TFdyrkd1")).text(s(u"QRLdx")), s(u"(大写)捌圆整(出)"));
    delete b;

    // Delete …001 with the movement's question; stock stays.
    prompts->clear();
    list.run(s(u"删除"));
    // After …001 is deleted only …003 is listed, so the quantity total becomes −3. A's stock stays
    // at 13@4=52.
    EXPECT_EQ(prompts->last().text, s(u"确定要删除此单据么？\r特别提醒：\r同时删除与本单对应的明细！"));
    EXPECT_EQ(rows(q, {s(u"dh")}), QStringList{s(u"YDD20260512003")});
    EXPECT_EQ(list.totalsBar()->panelText(2), s(u"数量：-3"));
    EXPECT_EQ(count(s(u"rkfx"), s(u"where dh='YDD20260512001'")), 0);
    EXPECT_EQ(stock("A"), s(u"13@4=52"));

    list.run(s(u"打印"));
    EXPECT_EQ(layout(s(u"TFdyrkgl1")).text(s(u"e1")), s(u"-3"));
}

TEST_F(MovementListsTest, DetailsSplitInAndOutAndTheSummaryDrillsIntoAReason)
{
    TFrkfx1 details;
    // By default only today's settled lines appear: …002's A +5 and B −1, and …003's A −3. The
    // April …001 and the held …004 are absent.
    EXPECT_EQ(rows(*details.query(), {s(u"txm"), s(u"sl")}),
              (QStringList{s(u"A|5"), s(u"B|-1"), s(u"A|-3")}));
    runDialog(details, s(u"查询"), [](ConditionDialog& d) {
        EXPECT_EQ(d.combo(s(u"ComboBox1"))->itemText(2), s(u"异动出库"));
        d.combo(s(u"ComboBox1"))->setCurrentIndex(2);
    });
    // Index 2 keeps outgoing lines of every date. Quantities −2, −1 and −3 sum to −6. Amounts −8 −
    // 2.5 − 12 give −22.5.
    EXPECT_EQ(rows(*details.query(), {s(u"dh"), s(u"sl"), s(u"lx")}),
              (QStringList{s(u"YDD20260512001|-2|报损"), s(u"YDD20260512002|-1|盘点"),
                           s(u"YDD20260512003|-3|报损")}));
    EXPECT_EQ(details.totalsBar()->panelText(2), s(u"数量：-6"));
    EXPECT_EQ(details.totalsBar()->panelText(4), s(u"金额：-22.5"));

    TFrkhz1 stats;
    runDialog(stats, s(u"统计"), [](ConditionDialog& d) {
        d.choiceButton(1)->setChecked(true);
        may(d);
    });
    // choiceButton(1) groups by reason, and the May range drops April. 报损 A is −3×4=−12. 盘点 A is
    // 5×9=45. 盘点 B is −1×2.5=−2.5. The printed total e2 is −12+45−2.5=30.5.
    EXPECT_EQ(rows(*stats.query(), {s(u"fenzu"), s(u"txm"), s(u"zsl"), s(u"zje")}, true),
              (QStringList{s(u"报损|A|-3|-12"), s(u"盘点|A|5|45"), s(u"盘点|B|-1|-2.5")}));
    EXPECT_EQ(stats.grid()->model()->headerData(5, Qt::Horizontal).toString(), s(u"异动原因"));

    // 报损's A within May: the April breakage stays out.
    QueryObject& q = *stats.query();
    // Moves the current row to the 报损 group, so 明细 drills into that reason within the same May
    // range.
    for (q.first(); !q.eof() && q.text(s(u"fenzu")) != s(u"报损"); q.next()) {
    }
    stats.run(s(u"明细"));
    ASSERT_TRUE(stats.details());
    EXPECT_EQ(rows(*stats.details()->query(), {s(u"dh"), s(u"sl")}), QStringList{s(u"YDD20260512003|-3")});
    delete stats.details();

    stats.run(s(u"打印"));
    EXPECT_EQ(layout(s(u"TFdycghz1")).text(s(u"e2")), s(u"30.5"));
}

TEST_F(MovementListsTest, TheListsAndTheSummarysTotalColumnsAreTinted)
{
    // The titles of the columns drawn with the tint in a row that has no colour of its own.
    const auto tinted = [](const DBGrid& g, int row) {
        QStringList out;
        for (int c = 0; c < g.model()->columnCount(); ++c)
            if (g.model()->index(row, c).data(Qt::BackgroundRole).value<QColor>() == QueryModel::tintColor())
                out << g.model()->headerData(c, Qt::Horizontal).toString();
        return out;
    };
    TFrkgl1 list;
    runDialog(list, s(u"查询"), [](ConditionDialog& d) { d.edit(s(u"Edit1"))->setText(s(u"报损")); });
    ASSERT_EQ(list.query()->text(s(u"shbj")), s(u"已审核"));
    EXPECT_EQ(tinted(*list.grid(), list.query()->currentRow()),
              (QStringList{s(u"合计数量"), s(u"合计金额")}));

    TFrkhz1 stats;
    runDialog(stats, s(u"统计"), [](ConditionDialog& d) { may(d); });
    ASSERT_GT(stats.query()->rowCount(), 0);
    EXPECT_EQ(tinted(*stats.grid(), 0), (QStringList{s(u"数量"), s(u"金额")}));
}

} // namespace
