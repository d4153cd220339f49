/*
 * Runs one two-step dialog for both assembly and splitting. The caller picks a spec, which
 * supplies names, captions, chooser modes and the RecipeKind passed to every recipes call. Step
 * one fixes the whole item and a quantity; step two adds parts with a coefficient. recipes stores
 * each part, and the grid shows the whole item's recipe from the shared DM1->AQ1. Whole-item state
 * is m_wholeId plus the step-one fields, and part state is m_partId plus the step-two fields.
 * setWhole and onQuantityChanged rewrite the needed amounts before reloading, and AQ1 is closed
 * whenever the dialog resets or ends.
 */
#include "stock/ui/recipedialog.h"

#include "app/datamodule.h"
#include "db/errors.h"
#include "stock/assembly.h"
#include "stock/ui/tfsp3.h"
#include "store/productlookup.h"
#include "store/ui/numericedit.h"
#include "ui/dbgrid.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Read-only fields are filled only by lookUp and the choosers, never by typing.
QLineEdit* field(QWidget* parent, const QString& name, bool editable)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(!editable);
    return e;
}

/// A number field of the dialog: digits and one decimal point; emptied, it shows its empty text again;
/// left with more than two decimals, it is rewritten in the amount form.
QLineEdit* numberField(QWidget* parent, const QString& name, const QString& emptyText)
{
    auto* e = field(parent, name, true);
    // Accepts digits with at most one point; partial texts such as an empty text or "." also pass.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), e));
    e->setText(emptyText);
    // Setting the empty text fires textChanged again, but with a non-empty text, so it stops
    // there. For example, deleting the quantity's "1" puts "1" back, and onQuantityChanged sees
    // "1".
    QObject::connect(e, &QLineEdit::textChanged, e, [e, emptyText](const QString& t) {
        if (t.isEmpty())
            e->setText(emptyText);
    });
    QObject::connect(e, &QLineEdit::editingFinished, e,
                     [e] { e->setText(NumericEdit::normalised(e->text())); });
    return e;
}

} // namespace

RecipeDialogSpec RecipeDialogSpec::assembly()
{
    RecipeDialogSpec d;
    d.objectName = QStringLiteral("TFzu1");
    d.title = s(u"商品组装/打包");
    d.kind = &RecipeKind::assembly();
    d.step1 = s(u"步骤一：选择组装而成的整件");
    d.step2 = s(u"步骤二：选择组装所需的零件");
    d.quantityName = QStringLiteral("zzsl");
    d.quantityCaption = s(u"组装数量");
    d.quantityHelp = {s(u"组装数量：打算组装多少个该整件"), s(u"如：打算组装10个该整件，则组装数量为10")};
    d.coefficientName = QStringLiteral("zzxs");
    d.coefficientCaption = s(u"组装系数");
    d.coefficientHelp = {s(u"组装系数：组装成一整件需多少个该零件"),
                         s(u"如：组装成一整件需2个该零件，则组装系数为2")};
    d.neededTitle = s(u"组装所需数量");
    d.applyCaption = s(u"确定组装");
    // These modes are the first argument chooseWhole and choosePart hand to TFsp3.
    d.wholeMode = QStringLiteral("zu1");
    d.partMode = QStringLiteral("zu2");
    return d;
}

RecipeDialogSpec RecipeDialogSpec::split()
{
    RecipeDialogSpec d;
    d.objectName = QStringLiteral("TFchai1");
    d.title = s(u"商品拆分/拆包");
    d.kind = &RecipeKind::split();
    d.step1 = s(u"步骤一：选择拆分所需的整件");
    d.step2 = s(u"步骤二：选择拆分而成的零件");
    d.quantityName = QStringLiteral("cfsl");
    d.quantityCaption = s(u"拆分数量");
    d.quantityHelp = {s(u"拆分数量：打算拆分多少个该整件"), s(u"如：打算拆分10个该整件，则拆分数量为10")};
    d.coefficientName = QStringLiteral("cfxs");
    d.coefficientCaption = s(u"拆分系数");
    d.coefficientHelp = {s(u"拆分系数：一整件可拆分成多少个该零件"),
                         s(u"如：一整件可拆分成2个该零件，则拆分系数为2")};
    d.neededTitle = s(u"拆分而成数量");
    d.applyCaption = s(u"确定拆分");
    d.wholeMode = QStringLiteral("chai1");
    d.partMode = QStringLiteral("chai2");
    return d;
}

