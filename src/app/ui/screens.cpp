/*
 * Fills the shared screen registry with each subsystem's screens, in a fixed order.
 */
#include "app/ui/screens.h"

#include "admin/ui/adminwiring.h"
#include "finance/ui/financewiring.h"
#include "masterdata/ui/masterdatawiring.h"
#include "printing/ui/printingwiring.h"
#include "purchasing/ui/purchasingwiring.h"
#include "sales/ui/saleswiring.h"
#include "stock/ui/stockwiring.h"
#include "ui/screenregistry.h"

void registerSubsystemScreens()
{
    ScreenRegistry& r = screenRegistry();
    // A registry that already has entries counts as filled, so repeated calls add no duplicates.
    if (!r.entries().isEmpty())
        return;
    registerMasterdataScreens(r);
    registerPrintingScreens(r);
    registerSalesScreens(r);
    registerPurchasingScreens(r);
    registerStockScreens(r);
    registerFinanceScreens(r);
    registerAdminScreens(r);
}
