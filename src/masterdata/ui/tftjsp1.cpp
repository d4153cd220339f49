/*
 * Builds the product dialog and stores its entries through the shared product list `DM1->AQsp1`.
 * Category and unit are read-only and get their text only from the code-list pickers; the seven
 * number fields take unsigned values. Enter walks the fields in `enterOrder()` and saves from the
 * last one. The save and picker buttons, Enter and double clicks all run their action through
 * `runCommand` with the dialog. `save()` normalises the numbers and checks the four required
 * fields. In Change mode it then writes over the list's current row and closes; in Add mode it
 * refuses a duplicate, appends, and stays open.
 */
#include "masterdata/ui/tftjsp1.h"
#include "ui/enterchain.h"

#include "app/datamodule.h"
#include "masterdata/pinyin.h"
#include "masterdata/ui/codelist.h"
#include "store/ui/numericedit.h"
#include "ui/prompt.h"
#include "ui/shell.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFtjsp1::TFtjsp1(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("TFtjsp1"));
    setWindowTitle(mode == Mode::Add ? QStringLiteral("新增商品资料") : QStringLiteral("修改商品资料"));

    // Every field is created with the dialog as parent and is editable unless `readOnly` is passed
    // as true.
    auto text = [this](bool readOnly = false) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(readOnly);
        return e;
    };
    auto number = [this] { return new NumericEdit(NumericEdit::Sign::Unsigned, this); };
    // `lb` and `dw` are read-only, so typing cannot fill them; only `chooseCategory()` and
    // `chooseUnit()` write into them.
    lb = text(true);
    ppgg = text();
    txm = text();
    dw = text(true);
    jj = number();
    xjpf = number();
    xjls = number();
    slt = number();
    jet = number();
    kcsl = number();
    kcjg = number();
    ms = text();
    bz = text();
    chooseCategoryButton = plainButton(QStringLiteral("选择商品类别"), this);
    chooseUnitButton = plainButton(QStringLiteral("选择计量单位"), this);
    // Two small buttons beside their fields, as wide as their texts; the mouse reaches them, Enter does not.
    for (QPushButton* b : {chooseCategoryButton, chooseUnitButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(b->text());
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    saveButton = plainButton(QStringLiteral("保存"), this);
    closeButton = plainButton(QStringLiteral("关闭"), this);

    // Column 0 holds the label, column 1 the field and column 2 the optional button; `row` moves
    // down by one for each `addRow` call. The rows here are added in the same order as
    // `enterOrder()`.
    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& label, QWidget* field, QWidget* extra = nullptr) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row, 1);
        if (extra)
            grid->addWidget(extra, row, 2);
        ++row;
    };
    addRow(QStringLiteral("商品类别"), lb, chooseCategoryButton);
    addRow(QStringLiteral("商品名称"), ppgg);
    addRow(QStringLiteral("商品编码"), txm);
    addRow(QStringLiteral("计量单位"), dw, chooseUnitButton);
    addRow(QStringLiteral("采购单价"), jj);
    addRow(QStringLiteral("批发单价"), xjpf);
    addRow(QStringLiteral("零售单价"), xjls);
    addRow(QStringLiteral("数量提成"), slt);
    addRow(QStringLiteral("金额提成"), jet);
    addRow(QStringLiteral("库存数量"), kcsl);
    addRow(QStringLiteral("库存单价"), kcjg);
    addRow(QStringLiteral("商品描述"), ms);
    addRow(QStringLiteral("备注说明"), bz);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addLayout(buttons);

    // The code follows the name as it is typed; it may be typed over afterwards.
    connect(ppgg, &QLineEdit::textChanged, this,
            [this](const QString& name) { runCommand(this, [&] { txm->setText(pinyinInitials(name)); }); });
    connect(saveButton, &QPushButton::clicked, this, [this] { runCommand(this, [this] { save(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(chooseCategoryButton, &QPushButton::clicked, this,
            [this] { runCommand(this, [this] { chooseCategory(); }); });
    connect(chooseUnitButton, &QPushButton::clicked, this,
            [this] { runCommand(this, [this] { chooseUnit(); }); });
    // Enter walks the fields; on an empty category or unit it opens the list to choose from, and on the
    // remark it saves. A double click on the category or unit opens the list too.
    QVector<EnterChain::Step> chain;
    // The step list follows `enterOrder()` one for one. `next` is nullptr only for `bz`, the last
    // field. `lb` and `dw` are at positions 0 and 3, so their steps always have a real `next` to
    // move to.
    const QList<QWidget*> order = enterOrder();
    for (int i = 0; i < order.size(); ++i) {
        QWidget* next = i + 1 < order.size() ? order[i + 1] : nullptr;
        if (order[i] == lb || order[i] == dw) {
            auto* field = static_cast<QLineEdit*>(order[i]);
            // `field` and `next` are captured by value because the step runs long after this loop
            // has ended.
            chain.append({field, [this, field, next] {
                              if (field->text().trimmed().isEmpty())
                                  runCommand(this, [&] { field == lb ? chooseCategory() : chooseUnit(); });
                              else
                                  next->setFocus();
                          }});
        } else {
            // Every other field gets a step with no action, leaving the move to the next field to
            // `EnterChain`; the callback passed below runs after the last field.
            chain.append({order[i]});
        }
    }
    new EnterChain(this, chain, [this] { runCommand(this, [this] { save(); }); });
    // Only these two fields are filtered; `eventFilter` turns a double click on them into the
    // matching picker.
    lb->installEventFilter(this);
    dw->installEventFilter(this);

    lb->setFocus();
}

// Any mode other than Change reads "新增".
QString TFtjsp1::ST1() const
{
    return m_mode == Mode::Change ? QStringLiteral("修改") : QStringLiteral("新增");
}

// The order here must match the `fields` name list in `fillFrom`, because the two lists are paired
// by index.
QList<NumericEdit*> TFtjsp1::numberFields() const
{
    return {jj, xjpf, xjls, slt, jet, kcsl, kcjg};
}

QList<QWidget*> TFtjsp1::enterOrder() const
{
    return {lb, ppgg, txm, dw, jj, xjpf, xjls, slt, jet, kcsl, kcjg, ms, bz};
}

void TFtjsp1::fillFrom(const QueryObject& q)
{
    lb->setText(q.text(QStringLiteral("lb")));
    ppgg->setText(q.text(QStringLiteral("ppgg")));
    txm->setText(q.text(QStringLiteral("txm")));
    dw->setText(q.text(QStringLiteral("dw")));
    // `fields[i]` is read into `numberFields()[i]`, so for example "xjpf" at index 1 goes into
    // `xjpf`. Reordering only one of the two lists puts a column into the wrong edit.
    const QStringList fields{QStringLiteral("jj"),  QStringLiteral("xjpf"), QStringLiteral("xjls"),
                             QStringLiteral("slt"), QStringLiteral("jet"),  QStringLiteral("kcsl"),
                             QStringLiteral("kcjg")};
    const auto edits = numberFields();
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setValue(q.money(fields[i]));
    ms->setText(q.text(QStringLiteral("ms")));
    bz->setText(q.text(QStringLiteral("bz")));
}

// The values are copied as text, exactly as the fields show them; `save()` normalises the number
// fields before it calls this.
ProductEntry TFtjsp1::entry() const
{
    ProductEntry e;
    e.lb = lb->text();
    e.ppgg = ppgg->text();
    e.txm = txm->text();
    e.dw = dw->text();
    e.jj = jj->text();
    e.xjpf = xjpf->text();
    e.xjls = xjls->text();
    e.slt = slt->text();
    e.jet = jet->text();
    e.kcsl = kcsl->text();
    e.kcjg = kcjg->text();
    e.ms = ms->text();
    e.bz = bz->text();
    return e;
}

void TFtjsp1::save()
{
    // Normalising comes first so that the checks and `entry()` read the normalised text.
    for (NumericEdit* n : numberFields())
        n->normalise();
    // The fields are checked in this order, and whitespace alone counts as empty. The first empty
    // field shows its message and takes the focus, and nothing is stored.
    const struct
    {
        QLineEdit* field;
        const char16_t* message;
    } required[] = {{lb, u"类别不可为空！"},
                    {ppgg, u"商品名称不可为空！"},
                    {txm, u"商品编码不可为空！"},
                    {dw, u"计量单位不可为空！"}};
    for (const auto& r : required) {
        if (r.field->text().trimmed().isEmpty()) {
            notice(this, QString::fromUtf16(r.message));
            r.field->setFocus();
            return;
        }
    }
    QueryObject* q = DM1->AQsp1;
    const ProductEntry e = entry();
    // Change mode does no duplicate check: it writes over the current row of `AQsp1` and closes
    // the dialog with `accept()`.
    if (m_mode == Mode::Change) {
        changeProduct(*q, e);
        accept();
        return;
    }
    // Only Add mode checks for duplicates, and it compares name, code and unit together. A product
    // with the same name and code but another unit is therefore not a duplicate.
    if (productExists(shell::session(), e.ppgg, e.txm, e.dw)) {
        warn(this, QStringLiteral("商品不可重复！"));
        txm->setFocus();
        return;
    }
    if (!q->isOpen()) {
        // The list was closed under the dialog (a backup, say): show every product again so that the
        // new one has a list to join.
        listProducts(*q);
    }
    // After the append the dialog stays open, and the focus goes back to the name for the next
    // product. The fields are not cleared here.
    appendProduct(*q, e);
    ppgg->setFocus();
}

void TFtjsp1::chooseCategory()
{
    // The category picker writes its choice into `lb`, with this dialog as its parent.
    openCodeListPicker(CodeList::Categories, ChoiceTarget::field(lb), this);
}

void TFtjsp1::chooseUnit()
{
    openCodeListPicker(CodeList::Units, ChoiceTarget::field(dw), this);
}

// A double click on `lb` or `dw` opens the matching picker and is consumed (returns true), so the
// line edit never sees it. All other events go to the base class.
bool TFtjsp1::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lb || watched == dw) && event->type() == QEvent::MouseButtonDblClick) {
        runCommand(this, [&] { watched == lb ? chooseCategory() : chooseUnit(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog lives on the stack in Add mode; `prompt().exec` runs it, and it is destroyed when
// this function returns.
void openNewProductDialog(QWidget* parent)
{
    TFtjsp1 dialog(TFtjsp1::Mode::Add, parent);
    prompt().exec(&dialog);
}
