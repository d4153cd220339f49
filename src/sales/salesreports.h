#pragma once

#include "app/linereports.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

class QueryObject;

/// The sales reports over the posted sales lines `xsfx`: the line reports described for sales (the
/// details and the statistics per product, customer or handler, with the cost and margin summed too) and
/// the employee commissions.
namespace salesreports {

/// The sales lines as a line report.
const linereports::LineReport& report();

QVector<Condition> lineConditions();
void listDay(QueryObject& q, const QDate& day);
void listDetails(QueryObject& q, const ConditionValues& values);

/// The statistics' groupings; a customer is the sales' party.
namespace Grouping {
using enum linereports::Grouping;
constexpr linereports::Grouping Customer = linereports::Grouping::Party;
} // namespace Grouping
using DrillDown = linereports::DrillDown;

QString groupTitle(linereports::Grouping g);
/// The statistics with the cost `zcb` and margin `zmaoli` summed besides quantity and amount.
void computeStatistics(QueryObject& q, const ConditionValues& values, linereports::Grouping g);
void listDrillDown(QueryObject& q, const DrillDown& d);

/// The employee commissions: per handler `yuangong` the quantity commission `sltc` (Σ quantity × `slt`),
/// the amount commission `jetc` (Σ amount × `jet`) and their sum `ztc`, over the handler's lines whose
/// product (same code, name and unit) still exists; by handler.
void computeCommissions(QueryObject& q, const QString& employee,
                        const std::optional<std::pair<QDate, QDate>>& range);

} // namespace salesreports
