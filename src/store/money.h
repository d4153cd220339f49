#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

/// Money and quantities: a signed 64-bit count of ten-thousandths.
///
/// Sums and differences are exact; products and quotients are rounded to four decimals with ties to the
/// even last digit. Nothing here goes through floating point, and a result outside the range is refused
/// with a ConversionError rather than wrapped.
class Money
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(int64_t raw)
    {
        Money m;
        m.m_raw = raw;
        return m;
    }
    static Money fromInt(int64_t units);

    /// Reads decimal text ("12.5", "-0.25", " 3 "), rounding to four decimals, ties to even.
    /// Throws ConversionError when the text is not a number or out of range.
    static Money parse(const QString& text);
    /// Like parse(), but reports failure through ok instead of throwing.
    static Money tryParse(const QString& text, bool* ok);
    /// A real read from the database, rounded to four decimals with ties to even. Throws ConversionError
    /// when it is out of range (or not a number).
    static Money fromReal(double d);
    /// A value read from the database: integers, reals (rounded as fromReal does) or numeric text.
    static Money fromVariant(const QVariant& v);

    constexpr int64_t raw() const { return m_raw; }
    bool isZero() const { return m_raw == 0; }
    bool isNegative() const { return m_raw < 0; }

    /// The amount form "0.00": two decimals, ties to the even cent.
    QString toAmount() const;
    /// The total form: the shortest text, up to four decimals, no trailing zeros ("12.5", "3", "-0.25").
    QString toTotal() const;
    /// Rounded to whole cents, ties to even (the value the amount form shows).
    Money roundedToCents() const;
    /// The value as a double, only for handing to the database or a chart; never compute with it.
    double toDouble() const { return double(m_raw) / Scale; }

    Money operator-() const;
    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    /// Product rounded to four decimals, ties to even.
    Money operator*(Money o) const;
    /// Quotient rounded to four decimals, ties to even. Division by zero throws ConversionError.
    Money operator/(Money o) const;

    constexpr auto operator<=>(const Money&) const = default;

private:
    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Money)
