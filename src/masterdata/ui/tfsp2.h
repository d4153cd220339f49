#pragma once

#include "store/productpicktarget.h"
#include "ui/childform.h"

#include <QPointer>
#include <QString>

class DBGrid;
class ProductSearch;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class WorkingLines;
struct DocumentKind;

/// The product picker "选择商品资料": the category tree, a search field, the products through `AQsp1` with
/// only the price column of its mode, and "选择", "新增", "关闭". It stays open beside the document screen
/// that opened it last; each choice appends a line of quantity 1 at the mode's price to that screen.
class TFsp2 : public ChildForm
{
    Q_OBJECT
public:
    explicit TFsp2(QWidget* parent = nullptr);

    /// The mode `xzbj`: "tjxs", "tjpf", "tjcg" or "tjrk".
    QString xzbj() const { return m_mode; }
    /// Serves the screen: its kind's mode, only its price column shown; choices go to it from now on.
    void serve(QWidget* screen, ProductPickTarget& target);

    QTreeWidget* tree = nullptr;
    QLineEdit* search = nullptr;
    DBGrid* grid = nullptr;
    QPushButton* chooseButton = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* closeButton = nullptr;
    /// The search of the search field; flush() runs a search still waiting for the typing to pause.
    ProductSearch* searcher = nullptr;

public slots:
    /// "选择".
    void choose();
    /// "新增": the product dialog; the products saved there join the list at once.
    void addProduct();
    /// Every product, by name; the search field emptied.
    void listAll();
    /// The rows of a code that several products share (one code kept in two units), by name; the search
    /// field emptied: a code typed on the document screen that only the picker can take.
    void listCode(const QString& txm);

private:
    void rebuildTree();
    void listCategory(const QString& category);

    QString m_mode;
    QPointer<QWidget> m_screen;
    ProductPickTarget* m_target = nullptr;
};

/// Opens the product picker for a document screen (or brings the open one back) and sets it to serve it.
TFsp2* openProductPicker(QWidget* screen, ProductPickTarget& target);
/// The open product picker, or nullptr.
TFsp2* productPicker();
/// Closes the open product picker (a document screen closing).
void closeProductPicker();
