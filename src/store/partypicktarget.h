#pragma once

#include <QString>

/// A document or money screen that opens a party picker and takes the chosen party into its fields. The
/// picker writes through this and nothing else; each write must run the screen's own reaction to a change
/// of that field, as if the user had typed it. A screen implements the fields it has: writing into one it
/// lacks is a wiring fault and throws std::logic_error.
class PartyPickTarget
{
public:
    virtual ~PartyPickTarget() = default;
    /// The supplier field `ghs` (purchase entry).
    virtual void setSupplierField(const QString& name);
    /// The customer field `kh` (retail and wholesale entry).
    virtual void setCustomerField(const QString& name);
    /// The handler field `jsr` (every document and money entry screen).
    virtual void setHandlerField(const QString& name);
    /// The remark field `bz` (wholesale entry: the customer's address and telephone).
    virtual void setRemarkField(const QString& text);
};
