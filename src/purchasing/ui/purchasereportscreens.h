#pragma once

#include "ui/linereportscreens.h"

/// The purchase line reports' screens as a description.
const LineReportScreens& purchaseReportScreens();

/// The purchase details "采购明细表": posted purchase lines, opening on today's.
class TFcgfx1 : public LineDetailsScreen
{
    Q_OBJECT
public:
    explicit TFcgfx1(QWidget* parent = nullptr);
};

/// The details' query dialog "按条件查询".
class TFcxcgfx1 : public LineDetailsDialog
{
    Q_OBJECT
public:
    explicit TFcxcgfx1(QWidget* parent = nullptr);
};

/// The purchase statistics "采购统计表": quantities and amounts per product, optionally per supplier or
/// handler, with the drill-down "明细" into the details.
class TFcghz1 : public LineStatisticsScreen
{
    Q_OBJECT
public:
    explicit TFcghz1(QWidget* parent = nullptr);
    /// The details screen the drill-down opened (nullptr when none is open).
    TFcgfx1* details() const { return static_cast<TFcgfx1*>(detailsScreen()); }
};

/// The statistics dialog "按条件统计" with its three grouping buttons.
class TFcxcghz1 : public LineStatisticsDialog
{
    Q_OBJECT
public:
    explicit TFcxcghz1(TFcghz1* screen);
};
