#include "app/ui/prompt.h"
#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "finance/ui/tfsztj1.h"

#include <QAction>

void wireFinanceScreens(TFmain1& w)
{
    if (QAction* a = w.entry(QStringLiteral("进销存财综合统计表")))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<TFsztj1>(); }); });
}
