#pragma once

#include "db/connection.h"
#include "db/queryobject.h"
#include "store/changes.h"

#include <QList>

/// A data source, as grids bind to it: names the query object it shows.
class DataSource : public QObject
{
    Q_OBJECT
public:
    DataSource(QueryObject* q, const QString& name, QObject* parent) : QObject(parent), m_q(q)
    {
        setObjectName(name);
    }
    QueryObject* dataSet() const { return m_q; }

private:
    QueryObject* m_q;
};

/// The data module: the connection, the shop-information table object and every shared query object,
/// created once and used by every screen.
class TDM1 : public QObject
{
    Q_OBJECT
public:
    /// Creates the module for the database file at path and connects (throws DatabaseError on failure).
    explicit TDM1(const QString& databasePath, QObject* parent = nullptr);
    ~TDM1() override;

    /// Builds the connection and opens it, then opens `ATdanwei1`.
    void connectDatabase();

    Connection* ADOC1;
    QueryObject* ATdanwei1;

    QueryObject* AQghs1;
    QueryObject* AQkh1;
    QueryObject* AQyg1;
    QueryObject* AQsp1;
    QueryObject* AQkcfx1;
    QueryObject* AQlb1;
    QueryObject* AQdw1;
    QueryObject* AQszxm1;
    QueryObject* AQrklx1;
    QueryObject* AQyhsz1;
    QueryObject* AQquanxian1;
    QueryObject* AQxsz1;
    QueryObject* AQxsc1;
    QueryObject* AQxsfx1;
    QueryObject* AQxshz1;
    QueryObject* AQxstj3;
    QueryObject* AQcgz1;
    QueryObject* AQcgc1;
    QueryObject* AQcgfx1;
    QueryObject* AQcghz1;
    QueryObject* AQrkz1;
    QueryObject* AQrkc1;
    QueryObject* AQrkfx1;
    QueryObject* AQrkhz1;
    QueryObject* AQkctj1;
    QueryObject* AQskfx1;
    QueryObject* AQfkfx1;
    QueryObject* AQszfx1;
    QueryObject* AQzu1;
    QueryObject* AQchai1;
    QueryObject* AQ1;

    /// Every query object (not `ATdanwei1`), in the order above.
    const QList<QueryObject*>& queries() const { return m_queries; }
    QueryObject* query(const QString& name) const;
    /// The data source named `DS` + the query object's suffix (`DSsp1` for `AQsp1`).
    DataSource* dataSource(const QString& name) const;
    DataSource* dataSourceOf(QueryObject* q) const;

    /// Closes every query object and the connection (backup, restore, compaction, leaving the program).
    void closeConnection();
    /// Opens the connection and `ATdanwei1` again.
    void reopenConnection();

private:
    /// An unaudited or deleted document's details (and an unaudited one's receipts or payments) are gone:
    /// the shared views of those tables are reopened on a number no row has ("刷新数据"), so that every
    /// screen showing them is emptied until its next query.
    void documentChanged(const DocumentChange& change);
    void emptyView(const QString& table);
    QueryObject* make(const QString& name, const QString& defaultSql);
    QList<QueryObject*> m_queries;
    QList<DataSource*> m_sources;
};

/// The one data module of the run (null before start-up made it).
extern TDM1* DM1;
