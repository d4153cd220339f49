/*
 * Builds a pair of line-report screens from one LineReportScreens description: a details list and
 * a statistics list, each with its condition dialog. detailsSpec and statisticsSpec turn the
 * description into ListScreen specs with columns, optional cost columns, status-bar totals and
 * commands. lineDialogSpec supplies the dialog settings both dialogs share. The statistics screen
 * keeps the range and grouping of its last compute, so a drill-down can fill the details screen
 * for the current row under the same conditions. Both screens print through printReport, which
 * fills a table layout from the shown rows and their totals.
 */
#include "ui/linereportscreens.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "printing/printfill.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/guards.h"
#include "ui/prompt.h"
#include "ui/sheetexport.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

#include <QLabel>
#include <QToolBar>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

GridColumn column(const char16_t* field, const char16_t* title, int width)
{
    return GridColumn{s(field), s(title), width};
}

// Same as the plain overload plus the tint flag; the specs pass the kind's tint flags here for
// quantity and amount only.
GridColumn column(const char16_t* field, const char16_t* title, int width, bool tint)
{
    GridColumn c = column(field, title, width);
    c.tinted = tint;
    return c;
}

// One list covers the cost fields of both screens (details cbje and maoli, statistics zcb and
// zmaoli) and is handed to each screen as its admin-only fields.
const QStringList costFields = {QStringLiteral("cbje"), QStringLiteral("maoli"), QStringLiteral("zcb"),
                                QStringLiteral("zmaoli")};

void addReturnNote(ListScreen& screen, const QString& note)
{
    // The note is appended after whatever the tool bar already holds; its label is parented to the
    // screen.
    screen.toolBar()->addSeparator();
    screen.toolBar()->addWidget(new QLabel(note, &screen));
}

/// The print's totals as the status bar adds them.
QStringList totalsOf(const QueryObject& q, const QStringList& fields)
{
    // One text per field, in the order given; printReport passes quantity first, then amount.
    QStringList out;
    for (const QString& f : fields)
        out << q.total(f).toTotal();
    return out;
}

// The lambdas below keep a reference to k, so the description must outlive the screen built from
// this spec.
ListScreenSpec detailsSpec(const LineReportScreens& k)
{
    ListScreenSpec spec;
    spec.objectName = k.detailsName;
    spec.title = k.detailsTitle;
    spec.size = QSize(800, 480);
    spec.query = k.detailsQuery;
    spec.columns = {column(u"rq", u"日期", 80),
                    column(u"txm", u"编码", 100),
                    column(u"ppgg", u"商品名称", 180),
                    column(u"dw", u"单位", 45),
                    column(u"sl", u"数量", 60, k.tintedDetails),
                    column(u"jg", u"单价", 60),
                    column(u"je", u"金额", 70, k.tintedDetails)};
    // The cost columns sit between amount and party only when the kind has costs.
    if (k.withCost)
        spec.columns << column(u"cbje", u"成本额", 70) << column(u"maoli", u"毛利润", 70);
    spec.columns << GridColumn{k.report->partyField, k.report->partyTitle, 100}
                 << column(u"jsr", u"经办人", 70) << column(u"dh", u"单号", 110);
    spec.red = rowrules::negative(s(u"sl"));
    spec.notOpenWarning = guards::tableNotQueried();
    // Empty panels are spacers that put quantity and amount in the second and fourth places.
    // Without cost, one more blank panel closes the row; with cost, the cost and profit panels
    // close it.
    spec.totals = {
        {QString(), QString()}, {s(u"数量："), s(u"sl")}, {QString(), QString()}, {s(u"金额："), s(u"je")}};
    if (k.withCost)
        spec.totals << TotalPanel{s(u"成本："), s(u"cbje")} << TotalPanel{s(u"毛利："), s(u"maoli")};
    else
        spec.totals << TotalPanel{QString(), QString()};
    spec.adminOnlyFields = costFields;
    // A new details screen lists today's lines at once.
    spec.onCreate = [&k](ListScreen& l) { linereports::listDay(*k.report, *l.query(), Clock::today()); };
    // 查询 opens the condition dialog modally; the dialog's run then refills the kind's details
    // query.
    ListCommand query{s(u"查询"), [&k](ListScreen& l) {
                          LineDetailsDialog dialog(k, &l);
                          prompt().exec(&dialog);
                      }};
    ListCommand print{s(u"打印"),
                      [&k](ListScreen& l) {
                          printReport(l, k.detailsLayout, k.detailsTitle, {s(u"sl"), s(u"je")});
                      },
                      true};
    // The footer is left as it stands after printing.
    print.refreshesFooter = false;
    spec.commands = {query, exportCommand(), print};
    return spec;
}

