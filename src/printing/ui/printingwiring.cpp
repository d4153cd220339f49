/*
 * Registers the capitals conversion tool as a child screen under its menu name.
 */
#include "printing/ui/printingwiring.h"

#include "printing/ui/tfntoc1.h"
#include "ui/screenregistry.h"

void registerPrintingScreens(ScreenRegistry& r)
{
    r.addChild<TFntoc1>(QStringLiteral("金额大小写转换"));
}
