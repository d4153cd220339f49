#include "printing/capitals.h"

#include "db/errors.h"

namespace {

// Digits, a filler, 分 and 角, then the unit of integer place i (1 = ones) at position i + 12.
const QString& table()
{
    static const QString t = QStringLiteral("零壹贰叁肆伍陆柒捌玖◇分角圆拾佰仟万拾佰仟亿拾佰仟万");
    return t;
}

QChar digitChar(int d)
{
    return table().at(d);
}

QChar unitChar(int place)
{
    return table().at(place + 12);
}

constexpr int MaxPlaces = 13;

} // namespace

Money largestCapitalsAmount()
{
    return Money::fromRaw(99999999999999900LL);
}

QString amountInCapitals(Money amount)
{
    Money x = amount.roundedToCents();
    if (x.isNegative())
        x = -x;
    if (x.isZero())
        return QStringLiteral("零");
    if (x > largestCapitalsAmount())
        throw ConversionError(QStringLiteral("金额超出范围，无法转换为大写！"));

    const qint64 cents = x.raw() / (Money::Scale / 100);
    const QString whole = QString::number(cents / 100);
    const int tenths = int(cents / 10 % 10);
    const int hundredths = int(cents % 10);
    const bool belowOne = cents < 100;

    // Integer part from the ones leftwards; z tells whether the digit one place to the right was 0.
    QString integer;
    if (!belowOne) {
        bool z = false;
        const int n = int(whole.size());
        Q_ASSERT(n <= MaxPlaces);
        for (int place = 1; place <= n; ++place) {
            const int d = whole.at(n - place).unicode() - u'0';
            QString piece;
            if (d != 0) {
                piece += digitChar(d);
                piece += unitChar(place);
            } else {
                const bool groupPlace = place == 1 || place == 5 || place == 9;
                if (!groupPlace && !z)
                    piece += digitChar(0);
                if (groupPlace)
                    piece += unitChar(place); // 圆, 万 or 亿 even over a zero digit
            }
            integer.prepend(piece);
            z = d == 0;
        }
        // A zero ten-thousands group under 亿 writes no 万.
        integer.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
    }

    QString decimals =
        hundredths != 0 ? QString(digitChar(hundredths)) + table().at(11) : QStringLiteral("整");
    if (tenths != 0)
        decimals.prepend(QString(digitChar(tenths)) + table().at(12));
    else if (hundredths != 0 && !belowOne)
        decimals.prepend(digitChar(0));
    return integer + decimals;
}
