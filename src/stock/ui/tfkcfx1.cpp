/*
 * Builds the stock detail list screen from a ListScreenSpec whose price columns depend on the
 * operator's permissions, then adds a print menu, toolbar pictures and a red-row legend. Each
 * command first passes stockdetail::check through allowed(), which shows any refusal and stops the
 * command. Zeroing, assembly, split and conversion change the stock behind AQkcfx1, and the new
 * quantity and amount totals are written into the third and fifth panels of the totals bar through
 * setStockTotals. The print command itself does nothing on a click; the screen's event filter on
 * the print button pops up a menu that prints with or without prices.
 */
#include "stock/ui/tfkcfx1.h"

#include "app/datamodule.h"
#include "masterdata/ui/categorytree.h"
#include "printing/printfill.h"
#include "printing/rowsource.h"
#include "stock/ui/recipedialog.h"
#include "stock/ui/tfxgkcfx2.h"
#include "store/guards.h"
#include "ui/dbgrid.h"
#include "ui/prompt.h"
#include "ui/sheetexport.h"
#include "ui/shell.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// Turns a UTF-16 literal into a QString, so the captions and field names can be written as u"..."
// literals.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Indices into the totals bar: 2 is the third panel (quantity) and 4 the fifth (amount).
// setStockTotals, quantityTotal and amountTotal all go through these two constants.
constexpr int kQuantityPanel = 2;
constexpr int kAmountPanel = 4;

// The commands in stockDetailSpec are only handed the screen built from that spec, which is a
// TFkcfx1; this unchecked downcast relies on that.
TFkcfx1& screenOf(ListScreen& l)
{
    return static_cast<TFkcfx1&>(l);
}

QVector<GridColumn> stockColumns(bool prices)
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    QVector<GridColumn> cols = {
        c(u"txm", u"编码", 110),     c(u"ppgg", u"商品名称", 230), c(u"dw", u"单位", 43),
        c(u"kcsl", u"库存数量", 70), c(u"kcjg", u"库存单价", 70),  c(u"kcje", u"库存金额", 80),
        c(u"xjpf", u"批发单价", 70), c(u"xjls", u"零售单价", 70),  c(u"ms", u"商品描述", 200),
        c(u"bz", u"备注", 150),      c(u"lb", u"类别", 120)};
    // Columns 4 and 5 are kcjg and kcje, the stock unit price and the stock amount; without the
    // price permission both are hidden.
    cols[4].visible = cols[5].visible = prices;
    return cols;
}

/// A command's checks shown as a warning; true when it may go on.
bool allowed(TFkcfx1& screen, stockdetail::Command c)
{
    // check looks at the command, the permissions and the current state of the screen's query; any
    // refusal it returns is shown as a warning and the command does not run.
    if (auto r = stockdetail::check(c, screen.permissions(), *screen.query())) {
        showRefusal(&screen, *r);
        return false;
    }
    return true;
}

void zero(ListScreen& l)
{
    TFkcfx1& screen = screenOf(l);
    if (!allowed(screen, stockdetail::Command::Zero))
        return;
    // The confirmation comes after the permission check, so a refused operator never sees the
    // question.
    if (!confirm(&screen, s(u"确定要归零本批库存么？\n\n1、一旦归零，当前显示的这批库存会统一为0  \n\n"
                            u"2、归零只对当前显示的这批库存操作，建议先查询后归零")))
        return;
    // zeroListed works on the rows now in AQkcfx1 through the ADOC1 connection; the totals are
    // then set to 0 directly instead of being added up again.
    stockdetail::zeroListed(*DM1->ADOC1, *DM1->AQkcfx1);
    screen.setStockTotals(QStringLiteral("0"), QStringLiteral("0"));
}

void convertUnits(ListScreen& l)
{
    TFkcfx1& screen = screenOf(l);
    if (!allowed(screen, stockdetail::Command::Convert))
        return;
    // The conversion dialog starts from the current row of AQkcfx1 and gets this screen as its
    // totals view, so a completed conversion can write the new totals back.
    TFxgkcfx2 dialog(&screen);
    dialog.setCurrent(*DM1->AQkcfx1);
    dialog.setTotalsView(&screen);
    prompt().exec(&dialog);
}

