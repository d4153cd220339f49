#pragma once

#include "app/ui/conditiondialog.h"
#include "app/ui/listscreen.h"
#include "sales/salesreports.h"

#include <QPointer>

class DateRangeBox;
class QLineEdit;

/// The sales details "销售明细表": posted sales lines, opening on today's.
class TFxsfx1 : public ListScreen
{
    Q_OBJECT
public:
    explicit TFxsfx1(QWidget* parent = nullptr);
};

/// The details' query dialog "按条件查询".
class TFcxxsfx1 : public ConditionDialog
{
    Q_OBJECT
public:
    explicit TFcxxsfx1(QWidget* parent = nullptr);
};

/// The sales statistics "销售统计表": quantities and amounts per product, optionally per customer or
/// handler, with the drill-down "明细" into the details.
class TFxshz1 : public ListScreen
{
    Q_OBJECT
public:
    explicit TFxshz1(QWidget* parent = nullptr);

    /// The date range of the shown statistics as "yyyy-mm-dd" (empty without one).
    QString rq1() const;
    QString rq2() const;
    salesreports::Grouping grouping() const { return m_grouping; }
    /// Computes the statistics and records their range and grouping with the shown rows.
    void compute(const ConditionValues& values, salesreports::Grouping g);
    /// "明细": the details screen on the lines the current row sums.
    void drillDown();
    /// The details screen the drill-down opened (nullptr when none is open).
    TFxsfx1* details() const { return m_details; }

private:
    salesreports::Grouping m_grouping = salesreports::Grouping::None;
    std::optional<std::pair<QDate, QDate>> m_range;
    QPointer<TFxsfx1> m_details;
};

/// The statistics dialog "按条件统计" with its three grouping buttons.
class TFcxxshz1 : public ConditionDialog
{
    Q_OBJECT
public:
    explicit TFcxxshz1(TFxshz1* screen);
};

/// The employee commissions "员工提成表": the field "员　　工" and the box "日期范围" on the screen itself.
class TFxstj3 : public ListScreen
{
    Q_OBJECT
public:
    explicit TFxstj3(QWidget* parent = nullptr);
    QLineEdit* employee() const { return m_employee; }
    DateRangeBox* dateRange() const { return m_range; }
    void compute();

private:
    QLineEdit* m_employee = nullptr;
    DateRangeBox* m_range = nullptr;
};
