/*
 * Describes the sales line reports' screens once and builds the employee commission screen. The
 * description lives in a static LineReportScreens. The details screen, its query dialog and the
 * statistics screen each take it in their constructors, and the statistics dialog reaches it
 * through the statistics screen it is given. The commission screen is a ListScreen built from
 * commissionSpec, with an employee field and a date range box added to its toolbar. Its compute
 * reads both, fills the screen's query through salesreports::computeCommissions, then refreshes
 * the footer totals.
 */
#include "sales/ui/salesreportscreens.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "printing/printfill.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/guards.h"
#include "store/ui/daterange.h"
#include "ui/childform.h"
#include "ui/prompt.h"
#include "ui/sheetexport.h"
#include "ui/shell.h"
#include "ui/tfdypreview1.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {

// Wraps a UTF-16 literal as a QString; every text in this file goes through it.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

GridColumn column(const char16_t* field, const char16_t* title, int width)
{
    return GridColumn{s(field), s(title), width};
}

// The column fields are the names computeCommissions fills: the handler yuangong and the three
// commissions sltc, jetc and ztc.
ListScreenSpec commissionSpec()
{
    ListScreenSpec spec;
    spec.objectName = s(u"TFxstj3");
    spec.title = s(u"员工提成表");
    spec.size = QSize(640, 420);
    // A lambda, so DM1 is read each time the screen asks for its query, not when the spec is
    // built.
    spec.query = [] { return DM1->AQxstj3; };
    spec.columns = {column(u"yuangong", u"员工", 120), column(u"sltc", u"销售提成额", 100),
                    column(u"jetc", u"金额提成额", 100), column(u"ztc", u"总提成额", 100)};
    spec.notOpenWarning = guards::tableNotComputed();
    // The first totals entry is an empty label and field; the other three label the sums of the
    // three commission columns.
    spec.totals = {{QString(), QString()},
                   {s(u"销售提成："), s(u"sltc")},
                   {s(u"金额提成："), s(u"jetc")},
                   {s(u"总提成："), s(u"ztc")}};
    spec.zeroTotalsWhenClosed = true;
    // Closing the query on creation makes the screen open with no rows, and zeroTotalsWhenClosed
    // keeps the footer at zero until compute runs.
    spec.onCreate = [](ListScreen&) { DM1->AQxstj3->close(); };
    // The cast holds because commissionSpec is used only by TFxstj3's constructor.
    ListCommand compute{s(u"统计"), [](ListScreen& l) { static_cast<TFxstj3&>(l).compute(); }};
    ListCommand print{
        s(u"打印"),
        [](ListScreen& l) {
            printReport(l, s(u"TFdyxstj3"), s(u"销售统计表（提成）"), {s(u"sltc"), s(u"jetc"), s(u"ztc")});
        },
        true};
    print.refreshesFooter = false;
    spec.commands = {compute, exportCommand(), print};
    return spec;
}

} // namespace

const LineReportScreens& salesReportScreens()
{
    // A function-local static built by an immediately invoked lambda: it is built on the first
    // call, once, and every screen then shares the same object.
    static const LineReportScreens screens = [] {
        LineReportScreens k;
        k.report = &salesreports::report();
        k.detailsName = s(u"TFxsfx1");
        k.detailsTitle = s(u"销售明细表");
        k.detailsDialogName = s(u"TFcxxsfx1");
        k.statisticsName = s(u"TFxshz1");
        k.statisticsTitle = s(u"销售统计表");
        k.statisticsDialogName = s(u"TFcxxshz1");
        // The sales reports print through the same table layouts as the purchase reports.
        k.detailsLayout = s(u"TFdycgfx1");
        k.statisticsLayout = s(u"TFdycghz1");
        k.returnNote = s(u"数量＜0：销售退货");
        k.groupButtons = {s(u"不分组统计"), s(u"客户分组统计"), s(u"员工分组统计")};
        k.withCost = true;
        k.detailsQuery = [] { return DM1->AQxsfx1; };
        k.statisticsQuery = [] { return DM1->AQxshz1; };
        // The caller's QPointer is handed to openReportScreen along with the details screen type.
        k.openDetails = [](QPointer<ListScreen>& keep) { return openReportScreen<TFxsfx1>(keep); };
        return k;
    }();
    return screens;
}

TFxsfx1::TFxsfx1(QWidget* parent) : LineDetailsScreen(salesReportScreens(), parent) {}

TFcxxsfx1::TFcxxsfx1(QWidget* parent) : LineDetailsDialog(salesReportScreens(), parent) {}

TFxshz1::TFxshz1(QWidget* parent) : LineStatisticsScreen(salesReportScreens(), parent) {}

// Unlike the other three, this dialog takes its description from the statistics screen it is
// given, not from salesReportScreens.
TFcxxshz1::TFcxxshz1(TFxshz1* screen) : LineStatisticsDialog(screen) {}

TFxstj3::TFxstj3(QWidget* parent) : ListScreen(commissionSpec(), parent)
{
    toolBar()->addSeparator();
    toolBar()->addWidget(new QLabel(s(u"员　　工"), this));
    m_employee = new QLineEdit(this);
    m_employee->setObjectName(s(u"Edit1"));
    m_employee->setMaximumWidth(120);
    toolBar()->addWidget(m_employee);
    m_range = new DateRangeBox(this, s(u"日期范围"));
    toolBar()->addWidget(m_range);
}

// An unticked date range box leaves range empty, so the commissions are computed with no date
// limit. The footer is refreshed after the query is refilled, so the totals match the new rows.
void TFxstj3::compute()
{
    std::optional<std::pair<QDate, QDate>> range;
    if (m_range->isChecked())
        range = std::make_pair(m_range->from(), m_range->to());
    salesreports::computeCommissions(*query(), m_employee->text(), range);
    refreshFooter();
    notice(this, s(u"统计完毕！"));
}
