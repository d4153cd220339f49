/*
 * Forwards file care's requests for the connection, closing, reopening and showing a cleared table
 * to the screens' data module, which it holds by reference.
 */
#include "admin/ui/dataholder.h"

#include "app/datamodule.h"

Connection& DataModuleHolder::connection()
{
    return *m_dm.ADOC1;
}

void DataModuleHolder::closeConnection()
{
    m_dm.closeConnection();
}

void DataModuleHolder::reopenConnection()
{
    m_dm.reopenConnection();
}

void DataModuleHolder::showCleared(const QString& view, const QString& table)
{
    m_dm.query(view)->openTable(table);
}
