#pragma once

#include "db/money.h"
#include "store/conditions.h"
#include "store/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QueryObject;
struct Session;

/// The rules of other income and expense (`szfx`): money outside the trading documents, one record per
/// amount, never audited, changing nothing else. A record carries its amount in exactly one of `se`
/// (income) and `ze` (expense), the other being 0. The rules work on the list's query object, so a record
/// added joins the listed rows at once.
namespace otheritems {

QString incomeKind();  // "收入"
QString expenseKind(); // "支出"
/// The kinds a record may have, as the dialog's drop-down offers them.
QStringList kinds();

/// One record as the dialog shows it; the amount as typed.
struct Entry
{
    QDate date;
    QString kind;
    QString item;
    QString amount;
    QString handler;
    QString remark;
};

/// The list's three totals: income, expense and the balance between them.
struct Totals
{
    Money income;
    Money expense;
    Money balance() const { return income - expense; }
};

/// The query dialog's conditions: item and employee by part of the name, the kind, the date range.
QVector<Condition> queryConditions();

/// The records of one day, "order by id" (what the screen opens on).
void listDay(QueryObject& q, const QDate& day);
/// The records the query dialog's values select, "order by id".
void listQuery(QueryObject& q, const ConditionValues& values);

/// The totals of the listed rows, added in the money type (zero when the list is not open).
Totals listedTotals(const QueryObject& q);

/// Checks a record before it is written, in the order the dialog asks: kind (only "收入" or "支出"),
/// item, amount (a number, not zero), handler. The refusal names the field to fix: "kind", "item",
/// "amount" or "handler".
std::optional<Refusal> check(const Entry& e);

/// Appends a checked record; it becomes the current row of the list.
void append(QueryObject& q, const Entry& e);
/// Rewrites the list's current row with a checked record; the amount moves between `se` and `ze` with the
/// kind.
void rewriteCurrent(QueryObject& q, const Entry& e);
/// The list's current row as the change dialog shows it: the amount from `se` for income, else `ze`.
Entry currentEntry(const QueryObject& q);
/// Deletes the record of the id.
void remove(const Session& session, qint64 id);

} // namespace otheritems
