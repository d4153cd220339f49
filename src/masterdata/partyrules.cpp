/*
 * Applies the party rules to a screen's query object. Listing, querying and searching rebuild its
 * SQL and reopen it; checkAdd and checkChange validate typed values, and appendParty and
 * rewriteCurrent then write them back through it without validating again. Name lookups and
 * deletes use separate statements on the connection, while choose and fillPrint read the current
 * row or the listed rows.
 */
#include "masterdata/partyrules.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"
#include "printing/printfill.h"
#include "printing/rowsource.h"
#include "store/partypicktarget.h"
#include "store/session.h"

#include <stdexcept>

namespace parties {

namespace {

// Wraps text for a contains match: "张" becomes "%张%"; empty text gives "%%".
QString like(const QString& text)
{
    return u'%' + text + u'%';
}

// Returns the first blank required field, in k.required order, with its column for focusing and
// the flag false, unlike the duplicate refusal's true.
std::optional<Refusal> checkRequired(const PartyKind& k, const PartyValues& v)
{
    for (const RequiredField& r : k.required)
        if (v.value(r.column).trimmed().isEmpty())
            return Refusal{r.message, r.column, false};
    return std::nullopt;
}

// Every text is stored trimmed; the wage is stored as money.
void writeFields(const PartyKind& k, QueryObject* q, const PartyValues& v)
{
    // Only the kind's dialog fields are written; any other columns of the row keep their values.
    for (const PartyField& f : k.fields) {
        if (f.input == PartyField::Input::Wage)
            q->setMoney(f.column, wageValue(v.value(f.column)));
        else
            q->setValue(f.column, v.value(f.column).trimmed());
    }
}

} // namespace

void listAll(QueryObject& list, const PartyKind& k)
{
    QueryObject* q = &list;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM ") + k.table);
    q->add(QStringLiteral("order by id"));
    q->open();
}

void runQuery(QueryObject& list, const PartyKind& k, const QStringList& values)
{
    QueryObject* q = &list;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM ") + k.table);
    for (int i = 0; i < k.queryFields.size(); ++i) {
        const PartyQueryField& f = k.queryFields[i];
        const QString value = values.value(i);
        // The first query field always yields the where clause, so later pieces can start with
        // and; a missing value counts as empty and matches every row.
        if (i == 0) {
            q->add(QStringLiteral("where %1 like ?").arg(f.column), like(value));
        } else if (f.match == PartyQueryField::Match::Choice) {
            // A choice is skipped when empty or equal to its first entry, so 全部 filters nothing.
            if (!value.isEmpty() && value != f.choices.value(0))
                q->add(QStringLiteral("and %1=?").arg(f.column), value);
        } else if (!value.trimmed().isEmpty()) {
            // The decision looks at the trimmed text; the piece takes the text as typed.
            q->add(QStringLiteral("and %1 like ?").arg(f.column), like(value));
        }
    }
    q->add(QStringLiteral("order by id"));
    q->open();
}

void search(QueryObject& list, const PartyKind& k, const QString& text)
{
    QueryObject* q = &list;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM ") + k.table);
    q->add(QStringLiteral("where %1 like ?").arg(k.nameColumn), like(text));
    q->add(QStringLiteral("order by id"));
    q->open();
}

void pickerListing(QueryObject& list, const PartyKind& k)
{
    if (k.pickerOpensWithSearchPiece)
        search(list, k, QString());
    else
        listAll(list, k);
}

int listedCount(const QueryObject& list)
{
    // A closed list counts as zero rows instead of asking the query object.
    return list.isOpen() ? list.rowCount() : 0;
}

QString countText(const QueryObject& list)
{
    return QStringLiteral("记录数：") + QString::number(listedCount(list));
}

bool nameTaken(Connection& c, const PartyKind& k, const QString& name)
{
    // Names are told apart without regard to letter case, as the shop's lists always have been.
    Statement q(c, QStringLiteral("select %1 from %2 where %1=? collate nocase").arg(k.nameColumn, k.table));
    q.run({name});
    const bool taken = q.next();
    q.finish();
    return taken;
}

std::optional<Refusal> checkAdd(Connection& c, const PartyKind& k, const PartyValues& v)
{
    if (auto r = checkRequired(k, v))
        return r;
    // The name is trimmed before the lookup, so " ABC " clashes with a stored "abc".
    if (nameTaken(c, k, v.value(k.nameColumn).trimmed()))
        return Refusal{k.duplicateName, k.nameColumn, true};
    return std::nullopt;
}

std::optional<Refusal> checkChange(const PartyKind& k, const PartyValues& v)
{
    return checkRequired(k, v);
}

Money wageValue(const QString& typed)
{
    const QString t = typed.trimmed();
    // Empty text becomes a default Money; either way the value is rounded to whole cents.
    return (t.isEmpty() ? Money() : Money::parse(t)).roundedToCents();
}

void appendParty(QueryObject& list, const PartyKind& k, const PartyValues& v)
{
    QueryObject* q = &list;
    // An unopened list is listed in full first, so append has a dataset to add to.
    if (!q->isOpen())
        listAll(list, k);
    q->append();
    try {
        writeFields(k, q, v);
        q->post();
    } catch (...) {
        // Any failure cancels the pending insert before rethrowing, so the list is not left in
        // insert state.
        q->cancel();
        throw;
    }
}

void rewriteCurrent(QueryObject& list, const PartyKind& k, const PartyValues& v)
{
    QueryObject* q = &list;
    q->edit();
    try {
        writeFields(k, q, v);
        q->post();
    } catch (...) {
        q->cancel();
        throw;
    }
}

PartyValues currentValues(QueryObject& list, const PartyKind& k)
{
    QueryObject* q = &list;
    PartyValues v;
    for (const PartyField& f : k.fields)
        v.insert(f.column,
                 f.input == PartyField::Input::Wage ? q->money(f.column).toTotal() : q->text(f.column));
    return v;
}

void remove(const Session& session, const PartyKind& k, qint64 id)
{
    // The delete goes straight to the session's database by id, so the shown list is not changed
    // by this call.
    Statement(session.db(), QStringLiteral("delete from %1 where id=?").arg(k.table)).run({id});
}

void choose(QueryObject& list, const PartyKind& k, const QString& marker, PartyPickTarget& target)
{
    const PickMarker* m = k.marker(marker);
    if (!m)
        throw std::invalid_argument("a party picker was opened with an unknown marker: " +
                                    marker.toStdString());
    QueryObject* q = &list;
    // Each write joins its columns in order with no separator and sends the text to the target's
    // setter for that slot.
    for (const PickWrite& w : m->writes) {
        QString text;
        for (const QString& c : w.columns)
            text += q->text(c);
        switch (w.slot) {
        case PickSlot::Supplier:
            target.setSupplierField(text);
            break;
        case PickSlot::Customer:
            target.setCustomerField(text);
            break;
        case PickSlot::Handler:
            target.setHandlerField(text);
            break;
        case PickSlot::Remark:
            target.setRemarkField(text);
            break;
        }
    }
}

PrintLayout& fillPrint(QueryObject& list, const PartyKind& k, const ShopPrintInfo& shop)
{
    TablePrintData d;
    d.titleSuffix = k.printTitleSuffix;
    // The rows come from the list itself, so the printout holds whatever the last listing, query
    // or search left there.
    d.rows = std::make_shared<QueryRows>(&list);
    d.fields = k.printColumns;
    return fillTable(k.printLayout, shop, d);
}

} // namespace parties
