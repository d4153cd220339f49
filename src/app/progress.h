#pragma once

#include <QElapsedTimer>
#include <QString>
#include <memory>

/// Where a long command shows how far it has come. The program installs one that puts up a progress
/// dialog once a command has run a second and keeps the windows painting; without one (tests, start-up)
/// commands run silently. Rules call it through Progress and never see a widget.
class ProgressDisplay
{
public:
    virtual ~ProgressDisplay() = default;
    virtual void start(const QString& label, int total) = 0;
    /// done of total steps are finished. Called a few times a second at most.
    virtual void advance(int done) = 0;
    virtual void finish() = 0;
};

/// Installs the display for every later command (nullptr: none).
void setProgressDisplay(std::unique_ptr<ProgressDisplay> display);

/// The progress of one long command, from its construction to its end.
class Progress
{
public:
    Progress(const QString& label, int total);
    ~Progress();
    /// Reports that done steps are finished; passes it on now and then, not at every step.
    void step(int done);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

private:
    ProgressDisplay* m_display;
    QElapsedTimer m_sinceReport;
};
