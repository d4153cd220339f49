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

QString like(const QString& text)
{
    return u'%' + text + u'%';
}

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
    for (const PartyField& f : k.fields) {
        if (f.input == PartyField::Input::Wage)
            q->setMoney(f.column, wageValue(v.value(f.column)));
        else
            q->setValue(f.column, v.value(f.column).trimmed());
    }
}

} // namespace

void listAll(const PartyKind& k)
{
    QueryObject* q = k.query();
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM ") + k.table);
    q->add(QStringLiteral("order by id"));
    q->open();
}

void runQuery(const PartyKind& k, const QStringList& values)
{
    QueryObject* q = k.query();
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM ") + k.table);
    for (int i = 0; i < k.queryFields.size(); ++i) {
        const PartyQueryField& f = k.queryFields[i];
        const QString value = values.value(i);
        if (i == 0) {
            q->add(QStringLiteral("where %1 like ?").arg(f.column), like(value));
        } else if (f.match == PartyQueryField::Match::Choice) {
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

void search(const PartyKind& k, const QString& text)
{
    QueryObject* q = k.query();
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM ") + k.table);
    q->add(QStringLiteral("where %1 like ?").arg(k.nameColumn), like(text));
    q->add(QStringLiteral("order by id"));
    q->open();
}

void pickerListing(const PartyKind& k)
{
    if (k.pickerOpensWithSearchPiece)
        search(k, QString());
    else
        listAll(k);
}

int listedCount(const PartyKind& k)
{
    QueryObject* q = k.query();
    return q->isOpen() ? q->rowCount() : 0;
}

QString countText(const PartyKind& k)
{
    return QStringLiteral("记录数：") + QString::number(listedCount(k));
}

bool nameTaken(const PartyKind& k, const QString& name)
{
    // Names are told apart without regard to letter case, as the shop's lists always have been.
    Statement q(*k.query()->connection(),
                QStringLiteral("select %1 from %2 where %1=? collate nocase").arg(k.nameColumn, k.table));
    q.run({name});
    const bool taken = q.next();
    q.finish();
    return taken;
}

std::optional<Refusal> checkAdd(const PartyKind& k, const PartyValues& v)
{
    if (auto r = checkRequired(k, v))
        return r;
    if (nameTaken(k, v.value(k.nameColumn).trimmed()))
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
    return (t.isEmpty() ? Money() : Money::parse(t)).roundedToCents();
}

void appendParty(const PartyKind& k, const PartyValues& v)
{
    QueryObject* q = k.query();
    if (!q->isOpen())
        listAll(k);
    q->append();
    try {
        writeFields(k, q, v);
        q->post();
    } catch (...) {
        q->cancel();
        throw;
    }
}

void rewriteCurrent(const PartyKind& k, const PartyValues& v)
{
    QueryObject* q = k.query();
    q->edit();
    try {
        writeFields(k, q, v);
        q->post();
    } catch (...) {
        q->cancel();
        throw;
    }
}

PartyValues currentValues(const PartyKind& k)
{
    QueryObject* q = k.query();
    PartyValues v;
    for (const PartyField& f : k.fields)
        v.insert(f.column,
                 f.input == PartyField::Input::Wage ? q->money(f.column).toTotal() : q->text(f.column));
    return v;
}

void remove(const Session& session, const PartyKind& k, qint64 id)
{
    Statement(session.db(), QStringLiteral("delete from %1 where id=?").arg(k.table)).run({id});
}

void choose(const PartyKind& k, const QString& marker, PartyPickTarget& target)
{
    const PickMarker* m = k.marker(marker);
    if (!m)
        throw std::invalid_argument("a party picker was opened with an unknown marker: " +
                                    marker.toStdString());
    QueryObject* q = k.query();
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

PrintLayout& fillPrint(const PartyKind& k, const ShopPrintInfo& shop)
{
    TablePrintData d;
    d.titleSuffix = k.printTitleSuffix;
    d.rows = std::make_shared<QueryRows>(k.query());
    d.fields = k.printColumns;
    return fillTable(k.printLayout, shop, d);
}

} // namespace parties
