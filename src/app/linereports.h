#pragma once

#include "store/conditions.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class QueryObject;

/// The reports over posted document lines (the sales lines `xsfx`, the purchase lines `cgfx`): the
/// details list and the statistics per product, optionally per party or per handler, with their
/// drill-down. Every figure is summed by the database when asked; nothing is stored. The two kinds differ
/// only in what a LineReport describes.
namespace linereports {

/// One kind of line report.
struct LineReport
{
    QString table;       ///< the lines' table, "xsfx" or "cgfx"
    QString partyField;  ///< the party column, "kh" or "ghs"
    QString partyLabel;  ///< the dialog's party field, "客　户" or "厂　商"
    QString partyTitle;  ///< the group column's title when grouped by party, "客户" or "厂商"
    QString inLabel;     ///< the type list's positive lines, "销售出库" or "采购入库"
    QString returnLabel; ///< the type list's negative lines, "销售退货" or "采购退货"
    /// Further sums of the statistics after `zje`, e.g. ",sum(cbje)as zcb"; empty when none.
    QString extraSums;
};

/// The conditions shared by the details and statistics dialogs, in the dialogs' order: party, handler,
/// product code, product name, number, type ("全部", in, return) and the date range.
QVector<Condition> lineConditions(const LineReport& r);

/// The details screen's opening listing: the lines of documents dated `day`.
void listDay(const LineReport& r, QueryObject& q, const QDate& day);
/// The details dialog's listing, by row key.
void listDetails(const LineReport& r, QueryObject& q, const ConditionValues& values);

/// How the statistics group the products: the order of the dialog's grouping buttons.
enum class Grouping { None, Party, Handler };
/// The title of the statistics' group column `fenzu`: empty (hidden), the party title or "经办人".
QString groupTitle(const LineReport& r, Grouping g);
/// The statistics: per code, name and unit (and party or handler) the summed quantity `zsl` and amount
/// `zje` (and the extra sums), ordered by code, party or handler.
void computeStatistics(const LineReport& r, QueryObject& q, const ConditionValues& values, Grouping g);

/// One statistics row taken down to its lines.
struct DrillDown
{
    QString txm;
    QString ppgg;
    QString dw;
    Grouping grouping = Grouping::None;
    QString fenzu; ///< the party or handler of a grouped row
    /// The date range of the statistics, when they were computed with one.
    std::optional<std::pair<QDate, QDate>> range;
};
/// Lists the lines a statistics row sums: its product (and group) within the statistics' dates. The
/// statistics' other conditions are not carried over, so returns the row left out can show.
void listDrillDown(const LineReport& r, QueryObject& q, const DrillDown& d);

} // namespace linereports
