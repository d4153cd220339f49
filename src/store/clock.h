#pragma once

#include <QDate>
#include <QDateTime>

/// The computer's date and time as the program reads it. Numbering and the date pickers' presets ask here
/// rather than the system directly, so tests can fix the day (and move it past midnight).
class Clock
{
public:
    static QDate today();
    static QDateTime now();

    /// Fixes the clock at a moment (tests). An invalid value gives the computer's clock back.
    static void setFixed(const QDateTime& moment);
    static bool isFixed();
};

/// Fixes the clock for its lifetime and restores the computer's clock afterwards.
class FixedClock
{
public:
    explicit FixedClock(const QDate& day) { set(day); }
    explicit FixedClock(const QDateTime& moment) { set(moment); }
    ~FixedClock() { Clock::setFixed(QDateTime()); }
    void set(const QDate& day) { Clock::setFixed(QDateTime(day, QTime(9, 0))); }
    void set(const QDateTime& moment) { Clock::setFixed(moment); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};
