#include "app/ui/prompt.h"
#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "stock/ui/tfkctj1.h"

#include <QAction>

void wireStockScreens(TFmain1& w)
{
    if (QAction* a = w.entry(QStringLiteral("商品进销存统计表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFkctj1>(); }); });
}
