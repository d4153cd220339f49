#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "masterdata/ui/partylist.h"

#include <QAction>

namespace {

template <class Form> void wireEntry(TFmain1& w, const QString& entry)
{
    QAction* a = w.entry(entry);
    if (!a)
        return;
    QObject::connect(a, &QAction::triggered, &w, [&w] { w.childWindows().open<Form>(); });
}

} // namespace

// The tool buttons "厂商" and "客户" press the same menu entries.
void wirePartyScreens(TFmain1& w)
{
    wireEntry<TFghs1>(w, QStringLiteral("厂商资料"));
    wireEntry<TFkh1>(w, QStringLiteral("客户资料"));
    wireEntry<TFyg1>(w, QStringLiteral("员工资料"));
}
