#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QueryObject;

/// The date range of every query dialog: a check box and two date pickers, preset to one month back and
/// today, the box not ticked.
///
/// Closing the first picker's drop-down on a date after the second moves the second to it, and closing the
/// second on a date before the first moves the first; the sales details query switches this off with
/// setKeepsOrder(false). Dates typed into a picker are left alone.
class DateRangeBox : public QWidget
{
    Q_OBJECT
public:
    /// caption is the check box's text ("日期从", "日期范围", "日期"); between is the label between the
    /// pickers ("至"), none when empty.
    explicit DateRangeBox(QWidget* parent = nullptr, const QString& caption = QStringLiteral("日期从"),
                          const QString& between = QStringLiteral("至"));

    QCheckBox* checkBox() const { return m_check; }
    QDateEdit* fromEdit() const { return m_from; }
    QDateEdit* toEdit() const { return m_to; }

    bool isChecked() const;
    void setChecked(bool on);
    QDate from() const;
    QDate to() const;
    void setRange(const QDate& from, const QDate& to);
    /// Back to one month before today .. today (today from the program's clock), box unticked.
    void reset();

    bool keepsOrder() const { return m_keepsOrder; }
    void setKeepsOrder(bool on) { m_keepsOrder = on; }

    /// When the box is ticked, adds "and rq>=? and rq<=?" with the two dates as "yyyy-mm-dd" texts.
    /// Returns whether it added the condition.
    bool addCondition(QueryObject& q, const QString& column = QStringLiteral("rq")) const;

public slots:
    /// What closing a picker's drop-down on a date does (the pickers' calendars call these).
    void fromClosedOn(const QDate& d);
    void toClosedOn(const QDate& d);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QCheckBox* m_check;
    QDateEdit* m_from;
    QDateEdit* m_to;
    bool m_keepsOrder = true;
};
