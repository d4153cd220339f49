/*
 * Implements Money's arithmetic, parsing and formatting on the raw count of ten-thousandths. Each
 * result is first formed in a 128-bit integer, where a sum or product of two 64-bit values cannot
 * overflow, and is then narrowed by checked(), which throws ConversionError when it does not fit.
 * Every division goes through divRoundEven, and read() is the one parser beneath parse(),
 * tryParse() and fromVariant().
 */
#include "db/money.h"

#include "db/errors.h"

#include <cmath>
#include <limits>

namespace {

using i128 = __int128;

[[noreturn]] void outOfRange()
{
    throw ConversionError(Money::outOfRangeText());
}

int64_t checked(i128 v)
{
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
        outOfRange();
    return int64_t(v);
}

// Divides with rounding to nearest, ties to even. d > 0.
i128 divRoundEven(i128 n, i128 d)
{
    // Works on the magnitude and restores the sign last, so ties go to even on either side of
    // zero: 25/10 gives 2 (q even), 35/10 gives 4 (q odd), and -35/10 gives -4.
    bool neg = n < 0;
    if (neg)
        n = -n;
    i128 q = n / d;
    i128 r = n % d;
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return neg ? -q : q;
}

} // namespace

Money Money::fromInt(int64_t units)
{
    return fromRaw(checked(i128(units) * Scale));
}

Money Money::read(const QString& text, Reading* reading, int64_t bound)
{
    *reading = Reading::NotANumber;
    const QString t = text.trimmed();
    int i = 0;
    const int n = int(t.size());
    bool neg = false;
    if (i < n && (t[i] == u'-' || t[i] == u'+')) {
        neg = t[i] == u'-';
        ++i;
    }
    i128 whole = 0;
    int intDigits = 0;
    bool tooLarge = false;
    // Only ASCII digits count, since QChar::isDigit alone would also accept digits of other
    // scripts. Accumulation stops once whole passes the int64 range, so the i128 never overflows
    // however long the text is.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        // Past the type's range only the shape of the text still matters.
        if (!tooLarge) {
            whole = whole * 10 + (t[i].unicode() - u'0');
            tooLarge = whole > i128(std::numeric_limits<int64_t>::max());
        }
        ++i;
        ++intDigits;
    }
    // Four kept decimals, then enough to decide the rounding: the fifth digit and whether anything follows.
    i128 frac = 0;
    int fracDigits = 0;
    int fifth = -1;
    bool restNonZero = false;
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            int d = t[i].unicode() - u'0';
            if (fracDigits < 4)
                frac = frac * 10 + d;
            else if (fifth < 0)
                fifth = d;
            else if (d != 0)
                restNonZero = true;
            ++fracDigits;
            ++i;
        }
    }
    // Rejects trailing text and a bare sign or point, while "1." and ".5" pass. Only after this
    // shape test does a failure count as OutOfRange rather than NotANumber.
    if (i != n || (intDigits == 0 && fracDigits == 0))
        return {};
    *reading = Reading::OutOfRange;
    if (tooLarge)
        return {};
    for (int k = fracDigits; k < 4; ++k)
        frac *= 10;
    i128 v = whole * Scale + frac;
    // Ties go to even on the last kept digit: "0.00015" has frac 1, fifth 5 and nothing after it,
    // and v is odd, so it rounds up to 2 (0.0002); "0.00005" stays 0.
    if (fifth > 5 || (fifth == 5 && (restNonZero || (v & 1))))
        ++v;
    if (neg)
        v = -v;
    if (v > bound || v < -i128(bound))
        return {};
    *reading = Reading::Number;
    return fromRaw(int64_t(v));
}

Money Money::tryParse(const QString& text, bool* ok)
{
    Reading r;
    const Money m = read(text, &r);
    *ok = r == Reading::Number;
    return m;
}

Money Money::parse(const QString& text, int64_t bound)
{
    Reading r;
    const Money m = read(text, &r, bound);
    if (r == Reading::OutOfRange)
        outOfRange();
    if (r != Reading::Number)
        throw ConversionError(QStringLiteral("“%1”不是有效的数值！").arg(text));
    return m;
}

