#pragma once

#include "db/money.h"

#include <QString>

/// The amount in Chinese financial capitals as printed on vouchers ("壹仟贰佰叁拾肆圆伍角陆分").
///
/// The amount is taken to the cent first (ties to the even cent, as the amount form shows it); an amount
/// that is zero at the cent reads "零". The sign is the caller's: a voucher prints the capitals of the
/// absolute value followed by "(退)" or "(出)", the converter tool puts "负" in front, so this always
/// converts the absolute value. The place table ends at the thirteenth integer digit (万亿); a larger
/// amount throws ConversionError rather than print a wrong figure.
QString amountInCapitals(Money amount);

/// The largest amount the place table can write: 9999999999999.99.
Money largestCapitalsAmount();
