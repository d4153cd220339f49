/*
 * Adapts a query object to the row interface that a layout's detail band reads. Row counts and
 * field checks act as if there were no rows when the object is destroyed or closed.
 */
#include "printing/rowsource.h"

#include "db/queryobject.h"

QueryRows::QueryRows(QueryObject* q) : m_q(q) {}
QueryRows::~QueryRows() = default;

int QueryRows::rowCount() const
{
    // The QPointer member becomes null when the query object is destroyed, so a deleted object
    // counts as zero rows, just like a closed one.
    return m_q && m_q->isOpen() ? m_q->rowCount() : 0;
}

bool QueryRows::hasField(const QString& field) const
{
    // A closed object prints no rows, so any column will do.
    return !m_q || !m_q->isOpen() || m_q->hasField(field);
}

QString QueryRows::text(int row, const QString& field) const
{
    // The field name is resolved to a column index on every call, and the cell is then read by row
    // and column.
    return m_q->textAt(row, m_q->fieldIndex(field));
}

std::shared_ptr<const RowSource> rowsOf(QueryObject* q)
{
    return std::make_shared<QueryRows>(q);
}
