#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "stock/ui/movementscreens.h"
#include "stock/ui/tfkctj1.h"
#include "stock/ui/tftjrkd1.h"
#include "ui/prompt.h"

#include <QAction>

namespace {

/// A menu entry opens its screen as a child window; asking again brings the open one forward.
template <class T> void wireEntry(TFmain1& w, const QString& entry)
{
    if (QAction* a = w.entry(entry))
        QObject::connect(a, &QAction::triggered, &w,
                         [&w] { runCommand(&w, [&w] { w.childWindows().open<T>(); }); });
}

} // namespace

void wireStockScreens(TFmain1& w)
{
    wireEntry<TFtjrkd1>(w, QStringLiteral("库存异动"));
    wireEntry<TFrkgl1>(w, QStringLiteral("异动单据"));
    wireEntry<TFrkfx1>(w, QStringLiteral("异动明细表"));
    wireEntry<TFrkhz1>(w, QStringLiteral("异动统计表"));
    wireEntry<TFkctj1>(w, QStringLiteral("商品进销存统计表"));
}
