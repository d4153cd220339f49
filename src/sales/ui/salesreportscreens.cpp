#include "sales/ui/salesreportscreens.h"

#include "app/datamodule.h"
#include "app/queryobject.h"
#include "app/ui/prompt.h"
#include "app/ui/sheetexport.h"
#include "app/ui/tfmain1.h"
#include "printing/printfill.h"
#include "printing/ui/tfdypreview1.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/guards.h"
#include "store/ui/daterange.h"

#include <QLabel>
#include <QLineEdit>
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

const QStringList costFields = {QStringLiteral("cbje"), QStringLiteral("maoli"), QStringLiteral("zcb"),
                                QStringLiteral("zmaoli")};

void addReturnNote(ListScreen& screen)
{
    screen.toolBar()->addSeparator();
    screen.toolBar()->addWidget(new QLabel(s(u"数量＜0：销售退货"), &screen));
}

/// The print's totals as the status bar adds them.
QStringList totalsOf(const QueryObject& q, const QStringList& fields)
{
    QStringList out;
    for (const QString& f : fields)
        out << q.total(f).toTotal();
    return out;
}

void printReport(ListScreen& screen, const QString& layoutName, const QString& title,
                 const QStringList& totals)
{
    TablePrintData print;
    print.titleSuffix = title;
    print.rows = rowsOf(screen.query());
    print.totals = totalsOf(*screen.query(), totals);
    previewLayout(fillTable(layoutName, currentShopPrintInfo(), print), &screen);
}

ListScreenSpec detailsSpec()
{
    ListScreenSpec spec;
    spec.objectName = s(u"TFxsfx1");
    spec.title = s(u"销售明细表");
    spec.size = QSize(800, 480);
    spec.query = [] { return DM1->AQxsfx1; };
    spec.columns = {
        column(u"rq", u"日期", 80),  column(u"txm", u"编码", 100),   column(u"ppgg", u"商品名称", 180),
        column(u"dw", u"单位", 45),  column(u"sl", u"数量", 60),     column(u"jg", u"单价", 60),
        column(u"je", u"金额", 70),  column(u"cbje", u"成本额", 70), column(u"maoli", u"毛利润", 70),
        column(u"kh", u"客户", 100), column(u"jsr", u"经办人", 70),  column(u"dh", u"单号", 110)};
    spec.red = rowrules::negative(s(u"sl"));
    spec.notOpenWarning = guards::tableNotQueried();
    spec.totals = {{QString(), QString()},   {s(u"数量："), s(u"sl")},   {QString(), QString()},
                   {s(u"金额："), s(u"je")}, {s(u"成本："), s(u"cbje")}, {s(u"毛利："), s(u"maoli")}};
    spec.adminOnlyFields = costFields;
    spec.onCreate = [](ListScreen&) { salesreports::listDay(*DM1->AQxsfx1, Clock::today()); };
    ListCommand query{s(u"查询"), [](ListScreen& l) {
                          TFcxxsfx1 dialog(&l);
                          prompt().exec(&dialog);
                      }};
    ListCommand print{s(u"打印"),
                      [](ListScreen& l) {
                          printReport(l, s(u"TFdycgfx1"), s(u"销售明细表"), {s(u"sl"), s(u"je")});
                      },
                      true};
    print.refreshesFooter = false;
    spec.commands = {query, exportCommand(), print};
    return spec;
}

ListScreenSpec statisticsSpec()
{
    ListScreenSpec spec;
    spec.objectName = s(u"TFxshz1");
    spec.title = s(u"销售统计表");
    spec.size = QSize(760, 460);
    spec.query = [] { return DM1->AQxshz1; };
    GridColumn group = column(u"fenzu", u"", 100);
    group.visible = false;
    spec.columns = {column(u"txm", u"编码", 110),     column(u"ppgg", u"商品名称", 200),
                    column(u"dw", u"单位", 45),       column(u"zsl", u"数量", 70),
                    column(u"zje", u"金额", 80),      column(u"zcb", u"成本额", 80),
                    column(u"zmaoli", u"毛利润", 80), group};
    spec.red = rowrules::negative(s(u"zsl"));
    spec.notOpenWarning = guards::tableNotComputed();
    spec.totals = {{QString(), QString()},
                   {s(u"数量："), s(u"zsl")},
                   {s(u"金额："), s(u"zje")},
                   {s(u"成本："), s(u"zcb")},
                   {s(u"毛利："), s(u"zmaoli")}};
    spec.adminOnlyFields = costFields;
    // The screen opens empty and shows a result only after "统计".
    spec.onCreate = [](ListScreen&) { DM1->AQxshz1->close(); };
    ListCommand drill{s(u"明细"), [](ListScreen& l) { static_cast<TFxshz1&>(l).drillDown(); }, true,
                      s(u"没有数据可查阅！")};
    drill.onDoubleClick = true;
    drill.refreshesFooter = false;
    ListCommand compute{s(u"统计"), [](ListScreen& l) {
                            TFcxxshz1 dialog(&static_cast<TFxshz1&>(l));
                            prompt().exec(&dialog);
                        }};
    ListCommand print{s(u"打印"),
                      [](ListScreen& l) {
                          printReport(l, s(u"TFdycghz1"), s(u"销售统计表"), {s(u"zsl"), s(u"zje")});
                      },
                      true};
    print.refreshesFooter = false;
    spec.commands = {drill, compute, exportCommand(), print};
    return spec;
}

