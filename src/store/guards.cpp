/*
 * Holds the texts shown when a table or data set is not open, and requireOpen, which refuses with
 * the given text as a warning.
 */
#include "store/guards.h"

#include "db/queryobject.h"

namespace guards {

QString tableNotQueried()
{
    return QStringLiteral("数据表未打开，请先查询！");
}

QString incomeListNotQueried()
{
    return QStringLiteral("收支表未打开，请先查询！");
}

QString tableNotComputed()
{
    return QStringLiteral("数据表未打开，请先统计！");
}

QString statisticsNotComputed()
{
    return QStringLiteral("统计表未打开，请先统计！");
}

QString salesDataNotOpen()
{
    return QStringLiteral("销售数据未打开，关闭窗口后重新打开！");
}

QString purchaseDataNotOpen()
{
    return QStringLiteral("采购数据未打开，关闭窗口后重新打开！");
}

QString movementDataNotOpen()
{
    return QStringLiteral("异动数据未打开，关闭窗口后重新打开！");
}

QString dataNotOpen()
{
    return QStringLiteral("数据未打开，关闭窗口后重新打开！");
}

QString dailyLimitReached()
{
    return QStringLiteral("每天录入不可超过999单！");
}

std::optional<Refusal> requireOpen(std::initializer_list<const QueryObject*> objects, const QString& text)
{
    // Objects are checked in order. A null pointer counts as not open, and the first one not open
    // refuses. An empty list passes.
    for (const QueryObject* q : objects) {
        if (!q || !q->isOpen())
            return Refusal::asWarning(text);
    }
    return std::nullopt;
}

} // namespace guards
