/*
 * The product list screen, built from one ListScreenSpec. It holds the grid on DM1->AQsp1, the
 * category tree filled by fillCategoryTree, and eight commands, two of them in the pop-up. Every
 * product is listed on first show, and a category click lists that category. Both listing methods
 * rewrite the count label themselves, since listing directly bypasses the commands' footer
 * refresh. The dialogs and the print preview are opened with the screen as their parent.
 */
#include "masterdata/ui/tfsp1.h"

#include "app/datamodule.h"
#include "masterdata/productrules.h"
#include "masterdata/ui/categorytree.h"
#include "masterdata/ui/tfcxsp1.h"
#include "masterdata/ui/tfdr1.h"
#include "masterdata/ui/tftjsp1.h"
#include "printing/printfill.h"
#include "store/guards.h"
#include "ui/prompt.h"
#include "ui/sheetexport.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

namespace {

// Field name, title and width of each grid column; the grid shows them in this order.
QVector<GridColumn> productColumns()
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{QString::fromUtf16(field), QString::fromUtf16(title), width};
    };
    return {c(u"txm", u"编码", 110),     c(u"ppgg", u"商品名称", 230), c(u"dw", u"单位", 43),
            c(u"jj", u"采购单价", 70),   c(u"xjpf", u"批发单价", 70),  c(u"xjls", u"零售单价", 70),
            c(u"kcsl", u"库存数量", 70), c(u"kcjg", u"库存单价", 70),  c(u"kcje", u"库存金额", 70),
            c(u"slt", u"数量提成", 70),  c(u"jet", u"金额提成", 70),   c(u"ms", u"商品描述", 200),
            c(u"bz", u"备注", 150),      c(u"lb", u"类别", 120)};
}

void queryProducts(ListScreen& screen)
{
    TFcxsp1 dialog(TFcxsp1::Mode::Products, &screen);
    // The dialog passes its row count, but the footer is read again from the screen instead of
    // using that number.
    dialog.setRowCountTarget([&screen](int) { screen.refreshFooter(); });
    prompt().exec(&dialog);
}

void changeProduct(ListScreen& screen)
{
    TFtjsp1 dialog(TFtjsp1::Mode::Change, &screen);
    // The change dialog is filled from AQsp1's current row before it opens.
    dialog.fillFrom(*DM1->AQsp1);
    prompt().exec(&dialog);
}

void printProducts(ListScreen& screen)
{
    TablePrintData print;
    print.titleSuffix = QStringLiteral("商品资料表");
    // The printed rows are those AQsp1 currently lists, so printing follows the last query or
    // category.
    print.rows = std::make_shared<QueryRows>(DM1->AQsp1);
    previewLayout(fillTable(QStringLiteral("TFdysp1"), currentShopPrintInfo(), print), &screen);
}

ListScreenSpec productListSpec()
{
    ListScreenSpec s;
    s.objectName = QStringLiteral("TFsp1");
    s.title = QStringLiteral("商品资料");
    s.size = QSize(792, 473);
    s.query = [] { return DM1->AQsp1; };
    s.columns = productColumns();
    // Products out of stock, or sold below zero, stand out in red.
    s.red = rowrules::atOrBelowZero(QStringLiteral("kcsl"));
    s.notOpenWarning = guards::tableNotQueried();
    s.countBesideButtons = true;
    s.fillTree = fillCategoryTree;
    s.onCategory = [](ListScreen& screen, const QString& category) {
        // These casts hold because this spec is only used to build a TFsp1.
        static_cast<TFsp1&>(screen).listCategory(category);
    };
    s.onFirstShow = [](ListScreen& screen) { static_cast<TFsp1&>(screen).listAll(); };

    ListCommand add{QStringLiteral("新增"), [](ListScreen& screen) {
                        // The row count stays as it was; new products join the list at once.
                        openNewProductDialog(&screen);
                    }};
    add.refreshesFooter = false;
    // Double-clicking a grid row also runs this command.
    ListCommand change{QStringLiteral("修改"), changeProduct, true, QStringLiteral("没有商品可修改！")};
    // A sale since the list was opened has changed the product's stock: the dialog shows it as stored.
    change.readsStoredRow = true;
    change.onDoubleClick = true;
    // Only the product row goes; documents and bills of materials keep what they recorded.
    ListCommand remove{QStringLiteral("删除"), [](ListScreen&) { DM1->AQsp1->deleteCurrent(); }, true,
                       QStringLiteral("没有商品可删除！"),
                       QStringLiteral("确定要删除此商品么？\n\n一旦删除，对应的库存资料也会删除")};
    // Deleting is also offered in the grid's pop-up menu.
    remove.inPopup = true;
    ListCommand query{QStringLiteral("查询"), queryProducts};
    ListCommand print{QStringLiteral("打印"), printProducts, true};
    // Makes the pinyin codes over AQsp1; it is offered only in the pop-up, not on the tool bar.
    ListCommand codes{QStringLiteral("批量生成拼音码"), [](ListScreen&) { generatePinyinCodes(*DM1->AQsp1); },
                      true};
    codes.onToolBar = false;
    codes.inPopup = true;
    ListCommand import{QStringLiteral("导入"),
                       [](ListScreen& screen) { runImportDialog(QStringLiteral("sp"), screen); }, true};
    s.commands = {add, change, remove, query, import, exportCommand(), print, codes};
    return s;
}

} // namespace

TFsp1::TFsp1(QWidget* parent) : ListScreen(productListSpec(), parent)
{
    // The base's tree and count label, kept under the names the rest of the code uses.
    tree = ListScreen::tree();
    HJ = countLabel();
}

void TFsp1::listAll()
{
    // Listing with no category gives every product; the footer is refreshed by hand because no
    // command ran.
    listProducts(*DM1->AQsp1);
    refreshFooter();
}

void TFsp1::listCategory(const QString& category)
{
    listProducts(*DM1->AQsp1, category);
    refreshFooter();
}
