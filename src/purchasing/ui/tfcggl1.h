#pragma once

#include "ui/documentlist.h"

class TFllcgd1;

/// The purchase document list "采购单据": purchase headers, held and audited, with their totals; browse,
/// unaudit ("反审"), delete and print.
class TFcggl1 : public DocumentList
{
    Q_OBJECT
public:
    explicit TFcggl1(QWidget* parent = nullptr);
    /// The browse window opened by "查单" (nullptr when none is open).
    TFllcgd1* browser() const;
};

/// The purchase list's query dialog "按条件查询": supplier, handler, number, audit, dates, debt only.
class TFcxcg1 : public DocumentQueryDialog
{
    Q_OBJECT
public:
    explicit TFcxcg1(QWidget* parent = nullptr);
};

/// The browse window "浏览采购入库单".
class TFllcgd1 : public DocumentBrowser
{
    Q_OBJECT
public:
    explicit TFllcgd1(QWidget* parent = nullptr);
};
