/*
 * Wires Enter through a screen's fields and supplies small helpers for entry fields. An EnterChain
 * installs itself as the event filter of each field in the order given. On Enter it runs that
 * field's own action if it has one, otherwise focuses the next field, and in the last field runs
 * the chain's last command. In each of these cases it consumes the key, so a dialog's default
 * button never sees it. plainButton keeps buttons out of the default role, fitWholeText sizes
 * boxes from samples such as sampleDocumentNumbers, and isEnterKey is the test the filter applies.
 */
#include "ui/enterchain.h"

#include "store/documentkind.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

EnterChain::EnterChain(QObject* parent, const QVector<QWidget*>& fields, std::function<void()> last)
    : QObject(parent), m_last(std::move(last))
{
    for (QWidget* f : fields) {
        m_links.append(Link{f, {}});
        f->installEventFilter(this);
    }
}

EnterChain::EnterChain(QObject* parent, const QVector<Step>& steps, std::function<void()> last)
    : QObject(parent), m_last(std::move(last))
{
    for (const Step& s : steps) {
        m_links.append(Link{s.field, s.onEnter});
        s.field->installEventFilter(this);
    }
}

bool EnterChain::eventFilter(QObject* watched, QEvent* event)
{
    if (!isEnterKey(event))
        return false;
    // An open drop-down list is left to take Enter itself: the key is not consumed and the chain
    // does not move.
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && combo->view() && combo->view()->isVisible())
        return false; // Enter picks from an open list first
    // The first link whose field is the watched object decides, so a field listed twice acts only
    // through its first link.
    for (int i = 0; i < m_links.size(); ++i) {
        if (m_links[i].field != watched)
            continue;
        if (m_links[i].onEnter) {
            m_links[i].onEnter();
        } else if (i + 1 < m_links.size()) {
            // The next field may already be destroyed; its QPointer then reads null and Enter is
            // swallowed without moving the focus.
            if (m_links[i + 1].field)
                m_links[i + 1].field->setFocus();
        } else if (m_last) {
            m_last();
        }
        // Enter is consumed whenever the field belongs to the chain, even in a last field whose
        // chain has no last command.
        return true;
    }
    // Keys of objects outside the chain pass through untouched.
    return false;
}

QPushButton* plainButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    // Both flags are cleared so that Enter in a field never presses this button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void fitWholeText(QLineEdit* entry, const QStringList& samples)
{
    // Builds the frame style option a line edit builds for itself, so that the style's
    // sizeFromContents returns the width the edit would ask for around the given text width.
    QStyleOptionFrame opt;
    opt.initFrom(entry);
    opt.lineWidth =
        entry->hasFrame() ? entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, entry) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (entry->isReadOnly())
        opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    const QFontMetrics fm = entry->fontMetrics();
    const QMargins m = entry->textMargins();
    int widest = 0;
    for (const QString& sample : samples)
        widest = std::max(widest, fm.horizontalAdvance(sample));
    // The line edit keeps two pixels either side of its text and the cursor needs one more; a blank's
    // width to spare keeps the last character off the frame.
    const int text = widest + 2 * 2 + 1 + fm.horizontalAdvance(u' ') + m.left() + m.right();
    // Example: a widest sample of 100 px, a 4 px blank and no text margins give 100 + 4 + 1 + 4 =
    // 109 px of text, to which the style then adds its frame.
    const QSize box =
        entry->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(text, fm.height()), entry);
    // Only ever raises the minimum, so a wider minimum set earlier stays.
    entry->setMinimumWidth(std::max(entry->minimumWidth(), box.width()));
}

QStringList sampleDocumentNumbers()
{
    QStringList out;
    // One sample per kind, because each kind has its own prefix and the box must fit the widest.
    for (DocKind k : {DocKind::Retail, DocKind::Wholesale, DocKind::Purchase, DocKind::Movement})
        out << documentKind(k).prefix + QStringLiteral("20261228888");
    return out;
}

void makePasswordEntry(QLineEdit* entry)
{
    entry->setEchoMode(QLineEdit::Password);
    // The style's own mask is a dot; an asterisk is what the operators know.
    entry->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