ListScreenSpec statisticsSpec(const LineReportScreens& k)
{
    ListScreenSpec spec;
    spec.objectName = k.statisticsName;
    spec.title = k.statisticsTitle;
    spec.size = QSize(760, 460);
    spec.query = k.statisticsQuery;
    // The group column has no title and stays hidden until compute retitles it for the chosen
    // grouping.
    GridColumn group = column(u"fenzu", u"", 100);
    group.visible = false;
    spec.columns = {column(u"txm", u"编码", 110), column(u"ppgg", u"商品名称", 200),
                    column(u"dw", u"单位", 45), column(u"zsl", u"数量", 70, k.tintedStatistics),
                    column(u"zje", u"金额", 80, k.tintedStatistics)};
    if (k.withCost)
        spec.columns << column(u"zcb", u"成本额", 80) << column(u"zmaoli", u"毛利润", 80);
    spec.columns << group;
    spec.red = rowrules::negative(s(u"zsl"));
    // The statistics screen opens empty, so its warning speaks of a table not yet computed rather
    // than not queried.
    spec.notOpenWarning = guards::tableNotComputed();
    spec.totals = {{QString(), QString()}, {s(u"数量："), s(u"zsl")}, {s(u"金额："), s(u"zje")}};
    if (k.withCost)
        spec.totals << TotalPanel{s(u"成本："), s(u"zcb")} << TotalPanel{s(u"毛利："), s(u"zmaoli")};
    else
        spec.totals << TotalPanel{QString(), QString()};
    spec.adminOnlyFields = costFields;
    // The screen opens empty and shows a result only after "统计".
    spec.onCreate = [](ListScreen& l) { l.query()->close(); };
    // 明细 reads the current row and also runs on double-click. It fills the details screen rather
    // than this one, so this footer is left alone.
    ListCommand drill{s(u"明细"), [](ListScreen& l) { static_cast<LineStatisticsScreen&>(l).drillDown(); },
                      true, s(u"没有数据可查阅！")};
    drill.onDoubleClick = true;
    drill.refreshesFooter = false;
    ListCommand compute{s(u"统计"), [](ListScreen& l) {
                            // The dialog's parent is this screen, whose compute its run calls.
                            LineStatisticsDialog dialog(&static_cast<LineStatisticsScreen&>(l));
                            prompt().exec(&dialog);
                        }};
    ListCommand print{s(u"打印"),
                      [&k](ListScreen& l) {
                          printReport(l, k.statisticsLayout, k.statisticsTitle, {s(u"zsl"), s(u"zje")});
                      },
                      true};
    print.refreshesFooter = false;
    spec.commands = {drill, compute, exportCommand(), print};
    return spec;
}

ConditionDialogSpec lineDialogSpec(const LineReportScreens& k, const QString& name, const QString& title,
                                   const QString& action)
{
    ConditionDialogSpec spec;
    spec.objectName = name;
    spec.title = title;
    spec.actionCaption = action;
    spec.conditions = linereports::lineConditions(*k.report);
    // Enter in the field named Edit5 runs the dialog's action.
    spec.enterRunsIn = s(u"Edit5");
    return spec;
}

} // namespace

