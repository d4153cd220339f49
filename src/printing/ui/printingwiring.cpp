#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "printing/ui/tfntoc1.h"
#include "ui/prompt.h"

#include <QAction>

void wirePrintingScreens(TFmain1& w)
{
    if (QAction* a = w.entry(QStringLiteral("金额大小写转换")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFntoc1>(); }); });
}
