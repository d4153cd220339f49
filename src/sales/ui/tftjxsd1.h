#pragma once

#include "ui/documentscreen.h"

/// The retail document screen "零售出库单", the shop's till: lines by code or from the product picker, the
/// rounding-off and the money received; settling saves the document audited and posts it, holding saves
/// it unaudited to be taken up later.
class TFtjxsd1 : public DocumentScreen
{
    Q_OBJECT
public:
    explicit TFtjxsd1(QWidget* parent = nullptr);
    /// The customer field.
    QLineEdit* kh() const { return party; }
};

/// The retail screen's description (the wholesale screen starts from it).
DocumentScreenSpec retailScreenSpec();

/// The wholesale document screen "批发出库单": the retail screen for customers picked from the customer
/// table, at the wholesale price, numbered "PFD" apart from retail.
class TFtjpfd1 : public DocumentScreen
{
    Q_OBJECT
public:
    explicit TFtjpfd1(QWidget* parent = nullptr);
    /// The customer field (filled only by the customer picker).
    QLineEdit* kh() const { return party; }
};

/// The wholesale screen's description: the retail one with the wholesale differences.
DocumentScreenSpec wholesaleScreenSpec();
