#pragma once

#include "ui/conditiondialog.h"
#include "ui/listscreen.h"

/// The other income and expense table "其他收支明细表": today's records when it opens, "新增", "修改",
/// "删除", "查询", "打印", "导出"; expenses are drawn in red; the status bar totals income, expense and the
/// balance of the listed records.
class TFszfx1 : public ListScreen
{
    Q_OBJECT
public:
    explicit TFszfx1(QWidget* parent = nullptr);
};

/// Its query dialog "按条件查询": item, employee, kind and the date range.
class TFcxszfx1 : public ConditionDialog
{
    Q_OBJECT
public:
    explicit TFcxszfx1(QWidget* parent = nullptr);
};
