/*
 * A document entry window. It builds the header, line and money fields, a grid bound to the
 * working lines, and buttons and function keys that start, take up, print, settle and hold
 * documents and add, change or delete lines. The constructor builds the widgets, wires signals and
 * the Enter chain, then asks for a document number and starts the working lines with it. Typing a
 * code runs a lookup that keeps the matched offer for addLine. Each line change recomputes the
 * totals, and on a document with money the total and rounding-off drive the receivable, which
 * drives the received amount. Refusals show a message and either focus the named field or close
 * the window.
 */
#include "ui/documentscreen.h"

#include "store/clock.h"
#include "store/entrymoney.h"
#include "store/guards.h"
#include "store/numbering.h"
#include "store/ui/numericedit.h"
#include "ui/dbgrid.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"
#include "ui/shell.h"
#include "ui/shopinfo.h"
#include "ui/tfdypreview1.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Wraps a UTF-16 literal (u"...") as a QString; every field name and caption here goes through it.
QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// The text that numeric fields and totals start from and are reset to.
QString zero()
{
    return QStringLiteral("0");
}

// The grid's columns over the working lines: code, name, unit, quantity, price and amount, with
// pixel widths.
QVector<GridColumn> lineColumns()
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    return {c(u"txm", u"编码", 110), c(u"ppgg", u"商品名称", 230), c(u"dw", u"单位", 50),
            c(u"sl", u"数量", 70),   c(u"jg", u"单价", 70),        c(u"je", u"金额", 80)};
}

} // namespace

// The order matters: build creates the widgets and binds the grid to m_lines, connectFields wires
// them, and only then does startDocument write into them and fetch a number.
DocumentScreen::DocumentScreen(DocumentScreenSpec spec, QWidget* parent)
    : ChildForm(parent), m_spec(std::move(spec)),
      m_lines(std::make_unique<WorkingLines>(shell::session(), documentKind(m_spec.kind)))
{
    setObjectName(m_spec.objectName);
    build();
    connectFields();
    startDocument();
}

