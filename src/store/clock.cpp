/*
 * Reads the time through a file-level moment which, while valid, replaces the computer's clock for
 * both today and now.
 */
#include "store/clock.h"

namespace {
QDateTime fixedMoment;
}

QDate Clock::today()
{
    return now().date();
}

QDateTime Clock::now()
{
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment)
{
    fixedMoment = moment;
}

bool Clock::isFixed()
{
    return fixedMoment.isValid();
}
