/*
 * Keeps the other income and expense records of table szfx: listing them, checking an entry,
 * writing it and reading it back. An entry from the dialog goes through check first, then append
 * or rewriteCurrent writes it through writeValues on the list's own query object, inside a
 * transaction. listDay and listQuery rebuild that same query object, and listedTotals sums its se
 * and ze columns. currentEntry turns the current row back into an Entry for the change dialog, and
 * remove deletes by id through its own statement on the session's database.
 */
#include "finance/otheritems.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "store/dates.h"
#include "store/numerictext.h"
#include "store/session.h"

namespace otheritems {

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

const QString table = QStringLiteral("szfx");

/// The checked amount: the normalised text's value.
Checked<Money> amountOf(const QString& typed)
{
    // The refusal names the field "amount", so the dialog can put the cursor back on it.
    const Checked<QString> text = numerictext::checked(typed, s(u"金额"), QStringLiteral("amount"));
    if (!text)
        return text.refusal();
    return Money::parse(*text);
}

void writeValues(QueryObject& q, const Entry& e)
{
    // The amount is parsed with no check of its own, so check must have accepted the entry first.
    const Money amount = Money::parse(numerictext::normalised(e.amount));
    // The kind is trimmed both for this test and for storing it. For example, " 支出 " is stored as
    // "支出" with ze = amount and se = 0.
    const bool income = e.kind.trimmed() == incomeKind();
    q.setText(QStringLiteral("rq"), dates::toText(e.date));
    q.setText(QStringLiteral("lb"), e.kind.trimmed());
    q.setText(QStringLiteral("xm"), e.item);
    q.setMoney(QStringLiteral("se"), income ? amount : Money());
    q.setMoney(QStringLiteral("ze"), income ? Money() : amount);
    q.setText(QStringLiteral("jsr"), e.handler);
    q.setText(QStringLiteral("bz"), e.remark);
}

} // namespace

QString incomeKind()
{
    return s(u"收入");
}

QString expenseKind()
{
    return s(u"支出");
}

QStringList kinds()
{
    return {incomeKind(), expenseKind()};
}

QVector<Condition> queryConditions()
{
    // The kind choice maps "全部" to an empty filter, and each kind to a filter on lb.
    return {Condition::like(QStringLiteral("Edit1"), s(u"收支项目"), QStringLiteral("xm")),
            Condition::like(QStringLiteral("Edit2"), s(u"员　　工"), QStringLiteral("jsr")),
            Condition::choice(QStringLiteral("ComboBox1"), s(u"类　别"),
                              {s(u"全部"), incomeKind(), expenseKind()},
                              {QString(), s(u"lb='收入'"), s(u"lb='支出'")}),
            Condition::dateRange(QStringLiteral("CheckBox1"), s(u"日期从"))};
}

void listDay(QueryObject& q, const QDate& day)
{
    q.clearSql();
    q.add(QStringLiteral("SELECT * FROM szfx"));
    // rq is matched as text, so the day must be in the same text form that writeValues stores.
    q.add(QStringLiteral("where rq=?"), dates::toText(day));
    q.add(QStringLiteral("order by id"));
    q.open();
}

void listQuery(QueryObject& q, const ConditionValues& values)
{
    querySumsAndRows(q, table, {}, queryConditions(), values);
}

Totals listedTotals(const QueryObject& q)
{
    // Both totals are zero when the list is closed. With se totalling 500 and ze 200, the balance
    // comes out as 300.
    return Totals{q.isOpen() ? q.total(QStringLiteral("se")) : Money(),
                  q.isOpen() ? q.total(QStringLiteral("ze")) : Money()};
}

// Only the first failing check is returned, so the dialog fixes one field at a time.
std::optional<Refusal> check(const Entry& e)
{
    const QString kind = e.kind.trimmed();
    if (kind.isEmpty())
        return Refusal::asNotice(s(u"类别不可为空！"), QStringLiteral("kind"));
    // Any other kind would be stored with neither amount and count nowhere.
    if (!kinds().contains(kind))
        return Refusal::asNotice(s(u"类别只能是“收入”或“支出”！"), QStringLiteral("kind"));
    if (e.item.trimmed().isEmpty())
        return Refusal::asNotice(s(u"项目不可为空！"), QStringLiteral("item"));
    // A non-numeric amount is refused here, before the zero test can parse it.
    const Checked<Money> amount = amountOf(e.amount);
    if (!amount)
        return amount.refusal();
    if (amount->isZero())
        return Refusal::asNotice(s(u"金额不可为零！"), QStringLiteral("amount"));
    if (e.handler.trimmed().isEmpty())
        return Refusal::asNotice(s(u"经办人不可为空！"), QStringLiteral("handler"));
    return std::nullopt;
}

void append(QueryObject& q, const Entry& e)
{
    if (!q.isOpen()) {
        // A closed list (the connection was let go meanwhile) starts again with the records added now.
        q.clearSql();
        // The where clause selects nothing, so the list opens with the table's columns and no
        // rows, ready for append.
        q.add(QStringLiteral("SELECT * FROM szfx where id<0"));
        q.open();
    }
    // The commit comes only after post, so a post that fails leaves nothing committed.
    Transaction t(*q.connection());
    q.append();
    writeValues(q, e);
    q.post();
    t.commit();
}

void rewriteCurrent(QueryObject& q, const Entry& e)
{
    Transaction t(*q.connection());
    q.edit();
    // Both se and ze are written, so a kind switched from income to expense zeroes the old column.
    writeValues(q, e);
    q.post();
    t.commit();
}

Entry currentEntry(const QueryObject& q)
{
    Entry e;
    e.date = q.date(QStringLiteral("rq"));
    e.kind = q.text(QStringLiteral("lb"));
    e.item = q.text(QStringLiteral("xm"));
    // Unlike check, this compares the stored kind untrimmed. Any kind other than exactly "收入"
    // reads its amount from ze.
    e.amount = q.money(e.kind == incomeKind() ? QStringLiteral("se") : QStringLiteral("ze")).toTotal();
    e.handler = q.text(QStringLiteral("jsr"));
    e.remark = q.text(QStringLiteral("bz"));
    return e;
}

void remove(const Session& session, qint64 id)
{
    // Only the table changes; the listed rows stay as they are until the list is opened again.
    Statement(session.db(), QStringLiteral("delete from szfx where id=?")).run({id});
}

} // namespace otheritems
