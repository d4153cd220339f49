/*
 * Builds the two list screens of a money side and their query dialogs, each from a spec made in
 * the anonymous namespace. The debts screen lists the side's shared header view and the money rows
 * screen its shared rows view; neither holds a query of its own. The query dialogs, the money
 * dialog and the command helpers therefore all read and refill the same list the screen shows.
 * Each helper finds its side again through sideOf. The specs capture the MoneySide by reference,
 * so that side must outlive every screen and dialog built from it.
 */
#include "finance/ui/moneylists.h"

#include "db/queryobject.h"
#include "finance/ui/moneydialog.h"
#include "printing/printfill.h"
#include "printing/rowsource.h"
#include "store/guards.h"
#include "ui/dbgrid.h"
#include "ui/documentlist.h"
#include "ui/prompt.h"
#include "ui/screenregistry.h"
#include "ui/sharedviews.h"
#include "ui/sheetexport.h"
#include "ui/shell.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <memory>

namespace {

// Wraps a UTF-16 literal so the Chinese captions can be written inline as u"" strings.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

GridColumn col(const QString& field, const QString& title, int width)
{
    return GridColumn{field, title, width};
}

// Added after the spec's commands, so the legend sits at the right end of the toolbar behind a
// separator; the label is owned by the screen.
void addLegend(ListScreen& screen, const QString& text)
{
    screen.toolBar()->addSeparator();
    screen.toolBar()->addWidget(new QLabel(text, &screen));
}

// --- the debts screen ---

const MoneySide& sideOf(const ListScreen& l)
{
    // Any screen that is not an OwingList is cast to MoneyRowsList without a check, so these
    // helpers may only be wired into the two screen types built in this file.
    if (auto* o = qobject_cast<const OwingList*>(&l))
        return o->side();
    return static_cast<const MoneyRowsList&>(l).side();
}

void printOwing(ListScreen& l)
{
    const MoneySide& side = sideOf(l);
    // Prints the rows as the shared header view now lists them, whatever the last query chose,
    // with the side's own party, due and settled columns.
    TablePrintData print;
    print.titleSuffix = side.owingPrintSuffix;
    print.rows = rowsOf(moneyHeadersView(side));
    print.fields = {s(u"rq"), s(u"dh"), side.partyColumn(), side.dueColumn(), side.settledColumn(), s(u"qk")};
    // The layout's labels QRL3 to QRL5 are given the side's titles, so one layout serves both
    // receivables and payables.
    print.captions = {
        {s(u"QRL3"), side.partyTitle}, {s(u"QRL4"), side.dueTitle}, {s(u"QRL5"), side.settledTitle}};
    // The single total is the debt column summed over the listed rows.
    print.totals = {moneyHeadersView(side)->total(s(u"qk")).toTotal()};
    previewLayout(fillTable(s(u"TFdyyffx1"), currentShopPrintInfo(), print), &l);
}

ListScreenSpec owingSpec(const MoneySide& side)
{
    ListScreenSpec spec;
    spec.objectName = side.owingName;
    spec.title = side.owingTitle;
    spec.size = QSize(760, 460);
    // The screen shows the shared view, so a query run from the debts query dialog refills this
    // list directly.
    spec.query = [&side] { return moneyHeadersView(side); };
    spec.columns = {col(s(u"rq"), s(u"日期"), 80),
                    col(s(u"dh"), s(u"单号"), 110),
                    col(side.partyColumn(), side.partyTitle, 120),
                    col(side.dueColumn(), side.dueTitle, 70),
                    col(side.settledColumn(), side.settledTitle, 70),
                    col(s(u"qk"), s(u"欠款"), 70),
                    col(s(u"jsr"), s(u"经办人"), 70),
                    col(s(u"bz"), s(u"备注"), 150)};
    // A debt below zero is owed by the shop: it stands out.
    spec.red = rowrules::negative(s(u"qk"));
    spec.notOpenWarning = guards::tableNotQueried();
    // The footer has two cells: the debt total with no caption, then a fixed caption with no field
    // behind it.
    spec.totals = {{QString(), s(u"qk")}, {s(u"默认显示全部数据"), QString()}};
    // On creation the shared header view is filled with the side's documents in debt.
    spec.onCreate = [&side](ListScreen&) { moneyrows::listOwing(side, *moneyHeadersView(side)); };

    ListCommand browse{s(u"查单"), [](ListScreen& l) { static_cast<OwingList&>(l).browse(); }, true,
                       side.nothingToBrowse};
    browse.onDoubleClick = true;
    // Browsing changes no listed row, so the footer totals are left as they are.
    browse.refreshesFooter = false;
    ListCommand query{s(u"查询"), [](ListScreen& l) {
                          const MoneySide& own = sideOf(l);
                          std::unique_ptr<ConditionDialog> d;
                          // The query dialog class is picked by voucher kind: a Receipt side gets
                          // the receivables dialog, any other kind the payables dialog. The dialog
                          // lives only for the exec call.
                          if (own.voucher == MoneyVoucherKind::Receipt)
                              d = std::make_unique<TFcxysfx1>(&l);
                          else
                              d = std::make_unique<TFcxyffx1>(&l);
                          prompt().exec(d.get());
                      }};
    ListCommand print{s(u"打印"), printOwing, true};
    print.refreshesFooter = false;
    spec.commands = {browse, query, print, exportCommand()};
    return spec;
}

// --- the money rows screen ---

void openDialog(ListScreen& l, MoneyDialog::Mode mode)
{
    const MoneySide& side = sideOf(l);
    // The unique_ptr destroys the dialog when exec returns, so capturing the screen by reference
    // in the callback cannot outlive it.
    std::unique_ptr<MoneyDialog> d = makeMoneyDialog(side, mode, &l);
    // Each save refreshes this screen's footer, so the listed totals follow every row added or
    // changed.
    d->setOnSaved([&l] { l.refreshFooter(); });
    prompt().exec(d.get());
}

void unauditRow(ListScreen& l)
{
    const MoneySide& side = sideOf(l);
    // The id comes from the current row of the shared rows view.
    const qint64 id = moneyRowsView(side)->integer(s(u"id"));
    // The refusal check runs before the confirmation, so the user is never asked to confirm an
    // unaudit that would be refused.
    if (const auto r = moneyrows::checkUnaudit(shell::session(), side, id)) {
        showRefusal(&l, *r);
        return;
    }
    if (!confirm(&l, moneyrows::confirmUnaudit()))
        return;
    // A refusal here is shown, but the current row is still read again below.
    if (const auto r = moneyrows::unaudit(shell::session(), side, id))
        showRefusal(&l, *r);
    // The row as stored now.
    moneyRowsView(side)->refreshCurrent();
}

void removeRow(ListScreen& l)
{
    const MoneySide& side = sideOf(l);
    // No confirmation is asked here: the remove command built in rowsSpec carries the confirmation
    // text.
    moneyrows::remove(shell::session(), side, moneyRowsView(side)->integer(s(u"id")));
    // Taken out of the list as it is no longer stored.
    moneyRowsView(side)->refreshCurrent();
}

void changeRow(ListScreen& l)
{
    const MoneySide& side = sideOf(l);
    // The change is checked before the dialog opens, so a refused row never reaches the dialog.
    if (const auto r =
            moneyrows::checkChange(shell::session(), side, moneyRowsView(side)->integer(s(u"id")))) {
        showRefusal(&l, *r);
        return;
    }
    openDialog(l, MoneyDialog::Mode::Change);
}

void printRows(ListScreen& l)
{
    const MoneySide& side = sideOf(l);
    TablePrintData print;
    print.titleSuffix = side.rowsPrintSuffix;
    // Prints the listed money rows through the same layout for both sides; only the party and
    // amount captions change with the side.
    print.rows = rowsOf(moneyRowsView(side));
    print.fields = {s(u"rq"), s(u"dh"), side.partyColumn(), s(u"je"), s(u"jsr")};
    print.captions = {{s(u"QRL3"), side.partyTitle}, {s(u"QRL4"), side.amountTitle}};
    print.totals = {moneyRowsView(side)->total(s(u"je")).toTotal()};
    previewLayout(fillTable(s(u"TFdyfkfx1"), currentShopPrintInfo(), print), &l);
}

ListScreenSpec rowsSpec(const MoneySide& side)
{
    ListScreenSpec spec;
    spec.objectName = side.rowsName;
    spec.title = side.rowsTitle;
    spec.size = QSize(760, 460);
    spec.query = [&side] { return moneyRowsView(side); };
    spec.columns = {col(s(u"rq"), s(u"日期"), 80),
                    col(s(u"dh"), s(u"单号"), 110),
                    col(side.partyColumn(), side.partyTitle, 120),
                    col(s(u"je"), side.amountTitle, 80),
                    col(s(u"jsr"), s(u"经办人"), 70),
                    col(s(u"bz"), s(u"备注"), 150),
                    col(s(u"shbj"), s(u"审核"), 60)};
    // Negative amounts are drawn red, and markUnaudited gives unaudited rows the light green shown
    // by the swatch the constructor adds.
    spec.red = rowrules::negative(s(u"je"));
    spec.markUnaudited = true;
    spec.notOpenWarning = guards::tableNotQueried();
    spec.totals = {{QString(), s(u"je")}};
    // The screen opens on today's rows of the side.
    spec.onCreate = [&side](ListScreen&) { moneyrows::listToday(side, *moneyRowsView(side)); };

    ListCommand unaudit{s(u"反审"), unauditRow, true, moneyrows::nothingToUnaudit()};
    unaudit.readsStoredRow = true;
    unaudit.refreshesFooter = false; // the listed total stays as it was
    // The pop-up entry is a copy of the toolbar command with a longer caption, so both run
    // unauditRow with the same message and flags.
    ListCommand unauditEntry = unaudit;
    unauditEntry.caption = s(u"反审核");
    unauditEntry.onToolBar = false;
    unauditEntry.inPopup = true;
    ListCommand add{s(u"新增"), [](ListScreen& l) { openDialog(l, MoneyDialog::Mode::Add); }};
    ListCommand change{s(u"修改"), changeRow, true, moneyrows::nothingToChange()};
    change.readsStoredRow = true;
    ListCommand browse{s(u"浏览"), [](ListScreen& l) { openDialog(l, MoneyDialog::Mode::Browse); }, true,
                       moneyrows::nothingToBrowse()};
    browse.onToolBar = false;
    browse.onDoubleClick = true;
    browse.readsStoredRow = true;
    browse.refreshesFooter = false;
    ListCommand remove{s(u"删除"), removeRow, true, moneyrows::nothingToDelete(), moneyrows::confirmDelete()};
    remove.readsStoredRow = true;
    // The pop-up reads "删除", "反审核", "修改": entries of their own running the same commands.
    ListCommand removeEntry = remove;
    removeEntry.onToolBar = false;
    removeEntry.inPopup = true;
    ListCommand changeEntry = change;
    changeEntry.onToolBar = false;
    changeEntry.inPopup = true;
    ListCommand query{s(u"查询"), [](ListScreen& l) {
                          const MoneySide& own = sideOf(l);
                          std::unique_ptr<ConditionDialog> d;
                          if (own.voucher == MoneyVoucherKind::Receipt)
                              d = std::make_unique<TFcxskfx1>(&l);
                          else
                              d = std::make_unique<TFcxfkfx1>(&l);
                          prompt().exec(d.get());
                      }};
    ListCommand print{s(u"打印"), printRows, true};
    print.refreshesFooter = false;
    spec.commands = {unaudit,         add,         change,       remove,      query, print,
                     exportCommand(), removeEntry, unauditEntry, changeEntry, browse};
    return spec;
}

ConditionDialogSpec owingQuerySpec(const MoneySide& side)
{
    ConditionDialogSpec spec;
    spec.objectName = side.owingQueryName;
    spec.conditions = moneyrows::owingConditions(side);
    spec.enterRunsIn = s(u"Edit3");
    // Running the dialog refills the shared header view with the matching documents, which the
    // debts screen shows at once; Enter in Edit3 runs it.
    spec.run = [&side](ConditionDialog& d) {
        moneyrows::listOwingMatching(side, *moneyHeadersView(side), d.values());
    };
    return spec;
}

ConditionDialogSpec rowsQuerySpec(const MoneySide& side)
{
    ConditionDialogSpec spec;
    spec.objectName = side.rowsQueryName;
    spec.conditions = moneyrows::rowConditions(side);
    spec.enterRunsIn = s(u"Edit3");
    // Running the dialog refills the shared rows view, and the money rows screen shows the result.
    spec.run = [&side](ConditionDialog& d) {
        moneyrows::listRowsMatching(side, *moneyRowsView(side), d.values());
    };
    return spec;
}

} // namespace

