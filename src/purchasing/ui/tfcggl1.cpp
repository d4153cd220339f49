#include "purchasing/ui/tfcggl1.h"

namespace {

DocumentListDesc listDesc()
{
    DocumentListDesc d = purchaseListDesc();
    d.makeQueryDialog = [](QWidget* parent) { return new TFcxcg1(parent); };
    d.openBrowser = [] { return openChildForm<TFllcgd1>(); };
    return d;
}

} // namespace

TFcggl1::TFcggl1(QWidget* parent) : DocumentList(listDesc(), parent) {}

TFllcgd1* TFcggl1::browser() const
{
    return static_cast<TFllcgd1*>(DocumentList::browser());
}

TFcxcg1::TFcxcg1(QWidget* parent) : DocumentQueryDialog(purchaseListDesc(), parent) {}

TFllcgd1::TFllcgd1(QWidget* parent) : DocumentBrowser(purchaseListDesc(), parent) {}