RecipeDialog::RecipeDialog(RecipeDialogSpec spec, QWidget* parent) : QDialog(parent), m_spec(std::move(spec))
{
    setObjectName(m_spec.objectName);
    setWindowTitle(m_spec.title);
    resize(780, 560);

    txm1 = field(this, QStringLiteral("txm1"), true);
    ppgg1 = field(this, QStringLiteral("ppgg1"), false);
    dw1 = field(this, QStringLiteral("dw1"), false);
    kcsl1 = field(this, QStringLiteral("kcsl1"), false);
    // The quantity starts at 1 and the coefficient at 0. These are also what clearWhole and
    // clearPart restore and what each field falls back to when emptied.
    quantity = numberField(this, m_spec.quantityName, QStringLiteral("1"));
    txm2 = field(this, QStringLiteral("txm2"), true);
    ppgg2 = field(this, QStringLiteral("ppgg2"), false);
    dw2 = field(this, QStringLiteral("dw2"), false);
    kcsl2 = field(this, QStringLiteral("kcsl2"), false);
    coefficient = numberField(this, m_spec.coefficientName, QStringLiteral("0"));
    chooseWholeButton = plainButton(s(u"选择整件"), this);
    choosePartButton = plainButton(s(u"选择零件"), this);
    SB1 = plainButton(s(u"新增"), this);
    SB1->setObjectName(QStringLiteral("SB1"));
    SB1->setToolTip(s(u"新增零件"));
    SB2 = plainButton(s(u"删除"), this);
    SB2->setObjectName(QStringLiteral("SB2"));
    SB2->setToolTip(s(u"删除零件"));
    applyButton = plainButton(m_spec.applyCaption, this);
    cancelButton = plainButton(s(u"取消"), this);
    grid = new DBGrid(this);
    // The grid shows AQ1 as reloadRecipe lists it; only the coefficient and needed-amount captions
    // differ per spec.
    grid->bind(DM1->AQ1, {{QStringLiteral("txm"), s(u"编码"), 110},
                          {QStringLiteral("ppgg"), s(u"商品名称"), 180},
                          {QStringLiteral("dw"), s(u"单位"), 43},
                          {QStringLiteral("kc"), s(u"当前库存"), 70},
                          {QStringLiteral("xs"), m_spec.coefficientCaption, 70},
                          {QStringLiteral("sl"), m_spec.neededTitle, 90}});

    auto withButton = [](QLineEdit* e, QPushButton* b) {
        auto* row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(b);
        return row;
    };
    auto* step1 = new QGroupBox(m_spec.step1, this);
    auto* form1 = new QFormLayout(step1);
    form1->addRow(s(u"商品编码"), withButton(txm1, chooseWholeButton));
    form1->addRow(s(u"整件名称"), ppgg1);
    form1->addRow(s(u"整件单位"), dw1);
    form1->addRow(s(u"整件库存"), kcsl1);
    form1->addRow(m_spec.quantityCaption, quantity);
    for (const QString& line : m_spec.quantityHelp)
        form1->addRow(new QLabel(line, step1));
    auto* step2 = new QGroupBox(m_spec.step2, this);
    auto* box2 = new QVBoxLayout(step2);
    auto* form2 = new QFormLayout;
    form2->addRow(s(u"商品编码"), withButton(txm2, choosePartButton));
    form2->addRow(s(u"零件名称"), ppgg2);
    form2->addRow(s(u"零件单位"), dw2);
    form2->addRow(s(u"零件库存"), kcsl2);
    form2->addRow(m_spec.coefficientCaption, coefficient);
    for (const QString& line : m_spec.coefficientHelp)
        form2->addRow(new QLabel(line, step2));
    auto* partButtons = new QHBoxLayout;
    partButtons->addWidget(SB1);
    partButtons->addWidget(SB2);
    partButtons->addStretch(1);
    box2->addLayout(form2);
    box2->addStretch(1);
    box2->addLayout(partButtons);
    // The two steps side by side and the recipe under both, so that the recipe shows several parts at
    // once: a header and at least six rows.
    auto* steps = new QHBoxLayout;
    steps->addWidget(step1, 1);
    steps->addWidget(step2, 1);
    // This is a header plus six default rows plus both frame edges. With a 24-pixel header,
    // 30-pixel rows and a 1-pixel frame, that is 24 + 180 + 2 = 206 pixels.
    grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                           6 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(applyButton);
    buttons->addWidget(cancelButton);
    auto* top = new QVBoxLayout(this);
    top->addLayout(steps);
    top->addWidget(grid, 1);
    top->addLayout(buttons);

    // Only typing looks a code up: the chooser fills the fields itself.
    connect(txm1, &QLineEdit::textEdited, this, [this](const QString& t) { lookUp(t, true); });
    connect(txm2, &QLineEdit::textEdited, this, [this](const QString& t) { lookUp(t, false); });
    connect(quantity, &QLineEdit::textChanged, this, &RecipeDialog::onQuantityChanged);
    connect(chooseWholeButton, &QPushButton::clicked, this, &RecipeDialog::chooseWhole);
    connect(choosePartButton, &QPushButton::clicked, this, &RecipeDialog::choosePart);
    connect(SB1, &QPushButton::clicked, this, &RecipeDialog::addPart);
    connect(SB2, &QPushButton::clicked, this, &RecipeDialog::removePart);
    connect(applyButton, &QPushButton::clicked, this, &RecipeDialog::apply);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Enter on a code opens the chooser when nothing was found (the name is still empty), and
    // otherwise moves on. Enter on the coefficient adds the part, so a part can be entered from
    // the keyboard alone.
    new EnterChain(this, {EnterChain::Step{txm1,
                                           [this] {
                                               if (ppgg1->text().isEmpty())
                                                   chooseWhole();
                                               else
                                                   quantity->setFocus();
                                           }},
                          EnterChain::Step{quantity, [this] { txm2->setFocus(); }},
                          EnterChain::Step{txm2,
                                           [this] {
                                               if (ppgg2->text().isEmpty())
                                                   choosePart();
                                               else
                                                   coefficient->setFocus();
                                           }},
                          EnterChain::Step{coefficient, [this] { addPart(); }}});
    clearAll();
}

