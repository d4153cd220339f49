#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "purchasing/ui/purchasereportscreens.h"
#include "purchasing/ui/tfcggl1.h"
#include "purchasing/ui/tftjcgd1.h"
#include "ui/prompt.h"

#include <QAction>

void wirePurchasingScreens(TFmain1& w)
{
    // The tool button "采购" presses the same menu entry; a second press brings the open screen forward.
    if (QAction* a = w.entry(QStringLiteral("采购")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFtjcgd1>(); }); });
    if (QAction* a = w.entry(QStringLiteral("采购单据")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFcggl1>(); }); });
    if (QAction* a = w.entry(QStringLiteral("采购明细表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFcgfx1>(); }); });
    if (QAction* a = w.entry(QStringLiteral("采购统计表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFcghz1>(); }); });
}
