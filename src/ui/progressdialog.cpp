#include "ui/progressdialog.h"

#include <QApplication>
#include <QProgressDialog>

ProgressDialogDisplay::~ProgressDialogDisplay()
{
    delete m_dialog;
}

void ProgressDialogDisplay::start(const QString& label, int total)
{
    delete m_dialog;
    m_dialog = new QProgressDialog(label, QString(), 0, total, QApplication::activeWindow());
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_dialog->setMinimumDuration(1000);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

void ProgressDialogDisplay::advance(int done)
{
    if (!m_dialog)
        return;
    // A modal dialog handles the pending events on every new value: the windows repaint, input waits.
    m_dialog->setValue(done);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressDialogDisplay::finish()
{
    delete m_dialog;
}
