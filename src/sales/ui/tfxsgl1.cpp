/*
 * Describes the sales document list, its query dialog and its browse window. They share one
 * DocumentListDesc, built by salesListDesc: the titles, the print layout, and the unaudit and
 * remove actions from salesposting. listDesc adds what only the list uses: the factory for its
 * query dialog and the opener of its browser. The dialog and the browser are built from the plain
 * description.
 */
#include "sales/ui/tfxsgl1.h"

#include "sales/salesposting.h"
#include "store/documentlists.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

DocumentListDesc salesListDesc()
{
    DocumentListDesc d;
    d.kind = DocKind::Retail;
    d.listName = s(u"TFxsgl1");
    d.listTitle = s(u"销售单据");
    d.dateTitle = s(u"销售日期");
    d.partyTitle = s(u"客户");
    d.dueTitle = s(u"应收额");
    d.settledTitle = s(u"实收额");
    d.dueTotal = s(u"应收：");
    d.settledTotal = s(u"实收：");
    d.queryName = s(u"TFcxxs1");
    d.browseName = s(u"TFllxsd1");
    d.browseTitle = s(u"浏览销售出库单");
    d.browseCaption = s(u"销售出库单");
    d.printSuffix = s(u"销售单据汇总表");
    d.voucher = DocumentVoucherKind::Sales;
    d.printLayout = s(u"TFdycggl1");
    d.confirmDelete = documentlists::confirmDelete();
    d.unaudit = salesposting::unaudit;
    d.remove = salesposting::remove;
    return d;
}

// Kept apart from salesListDesc because the lambdas name TFcxxs1 and TFllxsd1, which are
// themselves built from salesListDesc.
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
