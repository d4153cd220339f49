#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "finance/ui/moneylists.h"
#include "finance/ui/tfsztj1.h"
#include "ui/prompt.h"

#include <QAction>

namespace {

template <class T> void wire(TFmain1& w, const QString& entry)
{
    if (QAction* a = w.entry(entry))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<T>(); }); });
}

} // namespace

void wireFinanceScreens(TFmain1& w)
{
    wire<TFysfx1>(w, QStringLiteral("销售应收明细表"));
    wire<TFskfx1>(w, QStringLiteral("销售收款明细表"));
    wire<TFyffx1>(w, QStringLiteral("采购应付明细表"));
    wire<TFfkfx1>(w, QStringLiteral("采购付款明细表"));
    wire<TFsztj1>(w, QStringLiteral("进销存财综合统计表"));
}
