#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "masterdata/ui/tfsp1.h"
#include "ui/prompt.h"

#include <QAction>

void wireProductScreens(TFmain1& w)
{
    // The tool button "商品" runs the same menu entry.
    if (QAction* a = w.entry(QStringLiteral("商品资料")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFsp1>(); }); });
}