void DocumentScreen::build()
{
    // The object name is what fieldNamed later looks up when a refusal names a field, so it must
    // match the stored field names.
    const auto edit = [this](const QString& name, const QString& hint = QString()) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setToolTip(hint);
        return e;
    };
    // A NumericEdit that starts at "0"; Sign decides whether a minus is accepted.
    const auto number = [this](const QString& name, NumericEdit::Sign sign, const QString& hint = QString()) {
        auto* e = new NumericEdit(sign, this);
        e->setObjectName(name);
        e->setToolTip(hint);
        e->setText(zero());
        return e;
    };
    // Buttons never take focus, so clicking one leaves the cursor in the field being edited.
    const auto button = [this](const QString& name, const QString& text, const QString& hint) {
        QPushButton* b = plainButton(text, this);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    // The number is never typed: it comes from numbering in startDocument or afterSave.
    dh = edit(s(u"dh"));
    dh->setReadOnly(true);
    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(s(u"DateTimePicker1"));
    DateTimePicker1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateTimePicker1->setCalendarPopup(true);
    jsr = edit(s(u"jsr"));
    jsr->setReadOnly(true);
    // The party field's name and hint come from the spec; unless partyTyped is set, only the
    // pickers fill it.
    party = edit(m_spec.partyField, m_spec.partyHint);
    party->setReadOnly(!m_spec.partyTyped);
    txm = edit(s(u"txm"));
    ppgg = edit(s(u"ppgg"));
    ppgg->setReadOnly(true);
    // The price is unsigned, but the quantity may be negative; negative-quantity lines show red in
    // the grid.
    jg = number(s(u"jg"), NumericEdit::Sign::Unsigned);
    sl = number(s(u"sl"), NumericEdit::Sign::Signed, m_spec.quantityHint);
    kcsl = edit(s(u"kcsl"), s(u"库存数量"));
    kcsl->setReadOnly(true);
    kcsl->setFocusPolicy(Qt::NoFocus);
    kcsl->setStyleSheet(QStringLiteral("color: purple;"));
    kcsl->setText(zero());
    // The unit and cost fields stay hidden and are filled by lookUp from the matched offer.
    dw = edit(s(u"dw"));
    dw->hide();
    cbjg = edit(s(u"cbjg"));
    cbjg->hide();
    cbjg->setText(zero());
    yhe = number(s(u"yhe"), NumericEdit::Sign::Signed, s(u"正负方向必须跟总金额一致"));
    // Read-only because connectFields computes it from the total and the rounding-off.
    receivable = number(m_spec.receivableField, NumericEdit::Sign::Signed, m_spec.receivableHint);
    receivable->setReadOnly(true);
    received = number(m_spec.receivedField, NumericEdit::Sign::Signed, m_spec.receivedHint);
    bz = edit(s(u"bz"));
    // The explanation field exists only when the spec gives one; the layout checks the pointer
    // before placing it.
    if (!m_spec.explanation.isEmpty()) {
        sm = edit(s(u"sm"));
        sm->setReadOnly(true);
        sm->setFocusPolicy(Qt::NoFocus);
        sm->setText(m_spec.explanation);
    }
    hjsl = edit(s(u"hjsl"));
    hjsl->setReadOnly(true);
    hjsl->setFocusPolicy(Qt::NoFocus);
    hjje = edit(s(u"hjje"));
    hjje->setReadOnly(true);
    hjje->setFocusPolicy(Qt::NoFocus);

    Label1 = new QLabel(m_spec.caption, this);
    Label1->setObjectName(s(u"Label1"));
    // The caption is drawn bold and six points larger than the default font.
    QFont big = Label1->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label1->setFont(big);
    ztbj = new QLabel(this);
    ztbj->setObjectName(s(u"ztbj"));
    shbj = new QLabel(audit::notAudited(), this);
    shbj->setObjectName(s(u"shbj"));
    shbj->setStyleSheet(QStringLiteral("color: red;"));

    grid = new DBGrid(this);
    // The grid shows the working lines directly, so adding or deleting a line there shows at once.
    grid->bind(m_lines->lines(), lineColumns());
    grid->queryModel()->setRedRule(rowrules::negative(s(u"sl")));
    grid->setToolTip(s(u"双点列表可修改明细"));
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The context menu's delete runs the same slot as SB2 and F11.
    deleteLineAction = new QAction(s(u"删除明细"), grid);
    grid->addAction(deleteLineAction);

    BB1 = button(s(u"BB1"), s(u"开单-F5"), s(u"新增单据"));
    BB2 = button(s(u"BB2"), s(u"取单-F6"), s(u"打开挂单"));
    BB3 = button(s(u"BB3"), s(u"打印-F7"), s(u"打印单据"));
    BB4 = button(s(u"BB4"), s(u"结单-F8"), s(u"正式保存并审核，收款，过帐"));
    BB5 = button(s(u"BB5"), s(u"挂单-F9"), s(u"临时保存不审核，不收款，不过帐"));
    BB6 = button(s(u"BB6"), s(u"关闭-ESC"), QString());
    SB1 = button(s(u"SB1"), s(u"F10"), s(u"新增明细"));
    SB2 = button(s(u"SB2"), s(u"F11"), s(u"删除明细"));
    SB3 = button(s(u"SB3"), s(u"F12"), s(u"修改明细"));
    SpeedButton1 = button(s(u"SpeedButton1"), s(u"…"), s(u"选择经办人"));
    SpeedButton2 = button(s(u"SpeedButton2"), s(u"…"), m_spec.partyButtonHint);
    SpeedButton3 = button(s(u"SpeedButton3"), s(u"…"), s(u"选择商品"));

    // Layout: buttons on top, the header fields, the line fields, the grid, the totals and money fields.
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BB1, BB2, BB3, BB4, BB5, BB6})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* labels = new QVBoxLayout;
    labels->addWidget(Label1);
    auto* marks = new QHBoxLayout;
    marks->addWidget(ztbj);
    marks->addWidget(shbj);
    labels->addLayout(marks);
    buttons->addLayout(labels);

    auto* head = new QGridLayout;
    // Each logical column takes three grid columns (label, widget, optional button); for example
    // column 2 uses grid columns 6, 7 and 8.
    const auto put = [head](int row, int col, const QString& label, QWidget* w, QWidget* extra = nullptr) {
        auto* l = new QLabel(label);
        l->setBuddy(w);
        head->addWidget(l, row, col * 3);
        head->addWidget(w, row, col * 3 + 1);
        if (extra)
            head->addWidget(extra, row, col * 3 + 2);
    };
    // The number takes the button column beside it too, so the whole of it shows.
    {
        auto* l = new QLabel(s(u"单号"));
        l->setBuddy(dh);
        head->addWidget(l, 0, 0);
        head->addWidget(dh, 0, 1, 1, 2);
    }
    put(0, 1, s(u"日期"), DateTimePicker1);
    put(0, 2, s(u"经办人"), jsr, SpeedButton1);
    put(1, 0, m_spec.partyLabel, party, SpeedButton2);
    put(1, 1, s(u"备注"), bz);
    put(2, 0, s(u"编码"), txm, SpeedButton3);
    put(2, 1, s(u"品名"), ppgg);
    put(2, 2, s(u"单价"), jg);
    put(3, 0, s(u"数量"), sl, kcsl);
    auto* lineButtons = new QHBoxLayout;
    for (QPushButton* b : {SB1, SB2, SB3})
        lineButtons->addWidget(b);
    // Row 3, grid columns 3 to 5: the line buttons take the second logical column's three slots.
    head->addLayout(lineButtons, 3, 3, 1, 3);
    if (sm) {
        // The explanation reads as one line across the line fields.
        auto* l = new QLabel(s(u"异动说明"));
        l->setBuddy(sm);
        head->addWidget(l, 4, 0);
        head->addWidget(sm, 4, 1, 1, 5);
    }

    auto* foot = new QGridLayout;
    const bool money = m_spec.hasMoney;
    // Each foot field takes two grid columns; columns 2 and up (rounding-off, receivable,
    // received) are hidden when the document has no money.
    const auto putFoot = [foot, money](int col, const QString& label, QWidget* w) {
        auto* l = new QLabel(label);
        l->setBuddy(w);
        foot->addWidget(l, 0, col * 2);
        foot->addWidget(w, 0, col * 2 + 1);
        // The money fields of a document without money stay "0", unseen.
        if (!money && col >= 2) {
            l->hide();
            w->hide();
        }
    };
    putFoot(0, s(u"总数量:"), hjsl);
    putFoot(1, s(u"总金额:"), hjje);
    putFoot(2, s(u"抹零额"), yhe);
    putFoot(3, m_spec.receivableLabel, receivable);
    putFoot(4, m_spec.receivedLabel, received);

    auto* top = new QVBoxLayout(this);
    top->addLayout(buttons);
    top->addLayout(head);
    top->addWidget(grid, 1);
    top->addLayout(foot);
    resize(780, 520);

    // Tab runs from the header through the line fields to the money fields and the remark; stock,
    // totals and hidden fields are left out.
    setTabOrder(dh, DateTimePicker1);
    setTabOrder(DateTimePicker1, jsr);
    setTabOrder(jsr, party);
    setTabOrder(party, txm);
    setTabOrder(txm, ppgg);
    setTabOrder(ppgg, jg);
    setTabOrder(jg, sl);
    setTabOrder(sl, yhe);
    setTabOrder(yhe, receivable);
    setTabOrder(receivable, received);
    setTabOrder(received, bz);
}

