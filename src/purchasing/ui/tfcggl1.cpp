/*
 * Builds the purchase document list, its query dialog and its browse window from one description
 * of titles, print layout, voucher kind and the unaudit and delete commands.
 */
#include "purchasing/ui/tfcggl1.h"

#include "purchasing/purchaseposting.h"
#include "store/documentlists.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

DocumentListDesc purchaseListDesc()
{
    DocumentListDesc d;
    d.kind = DocKind::Purchase;
    d.listName = s(u"TFcggl1");
    d.listTitle = s(u"采购单据");
    d.dateTitle = s(u"采购日期");
    d.partyTitle = s(u"厂商");
    d.dueTitle = s(u"应付额");
    d.settledTitle = s(u"实付额");
    d.dueTotal = s(u"应付：");
    d.settledTotal = s(u"实付：");
    d.queryName = s(u"TFcxcg1");
    d.browseName = s(u"TFllcgd1");
    d.browseTitle = s(u"浏览采购入库单");
    d.browseCaption = s(u"采购入库单");
    d.printSuffix = s(u"采购单据汇总表");
    d.voucher = DocumentVoucherKind::Purchase;
    d.makerBeforeRemark = true;
    d.tintedTotals = true;
    d.printLayout = s(u"TFdycggl1");
    // Unaudit and delete run the purchase posting commands, so the list shares their refusals.
    d.confirmDelete = documentlists::confirmDelete();
    d.unaudit = purchaseposting::unaudit;
    d.remove = purchaseposting::remove;
    return d;
}

// Only the list gets the factories for the query dialog and the browser; the dialog and the
// browser themselves are built from the plain description.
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
    // The cast relies on openBrowser above always opening a TFllcgd1.
    return static_cast<TFllcgd1*>(DocumentList::browser());
}

TFcxcg1::TFcxcg1(QWidget* parent) : DocumentQueryDialog(purchaseListDesc(), parent) {}

TFllcgd1::TFllcgd1(QWidget* parent) : DocumentBrowser(purchaseListDesc(), parent) {}
