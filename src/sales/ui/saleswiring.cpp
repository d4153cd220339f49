/*
 * Registers the sales screens: six child screens, each under its title, and one browser, TFllxsd1,
 * opened for both retail and wholesale documents.
 */
#include "sales/ui/saleswiring.h"

#include "sales/ui/salesreportscreens.h"
#include "sales/ui/tftjxsd1.h"
#include "sales/ui/tfxsgl1.h"
#include "ui/screenregistry.h"

void registerSalesScreens(ScreenRegistry& r)
{
    r.addChild<TFtjxsd1>(QStringLiteral("零售"));
    r.addChild<TFtjpfd1>(QStringLiteral("批发"));
    r.addChild<TFxsgl1>(QStringLiteral("销售单据"));
    r.addChild<TFxsfx1>(QStringLiteral("销售明细表"));
    r.addChild<TFxshz1>(QStringLiteral("销售统计表"));
    r.addChild<TFxstj3>(QStringLiteral("员工提成表"));
    r.addBrowser(DocKind::Retail, [] { return openChildForm<TFllxsd1>(); });
    r.addBrowser(DocKind::Wholesale, [] { return openChildForm<TFllxsd1>(); });
}