void DocumentScreen::connectFields()
{
    connect(BB1, &QPushButton::clicked, this, &DocumentScreen::newDocument);
    connect(BB2, &QPushButton::clicked, this, &DocumentScreen::takeUp);
    connect(BB3, &QPushButton::clicked, this, &DocumentScreen::print);
    connect(BB4, &QPushButton::clicked, this, &DocumentScreen::settle);
    connect(BB5, &QPushButton::clicked, this, &DocumentScreen::hold);
    connect(BB6, &QPushButton::clicked, this, &DocumentScreen::closeForm);
    connect(SB1, &QPushButton::clicked, this, &DocumentScreen::addLine);
    connect(SB2, &QPushButton::clicked, this, &DocumentScreen::deleteLine);
    connect(SB3, &QPushButton::clicked, this, &DocumentScreen::changeLine);
    connect(deleteLineAction, &QAction::triggered, this, &DocumentScreen::deleteLine);
    connect(grid, &DBGrid::rowActivated, this, &DocumentScreen::changeLine);
    connect(SpeedButton1, &QPushButton::clicked, this, &DocumentScreen::pickHandler);
    connect(SpeedButton2, &QPushButton::clicked, this, &DocumentScreen::pickParty);
    connect(SpeedButton3, &QPushButton::clicked, this, &DocumentScreen::pickProduct);
    // The handler and party fields open their pickers on a double-click, caught in eventFilter.
    jsr->installEventFilter(this);
    party->installEventFilter(this);

    // Every change of the code reruns the lookup, including the clearing in addLine, which is how
    // the product fields empty after a line is added.
    connect(txm, &QLineEdit::textChanged, this, &DocumentScreen::lookUp);
    // The receivable is total − rounding-off; the received amount follows the receivable.
    if (m_spec.hasMoney) {
        const auto followTotal = [this] {
            receivable->setText(entrymoney::receivableText(hjje->text(), yhe->text()));
        };
        connect(hjje, &QLineEdit::textChanged, this, followTotal);
        connect(yhe, &QLineEdit::textChanged, this, followTotal);
        // The received amount is overwritten whenever the receivable changes, so a typed received
        // amount survives only until the total or the rounding-off changes again.
        connect(receivable, &QLineEdit::textChanged, received, &QLineEdit::setText);
    }

    // What Enter does in each field: move on, open the picker of a blank field, add the line, settle.
    using Action = std::function<void()>;
    const auto focus = [](QWidget* w) { return Action([w] { w->setFocus(); }); };
    // Enter in a blank field opens its picker; otherwise it moves to the next field.
    const auto pickOr = [this](QLineEdit* field, void (DocumentScreen::*pick)(), QWidget* next) {
        return Action([this, field, pick, next] {
            if (field->text().trimmed().isEmpty())
                (this->*pick)();
            else
                next->setFocus();
        });
    };
    const Action add = [this] { addLine(); };
    // Enter in the remark settles the document when the spec says so; otherwise it returns to the
    // code for another line.
    const Action last = m_spec.remarkSettles ? Action([this] { settle(); }) : focus(txm);
    using Step = EnterChain::Step;
    // For the code, the blank check is on the product name: a code that matched nothing opens the
    // product picker, and a matched one goes on to the quantity.
    new EnterChain(this,
                   {Step{dh, focus(jsr)}, Step{DateTimePicker1, focus(jsr)},
                    Step{jsr, pickOr(jsr, &DocumentScreen::pickHandler, party)},
                    Step{party, pickOr(party, &DocumentScreen::pickParty, txm)},
                    Step{txm, pickOr(ppgg, &DocumentScreen::pickProduct, sl)}, Step{ppgg, focus(sl)},
                    Step{jg, m_spec.priceAddsLine ? add : focus(sl)}, Step{sl, add}, Step{yhe, focus(bz)},
                    Step{receivable, focus(bz)}, Step{received, focus(bz)}, Step{bz, last}});
}