RecipeDialog::~RecipeDialog()
{
    // The test keeps destruction from touching AQ1 once DM1 is null.
    if (DM1)
        DM1->AQ1->close();
}

void RecipeDialog::done(int r)
{
    // AQ1 is shared, so it is closed before the dialog ends on either accept or reject; the recipe
    // does not stay open behind it.
    DM1->AQ1->close();
    QDialog::done(r);
}

void RecipeDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each showing starts from empty fields and a closed grid, whatever was left from the last
    // use.
    clearAll();
    txm1->setFocus();
}

void RecipeDialog::clearAll()
{
    clearWhole();
    clearPart();
    DM1->AQ1->close();
}

void RecipeDialog::clearWhole()
{
    // An id of 0 means no whole item. It is reset before the quantity below, so the textChanged
    // fired there reaches onQuantityChanged, which then returns without rewriting.
    m_wholeId = 0;
    txm1->clear();
    ppgg1->clear();
    dw1->clear();
    kcsl1->setText(QStringLiteral("0"));
    quantity->setText(QStringLiteral("1"));
}

void RecipeDialog::clearPart()
{
    m_partId = 0;
    txm2->clear();
    ppgg2->clear();
    dw2->clear();
    kcsl2->setText(QStringLiteral("0"));
    coefficient->setText(QStringLiteral("0"));
}

void RecipeDialog::setWhole(qint64 id, const QString& ppgg, const QString& dw, const QString& kcsl)
{
    // Compared before m_wholeId is overwritten; the fields below are refreshed either way.
    const bool changed = id != m_wholeId;
    m_wholeId = id;
    ppgg1->setText(ppgg);
    dw1->setText(dw);
    kcsl1->setText(kcsl);
    // The same id again, for example after retyping its code, only refreshes the fields; nothing
    // is rewritten or reloaded.
    if (!changed)
        return;
    // An unknown code gives id 0: the grid is closed rather than left showing the previous item's
    // recipe.
    if (m_wholeId <= 0) {
        DM1->AQ1->close();
        return;
    }
    // A whole item chosen again needs its parts for the quantity shown now, not for the last one.
    onQuantityChanged();
    reloadRecipe();
}

void RecipeDialog::lookUp(const QString& code, bool whole)
{
    runCommand(this, [&] {
        const std::optional<ProductByCode> p = productlookup::byCode(*DM1->ADOC1, code).product;
        const qint64 id = p ? p->id : 0;
        const QString ppgg = p ? p->ppgg : QString();
        const QString dw = p ? p->dw : QString();
        // An unknown code clears the name and unit and shows stock 0, the same as the cleared
        // fields.
        const QString kcsl = p ? p->kcsl.toTotal() : QStringLiteral("0");
        if (whole) {
            setWhole(id, ppgg, dw, kcsl);
        } else {
            // A part alone changes nothing in the grid, since the recipe listed depends only on
            // the whole item.
            m_partId = id;
            ppgg2->setText(ppgg);
            dw2->setText(dw);
            kcsl2->setText(kcsl);
        }
    });
}

