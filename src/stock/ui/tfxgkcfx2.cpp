/*
 * Builds the unit conversion dialog: the current product is shown read-only from a stock detail
 * row, the target is typed into Edit5 or picked with TFsp3, and Edit8 (base) and Edit9 (quantity)
 * update Edit10 (completed total) as they change. Callers pass the row with setCurrent and may set
 * a totals view before running it. 确定换算 normalises the numbers, gathers a stockdetail::Conversion
 * and either shows the refusal from checkConversion or converts through ADOC1 and AQkcfx1, hands
 * the new totals to the view and accepts.
 */
#include "stock/ui/tfxgkcfx2.h"

#include "app/datamodule.h"
#include "masterdata/ui/tfcxsp1.h"
#include "stock/stockdetail.h"
#include "stock/ui/tfsp3.h"
#include "store/numerictext.h"
#include "store/productlookup.h"
#include "store/ui/numericedit.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// A read-only field still takes focus, so the Enter chain can pass through it.
QLineEdit* field(QWidget* parent, const char* name, bool editable)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(!editable);
    return e;
}

/// The amount form for a text with more than two decimals; other texts as they are.
void rewriteLongDecimals(QLineEdit* e)
{
    e->setText(NumericEdit::normalised(e->text()));
}

} // namespace

TFxgkcfx2::TFxgkcfx2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFxgkcfx2"));
    setWindowTitle(s(u"同一商品不同单位换算"));

    Edit1 = field(this, "Edit1", false);
    Edit2 = field(this, "Edit2", false);
    Edit3 = field(this, "Edit3", false);
    Edit4 = field(this, "Edit4", false);
    // Edit5 is the only editable text field; Edit8 and Edit9 accept unsigned numbers only.
    Edit5 = field(this, "Edit5", true);
    Edit6 = field(this, "Edit6", false);
    Edit7 = field(this, "Edit7", false);
    Edit8 = new NumericEdit(NumericEdit::Sign::Unsigned, this);
    Edit8->setObjectName(QStringLiteral("Edit8"));
    Edit9 = new NumericEdit(NumericEdit::Sign::Unsigned, this);
    Edit9->setObjectName(QStringLiteral("Edit9"));
    Edit10 = field(this, "Edit10", false);
    chooseButton = plainButton(s(u"选择商品"), this);
    convertButton = plainButton(s(u"确定换算"), this);
    cancelButton = plainButton(s(u"取消"), this);

    auto* current = new QGroupBox(s(u"当前商品"), this);
    auto* currentForm = new QFormLayout(current);
    currentForm->addRow(s(u"编　　码"), Edit1);
    currentForm->addRow(s(u"商品名称"), Edit2);
    currentForm->addRow(s(u"计量单位"), Edit3);
    currentForm->addRow(s(u"库存数量"), Edit4);
    auto* target = new QGroupBox(s(u"换算商品"), this);
    auto* targetForm = new QFormLayout(target);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(Edit5, 1);
    codeRow->addWidget(chooseButton);
    targetForm->addRow(s(u"编　　码"), codeRow);
    targetForm->addRow(s(u"商品名称"), Edit6);
    targetForm->addRow(s(u"计量单位"), Edit7);
    targetForm->addRow(s(u"换算基数"), Edit8);
    targetForm->addRow(s(u"换算数量"), Edit9);
    targetForm->addRow(s(u"完成总量"), Edit10);
    auto* groups = new QHBoxLayout;
    groups->addWidget(current);
    groups->addWidget(target);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(convertButton);
    buttons->addWidget(cancelButton);
    auto* top = new QVBoxLayout(this);
    top->addLayout(groups);
    top->addLayout(buttons);

    // Set before the textChanged connections below, so these starting values do not run recompute.
    Edit8->setText(QStringLiteral("0"));
    Edit9->setText(QStringLiteral("0"));
    Edit10->setText(QStringLiteral("0"));

    // Only typing looks the code up: the chooser fills code, name and unit itself.
    connect(Edit5, &QLineEdit::textEdited, this, &TFxgkcfx2::lookUpTarget);
    connect(Edit8, &QLineEdit::textChanged, this, &TFxgkcfx2::recompute);
    connect(Edit9, &QLineEdit::textChanged, this, &TFxgkcfx2::recompute);
    connect(chooseButton, &QPushButton::clicked, this, &TFxgkcfx2::chooseTarget);
    connect(convertButton, &QPushButton::clicked, this, &TFxgkcfx2::convert);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // The filter turns a double click in Edit5 into the chooser.
    Edit5->installEventFilter(this);

    auto toTarget = [this] { Edit5->setFocus(); };
    auto toBase = [this] { Edit8->setFocus(); };
    new EnterChain(this, {EnterChain::Step{Edit1, toTarget}, EnterChain::Step{Edit2, toTarget},
                          EnterChain::Step{Edit3, toTarget}, EnterChain::Step{Edit4, toTarget},
                          EnterChain::Step{Edit5,
                                           [this] {
                                               // Enter on the code opens the chooser while no name
                                               // was found for it, otherwise moves on to the base.
                                               if (Edit6->text().isEmpty())
                                                   chooseTarget();
                                               else
                                                   Edit8->setFocus();
                                           }},
                          EnterChain::Step{Edit6, toBase}, EnterChain::Step{Edit7, toBase},
                          EnterChain::Step{Edit8, [this] { Edit9->setFocus(); }},
                          EnterChain::Step{Edit9, [this] { convert(); }},
                          EnterChain::Step{Edit10, [this] { convert(); }}});
}

