/*
 * Wraps a forward-only QSqlQuery prepared once on the connection: values are bound by position on
 * each run, and any failure is thrown through sqlfailure, tagged as a read or a write.
 * runUnlessClash also asks the connection's dialect whether a failure is a unique-index clash, and
 * answers false in that case.
 */
#include "db/statement.h"

#include "db/connection.h"

#include <QSqlError>

Statement::Statement(Connection& c, const QString& sql)
    : m_q((c.ensureOpen(), c.database())), m_dialect(&c.dialect())
{
    m_q.setForwardOnly(true);
    // Only text that starts with "select" (any case, after trimming) reports as a read; a
    // statement starting with "with" or anything else reports as a write.
    m_action = sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive)
                   ? sqlfailure::Action::Read
                   : sqlfailure::Action::Write;
    if (!m_q.prepare(sql))
        sqlfailure::raise(m_action, m_q.lastError());
}

Statement& Statement::run(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        m_q.bindValue(i, values[i]);
    if (!m_q.exec())
        sqlfailure::raise(m_action, m_q.lastError());
    return *this;
}

bool Statement::runUnlessClash(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        m_q.bindValue(i, values[i]);
    if (m_q.exec())
        return true;
    // Any other error falls through to raise, which throws; false means only a clash.
    if (m_dialect->isUniqueClash(m_q.lastError()))
        return false;
    sqlfailure::raise(m_action, m_q.lastError());
}
