#include "app/ui/application.h"

#include "db/errors.h"
#include "ui/prompt.h"

#include <QtGlobal>
#include <exception>

namespace {

// Shows what escaped an event. While its box is up, a fault repeated by the events of that box (a paint
// that fails every time) is only logged, so one fault gives one box.
void showFault(const QString& text, const QString& detail)
{
    static bool showing = false;
    qWarning("%s", qUtf8Printable(errorBoxText(text, detail)));
    if (showing)
        return;
    showing = true;
    errorBox(QApplication::activeWindow(), text, detail);
    showing = false;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const CommandError& e) {
        showFault(e.text(), e.detail());
    } catch (const std::exception& e) {
        showFault(QString::fromUtf8(e.what()), QString());
    }
    return false;
}
