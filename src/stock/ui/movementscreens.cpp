/*
 * Fills the descriptions that turn the generic document list, query dialog, browser and
 * line-report screens into the movement ones. movementListDesc holds the shared texts, names and
 * posting callbacks. Only the list's copy adds how to build its query dialog and open its browser.
 * movementReportScreens is built once and passed by the details screen, its dialog and the
 * statistics screen to their bases. The statistics dialog takes its screen instead.
 */
#include "stock/ui/movementscreens.h"

#include "app/datamodule.h"
#include "stock/movementposting.h"
#include "stock/movementreports.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

DocumentListDesc movementListDesc()
{
    DocumentListDesc d;
    d.kind = DocKind::Movement;
    d.listName = s(u"TFrkgl1");
    d.listTitle = s(u"库存异动单据");
    d.dateTitle = s(u"异动日期");
    d.partyTitle = s(u"异动原因");
    d.queryName = s(u"TFcxrk1");
    d.browseName = s(u"TFllrkd1");
    d.browseTitle = s(u"浏览库存异动单");
    d.browseCaption = s(u"库存异动单");
    d.printSuffix = s(u"异动单据汇总表");
    d.voucher = DocumentVoucherKind::Movement;
    d.hasMoney = false;
    d.tintedTotals = true;
    d.printLayout = s(u"TFdyrkgl1");
    // A movement has no debt to lose with it.
    d.confirmDelete = s(u"确定要删除此单据么？\r特别提醒：\r同时删除与本单对应的明细！");
    d.explanation = s(u"数量＞0：入库　数量＜0：出库");
    // Unaudit and delete are handed to movementposting, so the generic list runs these calls
    // rather than posting movement data itself.
    d.unaudit = movementposting::unaudit;
    d.remove = movementposting::remove;
    return d;
}

DocumentListDesc listDesc()
{
    DocumentListDesc d = movementListDesc();
    // Only the list's description carries these factories; the dialog and browser below are built
    // from the plain one.
    d.makeQueryDialog = [](QWidget* parent) { return new TFcxrk1(parent); };
    d.openBrowser = [] { return openChildForm<TFllrkd1>(); };
    return d;
}

} // namespace

TFrkgl1::TFrkgl1(QWidget* parent) : DocumentList(listDesc(), parent) {}

TFllrkd1* TFrkgl1::browser() const
{
    // The cast holds because openBrowser above opens only TFllrkd1.
    return static_cast<TFllrkd1*>(DocumentList::browser());
}

TFcxrk1::TFcxrk1(QWidget* parent) : DocumentQueryDialog(movementListDesc(), parent) {}

TFllrkd1::TFllrkd1(QWidget* parent) : DocumentBrowser(movementListDesc(), parent) {}

const LineReportScreens& movementReportScreens()
{
    // Built on first use and then kept, so every screen shares the same description, and report
    // points at the one static report.
    static const LineReportScreens screens = [] {
        LineReportScreens k;
        k.report = &movementreports::report();
        k.detailsName = s(u"TFrkfx1");
        k.detailsTitle = s(u"库存异动明细表");
        k.detailsDialogName = s(u"TFcxrkfx1");
        k.statisticsName = s(u"TFrkhz1");
        k.statisticsTitle = s(u"库存异动统计表");
        k.statisticsDialogName = s(u"TFcxrkhz1");
        // The movement reports print on the purchase reports' layouts under their own titles.
        k.detailsLayout = s(u"TFdycgfx1");
        k.statisticsLayout = s(u"TFdycghz1");
        k.returnNote = s(u"数量＜0：异动出库");
        k.tintedStatistics = true;
        k.groupButtons = {s(u"不分组统计"), s(u"异动原因分组统计"), s(u"员工分组统计")};
        // The queries are fetched from DM1 when called, not when the description is built.
        k.detailsQuery = [] { return DM1->AQrkfx1; };
        k.statisticsQuery = [] { return DM1->AQrkhz1; };
        // keep holds the details screen the drill-down opened, which openReportScreen is handed to
        // fill or reuse.
        k.openDetails = [](QPointer<ListScreen>& keep) { return openReportScreen<TFrkfx1>(keep); };
        return k;
    }();
    return screens;
}

TFrkfx1::TFrkfx1(QWidget* parent) : LineDetailsScreen(movementReportScreens(), parent) {}

TFcxrkfx1::TFcxrkfx1(QWidget* parent) : LineDetailsDialog(movementReportScreens(), parent) {}

TFrkhz1::TFrkhz1(QWidget* parent) : LineStatisticsScreen(movementReportScreens(), parent) {}

TFcxrkhz1::TFcxrkhz1(TFrkhz1* screen) : LineStatisticsDialog(screen) {}
