/*
 * Builds the shared data module: one Connection, the danwei table object, and a query object per
 * table or view, each with a data source named after it. The module publishes itself as DM1 and
 * clears it when destroyed. Closing the connection first closes every query object. Unaudited or
 * deleted documents reported by DocumentChanges empty the views of their detail and money tables.
 * connectDatabase and reopenConnection reopen only the connection and ATdanwei1, leaving the other
 * query objects closed.
 */
#include "app/datamodule.h"

// Null until a TDM1 is constructed, and null again once that module is destroyed.
TDM1* DM1 = nullptr;

// --- TDM1 ---

TDM1::TDM1(const QString& databasePath, QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DM1"));
    ADOC1 = new Connection(this);
    ADOC1->setDatabasePath(databasePath);
    // Made directly rather than through make, so it is in neither m_queries nor m_sources; query()
    // and dataSource() never return it.
    ATdanwei1 = new QueryObject(ADOC1, QStringLiteral("ATdanwei1"), QStringLiteral("select*from danwei"));
    AQghs1 = make(QStringLiteral("AQghs1"), QStringLiteral("select*from ghs"));
    AQkh1 = make(QStringLiteral("AQkh1"), QStringLiteral("select*from kh"));
    AQyg1 = make(QStringLiteral("AQyg1"), QStringLiteral("select*from yg"));
    AQsp1 = make(QStringLiteral("AQsp1"), QStringLiteral("select*from sp"));
    // Starts on the same sp table as AQsp1, but is a cursor of its own.
    AQkcfx1 = make(QStringLiteral("AQkcfx1"), QStringLiteral("select*from sp"));
    AQlb1 = make(QStringLiteral("AQlb1"), QStringLiteral("select*from lb"));
    AQdw1 = make(QStringLiteral("AQdw1"), QStringLiteral("select*from dw"));
    AQszxm1 = make(QStringLiteral("AQszxm1"), QStringLiteral("select*from szxm"));
    AQrklx1 = make(QStringLiteral("AQrklx1"), QStringLiteral("select*from rklx"));
    AQyhsz1 = make(QStringLiteral("AQyhsz1"), QStringLiteral("select*from yhsz"));
    AQquanxian1 = make(QStringLiteral("AQquanxian1"), QStringLiteral("select*from quanxian"));
    AQxsz1 = make(QStringLiteral("AQxsz1"), QStringLiteral("select*from xsglz"));
    AQxsc1 = make(QStringLiteral("AQxsc1"), QStringLiteral("select*from xsglc"));
    AQxsfx1 = make(QStringLiteral("AQxsfx1"), QStringLiteral("select*from xsfx"));
    AQxshz1 = make(QStringLiteral("AQxshz1"), QStringLiteral("select*from xshz"));
    AQxstj3 = make(QStringLiteral("AQxstj3"), QStringLiteral("select*from xstj3"));
    AQcgz1 = make(QStringLiteral("AQcgz1"), QStringLiteral("select *from cgglz"));
    AQcgc1 = make(QStringLiteral("AQcgc1"), QStringLiteral("select*from cgglc"));
    AQcgfx1 = make(QStringLiteral("AQcgfx1"), QStringLiteral("select*from cgfx"));
    AQcghz1 = make(QStringLiteral("AQcghz1"), QStringLiteral("select*from cghz"));
    AQrkz1 = make(QStringLiteral("AQrkz1"), QStringLiteral("select*from rkglz"));
    AQrkc1 = make(QStringLiteral("AQrkc1"), QStringLiteral("select*from rkglc"));
    AQrkfx1 = make(QStringLiteral("AQrkfx1"), QStringLiteral("select*from rkfx"));
    AQrkhz1 = make(QStringLiteral("AQrkhz1"), QStringLiteral("select * from rkhz"));
    AQkctj1 = make(QStringLiteral("AQkctj1"), QStringLiteral("select*from kctj"));
    AQskfx1 = make(QStringLiteral("AQskfx1"), QStringLiteral("select*from skfx"));
    AQfkfx1 = make(QStringLiteral("AQfkfx1"), QStringLiteral("select*from fkfx"));
    AQszfx1 = make(QStringLiteral("AQszfx1"), QStringLiteral("select*from szfx"));
    AQzu1 = make(QStringLiteral("AQzu1"), QStringLiteral("select*from zu"));
    AQchai1 = make(QStringLiteral("AQchai1"), QStringLiteral("select*from chai"));
    // Starts with an empty SQL text.
    AQ1 = make(QStringLiteral("AQ1"), QString());

    // Before the connection closes, every query object, ATdanwei1 included, is closed, so none
    // stays open on a closed connection.
    connect(ADOC1, &Connection::aboutToClose, this, [this] {
        ATdanwei1->close();
        for (QueryObject* q : std::as_const(m_queries))
            q->close();
    });
    connect(&DocumentChanges::instance(), &DocumentChanges::changed, this, &TDM1::documentChanged);
    // Published last, once all its objects exist.
    DM1 = this;
}

