/*
 * Add or change dialog for one other income or expense record. The item and handler fields are
 * filled only by their choosers: the code list picker for the item, and the employee picker
 * calling setHandlerField for the handler. saveNow checks the entry, appends it or rewrites the
 * current row of DM1->AQszfx1, then refreshes the list's footer. After an add the dialog stays
 * open, cleared for the next item; after a change it closes. Enter walks through the fields and
 * saves at the end.
 */
#include "finance/ui/tftjszfx1.h"

#include "app/datamodule.h"
#include "masterdata/ui/codelist.h"
#include "masterdata/ui/partypicker.h"
#include "printing/printfill.h"
#include "store/clock.h"
#include "store/dates.h"
#include "store/ui/numericedit.h"
#include "ui/enterchain.h"
#include "ui/listscreen.h"
#include "ui/prompt.h"
#include "ui/shell.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

} // namespace

TFtjszfx1::TFtjszfx1(Mode mode, ListScreen* list, QWidget* parent)
    : QDialog(parent ? parent : list), m_mode(mode), m_list(list)
{
    setObjectName(QStringLiteral("TFtjszfx1"));
    setWindowTitle(mode == Mode::Add ? s(u"新增其他收支") : s(u"修改其他收支"));

    rq = new QDateEdit(Clock::today(), this);
    rq->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    rq->setCalendarPopup(true);
    lb = new QComboBox(this);
    lb->setEditable(true);
    lb->addItems(otheritems::kinds());
    // A new record starts with the expense kind selected.
    lb->setCurrentText(otheritems::expenseKind());
    xm = new QLineEdit(this);
    // The item and handler are read-only, so only their choosers can fill them.
    xm->setReadOnly(true);
    // The amount editor is unsigned; whether a record is income or expense comes from the kind.
    je = new NumericEdit(NumericEdit::Sign::Unsigned, this);
    jsr = new QLineEdit(this);
    jsr->setReadOnly(true);
    bz = new QLineEdit(this);
    itemButton = plainButton(QStringLiteral("…"), this);
    itemButton->setToolTip(s(u"选择收支项目"));
    handlerButton = plainButton(QStringLiteral("…"), this);
    handlerButton->setToolTip(s(u"选择经办人"));
    printButton = plainButton(s(u"打印"), this);
    saveButton = plainButton(s(u"保存"), this);
    closeButton = plainButton(s(u"关闭"), this);

    auto* grid = new QGridLayout;
    auto row = [&](int r, const char16_t* label, QWidget* field, QWidget* button = nullptr) {
        grid->addWidget(new QLabel(s(label), this), r, 0);
        grid->addWidget(field, r, 1);
        if (button)
            grid->addWidget(button, r, 2);
    };
    row(0, u"　　日期", rq);
    row(1, u"　　类别", lb);
    row(2, u"　　项目", xm, itemButton);
    row(3, u"　　金额", je);
    row(4, u"　经办人", jsr, handlerButton);
    row(5, u"备注说明", bz);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(printButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(itemButton, &QPushButton::clicked, this, &TFtjszfx1::chooseItem);
    connect(handlerButton, &QPushButton::clicked, this, &TFtjszfx1::chooseHandler);
    connect(printButton, &QPushButton::clicked, this, &TFtjszfx1::printVoucher);
    connect(saveButton, &QPushButton::clicked, this, &TFtjszfx1::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Both filters catch double clicks, which open the choosers.
    xm->installEventFilter(this);
    jsr->installEventFilter(this);

    // An empty item or handler opens its chooser on Enter instead of moving on.
    auto moveOrChoose = [this](QLineEdit* field, QWidget* next, void (TFtjszfx1::*choose)()) {
        return [this, field, next, choose] {
            if (field->text().trimmed().isEmpty())
                (this->*choose)();
            else
                next->setFocus();
        };
    };
    new EnterChain(this,
                   QVector<EnterChain::Step>{{rq},
                                             {lb, [this] { xm->setFocus(); }},
                                             {xm, moveOrChoose(xm, je, &TFtjszfx1::chooseItem)},
                                             {je},
                                             {jsr, moveOrChoose(jsr, bz, &TFtjszfx1::chooseHandler)},
                                             {bz}},
                   [this] { save(); });
}

// The amount is passed as the editor's text, in the order date, kind, item, amount, handler,
// remark.
otheritems::Entry TFtjszfx1::entry() const
{
    return {rq->date(), lb->currentText(), xm->text(), je->text(), jsr->text(), bz->text()};
}

void TFtjszfx1::showEntry(const otheritems::Entry& e)
{
    rq->setDate(e.date);
    lb->setCurrentText(e.kind);
    xm->setText(e.item);
    je->setText(e.amount);
    jsr->setText(e.handler);
    bz->setText(e.remark);
}

void TFtjszfx1::setHandlerField(const QString& name)
{
    jsr->setText(name);
}

void TFtjszfx1::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The kind is focused each time the dialog is shown.
    lb->setFocus();
}

bool TFtjszfx1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == xm) {
            chooseItem();
            // The double click is consumed here, so the read-only field does not handle it as
            // well.
            return true;
        }
        if (watched == jsr) {
            chooseHandler();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFtjszfx1::chooseItem()
{
    runCommand(this, [this] {
        // Focus moves on to the amount only when an item was picked; if the picker is cancelled,
        // focus stays where it was.
        if (openCodeListPicker(CodeList::Items, ChoiceTarget::field(xm), this))
            je->setFocus();
    });
}

void TFtjszfx1::chooseHandler()
{
    runCommand(this, [this] {
        // The dialog is the pick target, so its setHandlerField writes the chosen employee's name
        // into the handler field.
        if (pickParty(PartyType::Employee, QStringLiteral("tjszfx"), *this, this))
            bz->setFocus();
    });
}

QWidget* TFtjszfx1::fieldNamed(const QString& name) const
{
    // Maps the field named in a refusal to its widget. Names not listed here, such as a date,
    // return nullptr and the focus stays where it is.
    if (name == u"kind")
        return lb;
    if (name == u"item")
        return xm;
    if (name == u"amount")
        return je;
    if (name == u"handler")
        return jsr;
    return nullptr;
}

void TFtjszfx1::save()
{
    runCommand(this, [this] { saveNow(); });
}

void TFtjszfx1::saveNow()
{
    // The amount is normalised first, so the checked, stored and shown amounts are all the
    // normalised text.
    je->normalise();
    const otheritems::Entry e = entry();
    if (auto r = otheritems::check(e)) {
        showRefusal(this, *r);
        if (QWidget* f = fieldNamed(r->field))
            f->setFocus();
        return;
    }
    QueryObject* q = DM1->AQszfx1;
    if (m_mode == Mode::Add) {
        otheritems::append(*q, e);
        // After an add, only the item and amount are cleared (amount to "0"); the date, kind,
        // handler and remark are kept for the next record.
        xm->clear();
        je->setText(QStringLiteral("0"));
        xm->setFocus();
    } else {
        otheritems::rewriteCurrent(*q, e);
    }
    // m_list may be null when the dialog was built without a list, and then no footer is
    // refreshed.
    if (m_list)
        m_list->refreshFooter();
    // Only a change closes the dialog; an add leaves it open for the next record.
    if (m_mode == Mode::Change)
        accept();
}

void TFtjszfx1::printVoucher()
{
    runCommand(this, [this] {
        // The voucher prints the values as shown, saved or not, with the amount normalised first
        // and the session's operator name added.
        je->normalise();
        IncomeExpenseVoucherData d;
        d.date = dates::toText(rq->date());
        d.item = xm->text();
        d.kind = lb->currentText();
        d.amount = je->text();
        d.remark = bz->text();
        d.handler = jsr->text();
        d.operatorName = shell::session().operatorName;
        previewLayout(fillIncomeExpenseVoucher(currentShopPrintInfo(), d), this);
    });
}