void query(ListScreen& l)
{
    TFkcfx1& screen = screenOf(l);
    // The product query in its stock mode receives this screen as its stock view.
    TFcxsp1 dialog(TFcxsp1::Mode::Stock, &screen);
    dialog.setStockView(&screen);
    prompt().exec(&dialog);
}

// Shared body of 拆零 and 组装: checks the command, runs the recipe dialog modally, then refreshes the
// list because the dialog changes stock.
template <class Dialog> void recipeCommand(ListScreen& l, stockdetail::Command c)
{
    TFkcfx1& screen = screenOf(l);
    if (!allowed(screen, c))
        return;
    Dialog dialog(&screen);
    prompt().exec(&dialog);
    // The listed rows show the stock the dialog left.
    QueryObject* q = DM1->AQkcfx1;
    // Only an open query is reopened; a screen that has not listed anything keeps its state. The
    // totals are then added up from the reopened rows, the amount included.
    if (q->isOpen()) {
        q->reopen();
        const stockdetail::Totals t = stockdetail::totalsOf(*q);
        screen.setStockTotals(Money::totalText(t.kcsl), Money::totalText(t.kcje));
    }
}

ListScreenSpec stockDetailSpec(const stockdetail::Permissions& p)
{
    ListScreenSpec spec;
    spec.objectName = QStringLiteral("TFkcfx1");
    spec.title = s(u"库存明细表");
    spec.size = QSize(800, 480);
    spec.query = [] { return DM1->AQkcfx1; };
    spec.columns = stockColumns(p.prices);
    // Rows whose kcsl is zero or below are drawn red, which the legend on the toolbar explains.
    spec.red = rowrules::atOrBelowZero(QStringLiteral("kcsl"));
    spec.notOpenWarning = guards::tableNotQueried();
    // "总计", then the quantity in the third panel and the amount in the fifth; the others stay empty.
    spec.totals = QVector<TotalPanel>(5);
    spec.ownTotals = true;
    spec.fillTree = fillCategoryTree;
    spec.onCategory = [](ListScreen& l, const QString& category) { screenOf(l).listCategory(category); };
    // The first show lists every product with the totals of the whole table.
    spec.onFirstShow = [](ListScreen& l) { screenOf(l).listAll(); };

    ListCommand split{s(u"拆零"),
                      [](ListScreen& l) { recipeCommand<TFchai1>(l, stockdetail::Command::Split); }};
    ListCommand assemble{s(u"组装"),
                         [](ListScreen& l) { recipeCommand<TFzu1>(l, stockdetail::Command::Assemble); }};
    ListCommand zeroing{s(u"归零"), zero};
    ListCommand convert{s(u"换算"), convertUnits};
    // The same conversion command a second time, offered only in the popup menu and not on the
    // toolbar.
    ListCommand convertPopup{s(u"单位换算"), convertUnits};
    convertPopup.onToolBar = false;
    convertPopup.inPopup = true;
    ListCommand queryCommand{s(u"查询"), query};
    // A click does nothing: releasing the button over it opens the print menu.
    ListCommand printCommand{s(u"打印"), [](ListScreen&) {}};
    spec.commands = {split,        assemble,     zeroing,         convert,
                     queryCommand, printCommand, exportCommand(), convertPopup};
    return spec;
}

} // namespace

// The braces fill Permissions in member order, so reordering its members would swap these two
// session flags.
stockdetail::Permissions currentStockPermissions()
{
    const Session s = shell::session();
    return {s.mayZeroStock, s.maySeeStockPrices};
}

// Delegates with the session's permissions; the second constructor takes them from the caller
// instead.
TFkcfx1::TFkcfx1(QWidget* parent) : TFkcfx1(currentStockPermissions(), parent) {}

