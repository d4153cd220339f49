#pragma once

#include <QDate>
#include <QString>

class QueryObject;

/// Dates are kept as text "yyyy-mm-dd" in every table, so a range is a comparison of texts.
namespace dates {

/// "yyyy-mm-dd", the form stored in every date column.
QString toText(const QDate& d);
/// A stored date read back; an invalid date when the text is not "yyyy-mm-dd".
QDate fromText(const QString& text);
/// "yyyymmdd", the date part of a document number.
QString toNumberPart(const QDate& d);

/// Adds the range condition "and <column> >= from and <column> <= to" to a statement, the two dates bound
/// as "yyyy-mm-dd" texts.
void addRange(QueryObject& q, const QDate& from, const QDate& to,
              const QString& column = QStringLiteral("rq"));

} // namespace dates