void printReport(ListScreen& screen, const QString& layoutName, const QString& title,
                 const QStringList& totals)
{
    TablePrintData print;
    print.titleSuffix = title;
    // Rows and totals both come from the screen's current query, so the print matches what is
    // shown.
    print.rows = rowsOf(screen.query());
    print.totals = totalsOf(*screen.query(), totals);
    previewLayout(fillTable(layoutName, currentShopPrintInfo(), print), &screen);
}

LineDetailsScreen::LineDetailsScreen(const LineReportScreens& kind, QWidget* parent)
    : ListScreen(detailsSpec(kind), parent)
{
    addReturnNote(*this, kind.returnNote);
}

LineDetailsDialog::LineDetailsDialog(const LineReportScreens& kind, QWidget* parent)
    : ConditionDialog(
          [&kind] {
              ConditionDialogSpec spec =
                  lineDialogSpec(kind, kind.detailsDialogName, s(u"按条件查询"), s(u"查询"));
              // The details take a reversed range as it is given.
              spec.datesKeepOrder = false;
              // run refills the kind's details query from the values entered in the dialog.
              spec.run = [&kind](ConditionDialog& d) {
                  linereports::listDetails(*kind.report, *kind.detailsQuery(), d.values());
              };
              return spec;
          }(),
          parent)
{}

LineStatisticsScreen::LineStatisticsScreen(const LineReportScreens& kind, QWidget* parent)
    : ListScreen(statisticsSpec(kind), parent), m_kind(kind)
{
    addReturnNote(*this, kind.returnNote);
}

QString LineStatisticsScreen::rq1() const
{
    // Empty text until a compute has stored a range, and also when the last compute had none.
    return m_range ? dates::toText(m_range->first) : QString();
}

QString LineStatisticsScreen::rq2() const
{
    return m_range ? dates::toText(m_range->second) : QString();
}

void LineStatisticsScreen::compute(const ConditionValues& values, linereports::Grouping g)
{
    linereports::computeStatistics(*m_kind.report, *query(), values, g);
    // The range and grouping go with the rows now shown, for the drill-down.
    m_grouping = g;
    m_range = values.range;
    // The hidden group column takes the title of the chosen grouping; the footer is then summed
    // over the new rows.
    retitleColumn(s(u"fenzu"), linereports::groupTitle(*m_kind.report, g));
    refreshFooter();
}

void LineStatisticsScreen::drillDown()
{
    const QueryObject& q = *query();
    linereports::DrillDown d;
    d.txm = q.text(s(u"txm"));
    d.ppgg = q.text(s(u"ppgg"));
    d.dw = q.text(s(u"dw"));
    d.grouping = m_grouping;
    // With no grouping the group value is left unset.
    if (m_grouping != linereports::Grouping::None)
        d.fenzu = q.text(s(u"fenzu"));
    d.range = m_range;
    // openDetails receives m_details and returns the details screen whose query is then refilled
    // with this row's product, unit, grouping and range.
    ListScreen* details = m_kind.openDetails(m_details);
    linereports::listDrillDown(*m_kind.report, *details->query(), d);
    details->refreshFooter();
}

LineStatisticsDialog::LineStatisticsDialog(LineStatisticsScreen* screen)
    : ConditionDialog(
          [screen] {
              const LineReportScreens& k = screen->kind();
              ConditionDialogSpec spec =
                  lineDialogSpec(k, k.statisticsDialogName, s(u"按条件统计"), s(u"统计"));
              spec.choiceButtons = k.groupButtons;
              spec.run = [screen](ConditionDialog& d) {
                  // The chosen button's index is cast straight to a Grouping, so groupButtons must
                  // list the groupings in the enum's order.
                  screen->compute(d.values(), linereports::Grouping(d.chosenButton()));
                  // The notice appears only after compute has returned.
                  notice(&d, s(u"统计完毕！"));
              };
              return spec;
          }(),
          screen)
{}
