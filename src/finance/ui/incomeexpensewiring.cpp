/*
 * Connects the main window's "其他收支明细表" action, when there is one, to open the TFszfx1 child window
 * inside runCommand.
 */
#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "finance/ui/tfszfx1.h"
#include "ui/prompt.h"

#include <QAction>

void wireIncomeExpenseScreens(TFmain1& w)
{
    if (QAction* a = w.entry(QStringLiteral("其他收支明细表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFszfx1>(); }); });
}
