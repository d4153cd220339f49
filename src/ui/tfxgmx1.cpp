/*
 * Builds the line editor dialog from the working set's current line. The mode of the line's kind
 * sets the caption, the marker, the note and whether the price may change. Editing the price or
 * quantity recomputes the amount as it is typed. save hands both texts to lineediting::save, which
 * either refuses, naming a field, or returns the texts as stored, after which the dialog accepts.
 */
#include "ui/tfxgmx1.h"

#include "store/lineediting.h"
#include "store/ui/numericedit.h"
#include "store/workinglines.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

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

TFxgmx1::TFxgmx1(WorkingLines& lines, QWidget* parent) : QDialog(parent), m_lines(lines)
{
    const lineediting::Mode mode = lineediting::modeOf(lines.kind().kind);
    m_marker = mode.marker;
    setObjectName(QStringLiteral("TFxgmx1"));
    setWindowTitle(mode.caption);

    // Display-only fields take no focus, so Tab and the Enter chain skip over them.
    const auto readOnly = [this](const char16_t* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(s(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    txm = readOnly(u"txm");
    ppgg = readOnly(u"ppgg");
    dw = readOnly(u"dw");
    jg = new NumericEdit(NumericEdit::Sign::Unsigned, this);
    jg->setObjectName(s(u"jg"));
    sl = new NumericEdit(NumericEdit::Sign::Signed, this);
    sl->setObjectName(s(u"sl"));
    je = new QLineEdit(this);
    je->setObjectName(s(u"je"));
    je->setReadOnly(true);
    note = new QLabel(mode.note, this);
    // When the mode forbids changing the price, the price is still shown but cannot be edited or
    // focused.
    if (!mode.priceEditable) {
        jg->setReadOnly(true);
        jg->setFocusPolicy(Qt::NoFocus);
    }
    saveButton = plainButton(s(u"保存"), this);
    closeButton = plainButton(s(u"关闭"), this);

    auto* form = new QGridLayout;
    // In each row the label goes in column 0 with the field as its buddy, the field in column 1,
    // and an optional extra widget in column 2.
    const auto put = [form](int row, const QString& label, QWidget* w, QWidget* extra = nullptr) {
        auto* l = new QLabel(label);
        l->setBuddy(w);
        form->addWidget(l, row, 0);
        form->addWidget(w, row, 1);
        if (extra)
            form->addWidget(extra, row, 2);
    };
    put(0, s(u"　　编码"), txm);
    put(1, s(u"商品名称"), ppgg, dw);
    put(2, s(u"　　单价"), jg);
    put(3, s(u"　　数量"), sl, note);
    put(4, s(u"　　金额"), je);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(buttons);

    const lineediting::LineTexts line = lineediting::currentLine(lines);
    txm->setText(line.txm);
    ppgg->setText(line.ppgg);
    dw->setText(line.dw);
    jg->setText(line.jg);
    sl->setText(line.sl);
    je->setText(line.je);

    // Recomputes the amount from the current texts whenever either field changes.
    const auto follow = [this] { je->setText(lineediting::amountText(jg->text(), sl->text())); };
    connect(jg, &QLineEdit::textChanged, this, follow);
    connect(sl, &QLineEdit::textChanged, this, follow);
    connect(saveButton, &QPushButton::clicked, this, &TFxgmx1::save);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter moves from the price to the quantity, and saves from the quantity or the amount.
    new EnterChain(this,
                   {EnterChain::Step{jg, [this] { sl->setFocus(); }},
                    EnterChain::Step{sl, [this] { save(); }}, EnterChain::Step{je, [this] { save(); }}});
    sl->setFocus();
}

void TFxgmx1::save()
{
    bool saved = false;
    // An exception while saving shows an error box through runCommand; saved then stays false, so
    // the dialog stays open.
    runCommand(this, [&] {
        const Checked<lineediting::LineTexts> t = lineediting::save(m_lines, jg->text(), sl->text());
        if (!t) {
            showRefusal(this, t.refusal());
            // A refusal of the quantity puts the focus back on it for correction.
            if (t.refusal().field == u"sl")
                sl->setFocus();
            return;
        }
        // The fields show the texts as stored, which may differ from what was typed.
        jg->setText(t->jg);
        sl->setText(t->sl);
        je->setText(t->je);
        saved = true;
    });
    if (saved)
        accept();
}

// Differs only in its object name; everything else, including whether the price can change,
// follows the mode of the working set's kind.
TFxgmx2::TFxgmx2(WorkingLines& lines, QWidget* parent) : TFxgmx1(lines, parent)
{
    setObjectName(QStringLiteral("TFxgmx2"));
}
