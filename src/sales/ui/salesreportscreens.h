#pragma once

#include "sales/salesreports.h"
#include "ui/linereportscreens.h"

#include <QPointer>

class DateRangeBox;
class QLineEdit;

/// The sales line reports' screens as a description.
const LineReportScreens& salesReportScreens();

/// The sales details "销售明细表": posted sales lines, opening on today's.
class TFxsfx1 : public LineDetailsScreen
{
    Q_OBJECT
public:
    explicit TFxsfx1(QWidget* parent = nullptr);
};

/// The details' query dialog "按条件查询".
class TFcxxsfx1 : public LineDetailsDialog
{
    Q_OBJECT
public:
    explicit TFcxxsfx1(QWidget* parent = nullptr);
};

/// The sales statistics "销售统计表": quantities, amounts, cost and margin per product, optionally per
/// customer or handler, with the drill-down "明细" into the details.
class TFxshz1 : public LineStatisticsScreen
{
    Q_OBJECT
public:
    explicit TFxshz1(QWidget* parent = nullptr);
    /// The details screen the drill-down opened (nullptr when none is open).
    TFxsfx1* details() const { return static_cast<TFxsfx1*>(detailsScreen()); }
};

/// The statistics dialog "按条件统计" with its three grouping buttons.
class TFcxxshz1 : public LineStatisticsDialog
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
