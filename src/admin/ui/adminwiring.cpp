/*
 * Registers the operator screen and the help-menu tools in the given registry: each entry pairs a
 * caption and a key with a callback that opens its dialog or tool on the host's widget.
 */
#include "admin/ui/adminwiring.h"

#include "admin/desktools.h"
#include "admin/ui/desktoolsui.h"
#include "admin/ui/tfyhsz1.h"
#include "admin/ui/tfzhaoling1.h"
#include "ui/prompt.h"
#include "ui/screenregistry.h"

void registerAdminScreens(ScreenRegistry& r)
{
    // The operator dialog lives on the stack and is run through prompt().exec, so it is destroyed
    // as soon as it closes.
    r.add({QStringLiteral("操作员与权限"), QStringLiteral("TFyhsz1"), [](ScreenHost& host) {
               TFyhsz1 dialog(host.hostWidget());
               prompt().exec(&dialog);
           }});
    r.addChild<TFzhaoling1>(QStringLiteral("找零钱工具"));
    r.add({QStringLiteral("计算器"), QStringLiteral("calculator"),
           [](ScreenHost& host) { openCalculator(host.hostWidget()); }});
    // Each help entry uses the document's file name as its key, so the same name both identifies
    // the screen and selects the file opened.
    r.add({QStringLiteral("操作说明"), desktools::manualFileName(),
           [](ScreenHost& host) { openHelpDocument(host.hostWidget(), desktools::manualFileName()); }});
    r.add({QStringLiteral("常见问题"), desktools::questionsFileName(),
           [](ScreenHost& host) { openHelpDocument(host.hostWidget(), desktools::questionsFileName()); }});
}
