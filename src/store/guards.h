#pragma once

#include "store/refusal.h"

#include <QString>
#include <initializer_list>

class QueryObject;

/// The guard texts of the screens, spelled in this one place. Each is a warning ("警告", warning icon, OK).
namespace guards {

/// Lists and detail screens before a query.
QString tableNotQueried(); // "数据表未打开，请先查询！"
/// The other income and expense list before a query.
QString incomeListNotQueried(); // "收支表未打开，请先查询！"
/// Summary and commission screens before they were computed.
QString tableNotComputed(); // "数据表未打开，请先统计！"
/// The purchase-sales-stock statistics before they were computed.
QString statisticsNotComputed(); // "统计表未打开，请先统计！"
/// Retail and wholesale entry screens (they close themselves afterwards).
QString salesDataNotOpen(); // "销售数据未打开，关闭窗口后重新打开！"
/// The purchase entry screen (closes itself afterwards).
QString purchaseDataNotOpen(); // "采购数据未打开，关闭窗口后重新打开！"
/// The movement entry screen (closes itself afterwards).
QString movementDataNotOpen(); // "异动数据未打开，关闭窗口后重新打开！"
/// Document browse screens, and printing from the purchase entry screen.
QString dataNotOpen(); // "数据未打开，关闭窗口后重新打开！"
/// The daily limit of document numbers of one kind.
QString dailyLimitReached(); // "每天录入不可超过999单！"

/// The data-open guard: nothing when every object is open; otherwise text as a warning (the command then
/// does nothing else; an entry screen closes itself after showing it).
std::optional<Refusal> requireOpen(std::initializer_list<const QueryObject*> objects, const QString& text);
inline std::optional<Refusal> requireOpen(const QueryObject* object, const QString& text)
{
    return requireOpen({object}, text);
}

} // namespace guards
