#pragma once

#include "app/gridcolumns.h"
#include "db/money.h"
#include "ui/childform.h"

#include <QSize>
#include <QString>
#include <QVector>
#include <functional>

class DBGrid;
class ListScreen;
class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QueryObject;
class TotalsBar;

/// One command of a list or report screen: a tool-bar button, a pop-up entry, or both.
struct ListCommand
{
    QString caption; ///< "新增", "修改", "查询", "统计", ...
    std::function<void(ListScreen&)> run = {};
    /// The screen's data-open warning comes first when its query object is not open.
    bool needsOpenList = false;
    /// Shown as a warning when the list is empty ("没有商品可修改！"); empty: an empty list is fine.
    QString whenEmpty = {};
    /// Asked before running ("确定要删除...么？"); empty: no question.
    QString confirmation = {};
    bool onToolBar = true;
    bool inPopup = false;
    /// A double click on a row runs it (the change or browse command).
    bool onDoubleClick = false;
    /// The footer is rewritten afterwards; adding leaves the row count of the last listing as it was.
    bool refreshesFooter = true;
    /// The current row is read again from the database first, so a change dialog opens on the row as
    /// stored now (a posting may have changed it since the list opened); a row gone since is as an empty
    /// list ("whenEmpty").
    bool readsStoredRow = false;
};

/// One status-bar panel after "总计": a caption and the field whose values it adds.
struct TotalPanel
{
    QString caption; ///< "数量："
    QString field;   ///< "sl"
    /// A field taken away from field's total, for a balance ("se" − "ze"); empty: none.
    QString minusField = {};
};

/// What sets one list or report screen apart from the others. The screen itself is one piece of code:
/// a button bar, the read-only grid on a shared query object (title sorting, red and light-green rows),
/// and below it either the "总计" status bar of totals or the row count "记录数：".
struct ListScreenSpec
{
    QString objectName; ///< the window class name, "TFsp1"
    QString title;      ///< "商品资料"
    QSize size{780, 460};
    std::function<QueryObject*()> query; ///< the shared query object the grid shows
    QVector<GridColumn> columns;
    RowRule red;
    bool markUnaudited = false;
    /// The warning of commands that need the list when it is not open (the screen's own text).
    QString notOpenWarning;

    /// The status bar's panels; empty: the screen counts its rows in `HJ` instead.
    QVector<TotalPanel> totals;
    /// Panels read "0.00" while the list is not open (a report before its first run); else their caption.
    bool zeroTotalsWhenClosed = false;
    /// The screen writes its panels itself, from what its listings computed (the stock detail's totals
    /// come from a statement over the whole table, and some are blank for the operator); the footer is
    /// then never rewritten from the rows.
    bool ownTotals = false;
    /// Cost and margin fields: their columns are hidden and their totals left blank for every operator but
    /// the built-in administrator.
    QStringList adminOnlyFields;
    /// Where the row count sits: beside the buttons (products) or below the grid (parties).
    bool countBesideButtons = false;
    /// A category tree beside the grid, filled by fillTree; a click lists the category (the product list).
    std::function<void(ListScreen&, const QString& category)> onCategory;
    std::function<void(QTreeWidget*)> fillTree;

    QVector<ListCommand> commands;
    /// Runs when the screen is made (the opening listing of the party lists).
    std::function<void(ListScreen&)> onCreate;
    /// Runs when the screen is first shown (the opening listing of the product list).
    std::function<void(ListScreen&)> onFirstShow;
    /// Runs when the screen closes, after its query object is closed.
    std::function<void(ListScreen&)> onClose;
};

/// A list or report screen built from its description.
class ListScreen : public ChildForm
{
    Q_OBJECT
public:
    explicit ListScreen(ListScreenSpec spec, QWidget* parent = nullptr);

    const ListScreenSpec& spec() const { return m_spec; }
    QueryObject* query() const { return m_spec.query(); }
    DBGrid* grid() const { return m_grid; }
    QTreeWidget* tree() const { return m_tree; }
    /// The row count `HJ`, "记录数：n" (screens without totals).
    QLabel* countLabel() const { return m_count; }
    TotalsBar* totalsBar() const { return m_totals; }
    QToolBar* toolBar() const { return m_tools; }
    QMenu* popupMenu() const { return m_popup; }
    /// A command by its caption, as its button or pop-up entry runs it.
    QAction* action(const QString& caption) const;
    QToolButton* button(const QString& caption) const;

    /// Runs a command by its caption with its guards (data open, empty list, confirmation), inside the
    /// command boundary. Does nothing for an unknown caption.
    void run(const QString& caption);

    /// Rewrites the footer from the query object: the row count, or each panel's total in the money type
    /// as the query object keeps it (blank panels while the list is not open).
    void refreshFooter();
    /// Rebuilds the category tree (fillTree).
    void rebuildTree();
    /// Shows a column under a new title, or hides it when the title is empty (a report's group column).
    void retitleColumn(const QString& field, const QString& title);
    /// Whether the cost and margin figures are shown: the logged-in operator is the built-in administrator.
    bool showsAdminOnly() const { return m_showsAdminOnly; }

protected:
    void formClosing() override;
    void showEvent(QShowEvent* e) override;

private:
    const ListCommand* command(const QString& caption) const;
    ListScreenSpec m_spec;
    QToolBar* m_tools = nullptr;
    DBGrid* m_grid = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_count = nullptr;
    TotalsBar* m_totals = nullptr;
    QMenu* m_popup = nullptr;
    QHash<QString, QAction*> m_actions;
    bool m_shown = false;
    bool m_showsAdminOnly = false;
};
