/*
 * Builds the SQL for the sales and purchase line reports into a caller's QueryObject: each
 * function clears the statement, adds text with bound values, and opens it. A LineReport supplies
 * the table, the party column and the labels, so one set of functions serves both kinds.
 * lineConditions feeds both the details listing and the statistics, and listDrillDown reopens the
 * lines behind one statistics row using the same grouping column.
 */
#include "app/linereports.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "store/dates.h"

namespace linereports {

namespace {

// Turns a UTF-16 literal into a QString; it is used for the Chinese labels and the column names
// alike.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Returns the column the statistics group by: the report's party column, the handler column jsr,
// or empty for no grouping. Callers take empty to mean that no fenzu column is selected or
// matched.
QString groupField(const LineReport& r, Grouping g)
{
    switch (g) {
    case Grouping::Party:
        return r.partyField;
    case Grouping::Handler:
        return s(u"jsr");
    case Grouping::None:
        break;
    }
    return QString();
}

} // namespace

// The type list's three entries match the three filters in order: no filter for "全部", a quantity
// sl above zero for in lines, and one below zero for returns.
QVector<Condition> lineConditions(const LineReport& r)
{
    // Enter in the number runs the dialog's command; Enter in the type list goes round to the party.
    return {Condition::like(s(u"Edit1"), r.partyLabel, r.partyField),
            Condition::like(s(u"Edit2"), s(u"员　　工"), s(u"jsr")),
            Condition::like(s(u"Edit3"), s(u"商品编码"), s(u"txm")),
            Condition::like(s(u"Edit4"), s(u"商品名称"), s(u"ppgg")),
            Condition::like(s(u"Edit5"), s(u"单　　号"), s(u"dh")),
            Condition::choice(
                s(u"ComboBox1"), s(u"类　型"), {s(u"全部"), r.inLabel, r.returnLabel},
                {QString(), amounts::zeroTest(s(u"sl"), s(u">")), amounts::zeroTest(s(u"sl"), s(u"<"))}),
            Condition::dateRange(s(u"CheckBox1"), s(u"日期从"))};
}

void listDay(const LineReport& r, QueryObject& q, const QDate& day)
{
    q.clearSql();
    q.add(s(u"SELECT * FROM ") + r.table);
    // The day is compared as the text that dates::toText gives, against the column rq.
    q.add(s(u"where rq=?"), dates::toText(day));
    q.add(s(u"order by id"));
    q.open();
}

void listDetails(const LineReport& r, QueryObject& q, const ConditionValues& values)
{
    // The status totals are added from the listed rows, so only the list statement runs.
    querySumsAndRows(q, r.table, {}, lineConditions(r), values);
}

QString groupTitle(const LineReport& r, Grouping g)
{
    switch (g) {
    case Grouping::Party:
        return r.partyTitle;
    case Grouping::Handler:
        return s(u"经办人");
    case Grouping::None:
        break;
    }
    return QString();
}

void computeStatistics(const LineReport& r, QueryObject& q, const ConditionValues& values, Grouping g)
{
    const QString field = groupField(r, g);
    // With extraSums ",sum(cbje)as zcb", this becomes "txm,ppgg,dw,sum(sl)as zsl,sum(je)as
    // zje,sum(cbje)as zcb from xsfx".
    const QString sums = s(u"txm,ppgg,dw,sum(sl)as zsl,sum(je)as zje") + r.extraSums + s(u" from ") + r.table;
    q.clearSql();
    // With a grouping, the group column comes first under the alias fenzu, e.g. "select kh as
    // fenzu,txm,..."; without one, there is no fenzu column, which matches groupTitle's empty
    // title.
    q.add(s(u"select ") + (field.isEmpty() ? QString() : field + s(u" as fenzu,")) + sums);
    // The conditions go between FROM and GROUP BY, so they must be added after the select list and
    // before the grouping.
    addConditions(q, lineConditions(r), values);
    if (field.isEmpty()) {
        q.add(s(u"group by txm,ppgg,dw order by txm"));
    } else {
        // Parties and handlers in the order of names; a group's rows stay in the grouping's order.
        q.add(s(u"group by ") + field + s(u",txm,ppgg,dw order by ") + field + s(u" collate zh,txm,ppgg,dw"));
    }
    q.open();
}

void listDrillDown(const LineReport& r, QueryObject& q, const DrillDown& d)
{
    q.clearSql();
    q.add(s(u"SELECT * FROM ") + r.table);
    // The row is matched on code, name and unit exactly, as the statistics grouped by those three.
    q.add(s(u"where ppgg=?"), d.ppgg);
    q.add(s(u"and txm=?"), d.txm);
    q.add(s(u"and dw=?"), d.dw);
    const QString field = groupField(r, d.grouping);
    // The group value fenzu is matched only when the statistics were grouped.
    if (!field.isEmpty())
        q.add(s(u"and ") + field + s(u"=?"), d.fenzu);
    // Without a range, lines of all dates are listed.
    if (d.range)
        q.add(s(u"and rq>=? and rq<=?"), dates::toText(d.range->first), dates::toText(d.range->second));
    q.add(s(u"order by id"));
    q.open();
}

} // namespace linereports