// stockDetailSpec reads the parameter rather than m_permissions, because the base class is
// constructed before the member is initialised.
TFkcfx1::TFkcfx1(const stockdetail::Permissions& permissions, QWidget* parent)
    : ListScreen(stockDetailSpec(permissions), parent), m_permissions(permissions)
{
    m_printMenu = new QMenu(this);
    m_printMenu->addAction(s(u"1、带库存价格打印"), this, &TFkcfx1::printWithPrices);
    m_printMenu->addAction(s(u"2、不带库存价格打印"), this, &TFkcfx1::printWithoutPrices);
    // The filter goes on the print button only when it exists; without it the print menu is never
    // shown.
    if (QToolButton* b = button(s(u"打印")))
        b->installEventFilter(this);

    // Flat buttons with a picture above the caption.
    toolBar()->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QPair<const char16_t*, QStyle::StandardPixmap> pictures[] = {
        {u"拆零", QStyle::SP_ArrowDown},
        {u"组装", QStyle::SP_ArrowUp},
        {u"归零", QStyle::SP_DialogResetButton},
        {u"换算", QStyle::SP_BrowserReload},
        {u"查询", QStyle::SP_FileDialogContentsView},
        {u"打印", QStyle::SP_DialogSaveButton},
        {u"导出", QStyle::SP_DriveFDIcon},
        {u"关闭", QStyle::SP_DialogCloseButton}};
    // A caption with no action is skipped.
    for (const auto& [caption, picture] : pictures)
        if (QAction* a = action(s(caption)))
            a->setIcon(style()->standardIcon(picture));

    auto* legend = new QLabel(s(u"<span style=\"color:red\">■</span> 数量＜=0：不正常库存"), this);
    toolBar()->addWidget(legend);
}

void TFkcfx1::setStockTotals(const QString& quantity, const QString& amount)
{
    totalsBar()->setPanel(kQuantityPanel, quantity);
    totalsBar()->setPanel(kAmountPanel, amount);
}

QString TFkcfx1::quantityTotal() const
{
    return totalsBar()->panelText(kQuantityPanel);
}

QString TFkcfx1::amountTotal() const
{
    return totalsBar()->panelText(kAmountPanel);
}

void TFkcfx1::listAll()
{
    const stockdetail::Totals t = stockdetail::listAll(*DM1->AQkcfx1);
    // The amount panel stays blank without the price permission.
    setStockTotals(Money::totalText(t.kcsl), m_permissions.prices ? Money::totalText(t.kcje) : QString());
}

void TFkcfx1::listCategory(const QString& category)
{
    stockdetail::listCategory(*DM1->AQkcfx1, category);
    // A category's totals are added from its rows, the amount too.
    const stockdetail::Totals t = stockdetail::totalsOf(*DM1->AQkcfx1);
    setStockTotals(Money::totalText(t.kcsl), Money::totalText(t.kcje));
}

void TFkcfx1::printWithPrices()
{
    print(true);
}

void TFkcfx1::printWithoutPrices()
{
    print(false);
}

void TFkcfx1::print(bool withPrices)
{
    // Each print variant is checked as its own command before anything is prepared.
    if (!allowed(*this, withPrices ? stockdetail::Command::PrintWithPrices
                                   : stockdetail::Command::PrintWithoutPrices))
        return;
    runCommand(this, [&] {
        TablePrintData printData;
        printData.titleSuffix = s(u"商品库存表");
        // Rows come from AQkcfx1 as currently listed, so the print follows the last listing.
        printData.rows = std::make_shared<QueryRows>(DM1->AQkcfx1);
        // The totals are the panel texts as shown; the amount is added only when printing with
        // prices.
        printData.totals = {quantityTotal()};
        if (withPrices)
            printData.totals << amountTotal();
        // TFdykcfx1 is the layout with prices, TFdykcfx2 the one without.
        previewLayout(fillTable(withPrices ? QStringLiteral("TFdykcfx1") : QStringLiteral("TFdykcfx2"),
                                currentShopPrintInfo(), printData),
                      this);
    });
}

bool TFkcfx1::eventFilter(QObject* watched, QEvent* event)
{
    // The cast keeps any other watched object out. A release counts only inside the button, so
    // releasing after dragging off it shows no menu; the menu opens under the button's bottom-left
    // corner.
    auto* b = qobject_cast<QToolButton*>(watched);
    if (b && event->type() == QEvent::MouseButtonRelease &&
        b->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        m_printMenu->popup(b->mapToGlobal(b->rect().bottomLeft()));
    }
    // The event is never consumed here, so the button's own handling still runs.
    return ListScreen::eventFilter(watched, event);
}
