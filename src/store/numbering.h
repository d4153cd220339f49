#pragma once

#include "store/documentkind.h"
#include "store/refusal.h"

#include <QDate>
#include <QString>
#include <optional>

class Connection;
struct Session;

/// Document numbers: the kind's prefix, the making day as "yyyymmdd" and a three-digit daily sequence
/// ("XSD20260512007"). At most 999 documents of one kind a day.
namespace numbering {

constexpr int DailyLimit = 999;

/// prefix + day + n written with three digits.
QString compose(const QString& prefix, const QDate& day, int n);
/// The sequence of a number (its characters 12 to 14). Throws ConversionError when they are not digits.
int sequenceOf(const QString& number);

/// The number that follows the day's last sequence n (0 when there is none), or nothing at the limit.
std::optional<QString> after(const QString& prefix, const QDate& day, int n);

/// The number for a new document of the kind: among today's headers (by making date, today from the
/// program's clock) the sequence continues after the greatest number, or after the greatest of today's
/// numbers that a receipt or payment still carries when that is greater. At the daily limit the answer is the
/// warning "每天录入不可超过999单！": the entry screen shows it and closes.
Checked<QString> next(const Session& session, const DocumentKind& kind);

/// The number a new document takes when the one it was written with is stored already (another screen
/// stored it meanwhile): after the greatest of today's numbers of the kind stored in its header table or,
/// for a document with money, in its receipts or payments. Reads the connection alone. At the limit: the
/// same warning.
Checked<QString> afterStored(const DocumentKind& kind, Connection& c);

/// The number after a new document was held or settled, made from the screen's own number without a
/// query: today's date with the sequence + 1 (so a screen left open over midnight carries on with the
/// new day's date). At the limit: the same warning.
Checked<QString> following(const DocumentKind& kind, const QString& current);

} // namespace numbering
