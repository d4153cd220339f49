#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "stock/ui/tfkcfx1.h"
#include "ui/prompt.h"

#include <QAction>

void wireStockDetailScreens(TFmain1& w)
{
    // The tool button "库存" presses the same entry; a second press brings the open screen forward.
    if (QAction* a = w.entry(QStringLiteral("商品库存明细表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFkcfx1>(); }); });
}
