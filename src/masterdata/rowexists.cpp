#include "masterdata/rowexists.h"

#include "app/datamodule.h"

bool rowExists(const QString& sql, const QVariantList& values)
{
    QueryObject probe(DM1->ADOC1, QStringLiteral("probe"), QString());
    probe.clearSql();
    probe.addLine(sql, values);
    probe.open();
    return !probe.isEmpty();
}
