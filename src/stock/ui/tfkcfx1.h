#pragma once

#include "masterdata/ui/tfcxsp1.h"
#include "stock/stockdetail.h"
#include "ui/listscreen.h"

class QMenu;

/// The stock detail "库存明细表": the products with their stock through `AQkcfx1`, listed by category or by
/// the product query in its stock mode, with the quantity and amount totals; zeroing of the listed stock,
/// unit conversion, assembly and split, the print menu and export. Without the price permission the
/// price columns are hidden and the amount total stays blank after opening and after a query.
class TFkcfx1 : public ListScreen, public StockTotalsView
{
    Q_OBJECT
public:
    /// The operator's permissions from the main window's markers.
    explicit TFkcfx1(QWidget* parent = nullptr);
    TFkcfx1(const stockdetail::Permissions& permissions, QWidget* parent = nullptr);

    const stockdetail::Permissions& permissions() const { return m_permissions; }

    void setStockTotals(const QString& quantity, const QString& amount) override;
    bool pricesVisible() const override { return m_permissions.prices; }
    /// The quantity and amount panels (the third and the fifth).
    QString quantityTotal() const;
    QString amountTotal() const;

    /// The print button's menu: "1、带库存价格打印", "2、不带库存价格打印".
    QMenu* printMenu() const { return m_printMenu; }

public slots:
    /// Every product, with the totals of the whole table (what the screen shows when it opens).
    void listAll();
    void listCategory(const QString& category);
    void zeroStock() { run(QStringLiteral("归零")); }
    void convertUnits() { run(QStringLiteral("换算")); }
    void queryStock() { run(QStringLiteral("查询")); }
    void split() { run(QStringLiteral("拆零")); }
    void assemble() { run(QStringLiteral("组装")); }
    void printWithPrices();
    void printWithoutPrices();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void print(bool withPrices);
    stockdetail::Permissions m_permissions;
    QMenu* m_printMenu = nullptr;
};

/// The logged-in operator's stock permissions as the main window keeps them (none without it).
stockdetail::Permissions currentStockPermissions();
