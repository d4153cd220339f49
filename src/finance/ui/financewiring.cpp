/*
 * Registers the six finance screens with the screen registry as child windows, each type under the
 * title it is opened by.
 */
#include "finance/ui/financewiring.h"

#include "finance/ui/moneylists.h"
#include "finance/ui/tfszfx1.h"
#include "finance/ui/tfsztj1.h"
#include "ui/screenregistry.h"

void registerFinanceScreens(ScreenRegistry& r)
{
    r.addChild<TFysfx1>(QStringLiteral("销售应收明细表"));
    r.addChild<TFskfx1>(QStringLiteral("销售收款明细表"));
    r.addChild<TFyffx1>(QStringLiteral("采购应付明细表"));
    r.addChild<TFfkfx1>(QStringLiteral("采购付款明细表"));
    r.addChild<TFsztj1>(QStringLiteral("进销存财综合统计表"));
    r.addChild<TFszfx1>(QStringLiteral("其他收支明细表"));
}
