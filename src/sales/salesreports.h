#pragma once

#include "store/conditions.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class QueryObject;

/// The sales reports over the posted sales lines `xsfx`: the details list, the statistics per product
/// (optionally per customer or per handler) with their drill-down, and the employee commissions. Every
/// figure is summed by the database when asked; nothing is stored.
namespace salesreports {

/// The conditions shared by the details and statistics dialogs, in the dialogs' order: customer, handler,
/// product code, product name, number, type ("全部", "销售出库", "销售退货") and the date range.
QVector<Condition> lineConditions();

/// The details screen's opening listing: the lines of documents dated today.
void listDay(QueryObject& q, const QDate& day);
/// The details dialog's listing, by row key.
void listDetails(QueryObject& q, const ConditionValues& values);

/// How the statistics group the products: the order of the dialog's grouping buttons.
enum class Grouping { None, Customer, Handler };
/// The title of the statistics' group column `fenzu`: empty (hidden), "客户" or "经办人".
QString groupTitle(Grouping g);
/// The statistics: per code, name and unit (and customer or handler) the summed quantity `zsl`, amount
/// `zje`, cost `zcb` and margin `zmaoli`, ordered by code, customer or handler.
void computeStatistics(QueryObject& q, const ConditionValues& values, Grouping g);

/// One statistics row taken down to its lines.
struct DrillDown
{
    QString txm;
    QString ppgg;
    QString dw;
    Grouping grouping = Grouping::None;
    QString fenzu; ///< the customer or handler of a grouped row
    /// The date range of the statistics, when they were computed with one.
    std::optional<std::pair<QDate, QDate>> range;
};
/// Lists the lines a statistics row sums: its product (and group) within the statistics' dates. The
/// statistics' other conditions are not carried over.
void listDrillDown(QueryObject& q, const DrillDown& d);

/// The employee commissions: per handler `yuangong` the quantity commission `sltc` (Σ quantity × `slt`),
/// the amount commission `jetc` (Σ amount × `jet`) and their sum `ztc`, over the handler's lines whose
/// product (same code, name and unit) still exists; by handler.
void computeCommissions(QueryObject& q, const QString& employee,
                        const std::optional<std::pair<QDate, QDate>>& range);

} // namespace salesreports
