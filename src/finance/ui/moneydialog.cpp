/*
 * The add, change and browse dialog for one money row, and the chooser of documents in debt that
 * fills it, both configured by a MoneySide so that receipts and payments share them. When changing
 * or browsing, the dialog loads the current row of the shared money rows view. Every edit of the
 * number looks the document up again for its party and debt. Saving hands an Entry to
 * moneyrows::add or change and then updates that shared view, so the screen's list shows the
 * result. BillChooser lists bills with moneyrows::listBills on its own query object and writes the
 * chosen bill back into the dialog's fields.
 */
#include "finance/ui/moneydialog.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "masterdata/ui/partypicker.h"
#include "printing/printfill.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/ui/daterange.h"
#include "store/ui/numericedit.h"
#include "ui/dbgrid.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"
#include "ui/sharedviews.h"
#include "ui/shell.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Browse falls through to the final return. With the noun "收款", Add gives the title "新增收款".
QString modeWord(MoneyDialog::Mode m)
{
    switch (m) {
    case MoneyDialog::Mode::Add:
        return s(u"新增");
    case MoneyDialog::Mode::Change:
        return s(u"修改");
    case MoneyDialog::Mode::Browse:
        break;
    }
    return s(u"浏览");
}

// A narrow "…" button that opens a picker, with the tip naming what it picks.
QPushButton* smallButton(const QString& tip, QWidget* parent)
{
    auto* b = plainButton(s(u"…"), parent);
    b->setToolTip(tip);
    b->setFixedWidth(28);
    return b;
}

} // namespace

