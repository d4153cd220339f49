#pragma once

#include "db/money.h"

#include <QLineEdit>

/// The quantity, price and money field of the entry screens and dialogs.
///
/// It takes only digits, backspace, one "." and, when signed, one "-"; an empty text turns into "0" at
/// once. When the user leaves it, and at the start of every command that reads it (call value() or
/// normalise() there), a lone "-" becomes "0" and a text with more than two decimals is rewritten in the
/// amount form ("1.005" gives "1.00"); texts with at most two decimals stay as typed.
///
/// Enter and Escape are left to the screen (returnPressed, the screen's Escape handling).
class NumericEdit : public QLineEdit
{
    Q_OBJECT
public:
    enum class Sign { Signed, Unsigned };

    explicit NumericEdit(QWidget* parent = nullptr);
    explicit NumericEdit(Sign sign, QWidget* parent = nullptr);

    Sign sign() const { return m_sign; }
    bool isSigned() const { return m_sign == Sign::Signed; }
    /// Signed fields: quantities, rounding-off, amounts received or paid. Unsigned: unit prices.
    void setSign(Sign sign) { m_sign = sign; }
    /// What an emptied field turns into: "0" unless set otherwise (the receipt field reads "0.00").
    void setEmptiedText(const QString& text) { m_emptied = text; }

    /// Rewrites the text as the rule says; text that is not a number stays as typed (value() refuses it).
    void normalise();
    /// normalise(), then the text's value. Throws ConversionError when the text is not a number.
    Money value();
    /// Shows a value in the total form ("5", "2.5", "-0.25").
    void setValue(Money m);

    /// The normalising rule on its own: "-" gives "0", more than two decimals give the amount form.
    static QString normalised(const QString& text);
    /// Whether typing c is accepted when the text outside the selection is rest.
    static bool accepts(QChar c, const QString& rest, Sign sign);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void onTextChanged(const QString& text);
    void onTextEdited(const QString& text);
    bool allowedShape(const QString& text) const;

    Sign m_sign = Sign::Signed;
    QString m_lastGood;
    QString m_emptied = QStringLiteral("0");
};