void TDM1::documentChanged(const DocumentChange& change)
{
    // Only unaudits and deletions matter; any other change leaves the views as they are.
    if (change.what != DocumentChange::Unaudited && change.what != DocumentChange::Deleted)
        return;
    const DocumentKind& kind = documentKind(change.kind);
    // Details are emptied in both cases. The money table is emptied only on an unaudit, and only
    // when the kind names one.
    emptyView(kind.detailTable);
    if (change.what == DocumentChange::Unaudited && !kind.moneyTable.isEmpty())
        emptyView(kind.moneyTable);
}

void TDM1::emptyView(const QString& table)
{
    // The view is found by the name AQ + table + 1; for example, a table named zu gives AQzu1.
    QueryObject* q = query(QStringLiteral("AQ") + table + u'1');
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM ") + table);
    q->add(QStringLiteral("where dh=?"), QStringLiteral("刷新数据"));
    q->open();
}

TDM1::~TDM1()
{
    // Cleared only when this module is the published one, so destroying any other instance leaves
    // DM1 alone.
    if (DM1 == this)
        DM1 = nullptr;
}

QueryObject* TDM1::make(const QString& name, const QString& defaultSql)
{
    // Every query object shares ADOC1. Each also gets a data source named DS plus its name without
    // the AQ prefix, so AQ1 gives DS1.
    auto* q = new QueryObject(ADOC1, name, defaultSql);
    m_queries.append(q);
    m_sources.append(new DataSource(q, QStringLiteral("DS") + name.mid(2), this));
    return q;
}

void TDM1::connectDatabase()
{
    // Closing first lets this serve as a reopen as well as a first open.
    ADOC1->close();
    ADOC1->open();
    // The SQL is set again before opening, so ATdanwei1 always reopens on the danwei table.
    ATdanwei1->setSql(QStringLiteral("select*from danwei"));
    ATdanwei1->open();
}

QueryObject* TDM1::query(const QString& name) const
{
    // The first match by object name; null when there is none.
    for (QueryObject* q : m_queries)
        if (q->objectName() == name)
            return q;
    return nullptr;
}

DataSource* TDM1::dataSource(const QString& name) const
{
    for (DataSource* s : m_sources)
        if (s->objectName() == name)
            return s;
    return nullptr;
}

DataSource* TDM1::dataSourceOf(QueryObject* q) const
{
    // Reverse lookup: the source whose shown query object is q, or null.
    for (DataSource* s : m_sources)
        if (s->dataSet() == q)
            return s;
    return nullptr;
}

void TDM1::closeConnection()
{
    ADOC1->close();
}

void TDM1::reopenConnection()
{
    // The same as connectDatabase, so query objects other than ATdanwei1 stay closed until a
    // screen opens them.
    connectDatabase();
}
