#pragma once

#include "ui/documentlist.h"
#include "ui/linereportscreens.h"

class TFllrkd1;

/// The movement document list "库存异动单据": movement headers, held and audited, with their quantity and
/// amount totals; browse, unaudit ("反审"), delete and print.
class TFrkgl1 : public DocumentList
{
    Q_OBJECT
public:
    explicit TFrkgl1(QWidget* parent = nullptr);
    /// The browse window opened by "查单" (nullptr when none is open).
    TFllrkd1* browser() const;
};

/// The movement list's query dialog "按条件查询": reason, handler, number, audit, dates.
class TFcxrk1 : public DocumentQueryDialog
{
    Q_OBJECT
public:
    explicit TFcxrk1(QWidget* parent = nullptr);
};

/// The browse window "浏览库存异动单".
class TFllrkd1 : public DocumentBrowser
{
    Q_OBJECT
public:
    explicit TFllrkd1(QWidget* parent = nullptr);
};

/// The movement line reports' screens as a description.
const LineReportScreens& movementReportScreens();

/// The movement details "库存异动明细表": posted movement lines, opening on today's.
class TFrkfx1 : public LineDetailsScreen
{
    Q_OBJECT
public:
    explicit TFrkfx1(QWidget* parent = nullptr);
};

/// The details' query dialog "按条件查询".
class TFcxrkfx1 : public LineDetailsDialog
{
    Q_OBJECT
public:
    explicit TFcxrkfx1(QWidget* parent = nullptr);
};

/// The movement statistics "库存异动统计表": quantities and amounts per product, optionally per reason or
/// handler, with the drill-down "明细" into the details.
class TFrkhz1 : public LineStatisticsScreen
{
    Q_OBJECT
public:
    explicit TFrkhz1(QWidget* parent = nullptr);
    /// The details screen the drill-down opened (nullptr when none is open).
    TFrkfx1* details() const { return static_cast<TFrkfx1*>(detailsScreen()); }
};

/// The statistics dialog "按条件统计" with its three grouping buttons.
class TFcxrkhz1 : public LineStatisticsDialog
{
    Q_OBJECT
public:
    explicit TFcxrkhz1(TFrkhz1* screen);
};
