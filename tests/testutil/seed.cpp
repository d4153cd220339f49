/*
 * Writes the rows a test starts from straight into the database. Each row goes through insert,
 * which turns a column-to-value map into a parameterised insert, and amounts are parsed from text
 * into Money and bound through QueryObject::toParam. Document gathers a header map and lines
 * through chained setters, and store writes them in one transaction. storePosted also writes the
 * detail and money rows.
 */
#include "testutil/seed.h"

#include "db/connection.h"
#include "db/queryobject.h"
#include "db/statement.h"

namespace seed {

namespace {

Money m(const char* text)
{
    return Money::parse(QString::fromLatin1(text));
}

QVariant p(Money v)
{
    return QueryObject::toParam(v);
}

void insert(Connection& c, const QString& table, const QVariantMap& row)
{
    QStringList names;
    QVariantList values;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        names << it.key();
        values << it.value();
    }
    // There is one placeholder per column, and names and values are filled in the same map order
    // so they stay paired; a row {dh, rq} gives "insert into T (dh,rq) values (?,?)".
    const QStringList marks(names.size(), QStringLiteral("?"));
    Statement(
        c, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')))
        .run(values);
}

} // namespace

qint64 product(Connection& c, const QString& txm, const QString& ppgg, const QString& dw,
               const QVariantMap& more)
{
    QVariantMap row = more;
    row.insert(QStringLiteral("txm"), txm);
    row.insert(QStringLiteral("ppgg"), ppgg);
    row.insert(QStringLiteral("dw"), dw);
    insert(c, QStringLiteral("sp"), row);
    // max(id) is taken as the new row's id, and the result is 0 when it comes back null or absent.
    Statement id(c, QStringLiteral("select max(id) from sp"));
    id.run();
    return id.next() ? id.value(0).toLongLong() : 0;
}

Document::Document(DocKind kind, const QString& dh, const QString& rq)
    : m_kind(documentKind(kind)), m_dh(dh), m_rq(rq)
{
    // These are the defaults the builder starts from: audited, a fixed zhidan, and a made-on date
    // equal to the document date. held(), madeOn() and set() overwrite them because
    // QVariantMap::insert replaces an existing key.
    m_header.insert(QStringLiteral("shbj"), audit::audited());
    m_header.insert(QStringLiteral("zhidan"), QStringLiteral("系统管理员"));
    m_header.insert(QStringLiteral("kdrq"), rq);
}

Document& Document::party(const QString& name)
{
    return set(m_kind.partyColumn(), name);
}

Document& Document::handler(const QString& jsr)
{
    return set(QStringLiteral("jsr"), jsr);
}

Document& Document::held()
{
    return set(QStringLiteral("shbj"), audit::notAudited());
}

Document& Document::madeOn(const QString& kdrq)
{
    return set(QStringLiteral("kdrq"), kdrq);
}

Document& Document::money(const char* yhe, const char* due, const char* settled)
{
    // The settled amount is kept apart because storePosted needs it for the money row; the debt qk
    // is due minus settled, so due 10.00 and settled 4.00 give qk 6.00.
    m_settled = m(settled);
    set(QStringLiteral("yhe"), p(m(yhe)));
    set(m_kind.dueColumn(), p(m(due)));
    set(m_kind.settledColumn(), p(m_settled));
    return set(QStringLiteral("qk"), p(m(due) - m_settled));
}

Document& Document::set(const QString& column, const QVariant& value)
{
    m_header.insert(column, value);
    return *this;
}

Document& Document::line(const QString& txm, const QString& ppgg, const QString& dw, const char* sl,
                         const char* jg, const char* cbjg, const QString& bj)
{
    m_lines.append({txm, ppgg, dw, bj, m(sl), m(jg), m(cbjg)});
    return *this;
}

void Document::store(Connection& c) const
{
    Transaction t(c);
    QVariantMap header = m_header;
    Money hjsl, hjje;
    for (const Line& l : m_lines) {
        hjsl += l.sl;
        hjje += l.sl * l.jg;
    }
    // Totals are filled in only when set() did not supply them, so a test can store totals that
    // disagree with the lines. Lines of 2×1.50 and 1×3.00 give hjsl 3 and hjje 6.00.
    if (!header.contains(QStringLiteral("hjsl")))
        header.insert(QStringLiteral("hjsl"), p(hjsl));
    if (!header.contains(QStringLiteral("hjje")))
        header.insert(QStringLiteral("hjje"), p(hjje));
    header.insert(QStringLiteral("dh"), m_dh);
    header.insert(QStringLiteral("rq"), m_rq);
    insert(c, m_kind.headerTable, header);
    for (const Line& l : m_lines) {
        const Money je = l.sl * l.jg;
        QVariantMap row{{QStringLiteral("dh"), m_dh},    {QStringLiteral("bj"), l.bj},
                        {QStringLiteral("txm"), l.txm},  {QStringLiteral("ppgg"), l.ppgg},
                        {QStringLiteral("dw"), l.dw},    {QStringLiteral("sl"), p(l.sl)},
                        {QStringLiteral("jg"), p(l.jg)}, {QStringLiteral("je"), p(je)}};
        // Only kinds with cost columns get cost price, cost amount and margin; 2 at 5.00 with cost
        // 3.00 gives je 10.00, cbje 6.00 and maoli 4.00.
        if (m_kind.hasCost()) {
            const Money cbje = l.sl * l.cbjg;
            row.insert(QStringLiteral("cbjg"), p(l.cbjg));
            row.insert(QStringLiteral("cbje"), p(cbje));
            row.insert(QStringLiteral("maoli"), p(je - cbje));
        }
        insert(c, m_kind.lineTable, row);
    }
    t.commit();
}

void Document::storePosted(Connection& c) const
{
    Transaction t(c);
    store(c);
    const QString partyColumn = m_kind.partyColumn();
    const QVariant party = m_header.value(partyColumn);
    const QVariant jsr = m_header.value(QStringLiteral("jsr"));
    for (const Line& l : m_lines) {
        const Money je = l.sl * l.jg;
        QVariantMap row{
            {QStringLiteral("dh"), m_dh}, {QStringLiteral("rq"), m_rq},    {partyColumn, party},
            {QStringLiteral("jsr"), jsr}, {QStringLiteral("txm"), l.txm},  {QStringLiteral("ppgg"), l.ppgg},
            {QStringLiteral("dw"), l.dw}, {QStringLiteral("sl"), p(l.sl)}, {QStringLiteral("jg"), p(l.jg)},
            {QStringLiteral("je"), p(je)}};
        if (m_kind.hasCost()) {
            const Money cbje = l.sl * l.cbjg;
            row.insert(QStringLiteral("cbjg"), p(l.cbjg));
            row.insert(QStringLiteral("cbje"), p(cbje));
            row.insert(QStringLiteral("maoli"), p(je - cbje));
        }
        insert(c, m_kind.detailTable, row);
    }
    // A money row is written only when the kind has a money table and something was settled; it
    // carries the settled amount and the kind's remark.
    if (!m_kind.moneyTable.isEmpty() && !m_settled.isZero())
        insert(c, m_kind.moneyTable,
               {{QStringLiteral("shbj"), audit::audited()},
                {QStringLiteral("rq"), m_rq},
                {QStringLiteral("dh"), m_dh},
                {partyColumn, party},
                {QStringLiteral("jsr"), jsr},
                {QStringLiteral("je"), p(m_settled)},
                {QStringLiteral("bz"), m_kind.moneyRemark}});
    t.commit();
}

} // namespace seed