bool DocumentScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The double-click is consumed so the line edit does not also select text.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == jsr) {
            pickHandler();
            return true;
        }
        if (watched == party) {
            pickParty();
            return true;
        }
    }
    return ChildForm::eventFilter(watched, event);
}

void DocumentScreen::keyPressEvent(QKeyEvent* e)
{
    // The fields leave the function keys to the window, which runs the command of each.
    using Slot = void (DocumentScreen::*)();
    // Only unmodified or keypad presses run a command; Shift+F5 and the like fall through to
    // ChildForm.
    static const struct
    {
        int key;
        Slot run;
    } keys[] = {{Qt::Key_F5, &DocumentScreen::newDocument}, {Qt::Key_F6, &DocumentScreen::takeUp},
                {Qt::Key_F7, &DocumentScreen::print},       {Qt::Key_F8, &DocumentScreen::settle},
                {Qt::Key_F9, &DocumentScreen::hold},        {Qt::Key_F10, &DocumentScreen::addLine},
                {Qt::Key_F11, &DocumentScreen::deleteLine}, {Qt::Key_F12, &DocumentScreen::changeLine}};
    if (e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier) {
        for (const auto& k : keys) {
            if (e->key() == k.key) {
                (this->*k.run)();
                e->accept();
                return;
            }
        }
    }
    ChildForm::keyPressEvent(e);
}