void RecipeDialog::chooseWhole()
{
    TFsp3 chooser(m_spec.wholeMode, s(u"选择整件"), this);
    if (prompt().exec(&chooser) != QDialog::Accepted)
        return;
    const ChosenProduct& p = chooser.chosen();
    txm1->setText(p.txm);
    // setWhole may rewrite and reload through recipes, so it runs under runCommand like every
    // other database call.
    runCommand(this, [&] { setWhole(p.id, p.ppgg, p.dw, p.kcsl.toTotal()); });
}

void RecipeDialog::choosePart()
{
    TFsp3 chooser(m_spec.partMode, s(u"选择零件"), this);
    if (prompt().exec(&chooser) != QDialog::Accepted)
        return;
    const ChosenProduct& p = chooser.chosen();
    m_partId = p.id;
    txm2->setText(p.txm);
    ppgg2->setText(p.ppgg);
    dw2->setText(p.dw);
    kcsl2->setText(p.kcsl.toTotal());
}

void RecipeDialog::onQuantityChanged()
{
    // Without a whole item there is no recipe whose needed amounts could be rewritten.
    if (m_wholeId <= 0)
        return;
    // While the quantity is not a whole number nothing is rewritten; the commands refuse it.
    qint64 n = 0;
    try {
        n = recipes::wholeNumber(quantity->text());
    } catch (const ConversionError&) {
        return;
    }
    runCommand(this, [&] {
        // The stored needed amounts are rewritten for n wholes first, and then the grid is
        // reloaded to show them.
        recipes::rewriteNeeded(*DM1->ADOC1, *m_spec.kind, m_wholeId, Money::fromInt(n));
        reloadRecipe();
    });
}

void RecipeDialog::reloadRecipe()
{
    recipes::listRecipe(*DM1->AQ1, *m_spec.kind, m_wholeId);
}

void RecipeDialog::focusField(const QString& field)
{
    // Maps the field named by a refusal to its widget; any other name leaves the focus where it
    // is.
    if (field == recipes::wholeField())
        txm1->setFocus();
    else if (field == recipes::quantityField())
        quantity->setFocus();
    else if (field == recipes::partField())
        txm2->setFocus();
    else if (field == recipes::coefficientField())
        coefficient->setFocus();
}

void RecipeDialog::addPart()
{
    runCommand(this, [this] {
        // The raw texts are passed on, and recipes does the parsing and checking that returns a
        // refusal with its field.
        const RecipeEntry e{m_wholeId, quantity->text(), m_partId, coefficient->text()};
        if (auto r = recipes::addPart(*DM1->ADOC1, *m_spec.kind, e)) {
            // On a refusal the fields keep their text, so the named one can be corrected in place.
            showRefusal(this, *r);
            focusField(r->field);
            return;
        }
        reloadRecipe();
        // Only the part is cleared, so further parts can be added to the same whole item.
        clearPart();
        txm2->setFocus();
    });
}

void RecipeDialog::removePart()
{
    QueryObject* q = DM1->AQ1;
    // A current row is needed because spid2 is read from it; without one, nothing is sent to
    // recipes.
    if (!q->isOpen() || q->isEmpty() || q->currentRow() < 0) {
        warn(this, s(u"当前无数据，不可删除！"));
        return;
    }
    runCommand(this, [&] {
        recipes::removePart(*DM1->ADOC1, *m_spec.kind, m_wholeId, q->integer(QStringLiteral("spid2")));
        reloadRecipe();
    });
}

void RecipeDialog::apply()
{
    runCommand(this, [this] {
        const RecipeEntry e{m_wholeId, quantity->text(), m_partId, coefficient->text()};
        // A refusal leaves every field as it was and focuses the field it names.
        if (auto r = recipes::apply(*DM1->ADOC1, *m_spec.kind, e)) {
            showRefusal(this, *r);
            focusField(r->field);
            return;
        }
        // The recipe stays stored; the dialog is ready for the next whole item.
        clearWhole();
        DM1->AQ1->close();
        txm1->setFocus();
    });
}