OwingList::OwingList(const MoneySide& side, QWidget* parent)
    : ListScreen(owingSpec(side), parent), m_side(side)
{
    addLegend(*this, side.debtLegend);
}

void OwingList::browse()
{
    // The last browse window is reused only while it still exists (QPointer clears itself when the
    // window is deleted) and shell::childWindows() is false; otherwise the registry opens a
    // browser for the side's document kind.
    DocumentBrowser* b =
        m_browse && !shell::childWindows() ? m_browse.data() : screenRegistry().openBrowser(m_side.docKind);
    m_browse = b;
    b->raise();
    // The browser is raised and filled on every call, whether it is reused or new.
    b->fill();
}

void OwingList::keyPressEvent(QKeyEvent* e)
{
    // Escape prints here; the window stays.
    if (e->key() == Qt::Key_Escape) {
        // Goes through the print command by its caption, so Escape behaves exactly like the
        // toolbar button.
        run(s(u"打印"));
        return;
    }
    ListScreen::keyPressEvent(e);
}

MoneyRowsList::MoneyRowsList(const MoneySide& side, QWidget* parent)
    : ListScreen(rowsSpec(side), parent), m_side(side)
{
    // A light green swatch labelled "未审核" explains the colour that markUnaudited gives unaudited
    // rows, followed by the side's amount legend.
    auto* patch = new QLabel(this);
    patch->setFixedSize(24, 14);
    patch->setStyleSheet(s(u"background-color: rgb(225, 255, 225); border: 1px solid gray;"));
    toolBar()->addSeparator();
    toolBar()->addWidget(patch);
    toolBar()->addWidget(new QLabel(s(u" 未审核"), this));
    addLegend(*this, side.amountLegend);
}

OwingQueryDialog::OwingQueryDialog(const MoneySide& side, QWidget* parent)
    : ConditionDialog(owingQuerySpec(side), parent)
{}

MoneyRowsQueryDialog::MoneyRowsQueryDialog(const MoneySide& side, QWidget* parent)
    : ConditionDialog(rowsQuerySpec(side), parent)
{}
