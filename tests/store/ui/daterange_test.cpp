/*
 * Checks DateRangeBox, a tickable from/to date pair: its default range under a FixedClock and how
 * closing one drop-down calendar on a day beyond the other end pulls that end along. It also
 * checks the switch for that correction and addCondition, which limits a query by rq only when
 * ticked.
 */
#include "db/queryobject.h"
#include "store/clock.h"
#include "store/ui/daterange.h"
#include "testutil/ui/screenfixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>

namespace {

TEST(DateRangeBox, StartsUntickedFromOneMonthBackToToday)
{
    FixedClock clock(QDate(2026, 3, 31));
    DateRangeBox box;
    EXPECT_FALSE(box.isChecked());
    // A month back from March 31 lands on February 28, as 2026 has no February 29.
    EXPECT_EQ(box.from(), QDate(2026, 2, 28));
    EXPECT_EQ(box.to(), QDate(2026, 3, 31));
    EXPECT_EQ(box.checkBox()->text(), QStringLiteral("日期从"));
}

TEST(DateRangeBox, ClosingAPickerPastTheOtherMovesTheOther)
{
    FixedClock clock(QDate(2026, 5, 20));
    DateRangeBox box;
    // The calendars of the drop-downs report the picked day the way a click closes them.
    box.fromEdit()->calendarWidget()->clicked(QDate(2026, 6, 2));
    EXPECT_EQ(box.from(), QDate(2026, 6, 2));
    // From passed to, so to is set to the same day.
    EXPECT_EQ(box.to(), QDate(2026, 6, 2));

    // activated corrects as clicked does; a to before from pulls from back.
    box.toEdit()->calendarWidget()->activated(QDate(2026, 1, 5));
    EXPECT_EQ(box.to(), QDate(2026, 1, 5));
    EXPECT_EQ(box.from(), QDate(2026, 1, 5));

    // A day inside the range moves nothing else.
    box.setRange(QDate(2026, 1, 1), QDate(2026, 1, 31));
    box.fromEdit()->calendarWidget()->clicked(QDate(2026, 1, 10));
    EXPECT_EQ(box.to(), QDate(2026, 1, 31));

    // Typed dates are left alone.
    box.fromEdit()->setDate(QDate(2026, 2, 15));
    EXPECT_EQ(box.to(), QDate(2026, 1, 31));
}

TEST(DateRangeBox, ADropDownClosedWithoutAClickCorrectsToo)
{
    FixedClock clock(QDate(2026, 5, 20));
    DateRangeBox box;
    // The assertion makes sure showing and hiding act on the calendar's own window, not on the
    // box.
    QWidget* popup = box.toEdit()->calendarWidget()->window();
    ASSERT_NE(popup, &box);
    popup->show();
    box.toEdit()->setDate(QDate(2026, 4, 1)); // moved through with the keys
    // While the popup is open, from stays a month back from today even though to is now earlier;
    // hiding the popup applies the correction.
    EXPECT_EQ(box.from(), QDate(2026, 4, 20));
    popup->hide();
    EXPECT_EQ(box.from(), QDate(2026, 4, 1));
}

TEST(DateRangeBox, CorrectionCanBeSwitchedOff)
{
    FixedClock clock(QDate(2026, 5, 20));
    DateRangeBox box;
    box.setKeepsOrder(false);
    box.fromEdit()->calendarWidget()->clicked(QDate(2026, 6, 2));
    EXPECT_EQ(box.from(), QDate(2026, 6, 2));
    EXPECT_EQ(box.to(), QDate(2026, 5, 20));
}

class DateRangeQuery : public ScreenFixture
{
};

TEST_F(DateRangeQuery, TickedBoxLimitsTheRowsByTheirDateText)
{
    for (const char* d : {"2026-04-30", "2026-05-01", "2026-05-15", "2026-05-31", "2026-06-01"})
        exec(QStringLiteral("insert into xsglz (dh, rq) values (?, ?)"),
             {QStringLiteral("XSD%1").arg(QString::fromLatin1(d)), QString::fromLatin1(d)});
    DateRangeBox box;
    box.setRange(QDate(2026, 5, 1), QDate(2026, 5, 31));
    auto run = [&] {
        DM1->AQxsz1->clearSql();
        DM1->AQxsz1->add(QStringLiteral("select * from xsglz where 1=1"));
        box.addCondition(*DM1->AQxsz1);
        DM1->AQxsz1->add(QStringLiteral("order by rq"));
        DM1->AQxsz1->open();
        return DM1->AQxsz1->rowCount();
    };
    EXPECT_EQ(run(), 5);
    box.setChecked(true);
    // Both ends are inclusive: 05-01, 05-15 and 05-31 match, while 04-30 and 06-01 do not. The
    // comparison is on text, which orders like the dates in this yyyy-MM-dd form.
    EXPECT_EQ(run(), 3);
    DM1->AQxsz1->first();
    EXPECT_EQ(DM1->AQxsz1->text(QStringLiteral("rq")), QStringLiteral("2026-05-01"));
    // The ends go in as bound values rather than into the SQL text.
    EXPECT_EQ(DM1->AQxsz1->boundValues(),
              (QVariantList{QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31")}));
}

} // namespace
