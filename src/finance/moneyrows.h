#pragma once

#include "db/money.h"
#include "printing/printfill.h"
#include "store/conditions.h"
#include "store/documentkind.h"
#include "store/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Connection;
class QueryObject;
struct Session;

/// What sets receipts from customers apart from payments to suppliers: the documents they settle, the
/// table of money rows, and every name and text of their screens. Receivables/receipts and
/// payables/payments are one family of rules and screens built from one of these.
struct MoneySide
{
    DocKind docKind =
        DocKind::Retail; ///< the documents in debt: sales (retail and wholesale share them) or purchases
    QString table;       ///< "skfx", "fkfx"
    QString rowsQuery;   ///< the shared list of money rows: "AQskfx1", "AQfkfx1"
    QString pickerMode;  ///< the employee picker's marker: "tjskfx", "tjfkfx"
    MoneyVoucherKind voucher = MoneyVoucherKind::Receipt;

    // The debts screen, its query dialog and the browse window "查单" opens.
    QString owingName;        ///< "TFysfx1"
    QString owingTitle;       ///< "销售应收明细表"
    QString owingQueryName;   ///< "TFcxysfx1"
    QStringList owingTypes;   ///< "全部", "销售应收", "销售应退"
    QString nothingToBrowse;  ///< "没有明细可查阅！"
    QString owingPrintSuffix; ///< "应收明细表"
    QString debtLegend;       ///< "欠款＜0：销售应退款（本店欠客户的款）"

    // The money rows screen, its query dialog, the add/change dialog and the bill chooser.
    QString rowsName;        ///< "TFskfx1"
    QString rowsTitle;       ///< "销售收款明细表"
    QString rowsQueryName;   ///< "TFcxskfx1"
    QStringList rowTypes;    ///< "全部", "销售收款", "销售退款"
    QString rowsPrintSuffix; ///< "收款明细表"
    QString dialogName;      ///< "TFtjskfx1"
    QString noun;            ///< "收款": the dialog titles "新增收款", "修改收款", "浏览收款"
    QString amountLabel;     ///< "本次收款"
    QString amountLegend;    ///< "收款＜0：销售退款"
    QString amountTitle;     ///< the grid's and print's title of `je`: "收款金额"
    QString emptiedAmount;   ///< what an emptied amount field reads: "0.00", "0"
    QString chooserName;     ///< "TFxzys1"
    QString chooserTitle;    ///< "选择应收帐单（销售欠款单）"

    // Party and amount columns and titles.
    QString partyTitle;      ///< "客户"
    QString queryPartyLabel; ///< "客　　户"
    QString dueTitle;        ///< "应收额"
    QString settledTitle;    ///< "实收额"

    const DocumentKind& kind() const { return documentKind(docKind); }
    QString headerTable() const { return kind().headerTable; }
    QString partyColumn() const { return kind().partyColumn(); }
    QString dueColumn() const { return kind().dueColumn(); }
    QString settledColumn() const { return kind().settledColumn(); }
};

const MoneySide& receiptSide();
const MoneySide& paymentSide();

/// Receivables and payables, receipts and payments.
///
/// A money row settles debt on the document whose number it carries: posting it adds its amount to the
/// document's amount received (paid), taking it back subtracts it, and the debt is recomputed from the
/// amount due and the amount settled every time. A row is written audited and posted at once; it can be
/// changed only after it was taken back. The row and its document are written in one transaction.
/// Deleting a row touches only the row: an audited row deleted leaves the document's debt as it was.
namespace moneyrows {

QString nothingToChange();  // "没有数据可修改！"
QString nothingToBrowse();  // "没有数据可浏览！"
QString nothingToUnaudit(); // "没有数据可反审，请先查询！"
QString nothingToDelete();  // "没有数据可删除！"
QString nothingToChoose();  // "没有帐单可选择！"
QString confirmUnaudit();   // "确定要反审么？"
QString confirmDelete();    // "确定要删除此记录么？"
QString auditedNoChange();  // "审核数据不可修改，请先反审核！"
QString alreadyUnaudited(); // "数据已经反审！"

// --- listing ---

/// The debts screen's opening listing: every audited document whose debt is not zero, by row key.
void listOwing(const MoneySide& side, QueryObject& q);
/// The conditions of the debts query dialog, in the dialog's order: party, handler, number, type (all
/// debts, positive ones, negative ones) and the date range.
QVector<Condition> owingConditions(const MoneySide& side);
/// The dialog's listing: its conditions and always audited documents only.
void listOwingMatching(const MoneySide& side, QueryObject& q, const ConditionValues& values);

/// The money rows screen's opening listing: today's rows, by row key.
void listToday(const MoneySide& side, QueryObject& q);
/// The conditions of the money rows query dialog: party, handler, number, audit state, type (money in,
/// money back) and the date range.
QVector<Condition> rowConditions(const MoneySide& side);
void listRowsMatching(const MoneySide& side, QueryObject& q, const ConditionValues& values);

/// The bill chooser's listing into q: audited documents in debt whose party contains the text, within the
/// dates when given.
void listBills(const MoneySide& side, QueryObject& q, const QString& party,
               const std::optional<std::pair<QDate, QDate>>& range);

// --- the add / change dialog ---

/// A document in debt as the dialog shows it.
struct Bill
{
    QString party;
    Money debt;
};
/// The audited document of the number whose debt is not zero (the first when several carry it).
std::optional<Bill> owingBill(const Session& session, const MoneySide& side, const QString& dh);

/// A money row as the dialog hands it over.
struct Entry
{
    QDate rq;
    QString dh;
    QString party;
    Money debt; ///< the debt the dialog shows
    Money amount;
    QString jsr;
    QString bz;
};

/// The checks before saving, in order: no document chosen ("帐单不可为空！", field "dh"), its debt zero
/// ("欠款为零，无须支付！", "qk"), the amount zero ("本次收款不可为零！", "amount"), no handler
/// ("经办人不可为空！", "jsr"). Neither the sign of the amount nor its size against the debt is checked.
std::optional<Refusal> check(const MoneySide& side, const Entry& e);

/// "新增": checks, then stores the row, audited, and posts it to its document, in one transaction. The new
/// row's id goes to *id (the screen shows it among its listed rows).
std::optional<Refusal> add(const Session& session, const MoneySide& side, const Entry& e,
                           qint64* id = nullptr);
/// "修改": checks, then rewrites the row of the id from the entry, audited, and posts it to the document now
/// named, in one transaction. A row gone is refused ("没有数据可修改！"), one audited meanwhile too.
std::optional<Refusal> change(const Session& session, const MoneySide& side, qint64 id, const Entry& e);

/// The check before a change opens the dialog: an audited row cannot be changed.
std::optional<Refusal> checkChange(const Session& session, const MoneySide& side, qint64 id);
/// The check before an unaudit asks: a row already unaudited is refused.
std::optional<Refusal> checkUnaudit(const Session& session, const MoneySide& side, qint64 id);
/// "反审": takes the row's amount back out of its document and marks the row "未审核", in one
/// transaction. A row gone is refused ("没有数据可反审，请先查询！").
std::optional<Refusal> unaudit(const Session& session, const MoneySide& side, qint64 id);
/// "删除": deletes the row of the id and nothing else.
void remove(const Session& session, const MoneySide& side, qint64 id);

/// Adds amount to the amount settled of the first document of the number and sets its debt to the amount
/// due less the amount settled. A number no document has changes nothing; returns whether one was found.
bool postToDocument(Connection& c, const MoneySide& side, const QString& dh, Money amount);

} // namespace moneyrows
