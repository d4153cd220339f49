/*
 * Reads every category name from table lb, ordered by id, into a string list.
 */
#include "masterdata/categories.h"

#include "db/statement.h"

QStringList categoryNames(Connection& c)
{
    Statement s(c, QStringLiteral("select lb from lb order by id"));
    s.run();
    QStringList out;
    while (s.next())
        out << s.value(0).toString();
    return out;
}
