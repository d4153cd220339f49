#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "sales/ui/salesreportscreens.h"
#include "sales/ui/tftjxsd1.h"
#include "sales/ui/tfxsgl1.h"
#include "ui/prompt.h"

#include <QAction>

void wireSalesScreens(TFmain1& w)
{
    // The tool buttons "零售" and "批发" press the same menu entry; a second press brings the open screen
    // forward.
    if (QAction* a = w.entry(QStringLiteral("零售")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFtjxsd1>(); }); });
    if (QAction* a = w.entry(QStringLiteral("批发")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFtjpfd1>(); }); });
    if (QAction* a = w.entry(QStringLiteral("销售单据")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFxsgl1>(); }); });
    if (QAction* a = w.entry(QStringLiteral("销售明细表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFxsfx1>(); }); });
    if (QAction* a = w.entry(QStringLiteral("销售统计表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFxshz1>(); }); });
    if (QAction* a = w.entry(QStringLiteral("员工提成表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFxstj3>(); }); });
}