void TFxgkcfx2::setCurrent(const QueryObject& q)
{
    // The source is kept by its hidden id; the texts are for reading, and convert parses Edit4
    // back into the source stock.
    m_sourceId = q.integer(QStringLiteral("id"));
    Edit1->setText(q.text(QStringLiteral("txm")));
    Edit2->setText(q.text(QStringLiteral("ppgg")));
    Edit3->setText(q.text(QStringLiteral("dw")));
    Edit4->setText(q.money(QStringLiteral("kcsl")).toTotal());
}

void TFxgkcfx2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Edit5->setFocus();
}

bool TFxgkcfx2::eventFilter(QObject* watched, QEvent* event)
{
    // The double click is consumed, so the line edit does not also handle it.
    if (watched == Edit5 && event->type() == QEvent::MouseButtonDblClick) {
        chooseTarget();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFxgkcfx2::lookUpTarget(const QString& code)
{
    runCommand(this, [&] {
        // Only a code that names one row fills the target: a code shared by two rows leaves it to the
        // chooser.
        const std::optional<ProductByCode> p = productlookup::byCode(*DM1->ADOC1, code).product;
        // A code without a single match empties name and unit, so Enter on Edit5 then opens the
        // chooser.
        Edit6->setText(p ? p->ppgg : QString());
        Edit7->setText(p ? p->dw : QString());
    });
}

void TFxgkcfx2::recompute()
{
    // While either is not yet a number the total stays as it was; beyond the bound it shows the refusal.
    Money::Reading baseReading, quantityReading;
    // These readings only classify the texts; the values are taken again inside liveText.
    Money::read(Edit8->text(), &baseReading);
    Money::read(Edit9->text(), &quantityReading);
    if (baseReading == Money::Reading::NotANumber || quantityReading == Money::Reading::NotANumber)
        return;
    Edit10->setText(numerictext::liveText([this] {
        return stockdetail::completedTotal(numerictext::live(Edit8->text()),
                                           numerictext::live(Edit9->text()));
    }));
}

void TFxgkcfx2::chooseTarget()
{
    // The chooser runs in mode kchs; a closed or rejected chooser leaves the target fields as they
    // were.
    TFsp3 chooser(QStringLiteral("kchs"), s(u"选择商品"), this);
    if (prompt().exec(&chooser) != QDialog::Accepted)
        return;
    const ChosenProduct& p = chooser.chosen();
    // setText does not emit textEdited, so no lookup runs over the chosen values.
    Edit5->setText(p.txm);
    Edit6->setText(p.ppgg);
    Edit7->setText(p.dw);
}

void TFxgkcfx2::convert()
{
    // The texts are rewritten first, so the values read below come from the normalised forms.
    rewriteLongDecimals(Edit8);
    rewriteLongDecimals(Edit9);
    rewriteLongDecimals(Edit10);
    runCommand(this, [this] {
        stockdetail::Conversion c;
        c.sourceId = m_sourceId;
        // The source stock is parsed back from Edit4's total text.
        c.sourceStock = Money::parse(Edit4->text());
        c.sourceUnit = Edit3->text();
        c.target = ProductKey{Edit5->text(), Edit6->text(), Edit7->text()};
        c.base = Edit8->value();
        c.quantity = Edit9->value();
        // A refusal without a field rejects the dialog; one naming a field focuses the child with
        // that object name, which is why each field was given one.
        if (auto r = stockdetail::checkConversion(c)) {
            showRefusal(this, *r);
            if (r->field.isEmpty())
                reject();
            else if (auto* w = findChild<QWidget*>(r->field))
                w->setFocus();
            return;
        }
        // convert returns the new totals of the listed rows; they reach the stock detail only when
        // a view was set.
        const stockdetail::Totals totals = stockdetail::convert(*DM1->ADOC1, *DM1->AQkcfx1, c);
        if (m_view)
            m_view->setStockTotals(Money::totalText(totals.kcsl), Money::totalText(totals.kcje));
        accept();
    });
}
