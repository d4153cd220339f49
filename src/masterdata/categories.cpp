#include "masterdata/categories.h"

#include "app/datamodule.h"
#include "db/queryobject.h"

QStringList categoryNames()
{
    QueryObject* q = DM1->AQlb1;
    q->clearSql();
    q->add(QStringLiteral("select*from lb"));
    q->open();
    QStringList out;
    for (q->first(); !q->eof(); q->next())
        out << q->text(QStringLiteral("lb"));
    q->close();
    return out;
}
