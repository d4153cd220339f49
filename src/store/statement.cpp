/*
 * Wraps a forward-only prepared query that binds values by position. Any prepare or execute
 * failure becomes a DatabaseError that carries the SQL.
 */
#include "store/statement.h"

#include "app/datamodule.h"
#include "store/errors.h"

#include <QSqlError>

Statement::Statement(Connection& c, const QString& sql) : m_q((c.ensureOpen(), c.database()))
{
    m_q.setForwardOnly(true);
    if (!m_q.prepare(sql))
        throw DatabaseError(m_q.lastError().text() + u'\n' + sql);
}

Statement& Statement::run(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        m_q.bindValue(i, values[i]);
    if (!m_q.exec())
        throw DatabaseError(m_q.lastError().text() + u'\n' + m_q.lastQuery());
    return *this;
}
