#pragma once

#include "ui/listscreen.h"

/// The product list "商品资料": a category tree, the products of the chosen category (or of the last
/// query) through `AQsp1`, and the commands to add, change, delete, query and print them; its pop-up also
/// makes the products' codes from their names.
class TFsp1 : public ListScreen
{
    Q_OBJECT
public:
    explicit TFsp1(QWidget* parent = nullptr);

    QTreeWidget* tree = nullptr;
    QLabel* HJ = nullptr; ///< "记录数：" + rows listed

public slots:
    /// Every product, by name (what the window shows when it opens).
    void listAll();
    /// The products of a category, or all of them for the root.
    void listCategory(const QString& category);
    void addProducts() { run(QStringLiteral("新增")); }
    /// "修改" (also a double click on the grid).
    void changeProduct() { run(QStringLiteral("修改")); }
    /// "删除" (button or pop-up).
    void deleteProduct() { run(QStringLiteral("删除")); }
    /// "查询": the query dialog in its product mode.
    void queryProducts() { run(QStringLiteral("查询")); }
    /// "打印": the product table in the preview.
    void printProducts() { run(QStringLiteral("打印")); }
    /// "批量生成拼音码" (pop-up).
    void generateCodes() { run(QStringLiteral("批量生成拼音码")); }
    /// Writes the number of rows listed into `HJ`.
    void refreshCount() { refreshFooter(); }
};
