#pragma once

class WorkingLines;

/// A document entry screen that takes lines from the product picker. The picker appends each chosen
/// product to the screen's working set and then tells the screen, which shows its totals again.
class ProductPickTarget
{
public:
    virtual ~ProductPickTarget() = default;
    /// The working set the chosen products join; its kind gives the line table and the price.
    virtual WorkingLines& pickedLines() = 0;
    /// A product was appended: the screen writes the totals of its lines into `hjsl` and `hjje`.
    virtual void productPicked() = 0;
};
