#include "admin/desktools.h"
#include "admin/ui/desktoolsui.h"
#include "admin/ui/tfyhsz1.h"
#include "admin/ui/tfzhaoling1.h"
#include "app/ui/tfmain1.h"
#include "app/ui/wiring.h"
#include "ui/prompt.h"

#include <QAction>

namespace {

void onEntry(TFmain1& w, const QString& text, std::function<void()> f)
{
    if (QAction* a = w.entry(text))
        QObject::connect(a, &QAction::triggered, &w, [&w, f] { runCommand(&w, f); });
}

} // namespace

void wireAdminScreens(TFmain1& w)
{
    onEntry(w, QStringLiteral("操作员与权限"), [&w] {
        TFyhsz1 dialog(&w);
        prompt().exec(&dialog);
    });
    onEntry(w, QStringLiteral("找零钱工具"), [&w] { w.childWindows().open<TFzhaoling1>(); });
    onEntry(w, QStringLiteral("计算器"), [&w] { openCalculator(&w); });
    onEntry(w, QStringLiteral("操作说明"), [&w] { openHelpDocument(&w, desktools::manualFileName()); });
    onEntry(w, QStringLiteral("常见问题"), [&w] { openHelpDocument(&w, desktools::questionsFileName()); });
}
