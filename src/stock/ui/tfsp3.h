#pragma once

#include "db/money.h"

#include <QDialog>
#include <QString>

class DBGrid;
class ProductSearch;
class QLineEdit;
class QPushButton;
class QTreeWidget;

/// The product row the stock product chooser hands to its caller.
struct ChosenProduct
{
    QString txm;
    QString ppgg;
    QString dw;
    Money kcsl;
    qint64 id = 0;
};

/// The stock product chooser "选择商品": the category tree, the products with their stock through `AQsp1`,
/// a search field over code, name and category, and "选择", "新增", "关闭". The caller titles it and
/// names its mode; the chosen row is read with chosen() once the dialog was accepted.
class TFsp3 : public QDialog
{
    Q_OBJECT
public:
    /// "kchs" (unit conversion), "zu1"/"zu2" (assembly: whole item, part), "chai1"/"chai2" (split).
    TFsp3(const QString& mode, const QString& title, QWidget* parent = nullptr);

    QString mode() const { return m_mode; }
    const ChosenProduct& chosen() const { return m_chosen; }

    QTreeWidget* tree = nullptr;
    QLineEdit* search = nullptr;
    DBGrid* grid = nullptr;
    QPushButton* chooseButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* closeButton = nullptr;
    /// The search of the search field; flush() runs a search still waiting for the typing to pause.
    ProductSearch* searcher = nullptr;

public slots:
    /// "选择" (also Enter in the search field or the grid, and a double click): hands over the current row.
    void choose();
    /// "新增": the product dialog in its add mode.
    void addProduct();
    /// Lists the products of a category (every product for the root) and empties the search field.
    void listCategory(const QString& category);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString m_mode;
    ChosenProduct m_chosen;
};
