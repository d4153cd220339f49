/*
 * Registers each stock screen with the screen registry under its menu caption, and registers a
 * browser for movement documents that opens the TFllrkd1 form.
 */
#include "stock/ui/stockwiring.h"

#include "stock/ui/movementscreens.h"
#include "stock/ui/tfkcfx1.h"
#include "stock/ui/tfkctj1.h"
#include "stock/ui/tftjrkd1.h"
#include "ui/screenregistry.h"

void registerStockScreens(ScreenRegistry& r)
{
    r.addChild<TFtjrkd1>(QStringLiteral("库存异动"));
    r.addChild<TFrkgl1>(QStringLiteral("异动单据"));
    r.addChild<TFrkfx1>(QStringLiteral("异动明细表"));
    r.addChild<TFrkhz1>(QStringLiteral("异动统计表"));
    r.addChild<TFkcfx1>(QStringLiteral("商品库存明细表"));
    r.addChild<TFkctj1>(QStringLiteral("商品进销存统计表"));
    r.addBrowser(DocKind::Movement, [] { return openChildForm<TFllrkd1>(); });
}
