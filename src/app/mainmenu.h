#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

/// The main window's menus and their permissions, as data: the window builds its menu bar from these and
/// gates the entries by them.
namespace mainmenu {

struct Menu
{
    QString title;
    QStringList entries;
    /// Entries followed by a separator.
    QStringList separatorsAfter;
};

/// The menus in their order; "退出软件" is a top-level entry of its own and not listed here.
const QVector<Menu>& menus();

/// The top-level entry that leaves the program.
QString exitTopLevel();

/// One permission that enables menu entries.
struct Gate
{
    QString permission;
    QStringList entries;
};

/// The permissions that enable menu entries, in the order they are tested. "销售单据" is not in here: it is
/// enabled by either "零售开单" or "批发开单" (salesListEntry()).
const QVector<Gate>& gates();

/// The sales document list, enabled by either of the two sales permissions.
QString salesListEntry();
QStringList salesListPermissions();

/// The two permissions that set markers instead of enabling entries.
QString zeroStockPermission();  ///< "库存归零" sets STkcsc
QString stockPricePermission(); ///< "显示库存价格" sets STkcjg

/// Every entry that some permission gates (the rest are always enabled).
QStringList gatedEntries();

/// The seven tool buttons: caption, hint, the menu entry each presses, and its picture's name in the
/// desktop's icon theme.
struct ToolButton
{
    QString caption;
    QString hint;
    QString entry;
    QString icon;
};
const QVector<ToolButton>& toolButtons();

} // namespace mainmenu
