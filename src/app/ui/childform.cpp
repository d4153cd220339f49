#include "app/ui/childform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

ChildForm::ChildForm(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void ChildForm::closeForm()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void ChildForm::closeEvent(QCloseEvent* e)
{
    if (!m_closing) {
        m_closing = true;
        formClosing();
    }
    QWidget::closeEvent(e);
}

void ChildForm::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        closeForm();
        return;
    }
    QWidget::keyPressEvent(e);
}

QWidget* ChildWindows::find(const QString& className) const
{
    const auto it = m_open.constFind(className);
    return it == m_open.constEnd() ? nullptr : it->data();
}

void ChildWindows::show(const QString& key, QWidget* form)
{
    m_open.insert(key, form);
    if (m_area) {
        // A screen that set its own size keeps it inside its child window's frame.
        const QSize wanted = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
        const bool fixed = form->minimumSize() == form->maximumSize();
        Qt::WindowFlags flags = Qt::SubWindow;
        if (fixed)
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                     Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        QMdiSubWindow* sub = m_area->addSubWindow(form, flags);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(form->windowTitle());
        sub->show();
        if (wanted.isValid())
            sub->resize(wanted + (sub->size() - form->size()));
        if (fixed) {
            // A fixed-size screen (the navigation chart) cannot be maximised or stretched.
            sub->adjustSize();
            sub->setFixedSize(sub->size());
        }
        // New windows step down from the top left corner, as a cascade does.
        const int step = 26 * int((m_area->subWindowList().size() - 1) % 8);
        sub->move(step, step);
    } else {
        form->show();
    }
    // The screen chose its first field while it was shown; only a screen that chose none gets the focus
    // itself.
    if (QWidget* first = form->focusWidget())
        first->setFocus();
    else
        form->setFocus();
}

void ChildWindows::bringForward(QWidget* form)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        m_area->setActiveSubWindow(sub);
        sub->raise();
    } else {
        form->showNormal();
        form->raise();
        form->activateWindow();
    }
}
