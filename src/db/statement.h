#pragma once

#include "db/sqlfailure.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class Connection;
class Dialect;

/// A statement prepared once on the connection and run many times with its values bound in order: what
/// postings use for their per-line reads and writes, inside the command's transaction. Errors are thrown
/// as DatabaseError.
class Statement
{
public:
    Statement(Connection& c, const QString& sql);

    /// Binds the values and runs; a selection is then read with next() and value().
    Statement& run(const QVariantList& values = {});
    /// Runs a write as run() does, but answers false, having written nothing, when a unique index already
    /// holds one of its values (the engine leaves the rest of the transaction as it was).
    bool runUnlessClash(const QVariantList& values);
    bool next() { return m_q.next(); }
    QVariant value(int column) const { return m_q.value(column); }
    /// Ends reading a selection early.
    void finish() { m_q.finish(); }
    int rowsAffected() const { return m_q.numRowsAffected(); }

private:
    QSqlQuery m_q;
    const Dialect* m_dialect;
    sqlfailure::Action m_action; ///< what a failure reports: a read or a write
};
