#pragma once

#include "ui/documentscreen.h"

/// The purchase document screen "采购入库单": goods bought from a supplier, lines by code (at the purchase
/// price) or from the product picker, the rounding-off and the amount paid; settling saves the document
/// audited and brings the goods into stock, holding saves it unaudited to be taken up later.
class TFtjcgd1 : public DocumentScreen
{
    Q_OBJECT
public:
    explicit TFtjcgd1(QWidget* parent = nullptr);
    /// The supplier field (filled only by the supplier picker).
    QLineEdit* ghs() const { return party; }
};

/// The purchase screen's description.
DocumentScreenSpec purchaseScreenSpec();