QWidget* DocumentScreen::fieldNamed(const QString& name) const
{
    // A refusal with no field name moves no focus.
    if (name.isEmpty())
        return nullptr;
    return findChild<QWidget*>(name);
}

void DocumentScreen::refuse(const Refusal& r)
{
    showRefusal(this, r);
    // A guard or the day's last number: the screen cannot go on.
    if (r.warning && (r.message == m_lines->kind().dataGuard || r.message == guards::dailyLimitReached())) {
        // While opening, the screen is not in its child window yet: it closes once it is.
        if (isVisible())
            closeForm();
        else
            QMetaObject::invokeMethod(this, &ChildForm::closeForm, Qt::QueuedConnection);
        return;
    }
    if (QWidget* w = fieldNamed(r.field))
        w->setFocus();
}

void DocumentScreen::setTitles()
{
    setWindowTitle(m_lines->title());
    ztbj->setText(m_lines->stateText());
}

// Aggregate order: number, date, handler, party, remark, quantity and amount totals, rounding-off,
// receivable, received.
documententry::Fields DocumentScreen::fields() const
{
    return {dh->text(),         DateTimePicker1->date(),
            jsr->text(),        party->text(),
            bz->text(),         hjsl->text(),
            hjje->text(),       yhe->text(),
            receivable->text(), received->text()};
}

// Every command calls this first, so the numeric fields are normalised before anything reads them.
void DocumentScreen::normaliseNumbers()
{
    for (NumericEdit* e : {jg, sl, yhe, receivable, received})
        e->normalise();
}

// The shared code is cleared first and set only when several products match, so pickProduct sees
// it only for the code just typed.
void DocumentScreen::lookUp(const QString& code)
{
    m_sharedCode.clear();
    runCommand(this, [&] {
        const documententry::CodeMatch m =
            documententry::matchCode(m_lines->connection(), m_lines->kind(), code);
        m_offer = m.offer;
        if (m.several)
            m_sharedCode = code;
    });
    // Without a match, the product fields go blank and the prices and stock go to "0", so addLine
    // gets no offer.
    if (m_offer) {
        ppgg->setText(m_offer->ppgg);
        dw->setText(m_offer->dw);
        cbjg->setText(m_offer->cost.toTotal());
        jg->setText(m_offer->price.toTotal());
        kcsl->setText(m_offer->kcsl.toTotal());
    } else {
        ppgg->clear();
        dw->clear();
        cbjg->setText(zero());
        jg->setText(zero());
        kcsl->setText(zero());
    }
}