ListScreenSpec commissionSpec()
{
    ListScreenSpec spec;
    spec.objectName = s(u"TFxstj3");
    spec.title = s(u"员工提成表");
    spec.size = QSize(640, 420);
    spec.query = [] { return DM1->AQxstj3; };
    spec.columns = {column(u"yuangong", u"员工", 120), column(u"sltc", u"销售提成额", 100),
                    column(u"jetc", u"金额提成额", 100), column(u"ztc", u"总提成额", 100)};
    spec.notOpenWarning = guards::tableNotComputed();
    spec.totals = {{QString(), QString()},
                   {s(u"销售提成："), s(u"sltc")},
                   {s(u"金额提成："), s(u"jetc")},
                   {s(u"总提成："), s(u"ztc")}};
    spec.zeroTotalsWhenClosed = true;
    spec.onCreate = [](ListScreen&) { DM1->AQxstj3->close(); };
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

ConditionDialogSpec lineDialogSpec(const QString& name, const QString& title, const QString& action)
{
    ConditionDialogSpec spec;
    spec.objectName = name;
    spec.title = title;
    spec.actionCaption = action;
    spec.conditions = salesreports::lineConditions();
    spec.enterRunsIn = s(u"Edit5");
    return spec;
}

/// A report screen as a child window of the main window, or on its own without one.
template <class T> T* openScreen(QPointer<T>& keep)
{
    if (Fmain1) {
        keep = Fmain1->childWindows().open<T>();
    } else if (!keep) {
        keep = new T();
        keep->setAttribute(Qt::WA_DeleteOnClose);
        keep->show();
    }
    return keep;
}

} // namespace

TFxsfx1::TFxsfx1(QWidget* parent) : ListScreen(detailsSpec(), parent)
{
    addReturnNote(*this);
}

TFcxxsfx1::TFcxxsfx1(QWidget* parent)
    : ConditionDialog(
          [] {
              ConditionDialogSpec spec = lineDialogSpec(s(u"TFcxxsfx1"), s(u"按条件查询"), s(u"查询"));
              // The details take a reversed range as it is given.
              spec.datesKeepOrder = false;
              spec.run = [](ConditionDialog& d) { salesreports::listDetails(*DM1->AQxsfx1, d.values()); };
              return spec;
          }(),
          parent)
{}

TFxshz1::TFxshz1(QWidget* parent) : ListScreen(statisticsSpec(), parent)
{
    addReturnNote(*this);
}

QString TFxshz1::rq1() const
{
    return m_range ? dates::toText(m_range->first) : QString();
}

QString TFxshz1::rq2() const
{
    return m_range ? dates::toText(m_range->second) : QString();
}

void TFxshz1::compute(const ConditionValues& values, salesreports::Grouping g)
{
    salesreports::computeStatistics(*query(), values, g);
    // The range and grouping go with the rows now shown, for the drill-down.
    m_grouping = g;
    m_range = values.range;
    retitleColumn(s(u"fenzu"), salesreports::groupTitle(g));
    refreshFooter();
}

void TFxshz1::drillDown()
{
    const QueryObject& q = *query();
    salesreports::DrillDown d;
    d.txm = q.text(s(u"txm"));
    d.ppgg = q.text(s(u"ppgg"));
    d.dw = q.text(s(u"dw"));
    d.grouping = m_grouping;
    if (m_grouping != salesreports::Grouping::None)
        d.fenzu = q.text(s(u"fenzu"));
    d.range = m_range;
    TFxsfx1* details = openScreen(m_details);
    salesreports::listDrillDown(*details->query(), d);
    details->refreshFooter();
}

TFcxxshz1::TFcxxshz1(TFxshz1* screen)
    : ConditionDialog(
          [screen] {
              ConditionDialogSpec spec = lineDialogSpec(s(u"TFcxxshz1"), s(u"按条件统计"), s(u"统计"));
              spec.choiceButtons = {s(u"不分组统计"), s(u"客户分组统计"), s(u"员工分组统计")};
              spec.run = [screen](ConditionDialog& d) {
                  screen->compute(d.values(), salesreports::Grouping(d.chosenButton()));
                  notice(&d, s(u"统计完毕！"));
              };
              return spec;
          }(),
          screen)
{}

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

void TFxstj3::compute()
{
    std::optional<std::pair<QDate, QDate>> range;
    if (m_range->isChecked())
        range = std::make_pair(m_range->from(), m_range->to());
    salesreports::computeCommissions(*query(), m_employee->text(), range);
    refreshFooter();
    notice(this, s(u"统计完毕！"));
}
