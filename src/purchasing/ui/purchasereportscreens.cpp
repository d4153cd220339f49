/*
 * Describes the purchase report screens once and builds the details screen, its query dialog, the
 * statistics screen and its dialog from that one shared description.
 */
#include "purchasing/ui/purchasereportscreens.h"

#include "app/datamodule.h"
#include "purchasing/purchasereports.h"

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

const LineReportScreens& purchaseReportScreens()
{
    // An immediately invoked lambda fills the static description on the first call, and every
    // later call returns the same object.
    static const LineReportScreens screens = [] {
        LineReportScreens k;
        k.report = &purchasereports::report();
        k.detailsName = s(u"TFcgfx1");
        k.detailsTitle = s(u"采购明细表");
        k.detailsDialogName = s(u"TFcxcgfx1");
        k.statisticsName = s(u"TFcghz1");
        k.statisticsTitle = s(u"采购统计表");
        k.statisticsDialogName = s(u"TFcxcghz1");
        k.detailsLayout = s(u"TFdycgfx1");
        k.statisticsLayout = s(u"TFdycghz1");
        k.returnNote = s(u"数量＜0：采购退货");
        k.tintedDetails = true;
        k.tintedStatistics = true;
        k.groupButtons = {s(u"不分组统计"), s(u"厂商分组统计"), s(u"员工分组统计")};
        // The queries are reached through DM1 inside lambdas, so the data module is read when a
        // screen asks for its query, not when the description is built.
        k.detailsQuery = [] { return DM1->AQcgfx1; };
        k.statisticsQuery = [] { return DM1->AQcghz1; };
        // The drill-down opens a TFcgfx1 and keeps it in the caller's pointer, which the
        // statistics screen's details() later casts back.
        k.openDetails = [](QPointer<ListScreen>& keep) { return openReportScreen<TFcgfx1>(keep); };
        return k;
    }();
    return screens;
}

TFcgfx1::TFcgfx1(QWidget* parent) : LineDetailsScreen(purchaseReportScreens(), parent) {}

TFcxcgfx1::TFcxcgfx1(QWidget* parent) : LineDetailsDialog(purchaseReportScreens(), parent) {}

TFcghz1::TFcghz1(QWidget* parent) : LineStatisticsScreen(purchaseReportScreens(), parent) {}

// The statistics dialog is built from its screen instead of from the description.
TFcxcghz1::TFcxcghz1(TFcghz1* screen) : LineStatisticsDialog(screen) {}
