#include "app/progress.h"

namespace {

std::unique_ptr<ProgressDisplay>& installed()
{
    static std::unique_ptr<ProgressDisplay> display;
    return display;
}

// Often enough for a moving bar and a window that repaints; rare enough to cost nothing.
constexpr qint64 ReportEveryMs = 50;

} // namespace

void setProgressDisplay(std::unique_ptr<ProgressDisplay> display)
{
    installed() = std::move(display);
}

Progress::Progress(const QString& label, int total) : m_display(installed().get())
{
    if (m_display)
        m_display->start(label, total);
    m_sinceReport.start();
}

Progress::~Progress()
{
    if (m_display)
        m_display->finish();
}

void Progress::step(int done)
{
    if (!m_display || m_sinceReport.elapsed() < ReportEveryMs)
        return;
    m_sinceReport.restart();
    m_display->advance(done);
}
