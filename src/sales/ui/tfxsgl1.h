#pragma once

#include "ui/documentlist.h"

class TFllxsd1;

/// The sales document list "销售单据": the headers of retail and wholesale documents with their totals.
class TFxsgl1 : public DocumentList
{
    Q_OBJECT
public:
    explicit TFxsgl1(QWidget* parent = nullptr);
    /// The browse window opened by "查单" (nullptr when none is open).
    TFllxsd1* browser() const;
};

/// The sales list's query dialog "按条件查询".
class TFcxxs1 : public DocumentQueryDialog
{
    Q_OBJECT
public:
    explicit TFcxxs1(QWidget* parent = nullptr);
};

/// The browse window "浏览销售出库单".
class TFllxsd1 : public DocumentBrowser
{
    Q_OBJECT
public:
    explicit TFllxsd1(QWidget* parent = nullptr);
};
