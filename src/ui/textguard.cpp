/*
 * Cleans every line edit's input down to typed text by wrapping the edit's existing validator. An
 * application event filter applies the wrapper to each line edit when it is first polished.
 */
#include "ui/textguard.h"

#include "store/typedtext.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>

TypedTextValidator::TypedTextValidator(QValidator* inner, QObject* parent)
    : QValidator(parent), m_inner(inner)
{}

// The text is cleaned first, then the inner validator decides; without one the cleaned text is
// Acceptable.
QValidator::State TypedTextValidator::validate(QString& input, int& pos) const
{
    makeTyped(input, pos);
    return m_inner ? m_inner->validate(input, pos) : Acceptable;
}

void TypedTextValidator::fixup(QString& input) const
{
    input = typedText(input);
    if (m_inner)
        m_inner->fixup(input);
}

bool isTypedTextGuarded(const QLineEdit* edit)
{
    // Only a TypedTextValidator set directly on the edit counts, so an edit is never wrapped
    // twice.
    return qobject_cast<const TypedTextValidator*>(edit->validator()) != nullptr;
}

void guardTypedText(QLineEdit* edit)
{
    if (isTypedTextGuarded(edit))
        return;
    // A spin box checks its text through a validator of its own kind; it takes digits only anyway.
    if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
        return;
    // The old validator becomes the inner one; the QPointer turns null if it is deleted, and then
    // it is no longer asked.
    edit->setValidator(new TypedTextValidator(const_cast<QValidator*>(edit->validator()), edit));
}

namespace {

class TypedTextWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                guardTypedText(edit);
        // Never consumes the event, so polishing goes on as usual.
        return false;
    }
};

} // namespace

void installTypedTextGuard()
{
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QStringLiteral("typedTextWatch");
    // Only a widget application has line edits to guard, and a direct child of that name means the
    // watch is already installed.
    if (!qobject_cast<QApplication*>(app) || app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* watch = new TypedTextWatch(app);
    watch->setObjectName(name);
    app->installEventFilter(watch);
}
