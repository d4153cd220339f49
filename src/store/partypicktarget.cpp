#include "store/partypicktarget.h"

#include <stdexcept>

// A screen that lacks a field was wired to a picker marker that writes into it.
void PartyPickTarget::setSupplierField(const QString&)
{
    throw std::logic_error("this screen has no supplier field");
}

void PartyPickTarget::setCustomerField(const QString&)
{
    throw std::logic_error("this screen has no customer field");
}

void PartyPickTarget::setHandlerField(const QString&)
{
    throw std::logic_error("this screen has no handler field");
}

void PartyPickTarget::setRemarkField(const QString&)
{
    throw std::logic_error("this screen has no remark field");
}
