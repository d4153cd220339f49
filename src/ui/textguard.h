#pragma once

#include <QPointer>
#include <QValidator>

class QLineEdit;

/// The validator every line edit of the program carries: whatever reaches the field (typing, a paste, a
/// drop, an input method, setText) keeps only text that could have been typed (typedText()). A validator
/// the field had before is kept and asked after the cleaning.
class TypedTextValidator : public QValidator
{
    Q_OBJECT
public:
    explicit TypedTextValidator(QValidator* inner, QObject* parent);
    QValidator* inner() const { return m_inner; }

    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

private:
    QPointer<QValidator> m_inner;
};

/// Puts the validator on a line edit (once; its own validator is kept inside).
void guardTypedText(QLineEdit* edit);
/// Whether the line edit carries it.
bool isTypedTextGuarded(const QLineEdit* edit);

/// Installs the application-wide watch that guards every line edit when it is first polished, before it
/// is shown or can take input: entry fields, password fields, editable lists, now and in screens to come.
void installTypedTextGuard();
