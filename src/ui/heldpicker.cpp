/*
 * Lists the held, unaudited documents of an entry screen's kind and loads the chosen one back into
 * that screen. The picker shares the kind's header query from sharedviews. The grid is bound to
 * that query, query refills it through helddocuments::list, and choose passes it with the screen's
 * working set to helddocuments::takeUp. When the picker opens, it copies the screen's party text
 * into the filter, resets the dates and lists at once. The three named subclasses differ only in
 * the names, labels and grid party title they pass.
 */
#include "ui/heldpicker.h"
#include "ui/sharedviews.h"

#include "app/datamodule.h"
#include "store/helddocuments.h"
#include "store/ui/daterange.h"
#include "ui/dbgrid.h"
#include "ui/documentscreen.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"

#include <QCheckBox>
#include <QDateEdit>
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

// The party column's field comes from the document kind and its title from the caller, so one
// column list serves customers, suppliers and reasons.
QVector<GridColumn> heldColumns(const DocumentKind& kind, const QString& partyLabel)
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    return {c(u"shbj", u"审核", 60),     c(u"rq", u"日期", 80),
            c(u"dh", u"单号", 120),      GridColumn{kind.partyColumn(), partyLabel, 150},
            c(u"hjsl", u"合计数量", 70), c(u"hjje", u"合计金额", 80),
            c(u"jsr", u"经办人", 70)};
}

} // namespace

// The marker is read once from the kind of the screen's working set and stays fixed for the
// dialog's life.
HeldPicker::HeldPicker(DocumentScreen& screen, const HeldPickerSpec& spec, QWidget* parent)
    : QDialog(parent), m_screen(screen), m_marker(screen.workingLines().kind().pickerMode)
{
    setObjectName(spec.objectName);
    setWindowTitle(spec.title);

    QLineEdit* kh = partyBox = new QLineEdit(this);
    kh->setObjectName(spec.partyBoxName);
    auto* khLabel = new QLabel(spec.partyLabel, this);
    khLabel->setBuddy(kh);
    dates = new DateRangeBox(this, s(u"日期"));
    queryButton = plainButton(s(u"查询"), this);
    chooseButton = plainButton(s(u"选择"), this);
    closeButton = plainButton(s(u"关闭"), this);
    grid = new DBGrid(this);
    // The grid shows the same header query that query() refills, so each listing appears without
    // rebinding. A spec without a party title falls back to the label.
    grid->bind(sharedviews::headers(m_screen.workingLines().kind()),
               heldColumns(m_screen.workingLines().kind(),
                           spec.partyTitle.isEmpty() ? spec.partyLabel : spec.partyTitle));
    grid->queryModel()->setMarkUnaudited(true);

    auto* row = new QHBoxLayout;
    row->addWidget(khLabel);
    row->addWidget(kh, 1);
    row->addWidget(dates);
    row->addWidget(queryButton);
    row->addWidget(chooseButton);
    row->addWidget(closeButton);
    auto* top = new QVBoxLayout(this);
    top->addLayout(row);
    top->addWidget(grid, 1);
    resize(720, 400);

    connect(queryButton, &QPushButton::clicked, this, &HeldPicker::query);
    connect(chooseButton, &QPushButton::clicked, this, &HeldPicker::choose);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid, &DBGrid::rowActivated, this, &HeldPicker::choose);
    const auto next = [](QWidget* w) { return [w] { w->setFocus(); }; };
    // Enter in the party box lists at once. In the date fields it walks from the tick box through
    // both dates to the grid. In the grid it chooses, as row activation does.
    new EnterChain(this, {EnterChain::Step{kh, [this] { query(); }},
                          EnterChain::Step{dates->checkBox(), next(dates->fromEdit())},
                          EnterChain::Step{dates->fromEdit(), next(dates->toEdit())},
                          EnterChain::Step{dates->toEdit(), next(grid)},
                          EnterChain::Step{grid, [this] { choose(); }}});

    // The filter starts from the screen's party text before the first listing runs.
    kh->setText(m_screen.party->text());
    dates->reset();
    query();
}

void HeldPicker::query()
{
    runCommand(this, [this] {
        std::optional<std::pair<QDate, QDate>> range;
        // The date range is passed only when its box is ticked; otherwise no range goes to the
        // listing.
        if (dates->isChecked())
            range = std::make_pair(dates->from(), dates->to());
        helddocuments::list(*sharedviews::headers(m_screen.workingLines().kind()),
                            m_screen.workingLines().kind(), partyBox->text(), range);
    });
    // Focus moves to the grid after every listing, so a following Enter chooses.
    grid->setFocus();
}

void HeldPicker::choose()
{
    // accept() runs only after runCommand has returned and only if the take-up got through, so a
    // refusal or a failure leaves the dialog open.
    bool chosen = false;
    runCommand(this, [&] {
        const QueryObject& headers = *sharedviews::headers(m_screen.workingLines().kind());
        // takeUp is given the screen's working set and the header query the grid shows; it yields
        // the document taken up or the refusal that stopped it.
        const Checked<helddocuments::TakenUp> t = helddocuments::takeUp(m_screen.workingLines(), headers);
        if (!t) {
            showRefusal(this, t.refusal());
            return;
        }
        m_screen.showTakenUp(*t);
        chosen = true;
    });
    if (chosen)
        accept();
}

TFxzxs1::TFxzxs1(DocumentScreen& screen, QWidget* parent)
    : HeldPicker(screen, {s(u"TFxzxs1"), s(u"选择销售挂单（未审销售单）"), s(u"客户"), s(u"kh"), QString()},
                 parent)
{
    // The base builds everything; the subclass only exposes the filter box under its own member
    // name as well.
    kh = partyBox;
}

TFxzcg1::TFxzcg1(DocumentScreen& screen, QWidget* parent)
    : HeldPicker(screen,
                 {s(u"TFxzcg1"), s(u"选择采购挂单（未审采购单）"), s(u"厂商"), s(u"Edit2"), QString()},
                 parent)
{
    Edit2 = partyBox;
}

// Only this picker passes a grid party title, so its column reads 异动原因 while its filter label
// reads 原因.
TFxzrk1::TFxzrk1(DocumentScreen& screen, QWidget* parent)
    : HeldPicker(screen,
                 {s(u"TFxzrk1"), s(u"选择异动挂单（未审异动单）"), s(u"原因"), s(u"Edit2"), s(u"异动原因")},
                 parent)
{
    Edit2 = partyBox;
}
