/*
 * Makes the main window's 金额大小写转换 entry, when present, open a TFntoc1 child window through
 * runCommand.
 */
#include "app/prompt.h"
#include "app/tfmain1.h"
#include "app/wiring.h"
#include "printing/tfntoc1.h"

#include <QAction>

void wirePrintingScreens(TFmain1& w)
{
    if (QAction* a = w.entry(QStringLiteral("金额大小写转换")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFntoc1>(); }); });
}
