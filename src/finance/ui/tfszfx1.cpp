/*
 * Builds the other income and expense list screen and its query dialog from specs. Both use
 * DM1->AQszfx1: the screen lists it, the query dialog refills it and the add and change dialogs
 * write into it. The screen is therefore always showing whatever the last query or save left
 * there. Each add or change dialog is given the screen as its list, so a save refreshes the
 * screen's footer totals.
 */
#include "finance/ui/tfszfx1.h"

#include "app/datamodule.h"
#include "finance/otheritems.h"
#include "finance/ui/tftjszfx1.h"
#include "store/clock.h"
#include "store/guards.h"
#include "ui/linereportscreens.h"
#include "ui/prompt.h"
#include "ui/sheetexport.h"
#include "ui/shell.h"

#include <QHBoxLayout>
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

ListScreenSpec incomeExpenseSpec()
{
    ListScreenSpec spec;
    spec.objectName = QStringLiteral("TFszfx1");
    spec.title = s(u"其他收支明细表");
    spec.size = QSize(760, 460);
    spec.query = [] { return DM1->AQszfx1; };
    spec.columns = {column(u"rq", u"日期", 80),   column(u"lb", u"类别", 50),   column(u"xm", u"项目", 120),
                    column(u"se", u"收入额", 80), column(u"ze", u"支出额", 80), column(u"jsr", u"经办人", 70),
                    column(u"bz", u"备注", 200)};
    // An expense is drawn in red.
    spec.red = [](const QueryObject& q, int row) {
        const int ze = q.fieldIndex(QStringLiteral("ze"));
        return ze >= 0 && Money::fromVariant(q.valueAt(row, ze)) > Money();
    };
    spec.notOpenWarning = guards::incomeListNotQueried();
    // The third cell names both money columns, giving the balance of the listed income and
    // expense.
    spec.totals = {{s(u"收入："), s(u"se")}, {s(u"支出："), s(u"ze")}, {s(u"结余："), s(u"se"), s(u"ze")}};
    // The screen opens on the records of the current day.
    spec.onCreate = [](ListScreen& l) { otheritems::listDay(*l.query(), Clock::today()); };

    ListCommand add{s(u"新增"), [](ListScreen& l) {
                        // The screen is passed as the dialog's list, so each save refreshes this
                        // screen's footer.
                        TFtjszfx1 dialog(TFtjszfx1::Mode::Add, &l);
                        prompt().exec(&dialog);
                    }};
    ListCommand change{s(u"修改"),
                       [](ListScreen& l) {
                           TFtjszfx1 dialog(TFtjszfx1::Mode::Change, &l);
                           // The current row's entry is shown before exec, because Change mode
                           // rewrites that same current row of DM1->AQszfx1.
                           dialog.showEntry(otheritems::currentEntry(*l.query()));
                           prompt().exec(&dialog);
                       },
                       true, s(u"没有收支可修改！")};
    // A double click also opens the change dialog.
    change.onDoubleClick = true;
    change.readsStoredRow = true;
    ListCommand remove{s(u"删除"),
                       [](ListScreen& l) {
                           // The id comes from the current row of the shared query.
                           otheritems::remove(shell::session(), l.query()->integer(QStringLiteral("id")));
                           // Taken out of the list as it is no longer stored.
                           l.query()->refreshCurrent();
                       },
                       true, s(u"没有收支可删除！"), s(u"确定要删除此收支么？")};
    remove.inPopup = true;
    ListCommand query{s(u"查询"), [](ListScreen& l) {
                          TFcxszfx1 dialog(&l);
                          prompt().exec(&dialog);
                      }};
    ListCommand print{s(u"打印"),
                      [](ListScreen& l) {
                          // The print is given the income and expense columns alongside the layout
                          // name and title.
                          printReport(l, QStringLiteral("TFdyszfx1"), s(u"其他收支明细表"),
                                      {QStringLiteral("se"), QStringLiteral("ze")});
                      },
                      true};
    print.refreshesFooter = false;
    spec.commands = {add, change, remove, query, print, exportCommand()};
    return spec;
}

/// The red square and its legend beside the buttons.
QWidget* expenseLegend(QWidget* parent)
{
    // The red square matches the colour of expense rows; the box and its children are owned by the
    // given parent.
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 0, 0, 0);
    auto* square = new QLabel(box);
    square->setFixedSize(14, 14);
    square->setStyleSheet(QStringLiteral("background-color: red;"));
    layout->addWidget(square);
    layout->addWidget(new QLabel(s(u"支出费用"), box));
    return box;
}

} // namespace

TFszfx1::TFszfx1(QWidget* parent) : ListScreen(incomeExpenseSpec(), parent)
{
    toolBar()->addSeparator();
    toolBar()->addWidget(expenseLegend(this));
}

// The spec is built in a lambda that runs at once, because the base constructor needs it before
// the body runs. Running the dialog refills DM1->AQszfx1, the same query the screen lists, and
// Enter in Edit2 runs it.
TFcxszfx1::TFcxszfx1(QWidget* parent)
    : ConditionDialog(
          [] {
              ConditionDialogSpec spec;
              spec.objectName = QStringLiteral("TFcxszfx1");
              spec.conditions = otheritems::queryConditions();
              spec.enterRunsIn = QStringLiteral("Edit2");
              spec.run = [](ConditionDialog& d) { otheritems::listQuery(*DM1->AQszfx1, d.values()); };
              return spec;
          }(),
          parent)
{}
