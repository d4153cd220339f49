/*
 * Moves keyboard focus through a fixed list of input widgets on Return or Enter, and runs a final
 * callback when Enter is pressed in the last one. EnterChain filters the key presses of every
 * widget it was given. plainButton makes push buttons that are neither default nor auto-default,
 * so an Enter that reaches the dialog does not click them.
 */
#include "app/enterchain.h"

#include <QPushButton>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

EnterChain::EnterChain(QObject* parent, const QVector<QWidget*>& fields, std::function<void()> last)
    : QObject(parent), m_last(std::move(last))
{
    for (QWidget* f : fields) {
        m_fields.append(f);
        f->installEventFilter(this);
    }
}

bool EnterChain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->view() && combo->view()->isVisible())
        return false; // Enter picks from an open list first
    // The widget that got the key is found by a linear search; a widget not in the list is left to
    // Qt.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i] != watched)
            continue;
        // If the next field is null, focus does not move, but the key is still consumed by the
        // return true below.
        if (i + 1 < m_fields.size()) {
            if (m_fields[i + 1])
                m_fields[i + 1]->setFocus();
        } else if (m_last) {
            m_last();
        }
        return true;
    }
    return false;
}

QPushButton* plainButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}
