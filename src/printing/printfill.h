#pragma once

#include "db/money.h"
#include "printing/printlayout.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

// How a screen prints, for example the product list:
//
//     const ShopPrintInfo shop = currentShopPrintInfo();
//     previewLayout(fillTable(QStringLiteral("TFdysp1"), shop,
//                             {QStringLiteral("商品资料表"), rowsOf(query()), {}, {}, {}}),
//                   this);
//
// Every fill starts from the layout's design (captions as designed, slots empty), so nothing one screen
// handed over shows up in another screen's print.

class Connection;

/// The shop information every print is headed with: the print heading `mcdy` and the two footer lines
/// `bz3`, `bz4` of sales documents.
struct ShopPrintInfo
{
    QString mcdy;
    QString bz3;
    QString bz4;
};

/// Reads the shop information from the shop-information table `danwei` (its first row).
ShopPrintInfo shopPrintInfo(Connection& c);

/// prefix + the capitals of |amount|, followed by negativeSuffix when the amount is below zero.
QString capitalsText(const QString& prefix, Money amount, const QString& negativeSuffix);

enum class DocumentVoucherKind { Sales, Purchase, Movement };

/// What a document screen hands to its voucher. Figures are the texts the screen shows; they print as
/// given and the capitals are worked out from them.
struct DocumentVoucherData
{
    QString date; ///< "yyyy-mm-dd"
    QString number;
    QString party; ///< customer, supplier or movement reason
    QString handler;
    QString remark;
    QString totalQuantity;
    QString totalAmount;
    QString receivable;                     ///< sales only
    QString received;                       ///< sales only
    QString operatorName;                   ///< purchase and movement: the logged-in operator
    std::shared_ptr<const RowSource> lines; ///< columns `ppgg`, `dw`, `sl`, `jg`, `je`
};

/// Fills `TFdyxsd1`, `TFdycgd1` or `TFdyrkd1` and returns it.
PrintLayout& fillDocumentVoucher(DocumentVoucherKind kind, const ShopPrintInfo& shop,
                                 const DocumentVoucherData& d);

enum class MoneyVoucherKind { Receipt, Payment };

struct MoneyVoucherData
{
    QString date;
    QString party;
    QString number;
    QString amount; ///< as the dialog shows it
    QString remark;
    QString handler;
    QString operatorName;
};

/// Fills the receipt/payment voucher `TFdyfkd1`.
PrintLayout& fillMoneyVoucher(MoneyVoucherKind kind, const ShopPrintInfo& shop, const MoneyVoucherData& d);

struct IncomeExpenseVoucherData
{
    QString date;
    QString item;
    QString kind; ///< "收入" or "支出"
    QString amount;
    QString remark;
    QString handler;
    QString operatorName;
};

/// Fills the other income and expense voucher `TFdyszd1`.
PrintLayout& fillIncomeExpenseVoucher(const ShopPrintInfo& shop, const IncomeExpenseVoucherData& d);

/// What a list or report screen hands to a table layout.
struct TablePrintData
{
    QString titleSuffix; ///< "采购明细表"
    std::shared_ptr<const RowSource> rows;
    QStringList fields; ///< the columns bound to `QRD1`.., empty for the layout's own
    QList<std::pair<QString, QString>> captions; ///< retitled captions: {"QRL3", "客户"}
    QStringList totals;                          ///< `e1`, `e2`, `e3` in order, as the status bar shows them
};

/// Fills one of the table layouts and returns it.
PrintLayout& fillTable(const QString& layoutName, const ShopPrintInfo& shop, const TablePrintData& d);

/// The comprehensive statistics: the period when a range was chosen, and the seventeen figures as the
/// screen shows them, in the order `cgsl`, `cgje`, `xssl`, `xsje`, `rksl`, `rkje`, `kcsl`, `kcje`, `yf`,
/// `sf`, `qk1`, `ys`, `ss`, `qk2`, `fk`, `sk`, `sz`.
struct StatisticsPrintData
{
    bool ranged = false;
    QString from;
    QString to;
    QStringList figures;
};

/// Fills `TFdysztj1` and returns it.
PrintLayout& fillComprehensiveStatistics(const ShopPrintInfo& shop, const StatisticsPrintData& d);
