#include "sales/ui/tfxsgl1.h"

#include "ui/childform.h"
#include "ui/shell.h"

namespace {

DocumentListDesc listDesc()
{
    DocumentListDesc d = salesListDesc();
    d.makeQueryDialog = [](QWidget* parent) { return new TFcxxs1(parent); };
    d.openBrowser = [] { return openChildForm<TFllxsd1>(); };
    return d;
}

} // namespace

TFxsgl1::TFxsgl1(QWidget* parent) : DocumentList(listDesc(), parent) {}

TFllxsd1* TFxsgl1::browser() const
{
    return static_cast<TFllxsd1*>(DocumentList::browser());
}

TFcxxs1::TFcxxs1(QWidget* parent) : DocumentQueryDialog(salesListDesc(), parent) {}

TFllxsd1::TFllxsd1(QWidget* parent) : DocumentBrowser(salesListDesc(), parent) {}
