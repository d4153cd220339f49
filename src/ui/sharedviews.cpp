/*
 * Looks up the data module's shared query objects by name, throwing for any name it lacks.
 */
#include "ui/sharedviews.h"

#include "app/datamodule.h"
#include "store/documentkind.h"

#include <stdexcept>

namespace sharedviews {

QueryObject* byName(const QString& name)
{
    // Without a data module every name counts as unknown.
    QueryObject* q = DM1 ? DM1->query(name) : nullptr;
    if (!q)
        throw std::invalid_argument("no shared view is named " + name.toStdString());
    return q;
}

QueryObject* headers(const DocumentKind& kind)
{
    return byName(kind.headerView());
}

QueryObject* lines(const DocumentKind& kind)
{
    return byName(kind.lineView());
}

} // namespace sharedviews
