#include "ui/childform.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <array>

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
        if (auto* child = qobject_cast<ChildForm*>(form); child && child->fillsRoom() && !fixed) {
            const QSize room = m_area->viewport()->size() - QSize(step, step);
            // Never below the size the screen asked for: a small main window scrolls instead.
            sub->resize(room.expandedTo(sub->size()));
        }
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

void ChildWindows::placeBeside(QWidget* form, QWidget* anchor)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    auto* beside = anchor ? qobject_cast<QMdiSubWindow*>(anchor->parentWidget()) : nullptr;
    if (!m_area || !sub || !beside || sub == beside)
        return;
    const QRect room = m_area->viewport()->rect();
    const QRect a = beside->geometry();
    const QSize size = sub->size();
    // Kept inside the main window; where the window is wider than the room, its left edge shows.
    const auto inside = [&room, &size](QPoint p) {
        p.setX(std::max(0, std::min(p.x(), room.width() - size.width())));
        p.setY(std::max(0, std::min(p.y(), room.height() - size.height())));
        return p;
    };
    const std::array<QPoint, 4> spots{
        inside({a.right() + 1, a.top()}), inside({a.left() - size.width(), a.top()}),
        inside({a.left(), a.bottom() + 1}), inside({a.left(), a.top() - size.height()})};
    const auto covered = [&a, &size](QPoint p) {
        const QRect r = QRect(p, size).intersected(a);
        return r.isEmpty() ? 0LL : qint64(r.width()) * r.height();
    };
    QPoint best = spots[0];
    for (const QPoint& p : spots)
        if (covered(p) < covered(best))
            best = p;
    sub->move(best);
}
