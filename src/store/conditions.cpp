/*
 * Builds the filter of the query dialogs from condition descriptions and the user's values,
 * binding every typed value as a parameter. The factories fill one Condition per field.
 * addConditions walks them in order and adds a line only for those that apply. querySumsAndRows
 * uses it twice on the same query object, so q is left holding the rows, not the sums.
 */
#include "store/conditions.h"

#include "db/queryobject.h"
#include "store/dates.h"

namespace {

// Shared start of every factory: fills kind, name and caption and leaves the kind-specific fields
// empty.
Condition field(Condition::Kind kind, const QString& name, const QString& caption)
{
    Condition c;
    c.kind = kind;
    c.name = name;
    c.caption = caption;
    return c;
}

} // namespace

Condition Condition::like(const QString& name, const QString& caption, const QString& column)
{
    Condition c = field(Kind::Like, name, caption);
    c.column = column;
    return c;
}

Condition Condition::choice(const QString& name, const QString& caption, const QStringList& items,
                            const QStringList& itemLines)
{
    Condition c = field(Kind::Choice, name, caption);
    c.items = items;
    c.itemLines = itemLines;
    return c;
}

Condition Condition::dateRange(const QString& name, const QString& caption, const QString& column)
{
    Condition c = field(Kind::DateRange, name, caption);
    c.column = column;
    return c;
}

Condition Condition::flag(const QString& name, const QString& caption, const QString& line)
{
    Condition c = field(Kind::Flag, name, caption);
    c.line = line;
    return c;
}

void addConditions(QueryObject& q, const QVector<Condition>& conditions, const ConditionValues& values)
{
    bool first = true;
    // Yields "where " on its first call and "and " after that, so whichever condition applies
    // first opens the clause; skipped conditions never use it up.
    auto joint = [&first] {
        const QString j = first ? QStringLiteral("where ") : QStringLiteral("and ");
        first = false;
        return j;
    };
    for (const Condition& c : conditions) {
        switch (c.kind) {
        case Condition::Kind::Like:
            // Like always adds a line, even for an empty or missing text: the pattern then becomes
            // "%%", which matches any non-null value.
            q.add(joint() + c.column + QStringLiteral(" like ?"), u'%' + values.texts.value(c.name) + u'%');
            break;
        case Condition::Kind::Choice: {
            // A missing choice reads as index 0. An index outside itemLines, or an empty line,
            // adds nothing, so an item whose line is empty leaves the rows unfiltered.
            const int i = values.choices.value(c.name, 0);
            const QString line = i >= 0 && i < c.itemLines.size() ? c.itemLines[i] : QString();
            if (!line.isEmpty())
                q.add(joint() + line);
            break;
        }
        case Condition::Kind::DateRange:
            // Applies only when the dialog's box was ticked; both ends are inclusive and are
            // compared as yyyy-MM-dd texts.
            if (values.range) {
                q.add(joint() + c.column + QStringLiteral(">=? and ") + c.column + QStringLiteral("<=?"),
                      dates::toText(values.range->first), dates::toText(values.range->second));
            }
            break;
        case Condition::Kind::Flag:
            if (values.flags.value(c.name))
                q.add(joint() + c.line);
            break;
        }
    }
}

QVector<Money> querySumsAndRows(QueryObject& q, const QString& table, const QStringList& sumColumns,
                                const QVector<Condition>& conditions, const ConditionValues& values,
                                const QString& orderBy)
{
    QVector<Money> totals;
    if (!sumColumns.isEmpty()) {
        QStringList sums;
        for (const QString& c : sumColumns)
            sums << QStringLiteral("sum(%1)").arg(c);
        // The sums statement runs on the same object first, and the row statement below replaces
        // its result.
        q.clearSql();
        q.add(QStringLiteral("SELECT ") + sums.join(u',') + QStringLiteral(" FROM ") + table);
        addConditions(q, conditions, values);
        q.open();
        // No matching row gives empty sums, read as 0.
        for (int i = 0; i < sumColumns.size(); ++i)
            totals << Money::fromVariant(q.isEmpty() ? QVariant() : q.valueAt(0, i));
    }
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM ") + table);
    addConditions(q, conditions, values);
    if (!orderBy.isEmpty())
        q.add(orderBy);
    q.open();
    return totals;
}
