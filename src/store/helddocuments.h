#pragma once

#include "store/documentkind.h"
#include "store/refusal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <utility>

class QueryObject;
class WorkingLines;

/// Held documents: the unaudited documents of one kind (held, or reversed in the document list), listed
/// for the entry screen that takes one up to change and finish it.
namespace helddocuments {

/// The listing of the held-document picker into the kind's shared header object: documents whose party
/// (customer or supplier) contains the text, in the date range when one is given, not audited, of the
/// kind's number prefix only, in the order they were made.
void list(QueryObject& headers, const DocumentKind& kind, const QString& party,
          const std::optional<std::pair<QDate, QDate>>& range);

/// A taken-up document's header as the entry screen shows it (amounts in the total form). For a purchase
/// the party is the supplier `ghs` and the two amounts are `yfe` and `sfe`.
struct TakenUp
{
    QString dh;
    QDate rq;
    QString party; ///< customer, supplier or movement reason
    QString jsr;
    QString bz;
    QString yhe;     ///< empty for a movement
    QString due;     ///< empty for a movement
    QString settled; ///< empty for a movement
    QString hjsl;
    QString hjje;
};

/// "没有单据可选择！" when nothing is listed.
QString nothingToChoose();
/// A stored date that is not a date: the document cannot be taken up.
QString badDate();

/// Takes up the listed document the headers object stands on: nothing listed and a stored date that is
/// not a date are refused before anything changes; otherwise the working set abandons its current
/// document (its unsaved lines go) and shows the chosen document's saved lines in the change state. The
/// header row stays the current row of the headers object.
Checked<TakenUp> takeUp(WorkingLines& lines, const QueryObject& headers);

} // namespace helddocuments
