#pragma once

#include "finance/moneyrows.h"
#include "ui/conditiondialog.h"
#include "ui/documentlist.h"
#include "ui/listscreen.h"

#include <QPointer>

/// The debts screen of one side (receivables `TFysfx1`, payables `TFyffx1`): audited documents whose debt
/// is not zero, a negative debt in red. "查单" (or a double click) opens the document's browse window on
/// the current row. Escape prints rather than closing.
class OwingList : public ListScreen
{
    Q_OBJECT
public:
    const MoneySide& side() const { return m_side; }
    /// The browse window "查单" opened (nullptr when none is open).
    DocumentBrowser* browser() const { return m_browse; }
    void browse();

protected:
    explicit OwingList(const MoneySide& side, QWidget* parent = nullptr);
    void keyPressEvent(QKeyEvent* e) override;

private:
    const MoneySide& m_side;
    QPointer<DocumentBrowser> m_browse;
};

/// The money rows screen of one side (receipts `TFskfx1`, payments `TFfkfx1`): it opens on today's rows;
/// rows are added, changed, browsed, unaudited and deleted here. Negative amounts in red, unaudited rows
/// light green.
class MoneyRowsList : public ListScreen
{
    Q_OBJECT
public:
    const MoneySide& side() const { return m_side; }

protected:
    explicit MoneyRowsList(const MoneySide& side, QWidget* parent = nullptr);

private:
    const MoneySide& m_side;
};

/// The debts query dialog: party, employee, number, type and dates; Enter in the number runs it.
class OwingQueryDialog : public ConditionDialog
{
    Q_OBJECT
protected:
    OwingQueryDialog(const MoneySide& side, QWidget* parent);
};

/// The money rows query dialog: party, employee, number, audit state, type and dates.
class MoneyRowsQueryDialog : public ConditionDialog
{
    Q_OBJECT
protected:
    MoneyRowsQueryDialog(const MoneySide& side, QWidget* parent);
};

/// "销售应收明细表".
class TFysfx1 : public OwingList
{
    Q_OBJECT
public:
    explicit TFysfx1(QWidget* parent = nullptr) : OwingList(receiptSide(), parent) {}
};

/// "采购应付明细表".
class TFyffx1 : public OwingList
{
    Q_OBJECT
public:
    explicit TFyffx1(QWidget* parent = nullptr) : OwingList(paymentSide(), parent) {}
};

/// "销售收款明细表".
class TFskfx1 : public MoneyRowsList
{
    Q_OBJECT
public:
    explicit TFskfx1(QWidget* parent = nullptr) : MoneyRowsList(receiptSide(), parent) {}
};

/// "采购付款明细表".
class TFfkfx1 : public MoneyRowsList
{
    Q_OBJECT
public:
    explicit TFfkfx1(QWidget* parent = nullptr) : MoneyRowsList(paymentSide(), parent) {}
};

class TFcxysfx1 : public OwingQueryDialog
{
    Q_OBJECT
public:
    explicit TFcxysfx1(QWidget* parent = nullptr) : OwingQueryDialog(receiptSide(), parent) {}
};

class TFcxyffx1 : public OwingQueryDialog
{
    Q_OBJECT
public:
    explicit TFcxyffx1(QWidget* parent = nullptr) : OwingQueryDialog(paymentSide(), parent) {}
};

class TFcxskfx1 : public MoneyRowsQueryDialog
{
    Q_OBJECT
public:
    explicit TFcxskfx1(QWidget* parent = nullptr) : MoneyRowsQueryDialog(receiptSide(), parent) {}
};

class TFcxfkfx1 : public MoneyRowsQueryDialog
{
    Q_OBJECT
public:
    explicit TFcxfkfx1(QWidget* parent = nullptr) : MoneyRowsQueryDialog(paymentSide(), parent) {}
};