Money Money::fromReal(double d)
{
    // Amounts are stored with at most four decimals; within the bound, rounding the double recovers them
    // exactly. nearbyint rounds ties to even in the default rounding mode. 2^63 is the first double past
    // the type.
    const double scaled = std::nearbyint(d * Scale);
    // Written as a negated less-than so that NaN, for which every comparison is false, is refused
    // along with infinities and magnitudes of 2^63 or more.
    if (!(std::fabs(scaled) < 9223372036854775808.0))
        outOfRange();
    return fromRaw(int64_t(scaled));
}

Money Money::fromVariant(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromInt(v.toLongLong());
    case QMetaType::Double:
        return fromReal(v.toDouble());
    default:
        if (v.canConvert<Money>() && v.typeId() == qMetaTypeId<Money>())
            return v.value<Money>();
        // A blank stored amount reads as zero, as an empty numeric cell does.
        const QString text = v.toString();
        if (text.trimmed().isEmpty())
            return {};
        return parse(text, Widest);
    }
}

Money Money::storable() const
{
    if (!isStorable())
        outOfRange();
    return *this;
}

QString Money::outOfRangeText()
{
    return QStringLiteral("数值超出范围！");
}

QString Money::overflowText()
{
    return QStringLiteral("溢出");
}

QString Money::cellText(const QVariant& v, QString (Money::*form)() const)
{
    try {
        // Any ConversionError from reading the value, including stored text that is not a number,
        // shows as overflowText().
        return (fromVariant(v).*form)();
    } catch (const ConversionError&) {
        return overflowText();
    }
}

std::optional<Money> Money::attempt(const std::function<Money()>& compute)
{
    try {
        return compute();
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

QString Money::totalText(const std::optional<Money>& total)
{
    return total ? total->toTotal() : overflowText();
}

Money Money::operator-() const
{
    return fromRaw(checked(-i128(m_raw)));
}

Money Money::operator+(Money o) const
{
    return fromRaw(checked(i128(m_raw) + o.m_raw));
}

Money Money::operator-(Money o) const
{
    return fromRaw(checked(i128(m_raw) - o.m_raw));
}

// The raw product carries eight decimals and is divided back by Scale: 1.5 × 2.5 is 15000 × 25000
// = 375000000, which gives 37500, that is 3.75.
Money Money::operator*(Money o) const
{
    return fromRaw(checked(divRoundEven(i128(m_raw) * o.m_raw, Scale)));
}

Money Money::operator/(Money o) const
{
    if (o.m_raw == 0)
        throw ConversionError(QStringLiteral("除数不可为零！"));
    i128 n = i128(m_raw) * Scale;
    i128 d = o.m_raw;
    // divRoundEven needs a positive divisor, so a negative sign is moved to the numerator.
    if (d < 0) {
        n = -n;
        d = -d;
    }
    return fromRaw(checked(divRoundEven(n, d)));
}

Money Money::roundedToCents() const
{
    return fromRaw(checked(divRoundEven(m_raw, 100) * 100));
}

QString Money::toAmount() const
{
    // Rounds to cents first, ties to even: raw 12350 is 123 cents with remainder 50, a tie on an
    // odd count, so it shows 1.24.
    const int64_t cents = int64_t(divRoundEven(m_raw, 100));
    const bool neg = cents < 0;
    const uint64_t a = neg ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
    QString s = QString::number(a / 100) + u'.' + QString::number(a % 100).rightJustified(2, u'0');
    return neg ? u'-' + s : s;
}

QString Money::toTotal() const
{
    const bool neg = m_raw < 0;
    // Subtracting in unsigned arithmetic gives the magnitude even of the type's minimum, whose
    // negation as an int64 would overflow.
    const uint64_t a = neg ? uint64_t(0) - uint64_t(m_raw) : uint64_t(m_raw);
    QString s = QString::number(a / Scale);
    uint64_t f = a % Scale;
    if (f != 0) {
        QString fs = QString::number(f).rightJustified(4, u'0');
        while (fs.endsWith(u'0'))
            fs.chop(1);
        s += u'.' + fs;
    }
    return neg ? u'-' + s : s;
}
