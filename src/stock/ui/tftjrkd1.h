#pragma once

#include "ui/documentscreen.h"

/// The stock movement screen "库存异动单": stock brought in (quantity above zero) or taken out (below zero)
/// for a reason from the reasons list, each line at the product's stock unit price; settling posts the
/// quantities to stock, holding saves the document unaudited to be taken up later.
class TFtjrkd1 : public DocumentScreen
{
    Q_OBJECT
public:
    explicit TFtjrkd1(QWidget* parent = nullptr);
    /// The movement reason (filled only by the reasons list).
    QLineEdit* lx() const { return party; }
};

/// The movement screen's description.
DocumentScreenSpec movementScreenSpec();
