/*
 * A line edit for numbers: keyPressEvent filters typing key by key, a paste or drop that brings
 * other characters is taken back whole, and an emptied text is refilled. m_lastGood holds the
 * latest text of allowed shape and is what a rejected edit returns to. normalise() runs on leaving
 * the field and inside value(), so value() always parses the normalised text.
 */
#include "store/ui/numericedit.h"

#include "db/errors.h"
#include "store/numerictext.h"

#include <QFocusEvent>
#include <QKeyEvent>

NumericEdit::NumericEdit(QWidget* parent) : NumericEdit(Sign::Signed, parent) {}

NumericEdit::NumericEdit(Sign sign, QWidget* parent) : QLineEdit(parent), m_sign(sign)
{
    setText(QStringLiteral("0"));
    m_lastGood = text();
    connect(this, &QLineEdit::textChanged, this, &NumericEdit::onTextChanged);
    connect(this, &QLineEdit::textEdited, this, &NumericEdit::onTextEdited);
}

// rest is the text with the selection removed, so typing "." over a selected "." is accepted.
bool NumericEdit::accepts(QChar c, const QString& rest, Sign sign)
{
    if (c >= u'0' && c <= u'9')
        return true;
    if (c == u'.')
        return !rest.contains(u'.');
    if (c == u'-')
        return sign == Sign::Signed && !rest.contains(u'-');
    return false;
}

bool NumericEdit::allowedShape(const QString& t) const
{
    for (QChar c : t) {
        const bool ok = (c >= u'0' && c <= u'9') || c == u'.' || (c == u'-' && isSigned());
        if (!ok)
            return false;
    }
    return t.count(u'.') <= 1 && t.count(u'-') <= 1;
}

void NumericEdit::keyPressEvent(QKeyEvent* e)
{
    const QString typed = e->text();
    // Keys held with Ctrl, Alt or Meta, and keys that bring no single printable character
    // (backspace, arrows), go through unfiltered.
    const bool shortcut = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && typed.size() == 1 && typed[0].isPrint()) {
        QString rest = text();
        if (hasSelectedText())
            rest.remove(selectionStart(), selectedText().size());
        if (!accepts(typed[0], rest, m_sign)) {
            e->accept(); // dropped
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void NumericEdit::onTextEdited(const QString& t)
{
    // Typing is filtered key by key; a paste or a drop is taken back whole when it brings anything else.
    if (!t.isEmpty() && !allowedShape(t))
        setText(m_lastGood);
}

void NumericEdit::onTextChanged(const QString& t)
{
    if (t.isEmpty()) {
        // Setting the emptied text fires textChanged again, now non-empty, so m_lastGood becomes
        // that text.
        setText(m_emptied);
        // The next key replaces the "0" rather than following it.
        selectAll();
        return;
    }
    if (allowedShape(t))
        m_lastGood = t;
}

QString NumericEdit::normalised(const QString& text)
{
    return numerictext::normalised(text);
}

void NumericEdit::normalise()
{
    const QString n = normalised(text());
    // Setting the text only when it differs avoids a textChanged for a text that is already
    // normal.
    if (n != text())
        setText(n);
}

Money NumericEdit::value()
{
    normalise();
    return Money::parse(text());
}

void NumericEdit::setValue(Money m)
{
    setText(m.toTotal());
}

void NumericEdit::focusOutEvent(QFocusEvent* e)
{
    normalise();
    QLineEdit::focusOutEvent(e);
}
