#pragma once

#include "app/progress.h"

#include <QPointer>

class QProgressDialog;

/// The progress display of the program: a modal progress dialog without a cancel button (a command that
/// writes stores everything or nothing, so it runs to its end), shown once the command has run a second.
/// While it runs, the windows keep painting.
class ProgressDialogDisplay : public ProgressDisplay
{
public:
    ~ProgressDialogDisplay() override;
    void start(const QString& label, int total) override;
    void advance(int done) override;
    void finish() override;

private:
    QPointer<QProgressDialog> m_dialog;
};
