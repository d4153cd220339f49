/*
 * Runs a probe statement with bound values and reports whether it returned a row.
 */
#include "masterdata/rowexists.h"

#include "db/statement.h"

bool rowExists(Connection& c, const QString& sql, const QVariantList& values)
{
    Statement probe(c, sql);
    probe.run(values);
    const bool found = probe.next();
    probe.finish();
    return found;
}