// Resets every field, dates the document today and focuses the handler, then asks for the next
// number; the working lines start only if one was given.
void DocumentScreen::startDocument()
{
    setWindowTitle(m_lines->kind().titleNew);
    ztbj->setText(s(u"新增"));
    DateTimePicker1->setDate(Clock::today());
    for (QLineEdit* e : {jsr, party, bz, txm, ppgg, dw})
        e->clear();
    for (QLineEdit* e : {static_cast<QLineEdit*>(yhe), static_cast<QLineEdit*>(received), kcsl, cbjg,
                         static_cast<QLineEdit*>(jg), static_cast<QLineEdit*>(sl), hjsl, hjje})
        e->setText(zero());
    receivable->setText(zero());
    m_offer.reset();
    jsr->setFocus();
    runCommand(this, [this] {
        const Checked<QString> n = numbering::next(shell::session(), m_lines->kind());
        if (!n) {
            // With no number the field stays empty and the refusal may close the window, as with
            // the daily limit.
            dh->clear();
            refuse(n.refusal());
            return;
        }
        dh->setText(*n);
        m_lines->startNew(*n);
        setTitles();
    });
}

// The totals are computed from the working lines; on a money document the new amount total updates
// the receivable through the link in connectFields.
void DocumentScreen::showTotals()
{
    runCommand(this, [this] {
        const WorkingLines::Totals t = documententry::totals(*m_lines);
        hjsl->setText(t.quantity.toTotal());
        hjje->setText(t.amount.toTotal());
    });
}

void DocumentScreen::showTakenUp(const helddocuments::TakenUp& t)
{
    setTitles();
    DateTimePicker1->setDate(t.rq);
    dh->setText(t.dh);
    party->setText(t.party);
    jsr->setText(t.jsr);
    bz->setText(t.bz);
    // The stored totals first: the rounding-off then gives the receivable, and the received amount is
    // set last, so the screen shows the stored values.
    hjsl->setText(t.hjsl);
    hjje->setText(t.hjje);
    yhe->setText(t.yhe);
    receivable->setText(t.due);
    received->setText(t.settled);
    // The totals are then recomputed from the taken-up lines.
    showTotals();
}

void DocumentScreen::newDocument()
{
    normaliseNumbers();
    // The open-data check comes before abandoning; failing it refuses with the data guard, which
    // closes the window.
    if (auto r = guards::requireOpen(m_lines->lines(), m_lines->kind().dataGuard)) {
        refuse(*r);
        return;
    }
    // A new document starts only if abandoning the current lines went through.
    if (runCommand(this, [this] { m_lines->abandon(); }))
        startDocument();
}

void DocumentScreen::takeUp()
{
    normaliseNumbers();
    // With no takeUp in the spec, F6 does nothing.
    if (m_spec.takeUp)
        m_spec.takeUp(*this);
}

void DocumentScreen::changeLine()
{
    normaliseNumbers();
    if (auto r = guards::requireOpen(m_lines->lines(), m_lines->kind().dataGuard)) {
        refuse(*r);
        return;
    }
    bool empty = false;
    runCommand(this, [&] {
        // ensureCurrent runs before the empty check so that the change acts on a current line.
        m_lines->ensureCurrent();
        empty = m_lines->lines()->isEmpty();
    });
    if (empty) {
        warn(this, s(u"没有明细可修改！"));
        return;
    }
    if (m_spec.changeLine)
        m_spec.changeLine(*this);
}

void DocumentScreen::addLine()
{
    normaliseNumbers();
    runCommand(this, [this] {
        // The returned texts are the price and quantity to show after the line is stored; on a
        // refusal the fields keep what was typed.
        const Checked<documententry::LineTexts> t =
            documententry::addLine(*m_lines, m_offer, jg->text(), sl->text());
        if (!t) {
            refuse(t.refusal());
            return;
        }
        jg->setText(t->jg);
        sl->setText(t->sl);
        // Emptying the code empties the product through the lookup; the quantity stays for the next line.
        txm->clear();
        txm->setFocus();
        showTotals();
    });
}

void DocumentScreen::deleteLine()
{
    normaliseNumbers();
    runCommand(this, [this] {
        // Checked first, then confirmed; answering no leaves the lines untouched.
        if (auto r = documententry::checkDeleteLine(*m_lines)) {
            refuse(*r);
            return;
        }
        if (!confirm(this, s(u"确定要删除此明细么？")))
            return;
        if (auto r = documententry::deleteLine(*m_lines)) {
            refuse(*r);
            return;
        }
        showTotals();
    });
}

