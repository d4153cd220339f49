#pragma once

#include "masterdata/productrules.h"
#include "ui/conditiondialog.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

/// The stock detail screen as the stock mode of the product query sees it: the two total panels (the
/// quantity in panel 3, the amount in panel 5) and whether the operator may see stock prices.
class StockTotalsView
{
public:
    virtual ~StockTotalsView() = default;
    /// Writes the totals, in the total form; an empty amount blanks its panel.
    virtual void setStockTotals(const QString& quantity, const QString& amount) = 0;
    /// Whether the operator may see stock prices (the screen knows it from the main window's price marker).
    virtual bool pricesVisible() const = 0;
};

/// The product query "按条件查询": category, code and name (each a substring) and the stock state.
/// In its product mode ("sp") it lists the matching products through `AQsp1` and tells the product list
/// its row count; in its stock mode ("kc") it lists them through `AQkcfx1` and writes the stock totals
/// into the stock detail screen.
class TFcxsp1 : public ConditionDialog
{
    Q_OBJECT
public:
    enum class Mode { Products, Stock };

    explicit TFcxsp1(Mode mode, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    /// The hidden mode text `ST1`: "sp" or "kc".
    QString ST1() const;

    /// Product mode: receives the number of rows listed (the list's `HJ`).
    void setRowCountTarget(std::function<void(int)> f) { m_rowCount = std::move(f); }
    /// Stock mode: the screen whose totals the query writes.
    void setStockView(StockTotalsView* view) { m_stockView = view; }

    ProductFilter filter() const;

    QLineEdit* Edit1 = nullptr;     ///< "商品类别"
    QLineEdit* Edit2 = nullptr;     ///< "商品编码"
    QLineEdit* Edit3 = nullptr;     ///< "商品名称"
    QComboBox* ComboBox1 = nullptr; ///< "库存数量"
    QPushButton* queryButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    /// "查询" (also Enter on the drop-down): lists the matching products and closes.
    void query() { runAction(); }

public:
    /// The listing of "查询" in the dialog's mode, without closing it.
    void listMatching();

private:
    void queryProducts();
    void queryStock();
    Mode m_mode;
    std::function<void(int)> m_rowCount;
    StockTotalsView* m_stockView = nullptr;
};
