/*
 * A modal picker for one kind of party. It lists the kind's shared view in a grid and lists it
 * again on every change of the search text. On a choice it hands the current row and the asking
 * screen's marker to the party rules, which write it into the PartyPickTarget. pickParty builds
 * the concrete picker for the type, runs it through prompt() and reports whether it was accepted.
 * The view is the one the list screen and dialogs use, so the listings here change the rows they
 * show too.
 */
#include "masterdata/ui/partypicker.h"
#include "masterdata/ui/partyview.h"
#include "ui/enterchain.h"

#include "masterdata/partyrules.h"
#include "masterdata/ui/partydialogs.h"
#include "ui/dbgrid.h"
#include "ui/prompt.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace {} // namespace

PartyPicker::PartyPicker(PartyType type, const QString& marker, PartyPickTarget& target, QWidget* parent)
    : QDialog(parent), m_kind(partyKind(type)), m_marker(marker), m_target(target)
{
    // The marker is checked before any widget is built, so an unknown one throws from the
    // constructor and no dialog is shown.
    if (!m_kind.marker(marker))
        throw std::invalid_argument("the picker " + m_kind.pickerTitle.toStdString() +
                                    " was opened with the unknown marker " + marker.toStdString());
    setWindowTitle(m_kind.pickerTitle);

    m_search = new QLineEdit(this);
    auto* searchLabel = new QLabel(m_kind.searchLabel, this);
    searchLabel->setBuddy(m_search);
    m_grid = new DBGrid(this);
    m_grid->bind(partyView(m_kind), m_kind.pickerColumns);
    auto* chooseButton = plainButton(QStringLiteral("选择"), this);
    auto* addButton = plainButton(QStringLiteral("新增"), this);
    auto* closeButton = plainButton(QStringLiteral("关闭"), this);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(chooseButton);
    buttons->addWidget(addButton);
    buttons->addWidget(closeButton);
    auto* top = new QVBoxLayout(this);
    top->addLayout(searchRow);
    top->addWidget(m_grid, 1);
    top->addLayout(buttons);
    resize(700, 420);

    // The picker's first listing; failures are reported over the picker through runCommand.
    runCommand(this, [this] { parties::pickerListing(*partyView(m_kind), m_kind); });
    // Incremental search by part of the name.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Every change lists again at once, with no pause. Capturing text by reference holds
        // because runCommand runs the inner lambda before the slot returns.
        runCommand(this, [&] { parties::search(*partyView(m_kind), m_kind, text); });
    });
    connect(chooseButton, &QPushButton::clicked, this, &PartyPicker::choose);
    connect(addButton, &QPushButton::clicked, this, &PartyPicker::addParty);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &DBGrid::rowActivated, this, &PartyPicker::choose);
    // Enter in the search field or in the grid chooses, as the "选择" button does.
    new EnterChain(this, {EnterChain::Step{m_search, [this] { choose(); }},
                          EnterChain::Step{m_grid, [this] { choose(); }}});
    m_search->setFocus();
}

void PartyPicker::choose()
{
    // An empty listing warns with the kind's message and leaves the dialog open.
    if (parties::listedCount(*partyView(m_kind)) == 0) {
        warn(this, m_kind.nothingToChoose);
        return;
    }
    // The dialog is accepted only when runCommand reports success, so a refused choice keeps the
    // picker open for another row.
    if (runCommand(this, [this] { parties::choose(*partyView(m_kind), m_kind, m_marker, m_target); }))
        accept();
}

void PartyPicker::addParty()
{
    runCommand(this, [this] {
        // The same add dialog the list screen opens; nothing here lists the view again afterwards.
        auto d = makeEditDialog(m_kind.type, PartyEditDialog::State::Add, this);
        prompt().exec(d.get());
    });
}

TFghs2::TFghs2(const QString& marker, PartyPickTarget& target, QWidget* parent)
    : PartyPicker(PartyType::Supplier, marker, target, parent)
{}

TFkh2::TFkh2(const QString& marker, PartyPickTarget& target, QWidget* parent)
    : PartyPicker(PartyType::Customer, marker, target, parent)
{}

TFyg2::TFyg2(const QString& marker, PartyPickTarget& target, QWidget* parent)
    : PartyPicker(PartyType::Employee, marker, target, parent)
{}

bool pickParty(PartyType type, const QString& marker, PartyPickTarget& target, QWidget* parent)
{
    // chosen stays false when the picker is closed without a choice, or when building it throws
    // (an unknown marker) before exec is reached.
    bool chosen = false;
    runCommand(parent, [&] {
        std::unique_ptr<PartyPicker> p;
        switch (type) {
        case PartyType::Supplier:
            p = std::make_unique<TFghs2>(marker, target, parent);
            break;
        case PartyType::Customer:
            p = std::make_unique<TFkh2>(marker, target, parent);
            break;
        case PartyType::Employee:
            p = std::make_unique<TFyg2>(marker, target, parent);
            break;
        }
        // The picker lives only for this call: the unique_ptr deletes it once exec returns.
        chosen = prompt().exec(p.get()) == QDialog::Accepted;
    });
    return chosen;
}
