/*
 * Registers the product screen and the supplier, customer and employee screens as child screens
 * under their captions.
 */
#include "masterdata/ui/masterdatawiring.h"

#include "masterdata/ui/partylist.h"
#include "masterdata/ui/tfsp1.h"
#include "ui/screenregistry.h"

void registerMasterdataScreens(ScreenRegistry& r)
{
    r.addChild<TFsp1>(QStringLiteral("商品资料"));
    r.addChild<TFghs1>(QStringLiteral("厂商资料"));
    r.addChild<TFkh1>(QStringLiteral("客户资料"));
    r.addChild<TFyg1>(QStringLiteral("员工资料"));
}
