#pragma once

#include "app/ui/childform.h"

class DBGrid;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

/// The product list "商品资料": a category tree, the products of the chosen category (or of the last
/// query) through `AQsp1`, and the commands to add, change, delete, query and print them.
class TFsp1 : public ChildForm
{
    Q_OBJECT
public:
    explicit TFsp1(QWidget* parent = nullptr);

    /// The root node of the tree.
    static QString allCategories() { return QStringLiteral("全部类别"); }

    QTreeWidget* tree = nullptr;
    DBGrid* grid = nullptr;
    QLabel* HJ = nullptr; ///< "记录数：" + rows listed
    QToolButton* addButton = nullptr;
    QToolButton* changeButton = nullptr;
    QToolButton* deleteButton = nullptr;
    QToolButton* queryButton = nullptr;
    QToolButton* printButton = nullptr;
    QToolButton* closeButton = nullptr;
    QMenu* popup = nullptr; ///< "删除", "批量生成拼音码"

public slots:
    /// Every product, by name (what the window shows when it opens).
    void listAll();
    /// The products of a category, or all of them for the root.
    void listCategory(const QString& category);
    /// "新增".
    void addProducts();
    /// "修改" (also a double click on the grid).
    void changeProduct();
    /// "删除" (button or pop-up).
    void deleteProduct();
    /// "查询": the query dialog in its product mode.
    void queryProducts();
    /// "打印": the product table in the preview.
    void printProducts();
    /// "批量生成拼音码" (pop-up).
    void generateCodes();
    /// Writes the number of rows listed into `HJ`.
    void refreshCount();

protected:
    void formClosing() override;
    void showEvent(QShowEvent* e) override;

private:
    void buildTree();
    bool guardOpen();
    bool m_listed = false;
};
