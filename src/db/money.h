#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

/// Money and quantities: a signed 64-bit count of ten-thousandths.
///
/// Sums and differences are exact; products and quotients are rounded to four decimals with ties to the
/// even last digit. Nothing here goes through floating point, and a result outside the range is refused
/// with a ConversionError rather than wrapped.
///
/// The type computes over its whole 64-bit range, but an amount or quantity is taken in (entry text,
/// imports) and stored only within ±Bound. The database keeps numbers as doubles and turns text into a
/// number, or a number into text, with fifteen significant digits; a value of at most fifteen (eleven
/// before the point, four after, |raw| < 10^15, far below 2^53) is stored, read back and printed by the
/// engine exactly. Larger ones come back changed in their last digits (9007199254740.99 as
/// 9007199254740.9904), and near the type's limit they could not be read back at all.
class Money
{
public:
    static constexpr int64_t Scale = 10000;
    /// The largest amount or quantity taken in or stored, in ten-thousandths: 99999999999.9999.
    static constexpr int64_t Bound = 999'999'999'999'999;
    /// The type's own range, for a figure that is converted and never stored (the amount in capitals).
    static constexpr int64_t Widest = std::numeric_limits<int64_t>::max();

    constexpr Money() = default;
    static constexpr Money fromRaw(int64_t raw)
    {
        Money m;
        m.m_raw = raw;
        return m;
    }
    static Money fromInt(int64_t units);

    /// How a text reads as an amount.
    enum class Reading { Number, NotANumber, OutOfRange };

    /// Reads decimal text ("12.5", "-0.25", " 3 "), rounding to four decimals, ties to even, within
    /// ±bound. Throws ConversionError when the text is not a number or out of range (outOfRangeText()).
    static Money parse(const QString& text, int64_t bound = Bound);
    /// Like parse() within ±Bound, but reports failure through ok instead of throwing.
    static Money tryParse(const QString& text, bool* ok);
    /// Like parse(), but says how the text reads instead of throwing.
    static Money read(const QString& text, Reading* reading, int64_t bound = Bound);
    /// A real read from the database, rounded to four decimals with ties to even. Throws ConversionError
    /// when the type cannot hold it (or it is not a number).
    static Money fromReal(double d);
    /// A value read from the database: integers, reals (rounded as fromReal does) or numeric text. A value
    /// beyond Bound that the type holds is read as it is (a command that stores it again refuses).
    static Money fromVariant(const QVariant& v);

    /// Whether the value may be stored: within ±Bound.
    bool isStorable() const { return m_raw >= -Bound && m_raw <= Bound; }
    /// The value itself when it may be stored; else throws ConversionError with outOfRangeText().
    Money storable() const;
    /// The refusal of a value beyond the bound or the type: "数值超出范围！".
    static QString outOfRangeText();
    /// What a cell or a total shows in place of a value the type cannot hold: "溢出".
    static QString overflowText();
    /// A stored value as a cell shows it, in the given form; overflowText() when the type cannot hold it
    /// (a value left in a file from before the bound), so that showing a row never fails.
    static QString cellText(const QVariant& v, QString (Money::*form)() const = &Money::toTotal);
    /// A total formed by compute, or nothing when it cannot be (a ConversionError: it overflows the type,
    /// or a value it adds cannot be read).
    static std::optional<Money> attempt(const std::function<Money()>& compute);
    /// A total in the total form, or overflowText() when it could not be formed.
    static QString totalText(const std::optional<Money>& total);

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
