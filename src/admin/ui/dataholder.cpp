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
    QueryObject* q = m_dm.query(view);
    q->setSql(QStringLiteral("select* from ") + table);
    q->open();
}
