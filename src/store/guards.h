#pragma once

#include <QString>
#include <initializer_list>

class QWidget;
class QueryObject;

/// The guard texts of the screens, spelled in this one place. Each is shown with warn() ("警告", warning
/// icon, OK).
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

/// The data-open guard: true when every object is open; otherwise shows text as a warning and returns
/// false (the command then does nothing else; an entry screen closes itself).
bool requireOpen(QWidget* parent, std::initializer_list<const QueryObject*> objects, const QString& text);
inline bool requireOpen(QWidget* parent, const QueryObject* object, const QString& text)
{
    return requireOpen(parent, {object}, text);
}

} // namespace guards