void DocumentScreen::settle()
{
    save(documententry::Command::Settle);
}

void DocumentScreen::hold()
{
    save(documententry::Command::Hold);
}

void DocumentScreen::save(documententry::Command command)
{
    normaliseNumbers();
    // The state is read before saving, since saving changes it, and afterSave chooses its path by
    // it.
    const WorkingLines::State before = m_lines->state();
    const QString op = shell::session().operatorName;
    bool saved = false;
    runCommand(this, [&] {
        if (auto r = m_spec.save(*m_lines, fields(), command, op)) {
            refuse(*r);
            return;
        }
        saved = true;
    });
    if (saved)
        afterSave(before);
}

void DocumentScreen::afterSave(WorkingLines::State stateBefore)
{
    // After saving a changed document, the screen starts over clean with a fresh number from
    // numbering::next.
    if (stateBefore == WorkingLines::State::Change) {
        startDocument();
        return;
    }
    // Handler, date and (but on a movement) remark carry over to the next document.
    party->setFocus();
    party->clear();
    if (!m_spec.remarkCarriesOver)
        bz->clear();
    for (QLineEdit* e : {static_cast<QLineEdit*>(yhe), static_cast<QLineEdit*>(received), hjsl, hjje})
        e->setText(zero());
    receivable->setText(zero());
    txm->clear();
    ppgg->clear();
    dw->clear();
    for (QLineEdit* e : {static_cast<QLineEdit*>(sl), static_cast<QLineEdit*>(jg), cbjg})
        e->setText(zero());
    // Otherwise the next number follows the one the document was stored under.
    runCommand(this, [this] {
        // The number the document was stored under: another one when its own was taken meanwhile.
        const Checked<QString> n = numbering::following(m_lines->kind(), m_lines->number());
        if (!n) {
            refuse(n.refusal());
            return;
        }
        dh->setText(*n);
        m_lines->startNew(*n);
        setTitles();
    });
}

void DocumentScreen::print()
{
    normaliseNumbers();
    runCommand(this, [this] {
        // The spec builds the voucher data from the lines and fields; the session's operator name
        // is added before the preview is filled.
        const Checked<DocumentVoucherData> d = m_spec.voucherData(*m_lines, fields());
        if (!d) {
            refuse(d.refusal());
            return;
        }
        DocumentVoucherData v = *d;
        v.operatorName = shell::session().operatorName;
        previewLayout(fillDocumentVoucher(m_spec.voucher, currentShopPrintInfo(), v), this);
    });
}

void DocumentScreen::pickHandler()
{
    m_spec.pickHandler(*this);
}

void DocumentScreen::pickParty()
{
    m_spec.pickParty(*this);
}

void DocumentScreen::pickProduct()
{
    runCommand(this, [this] {
        // The shared code is passed only while the code field still holds the code that matched
        // several products; otherwise an empty string.
        const bool shared = !m_sharedCode.isEmpty() && m_sharedCode == txm->text();
        m_spec.pickProduct(*this, shared ? m_sharedCode : QString());
    });
}

void DocumentScreen::setCustomerField(const QString& name)
{
    // Unless the party field is "kh", the base handling runs too; either way the name goes into
    // the party field.
    if (m_spec.partyField != QStringLiteral("kh"))
        PartyPickTarget::setCustomerField(name);
    party->setText(name);
}

void DocumentScreen::setSupplierField(const QString& name)
{
    // Unless the party field is "ghs", the base handling runs first; the name always goes into the
    // party field.
    if (m_spec.partyField != QStringLiteral("ghs"))
        PartyPickTarget::setSupplierField(name);
    party->setText(name);
}

void DocumentScreen::setHandlerField(const QString& name)
{
    jsr->setText(name);
}

void DocumentScreen::setRemarkField(const QString& text)
{
    bz->setText(text);
}

void DocumentScreen::formClosing()
{
    // The working lines are closed under runCommand, then the spec's product picker is closed.
    runCommand(this, [this] { m_lines->close(); });
    m_spec.closeProductPicker();
}
