/*
 * Finds the kind's shared query object by its name among the shared views.
 */
#include "masterdata/ui/partyview.h"

#include "masterdata/partykind.h"
#include "ui/sharedviews.h"

QueryObject* partyView(const PartyKind& k)
{
    return sharedviews::byName(k.queryObject);
}
