/*
 * Builds the party add/change dialogs and query dialogs from a PartyKind description. Each field
 * becomes a labelled input in a grid, chained so that Enter walks through the inputs and Enter on
 * the last one saves or queries. Inputs are found by column (edit dialog) or by position (query
 * dialog), and are read or written through the combo-box and line-edit helpers. Saving normalises
 * numeric fields and checks the values through the parties rules. It then appends a row or
 * rewrites the current row of the kind's party view. Factories map a PartyType to its dialog
 * class.
 */
#include "masterdata/ui/partydialogs.h"

#include "masterdata/ui/partyview.h"
#include "store/ui/numericedit.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

const QString kMale = QStringLiteral("男");

// Gives a drop-down's current text or a line edit's text; any other widget, or null, gives an
// empty string.
QString inputText(const QWidget* w)
{
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    return {};
}

// Selects the item whose text matches. findText gives -1 for an unknown text, which leaves the
// drop-down with no current item; other widgets are ignored.
void setInputText(QWidget* w, const QString& text)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        c->setCurrentIndex(c->findText(text));
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
}

// Sex is a fixed 男/女 list, wage an unsigned numeric field starting at 0, and digits a line edit
// that accepts only 0–9. Digits and text fields take maxLength when it is positive.
QWidget* makeInput(const PartyField& f, QWidget* parent)
{
    switch (f.input) {
    case PartyField::Input::Sex: {
        auto* c = new QComboBox(parent);
        c->addItems({kMale, QStringLiteral("女")});
        return c;
    }
    case PartyField::Input::Wage: {
        auto* e = new NumericEdit(NumericEdit::Sign::Unsigned, parent);
        e->setText(QStringLiteral("0"));
        return e;
    }
    case PartyField::Input::Digits: {
        auto* e = new QLineEdit(parent);
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        if (f.maxLength > 0)
            e->setMaxLength(f.maxLength);
        return e;
    }
    case PartyField::Input::Text:
        break;
    }
    auto* e = new QLineEdit(parent);
    if (f.maxLength > 0)
        e->setMaxLength(f.maxLength);
    return e;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Add / change dialog

PartyEditDialog::PartyEditDialog(PartyType type, State state, QWidget* parent)
    : QDialog(parent), m_kind(partyKind(type)), m_state(state)
{
    setWindowTitle(state == State::Add ? m_kind.addTitle : m_kind.changeTitle);
    auto* grid = new QGridLayout;
    QVector<QWidget*> chain;
    int row = 0;
    for (const PartyField& f : m_kind.fields) {
        QWidget* in = makeInput(f, this);
        // The object name and the m_inputs key are both the column, so input(column) and lookups
        // by object name agree.
        in->setObjectName(f.column);
        auto* label = new QLabel(f.label, this);
        label->setBuddy(in);
        grid->addWidget(label, row, 0);
        grid->addWidget(in, row, 1);
        m_inputs.insert(f.column, in);
        chain << in;
        ++row;
    }
    m_save = plainButton(QStringLiteral("保存"), this);
    auto* close = plainButton(QStringLiteral("关闭"), this);
    connect(m_save, &QPushButton::clicked, this, &PartyEditDialog::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the last field saves, the same as the 保存 button.
    new EnterChain(this, chain, [this] { save(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(close);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    resize(360, sizeHint().height());
    if (QWidget* name = input(m_kind.nameColumn))
        name->setFocus();
}

QString PartyEditDialog::text(const QString& column) const
{
    return inputText(input(column));
}

void PartyEditDialog::setText(const QString& column, const QString& text)
{
    if (QWidget* w = input(column))
        setInputText(w, text);
}

parties::PartyValues PartyEditDialog::values() const
{
    parties::PartyValues v;
    for (const PartyField& f : m_kind.fields)
        v.insert(f.column, text(f.column));
    return v;
}

void PartyEditDialog::fillFromCurrent()
{
    // Only the columns the current values carry are written, and setText skips a column that has
    // no input.
    const parties::PartyValues v = parties::currentValues(*partyView(m_kind), m_kind);
    for (auto it = v.constBegin(); it != v.constEnd(); ++it)
        setText(it.key(), it.value());
}

// Resets each field to the value a new dialog starts with: 男 for sex, 0 for wage, and empty
// otherwise.
void PartyEditDialog::clearFields()
{
    for (const PartyField& f : m_kind.fields) {
        switch (f.input) {
        case PartyField::Input::Sex:
            setText(f.column, kMale);
            break;
        case PartyField::Input::Wage:
            setText(f.column, QStringLiteral("0"));
            break;
        default:
            setText(f.column, QString());
        }
    }
}

void PartyEditDialog::save()
{
    runCommand(this, [this] { saveNow(); });
}

void PartyEditDialog::saveNow()
{
    // Numeric fields are normalised first, so values() reads the same text that the checks and the
    // write then use.
    for (const PartyField& f : m_kind.fields)
        if (auto* n = qobject_cast<NumericEdit*>(input(f.column)))
            n->normalise();
    const parties::PartyValues v = values();
    // Checks for adding use the party view's connection; checks for changing use only the values.
    const auto refusal = m_state == State::Add
                             ? parties::checkAdd(*partyView(m_kind)->connection(), m_kind, v)
                             : parties::checkChange(m_kind, v);
    if (refusal) {
        showRefusal(this, *refusal);
        // Focus goes to the refused field's input when there is one, and nothing is written.
        if (QWidget* w = input(refusal->field))
            w->setFocus();
        return;
    }
    if (m_state == State::Add) {
        parties::appendParty(*partyView(m_kind), m_kind, v);
        // The dialog stays open for the next party.
        clearFields();
        // The kind must have an input under nameColumn here, because the result is used without a
        // check.
        input(m_kind.nameColumn)->setFocus();
    } else {
        parties::rewriteCurrent(*partyView(m_kind), m_kind, v);
        accept();
    }
}

TFtjghs1::TFtjghs1(State state, QWidget* parent) : PartyEditDialog(PartyType::Supplier, state, parent) {}
TFtjkh1::TFtjkh1(State state, QWidget* parent) : PartyEditDialog(PartyType::Customer, state, parent) {}
TFtjyg1::TFtjyg1(State state, QWidget* parent) : PartyEditDialog(PartyType::Employee, state, parent) {}

// Employee, and any type not listed, gets the employee dialog.
std::unique_ptr<PartyEditDialog> makeEditDialog(PartyType type, PartyEditDialog::State state, QWidget* parent)
{
    switch (type) {
    case PartyType::Supplier:
        return std::make_unique<TFtjghs1>(state, parent);
    case PartyType::Customer:
        return std::make_unique<TFtjkh1>(state, parent);
    case PartyType::Employee:
        break;
    }
    return std::make_unique<TFtjyg1>(state, parent);
}

// ---------------------------------------------------------------------------------------------------------
// Query dialog

PartyQueryDialog::PartyQueryDialog(PartyType type, QWidget* parent) : QDialog(parent), m_kind(partyKind(type))
{
    setWindowTitle(QStringLiteral("按条件查询"));
    auto* grid = new QGridLayout;
    QVector<QWidget*> chain;
    // Grid row i and m_inputs index i both follow queryFields order, which values() and input(i)
    // rely on.
    for (int i = 0; i < m_kind.queryFields.size(); ++i) {
        const PartyQueryField& f = m_kind.queryFields[i];
        QWidget* in = nullptr;
        // Choice fields become a drop-down of their fixed choices, starting on the first one; all
        // other fields get a free line edit.
        if (f.match == PartyQueryField::Match::Choice) {
            auto* c = new QComboBox(this);
            c->addItems(f.choices);
            in = c;
        } else {
            in = new QLineEdit(this);
        }
        in->setObjectName(f.column);
        auto* label = new QLabel(f.label, this);
        label->setBuddy(in);
        grid->addWidget(label, i, 0);
        grid->addWidget(in, i, 1);
        m_inputs << in;
        chain << in;
    }
    auto* query = plainButton(QStringLiteral("查询"), this);
    auto* close = plainButton(QStringLiteral("关闭"), this);
    connect(query, &QPushButton::clicked, this, &PartyQueryDialog::runQuery);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    new EnterChain(this, chain, [this] { runQuery(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(query);
    buttons->addWidget(close);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(buttons);
    if (!m_inputs.isEmpty())
        m_inputs.first()->setFocus();
}

void PartyQueryDialog::setValue(int i, const QString& text)
{
    if (QWidget* w = input(i))
        setInputText(w, text);
}

QStringList PartyQueryDialog::values() const
{
    QStringList v;
    for (const QWidget* w : m_inputs)
        v << inputText(w);
    return v;
}

void PartyQueryDialog::runQuery()
{
    // The dialog closes as accepted only when runCommand reports success; otherwise it stays open
    // with its inputs.
    if (runCommand(this, [this] { parties::runQuery(*partyView(m_kind), m_kind, values()); }))
        accept();
}

namespace {

// Matches only the supplier and customer kinds, so any other marker throws.
PartyType companyByMarker(const QString& marker)
{
    for (PartyType t : {PartyType::Supplier, PartyType::Customer})
        if (partyKind(t).queryMarker == marker)
            return t;
    throw std::invalid_argument("the query dialog takes the marker \"ghs\" or \"kh\", not " +
                                marker.toStdString());
}

} // namespace

TFcxghs1::TFcxghs1(const QString& marker, QWidget* parent)
    : PartyQueryDialog(companyByMarker(marker), parent), m_marker(marker)
{}

TFcxyg1::TFcxyg1(QWidget* parent) : PartyQueryDialog(PartyType::Employee, parent) {}

// Suppliers and customers pass their kind's queryMarker, which companyByMarker maps back to the
// same type.
std::unique_ptr<PartyQueryDialog> makeQueryDialog(PartyType type, QWidget* parent)
{
    if (type == PartyType::Employee)
        return std::make_unique<TFcxyg1>(parent);
    return std::make_unique<TFcxghs1>(partyKind(type).queryMarker, parent);
}
