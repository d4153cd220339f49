#pragma once

#include "finance/moneyrows.h"
#include "store/partypicktarget.h"

#include <QDialog>
#include <functional>
#include <memory>

class DateRangeBox;
class DBGrid;
class NumericEdit;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QueryObject;

/// The shared views of a money side: its documents (the kind's headers, `AQxsz1`, `AQcgz1`), which the
/// debts screen shares with the document browse window, and its money rows (`AQskfx1`, `AQfkfx1`), which
/// the money rows screen shares with this dialog.
QueryObject* moneyHeadersView(const MoneySide& side);
QueryObject* moneyRowsView(const MoneySide& side);

/// The add / change / browse dialog of one money row (`TFtjskfx1`, `TFtjfkfx1`). The number field looks
/// its document up at every change (party and debt of an audited document in debt, else none and 0); the
/// bill chooser and the employee picker fill the fields. "保存" saves and audits: a new row joins the money
/// rows screen's list and the dialog stays open for the next one; a change closes it.
class MoneyDialog : public QDialog, public PartyPickTarget
{
    Q_OBJECT
public:
    enum class Mode { Add, Change, Browse };

    const MoneySide& side() const { return m_side; }
    Mode mode() const { return m_mode; }
    /// Runs after every save (the money rows screen adds its listed amounts again).
    void setOnSaved(std::function<void()> f) { m_onSaved = std::move(f); }

    QDateEdit* dateField() const { return m_rq; }
    QLineEdit* numberField() const { return m_dh; }
    QLineEdit* partyField() const { return m_party; }
    QLineEdit* debtField() const { return m_debt; }
    NumericEdit* amountField() const { return m_amount; }
    QLineEdit* handlerField() const { return m_jsr; }
    QLineEdit* remarkField() const { return m_bz; }
    QPushButton* saveButton() const { return m_save; }

    void setHandlerField(const QString& name) override;

public slots:
    void save();
    void print();
    /// The bill chooser, opened with the party shown here.
    void chooseBill();
    void chooseHandler();

protected:
    /// Change and browse show the current row of the side's money rows.
    MoneyDialog(const MoneySide& side, Mode mode, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void lookUp();
    moneyrows::Entry entry();
    /// Shows the saved row in the money rows list: a new one joins it, a changed one is read again.
    void showSaved(qint64 added);
    QWidget* fieldNamed(const QString& name) const;

    const MoneySide& m_side;
    Mode m_mode;
    qint64 m_rowId = 0; ///< the money row a change rewrites
    std::function<void()> m_onSaved;
    QDateEdit* m_rq = nullptr;
    QLineEdit* m_dh = nullptr;
    QLineEdit* m_party = nullptr;
    QLineEdit* m_debt = nullptr;
    NumericEdit* m_amount = nullptr;
    QLineEdit* m_jsr = nullptr;
    QLineEdit* m_bz = nullptr;
    QPushButton* m_save = nullptr;
};

/// The bill chooser (`TFxzys1`, `TFxzyf1`): audited documents in debt, by party and optionally dates, in a
/// list of its own so the screens on the shared header list keep their rows. "选择" (Enter or a double
/// click on the grid) writes number, party and debt into the dialog.
class BillChooser : public QDialog
{
    Q_OBJECT
public:
    ~BillChooser() override;
    DBGrid* grid() const { return m_grid; }
    QLineEdit* partyField() const { return m_party; }
    DateRangeBox* dateRange() const { return m_range; }
    QueryObject* bills() const { return m_bills.get(); }

public slots:
    void query();
    void choose();

protected:
    BillChooser(const MoneySide& side, MoneyDialog& target, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    const MoneySide& m_side;
    MoneyDialog& m_target;
    std::unique_ptr<QueryObject> m_bills;
    DBGrid* m_grid = nullptr;
    QLineEdit* m_party = nullptr;
    DateRangeBox* m_range = nullptr;
};

class TFtjskfx1 : public MoneyDialog
{
    Q_OBJECT
public:
    explicit TFtjskfx1(Mode mode, QWidget* parent = nullptr) : MoneyDialog(receiptSide(), mode, parent) {}
};

class TFtjfkfx1 : public MoneyDialog
{
    Q_OBJECT
public:
    explicit TFtjfkfx1(Mode mode, QWidget* parent = nullptr) : MoneyDialog(paymentSide(), mode, parent) {}
};

class TFxzys1 : public BillChooser
{
    Q_OBJECT
public:
    TFxzys1(MoneyDialog& target, QWidget* parent = nullptr) : BillChooser(receiptSide(), target, parent) {}
};

class TFxzyf1 : public BillChooser
{
    Q_OBJECT
public:
    TFxzyf1(MoneyDialog& target, QWidget* parent = nullptr) : BillChooser(paymentSide(), target, parent) {}
};

/// The dialog of the side in the mode, as its screen opens it.
std::unique_ptr<MoneyDialog> makeMoneyDialog(const MoneySide& side, MoneyDialog::Mode mode, QWidget* parent);
