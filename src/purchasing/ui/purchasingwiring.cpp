/*
 * Registers the four purchasing child screens under their menu names, and a browser that opens the
 * purchase browse window for purchase documents.
 */
#include "purchasing/ui/purchasingwiring.h"

#include "purchasing/ui/purchasereportscreens.h"
#include "purchasing/ui/tfcggl1.h"
#include "purchasing/ui/tftjcgd1.h"
#include "ui/screenregistry.h"

void registerPurchasingScreens(ScreenRegistry& r)
{
    r.addChild<TFtjcgd1>(QStringLiteral("采购"));
    r.addChild<TFcggl1>(QStringLiteral("采购单据"));
    r.addChild<TFcgfx1>(QStringLiteral("采购明细表"));
    r.addChild<TFcghz1>(QStringLiteral("采购统计表"));
    r.addBrowser(DocKind::Purchase, [] { return openChildForm<TFllcgd1>(); });
}
