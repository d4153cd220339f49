#include "app/operators.h"

#include "app/datamodule.h"

bool openOperatorRow(const QString& name)
{
    QueryObject* q = DM1->AQyhsz1;
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM yhsz"));
    q->add(QStringLiteral("where yhmc=?"), name);
    q->open();
    return !q->isEmpty();
}
