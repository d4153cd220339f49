/*
 * Builds a query's date range from a check box and two date pickers, and keeps the pickers in
 * order when a drop-down closes. A close is caught two ways: by the calendar's clicked and
 * activated signals, and by a Hide event on the calendar's popup window, seen by the event filter.
 * Both paths end in fromClosedOn or toClosedOn, which move the other picker only while
 * m_keepsOrder is set. addCondition hands a ticked range to dates::addRange.
 */
#include "store/ui/daterange.h"

#include "store/clock.h"
#include "store/dates.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QDateEdit* makePicker(QWidget* parent)
{
    // Every picker shows a calendar drop-down and writes its dates as yyyy-MM-dd.
    auto* e = new QDateEdit(parent);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return e;
}

} // namespace

DateRangeBox::DateRangeBox(QWidget* parent, const QString& caption, const QString& between)
    : QWidget(parent), m_check(new QCheckBox(caption, this)), m_from(makePicker(this)), m_to(makePicker(this))
{
    m_from->setObjectName(QStringLiteral("DateTimePicker1"));
    m_to->setObjectName(QStringLiteral("DateTimePicker2"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_check);
    row->addWidget(m_from);
    if (!between.isEmpty())
        row->addWidget(new QLabel(between, this));
    row->addWidget(m_to);
    row->addStretch();

    // A day picked in a drop-down closes it; the picker has taken the date by the time these run. A
    // drop-down closed otherwise (a click outside, after moving through the days with the keys) is seen
    // when its window hides.
    for (auto sig : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
        connect(m_from->calendarWidget(), sig, this, &DateRangeBox::fromClosedOn);
        connect(m_to->calendarWidget(), sig, this, &DateRangeBox::toClosedOn);
    }
    // The filter watches the popup windows rather than the pickers, so a drop-down closed without
    // picking a day is still seen; when a picked day triggers both a signal and the hide, the
    // second call finds the order already kept.
    m_from->calendarWidget()->window()->installEventFilter(this);
    m_to->calendarWidget()->window()->installEventFilter(this);
    // The preset goes through reset(), so a new box and a reset one start out alike.
    reset();
}

bool DateRangeBox::isChecked() const
{
    return m_check->isChecked();
}

void DateRangeBox::setChecked(bool on)
{
    m_check->setChecked(on);
}

QDate DateRangeBox::from() const
{
    return m_from->date();
}

QDate DateRangeBox::to() const
{
    return m_to->date();
}

void DateRangeBox::setRange(const QDate& from, const QDate& to)
{
    m_from->setDate(from);
    m_to->setDate(to);
}

void DateRangeBox::reset()
{
    const QDate today = Clock::today();
    setRange(today.addMonths(-1), today);
    m_check->setChecked(false);
}

bool DateRangeBox::addCondition(QueryObject& q, const QString& column) const
{
    // An unticked box leaves q as it was.
    if (!isChecked())
        return false;
    dates::addRange(q, from(), to(), column);
    return true;
}

bool DateRangeBox::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Hide) {
        if (watched == m_from->calendarWidget()->window())
            fromClosedOn(m_from->date());
        else if (watched == m_to->calendarWidget()->window())
            toClosedOn(m_to->date());
    }
    // The event is passed on unchanged; the filter only watches it.
    return QWidget::eventFilter(watched, e);
}

void DateRangeBox::fromClosedOn(const QDate& d)
{
    // Only the other picker moves, and only to the date just closed on; an equal date moves
    // nothing.
    if (m_keepsOrder && d > m_to->date())
        m_to->setDate(d);
}

void DateRangeBox::toClosedOn(const QDate& d)
{
    if (m_keepsOrder && d < m_from->date())
        m_from->setDate(d);
}