MoneyDialog::MoneyDialog(const MoneySide& side, Mode mode, QWidget* parent)
    : QDialog(parent), m_side(side), m_mode(mode)
{
    setObjectName(side.dialogName);
    setWindowTitle(modeWord(mode) + side.noun);

    // The date starts at today and is kept from one add to the next.
    m_rq = new QDateEdit(Clock::today(), this);
    m_rq->setObjectName(s(u"rq"));
    m_rq->setCalendarPopup(true);
    m_rq->setDisplayFormat(s(u"yyyy-MM-dd"));
    m_dh = new QLineEdit(this);
    m_dh->setObjectName(s(u"dh"));
    fitWholeText(m_dh, sampleDocumentNumbers());
    m_party = new QLineEdit(this);
    // The party field takes the side's party column as its object name. Being read-only, it is
    // filled only by lookUp, the chooser or the stored row.
    m_party->setObjectName(side.partyColumn());
    m_party->setReadOnly(true);
    m_debt = new QLineEdit(s(u"0"), this);
    m_debt->setObjectName(s(u"qk"));
    m_debt->setReadOnly(true);
    // Signed, so negative amounts can be entered, as the side's amount legend describes.
    m_amount = new NumericEdit(NumericEdit::Sign::Signed, this);
    m_amount->setObjectName(side.voucher == MoneyVoucherKind::Receipt ? s(u"sk") : s(u"fk"));
    m_amount->setEmptiedText(side.emptiedAmount);
    m_jsr = new QLineEdit(this);
    m_jsr->setObjectName(s(u"jsr"));
    m_jsr->setReadOnly(true);
    m_bz = new QLineEdit(this);
    m_bz->setObjectName(s(u"bz"));

    auto* billButton = smallButton(s(u"选择欠款帐单"), this);
    auto* handlerButton = smallButton(s(u"选择经办人"), this);
    connect(billButton, &QPushButton::clicked, this, &MoneyDialog::chooseBill);
    connect(handlerButton, &QPushButton::clicked, this, &MoneyDialog::chooseHandler);
    // Both filters turn a double-click into opening a picker; see eventFilter.
    m_dh->installEventFilter(this);
    m_jsr->installEventFilter(this);
    // Every change to the number runs lookUp, whether typed or set by code. This includes the
    // setText calls in the constructor and in BillChooser::choose.
    connect(m_dh, &QLineEdit::textChanged, this, [this] { runCommand(this, [this] { lookUp(); }); });

    auto* grid = new QGridLayout;
    int row = 0;
    // Each line puts the label in column 0, the field in column 1 and an optional extra in column
    // 2, then moves to the next row.
    auto line = [&](const QString& label, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    line(s(u"　　日期"), m_rq);
    line(s(u"　　单号"), m_dh, billButton);
    line(s(u"　　") + side.partyTitle, m_party);
    line(s(u"　　欠款"), m_debt, new QLabel(side.debtLegend, this));
    line(side.amountLabel, m_amount, new QLabel(side.amountLegend, this));
    line(s(u"　经办人"), m_jsr, handlerButton);
    line(s(u"备注说明"), m_bz);

    auto* printButton = plainButton(s(u"打印"), this);
    m_save = plainButton(s(u"保存"), this);
    m_save->setToolTip(s(u"保存并审核"));
    // Browse is guarded three times: this button, the early return in save and the isEnabled test
    // at the end of the Enter chain.
    m_save->setEnabled(mode != Mode::Browse);
    auto* closeButton = plainButton(s(u"关闭"), this);
    connect(printButton, &QPushButton::clicked, this, &MoneyDialog::print);
    connect(m_save, &QPushButton::clicked, this, &MoneyDialog::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(m_save);
    buttons->addWidget(closeButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(buttons);

    // On the number, Enter opens the chooser when no bill was found (the party is empty);
    // otherwise it moves on. The party and debt steps jump to the amount. An empty handler opens
    // the picker.
    auto next = [](QWidget* w) { return [w] { w->setFocus(); }; };
    new EnterChain(this,
                   QVector<EnterChain::Step>{{m_rq},
                                             {m_dh,
                                              [this] {
                                                  if (m_party->text().isEmpty())
                                                      chooseBill();
                                                  else
                                                      m_party->setFocus();
                                              }},
                                             {m_party, next(m_amount)},
                                             {m_debt, next(m_amount)},
                                             {m_amount},
                                             {m_jsr,
                                              [this] {
                                                  if (m_jsr->text().isEmpty())
                                                      chooseHandler();
                                                  else
                                                      m_bz->setFocus();
                                              }},
                                             {m_bz}},
                   [this] {
                       if (m_save->isEnabled())
                           save();
                   });

    if (mode != Mode::Add) {
        // The current row as stored; the debt shown is its document's debt now.
        const QueryObject& q = *moneyRowsView(side);
        // change later rewrites the row with this id.
        m_rowId = q.integer(s(u"id"));
        m_rq->setDate(dates::fromText(q.text(s(u"rq"))));
        m_dh->setText(q.text(s(u"dh")));
        m_party->setText(q.text(side.partyColumn()));
        m_amount->setText(q.money(s(u"je")).toTotal());
        m_jsr->setText(q.text(s(u"jsr")));
        m_bz->setText(q.text(s(u"bz")));
    }
}

void MoneyDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Focus goes to the number each time the dialog is shown, whatever the Enter chain last
    // focused.
    m_dh->setFocus();
}

bool MoneyDialog::eventFilter(QObject* watched, QEvent* e)
{
    // Returning true consumes the double-click, so the line edit does not also select a word.
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_dh) {
            chooseBill();
            return true;
        }
        if (watched == m_jsr) {
            chooseHandler();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void MoneyDialog::lookUp()
{
    // The number is used as typed. While it matches no audited document with a non-zero debt, the
    // party is cleared and the debt shows "0", for example after each keystroke of a partial
    // number.
    const std::optional<moneyrows::Bill> b = moneyrows::owingBill(shell::session(), m_side, m_dh->text());
    // The customer's name as stored; the debt in the total form.
    m_party->setText(b ? b->party : QString());
    m_debt->setText(b ? b->debt.toTotal() : s(u"0"));
}

void MoneyDialog::setHandlerField(const QString& name)
{
    m_jsr->setText(name);
}

void MoneyDialog::chooseBill()
{
    runCommand(this, [this] {
        std::unique_ptr<BillChooser> chooser;
        if (m_side.voucher == MoneyVoucherKind::Receipt)
            chooser = std::make_unique<TFxzys1>(*this, this);
        else
            chooser = std::make_unique<TFxzyf1>(*this, this);
        chooser->query();
        prompt().exec(chooser.get());
    });
}

void MoneyDialog::chooseHandler()
{
    // Opens the employee picker with the side's marker, with this dialog as its target.
    pickParty(PartyType::Employee, m_side.pickerMode, *this, this);
}

// Maps the field names of moneyrows::check to widgets. Any other name gives nullptr, and then save
// moves no focus.
QWidget* MoneyDialog::fieldNamed(const QString& name) const
{
    if (name == s(u"dh"))
        return m_dh;
    if (name == s(u"qk"))
        return m_debt;
    if (name == s(u"amount"))
        return m_amount;
    if (name == s(u"jsr"))
        return m_jsr;
    return nullptr;
}

void MoneyDialog::showSaved(qint64 added)
{
    QueryObject& q = *moneyRowsView(m_side);
    // A change refreshes the current row in place. An add appends the stored row of the new id,
    // opening an empty list of the side's table first when needed.
    if (m_mode == Mode::Change) {
        // The changed row as stored, audited again.
        if (q.isOpen() && !q.isEmpty())
            q.refreshCurrent();
        return;
    }
    // A new row joins the listed rows (a list not opened yet opens on none first).
    if (!q.isOpen())
        q.openNoRowsOf(m_side.table);
    q.appendStored(added);
}

QueryObject* moneyHeadersView(const MoneySide& side)
{
    return sharedviews::headers(side.kind());
}

QueryObject* moneyRowsView(const MoneySide& side)
{
    return sharedviews::byName(side.rowsQuery);
}

moneyrows::Entry MoneyDialog::entry()
{
    // The debt is parsed back from the text shown, so it is whatever lookUp or the chooser last
    // wrote there.
    return moneyrows::Entry{m_rq->date(),      m_dh->text(),  m_party->text(), Money::parse(m_debt->text()),
                            m_amount->value(), m_jsr->text(), m_bz->text()};
}

void MoneyDialog::save()
{
    if (m_mode == Mode::Browse)
        return;
    runCommand(this, [this] {
        const moneyrows::Entry e = entry();
        qint64 added = 0;
        // Only add fills added. For a change it stays 0, and showSaved returns before using it.
        const std::optional<Refusal> r = m_mode == Mode::Add
                                             ? moneyrows::add(shell::session(), m_side, e, &added)
                                             : moneyrows::change(shell::session(), m_side, m_rowId, e);
        // On a refusal the dialog stays open with the cursor on the field to fix.
        if (r) {
            showRefusal(this, *r);
            if (QWidget* f = fieldNamed(r->field))
                f->setFocus();
            return;
        }
        showSaved(added);
        // The callback runs after the shared view is updated, so it sees the new or refreshed row.
        if (m_onSaved)
            m_onSaved();
        if (m_mode == Mode::Change) {
            accept();
            return;
        }
        // Ready for the next one; the date and the handler stay.
        m_dh->clear();
        m_amount->setText(s(u"0"));
        m_bz->clear();
        m_dh->setFocus();
    });
}

void MoneyDialog::print()
{
    runCommand(this, [this] {
        // The amount text is normalised before it is copied, so the voucher prints that form.
        // Printing saves nothing and works in every mode.
        m_amount->normalise();
        MoneyVoucherData d;
        d.date = dates::toText(m_rq->date());
        d.party = m_party->text();
        d.number = m_dh->text();
        d.amount = m_amount->text();
        d.remark = m_bz->text();
        d.handler = m_jsr->text();
        d.operatorName = shell::session().operatorName;
        previewLayout(fillMoneyVoucher(m_side.voucher, currentShopPrintInfo(), d), this);
    });
}

BillChooser::BillChooser(const MoneySide& side, MoneyDialog& target, QWidget* parent)
    : QDialog(parent), m_side(side), m_target(target),
      // The bills' statement is written by each "查询" (moneyrows::listBills).
      m_bills(std::make_unique<QueryObject>(DM1->ADOC1, side.chooserName, QString()))
{
    setObjectName(side.chooserName);
    setWindowTitle(side.chooserTitle);
    resize(640, 400);

    m_grid = new DBGrid(this);
    auto c = [](const QString& field, const QString& title, int width) {
        return GridColumn{field, title, width};
    };
    m_grid->bind(m_bills.get(),
                 {c(s(u"rq"), s(u"日期"), 80), c(s(u"dh"), s(u"单号"), 110),
                  c(side.partyColumn(), side.partyTitle, 120), c(side.dueColumn(), side.dueTitle, 70),
                  c(side.settledColumn(), side.settledTitle, 70), c(s(u"qk"), s(u"欠款"), 70),
                  c(s(u"jsr"), s(u"经办人"), 70)});
    // Rows whose debt is negative are shown in red.
    m_grid->queryModel()->setRedRule(rowrules::negative(s(u"qk")));
    connect(m_grid, &DBGrid::rowActivated, this, &BillChooser::choose);
    m_grid->installEventFilter(this);

    m_range = new DateRangeBox(this, s(u"日期"));
    // The party filter starts from the dialog's party, so the first query lists only bills whose
    // party contains it. An empty party lists every bill in debt.
    m_party = new QLineEdit(target.partyField()->text(), this);
    m_party->setObjectName(side.partyColumn());
    connect(m_party, &QLineEdit::returnPressed, this, &BillChooser::query);
    auto* queryButton = plainButton(s(u"查询"), this);
    auto* chooseButton = plainButton(s(u"选择"), this);
    auto* closeButton = plainButton(s(u"关闭"), this);
    connect(queryButton, &QPushButton::clicked, this, &BillChooser::query);
    connect(chooseButton, &QPushButton::clicked, this, &BillChooser::choose);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_range);
    bar->addWidget(new QLabel(side.partyTitle, this));
    bar->addWidget(m_party, 1);
    bar->addWidget(queryButton);
    bar->addWidget(chooseButton);
    bar->addWidget(closeButton);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_grid, 1);
    v->addLayout(bar);
}

BillChooser::~BillChooser() = default;

bool BillChooser::eventFilter(QObject* watched, QEvent* e)
{
    // Enter on the grid chooses the current bill, like activating a row.
    if (watched == m_grid && isEnterKey(e)) {
        choose();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void BillChooser::query()
{
    runCommand(this, [this] {
        std::optional<std::pair<QDate, QDate>> range;
        // Without the check box there is no date limit.
        if (m_range->isChecked())
            range = std::make_pair(m_range->from(), m_range->to());
        moneyrows::listBills(m_side, *m_bills, m_party->text(), range);
        m_grid->setFocus();
    });
}

void BillChooser::choose()
{
    // An unopened or empty list only warns, and the chooser stays open.
    if (!m_bills->isOpen() || m_bills->isEmpty()) {
        warn(this, moneyrows::nothingToChoose());
        return;
    }
    const QueryObject& q = *m_bills;
    // This setText runs lookUp, which sets the party and debt from owingBill. The next two lines
    // then overwrite them with this bill's values.
    m_target.numberField()->setText(q.text(s(u"dh")));
    m_target.partyField()->setText(q.text(m_side.partyColumn()));
    m_target.debtField()->setText(q.money(s(u"qk")).toTotal());
    accept();
}

std::unique_ptr<MoneyDialog> makeMoneyDialog(const MoneySide& side, MoneyDialog::Mode mode, QWidget* parent)
{
    // The receipt voucher gets TFtjskfx1, and every other kind gets TFtjfkfx1.
    if (side.voucher == MoneyVoucherKind::Receipt)
        return std::make_unique<TFtjskfx1>(mode, parent);
    return std::make_unique<TFtjfkfx1>(mode, parent);
}
