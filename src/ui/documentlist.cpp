/*
 * Provides a document list screen, its query dialog and a read-only browser, each driven by a
 * DocumentListDesc and the document kind it names. The list and the browser read the kind's shared
 * header and line query objects from sharedviews. The browser therefore shows whichever header row
 * is current, and moving through documents in one moves the other. listSpec turns the description
 * into a ListScreenSpec of columns, row colouring, total panels and commands, and the command
 * handlers cast the screen back to DocumentList to reach the description. Saved documents on the
 * same tables reopen the list and keep the same document number current.
 */
#include "ui/documentlist.h"
#include "ui/sharedviews.h"
#include "ui/shopinfo.h"

#include "app/datamodule.h"
#include "db/queryobject.h"
#include "printing/printfill.h"
#include "store/changes.h"
#include "store/documentlists.h"
#include "store/guards.h"
#include "ui/dbgrid.h"
#include "ui/enterchain.h"
#include "ui/prompt.h"
#include "ui/sheetexport.h"
#include "ui/shell.h"
#include "ui/tfdypreview1.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

// Column order: date, number, party, the two totals, then the money columns when hasMoney, then
// handler, maker and remark, opening date and audit mark. The total helper tints the quantity and
// amount totals, plus the due, settled and debt columns when present, and only when tintedTotals
// is set.
QVector<GridColumn> headerColumns(const DocumentListDesc& d)
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    const auto total = [&d](GridColumn col) { return d.tintedTotals ? tinted(std::move(col)) : col; };
    const DocumentKind& k = documentKind(d.kind);
    QVector<GridColumn> out{GridColumn{s(u"rq"), d.dateTitle, 80}, c(u"dh", u"单号", 110),
                            GridColumn{k.partyColumn(), d.partyTitle, 120},
                            total(c(u"hjsl", u"合计数量", 70)), total(c(u"hjje", u"合计金额", 70))};
    if (d.hasMoney)
        out << c(u"yhe", u"抹零额", 60) << total(GridColumn{k.dueColumn(), d.dueTitle, 70})
            << total(GridColumn{k.settledColumn(), d.settledTitle, 70}) << total(c(u"qk", u"欠款", 70));
    out << c(u"jsr", u"经办人", 70);
    // The description decides whether the maker's column comes before or after the remark.
    if (d.makerBeforeRemark)
        out << c(u"zhidan", u"制单", 70) << c(u"bz", u"备注", 150);
    else
        out << c(u"bz", u"备注", 150) << c(u"zhidan", u"制单", 70);
    out << c(u"kdrq", u"开单日期", 80) << c(u"shbj", u"审核", 60);
    return out;
}

QueryObject* headersOf(const DocumentListDesc& d)
{
    return sharedviews::headers(documentKind(d.kind));
}

// Three checks run in order: checkUnaudit on the current row, the user's confirmation, then the
// unaudit by document number. A refusal or a declined confirmation stops at that point.
void unauditCurrent(ListScreen& screen)
{
    const DocumentListDesc& d = static_cast<DocumentList&>(screen).desc();
    QueryObject* q = headersOf(d);
    if (const auto r = documentlists::checkUnaudit(*q)) {
        showRefusal(&screen, *r);
        return;
    }
    if (!confirm(&screen, documentlists::confirmUnaudit()))
        return;
    if (const auto r = d.unaudit(shell::session(), q->text(s(u"dh")))) {
        showRefusal(&screen, *r);
        return;
    }
    // The row now reads "未审核"; the status totals stay as they were.
    q->refreshCurrent();
}

// The document number is read from the shared header query's current row, which is the row
// selected in the grid.
void deleteCurrent(ListScreen& screen)
{
    const DocumentListDesc& d = static_cast<DocumentList&>(screen).desc();
    QueryObject* q = headersOf(d);
    if (const auto r = d.remove(shell::session(), q->text(s(u"dh")))) {
        showRefusal(&screen, *r);
        return;
    }
    // The row leaves the list; the totals are added again from the rows still listed.
    q->refreshCurrent();
}

void printList(ListScreen& screen)
{
    const DocumentListDesc& d = static_cast<DocumentList&>(screen).desc();
    TablePrintData print;
    print.titleSuffix = d.printSuffix;
    // The rows are taken from the shared header query as it stands, so the printout follows the
    // current conditions and sort.
    print.rows = rowsOf(headersOf(d));
    const QueryObject& q = *headersOf(d);
    print.totals = {q.total(s(u"hjsl")).toTotal(), q.total(s(u"hjje")).toTotal()};
    // Both layouts print six columns. With money the sixth column is the debt, and a third total
    // and a caption for "QRL3" are added; without money the sixth column is the handler, with two
    // totals.
    if (d.hasMoney) {
        print.fields = {s(u"rq"),   s(u"dh"),   documentKind(d.kind).partyColumn(),
                        s(u"hjsl"), s(u"hjje"), s(u"qk")};
        print.captions = {{s(u"QRL3"), d.partyTitle}};
        print.totals << q.total(s(u"qk")).toTotal();
    } else {
        print.fields = {s(u"rq"),   s(u"dh"),   documentKind(d.kind).partyColumn(),
                        s(u"hjsl"), s(u"hjje"), s(u"jsr")};
    }
    previewLayout(fillTable(d.printLayout, currentShopPrintInfo(), print), &screen);
}

ListScreenSpec listSpec(const DocumentListDesc& d)
{
    ListScreenSpec spec;
    const DocumentKind& k = documentKind(d.kind);
    spec.objectName = d.listName;
    spec.title = d.listTitle;
    spec.size = QSize(800, 480);
    // The query is looked up on each call instead of being stored, so the spec always reaches the
    // kind's shared header object.
    spec.query = [&k] { return sharedviews::headers(k); };
    spec.columns = headerColumns(d);
    // A document with a debt stands out in red, whatever its audit state.
    if (d.hasMoney)
        spec.red = rowrules::nonZero(s(u"qk"));
    spec.markUnaudited = true;
    spec.notOpenWarning = guards::tableNotQueried();
    // Panels 3, 4, 6, 7 and 8 after "总计"; 2 and 5 stay blank.
    spec.totals = {{QString(), QString()}, {s(u"数量："), s(u"hjsl")}, {s(u"金额："), s(u"hjje")}};
    if (d.hasMoney)
        spec.totals << TotalPanel{QString(), QString()} << TotalPanel{d.dueTotal, k.dueColumn()}
                    << TotalPanel{d.settledTotal, k.settledColumn()} << TotalPanel{s(u"欠款："), s(u"qk")};
    // On creation the list is filled with the kind's unaudited documents.
    spec.onCreate = [&k](ListScreen&) { documentlists::listUnaudited(*sharedviews::headers(k), k); };

    // The entry copy is made after refreshesFooter is set, so the popup's "反审核" also leaves the
    // totals alone. It appears only in the popup, not on the tool bar.
    ListCommand unaudit{s(u"反审"), unauditCurrent, true, documentlists::nothingToUnaudit()};
    unaudit.refreshesFooter = false;
    ListCommand unauditEntry = unaudit;
    unauditEntry.caption = s(u"反审核");
    unauditEntry.onToolBar = false;
    unauditEntry.inPopup = true;
    ListCommand browse{s(u"查单"), [](ListScreen& l) { static_cast<DocumentList&>(l).browse(); }, true,
                       documentlists::nothingToBrowse()};
    browse.onDoubleClick = true;
    browse.refreshesFooter = false;
    ListCommand remove{s(u"删除"), deleteCurrent, true, documentlists::nothingToDelete(), d.confirmDelete};
    remove.inPopup = true;
    // The dialog is owned by a unique_ptr and destroyed once exec returns. A description may
    // supply its own dialog through makeQueryDialog.
    ListCommand query{s(u"查询"), [](ListScreen& l) {
                          const DocumentListDesc& own = static_cast<DocumentList&>(l).desc();
                          std::unique_ptr<ConditionDialog> dialog(own.makeQueryDialog
                                                                      ? own.makeQueryDialog(&l)
                                                                      : new DocumentQueryDialog(own, &l));
                          prompt().exec(dialog.get());
                      }};
    ListCommand print{s(u"打印"), printList, true};
    print.refreshesFooter = false;
    spec.commands = {unaudit, browse, remove, query, exportCommand(), print, unauditEntry};
    return spec;
}

} // namespace

DocumentList::DocumentList(const DocumentListDesc& desc, QWidget* parent)
    : ListScreen(listSpec(desc), parent), m_desc(desc)
{
    // The legend beside the buttons: the background of unaudited rows.
    auto* patch = new QLabel(this);
    patch->setFixedSize(24, 14);
    patch->setAutoFillBackground(true);
    // The legend's colour is the same rgb(225, 255, 225) as QueryModel::unauditedColor().
    patch->setStyleSheet(s(u"background-color: rgb(225, 255, 225); border: 1px solid gray;"));
    toolBar()->addSeparator();
    toolBar()->addWidget(patch);
    toolBar()->addWidget(new QLabel(s(u" 未审核单据"), this));
    // A document of this kind held or settled on an entry screen shows here at once.
    connect(&DocumentChanges::instance(), &DocumentChanges::changed, this, [this](const DocumentChange& c) {
        if (c.what == DocumentChange::Saved && sameTables(c.kind, m_desc.kind))
            runCommand(this, [this] { refreshRows(); });
    });
}

// Does nothing while the list was never queried. Otherwise it remembers the current document
// number, reopens, and searches the rows one by one for that number. If the number is gone, the
// current row stays wherever the reopen left it. The footer totals are then added again from the
// reopened rows.
void DocumentList::refreshRows()
{
    QueryObject* q = headersOf(m_desc);
    if (!q->isOpen())
        return;
    const QString current = q->isEmpty() ? QString() : q->text(s(u"dh"));
    q->reopen();
    for (int r = 0; r < q->rowCount(); ++r)
        if (q->textAt(r, q->fieldIndex(s(u"dh"))) == current) {
            q->moveTo(r);
            break;
        }
    refreshFooter();
}

// The first call creates the browser through the description. Later calls go through openBrowser
// again when the shell has child windows, and otherwise only raise the kept browser. Every call
// refills it from the current header row.
void DocumentList::browse()
{
    if (!m_browse)
        m_browse = m_desc.openBrowser();
    else if (shell::childWindows())
        m_desc.openBrowser();
    else
        m_browse->raise();
    m_browse->fill();
}

// The spec is built in a lambda called in place, because the base class needs it before this
// constructor's body. Enter in "Edit3" runs the query, which lists matching headers in the shared
// query object the list screen shows.
DocumentQueryDialog::DocumentQueryDialog(const DocumentListDesc& desc, QWidget* parent)
    : ConditionDialog(
          [&desc] {
              ConditionDialogSpec spec;
              const DocumentKind& k = documentKind(desc.kind);
              spec.objectName = desc.queryName;
              spec.conditions = documentlists::queryConditions(k);
              spec.enterRunsIn = s(u"Edit3");
              spec.run = [&k](ConditionDialog& d) {
                  documentlists::listMatching(*sharedviews::headers(k), k, d.values());
              };
              return spec;
          }(),
          parent)
{}

DocumentBrowser::DocumentBrowser(const DocumentListDesc& desc, QWidget* parent)
    : ChildForm(parent), m_desc(desc)
{
    setObjectName(desc.browseName);
    setWindowTitle(desc.browseTitle);
    resize(720, 440);
    const DocumentKind& k = documentKind(desc.kind);

    auto* caption = new QLabel(desc.browseCaption, this);
    QFont big = caption->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    caption->setFont(big);
    auto* state = new QLabel(s(u"浏览"), this);
    m_audit = new QLabel(this);
    m_audit->setObjectName(s(u"shbj"));
    auto* heading = new QHBoxLayout;
    heading->addWidget(state);
    heading->addStretch();
    heading->addWidget(caption);
    heading->addStretch();
    heading->addWidget(m_audit);

    // Four short fields a row; the remark and the explanation each take a whole row, so they read whole.
    auto* fields = new QGridLayout;
    QVector<std::pair<QString, QString>> named{{s(u"dh"), s(u"单号")},
                                               {s(u"rq"), s(u"日期")},
                                               {s(u"jsr"), s(u"经办人")},
                                               {k.partyColumn(), desc.partyTitle}};
    if (desc.hasMoney)
        named << std::pair{s(u"yhe"), s(u"抹零额")} << std::pair{k.dueColumn(), desc.dueTitle}
              << std::pair{k.settledColumn(), desc.settledTitle};
    QVector<std::pair<QString, QString>> wide{{s(u"bz"), s(u"备注")}};
    if (!desc.explanation.isEmpty())
        wide << std::pair{s(u"sm"), s(u"说明")};
    const auto box = [this](const QString& name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(true);
        m_fields.insert(name, e);
        return e;
    };
    int i = 0;
    for (const auto& [name, title] : named) {
        QLineEdit* e = box(name);
        fields->addWidget(new QLabel(title, this), i / 4, (i % 4) * 2);
        fields->addWidget(e, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    int row = (i + 3) / 4;
    for (const auto& [name, title] : wide) {
        QLineEdit* e = box(name);
        fields->addWidget(new QLabel(title, this), row, 0);
        fields->addWidget(e, row, 1, 1, 7);
        ++row;
    }
    // The number field is sized to show the sample document numbers whole. The explanation field
    // is filled once here and sized to its text, and fill() never rewrites it.
    fitWholeText(m_fields.value(s(u"dh")), sampleDocumentNumbers());
    if (QLineEdit* sm = m_fields.value(s(u"sm"))) {
        sm->setText(desc.explanation);
        fitWholeText(sm, {desc.explanation});
    }

    m_grid = new DBGrid(this);
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    m_grid->bind(sharedviews::lines(k),
                 {c(u"txm", u"编码", 110), c(u"ppgg", u"商品名称", 220), c(u"dw", u"单位", 50),
                  c(u"sl", u"数量", 70), c(u"jg", u"单价", 70), c(u"je", u"金额", 80)});
    // Lines with a negative quantity show in red.
    m_grid->queryModel()->setRedRule(rowrules::negative(s(u"sl")));

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Five panels: m_panels[0] reads "合计", while m_panels[2] and m_panels[4] get the quantity and
    // amount totals in fill(). panelText() counts from 1, so panelText(3) reads m_panels[2].
    for (int p = 0; p < 5; ++p) {
        auto* l = new QLabel(this);
        l->setMinimumWidth(p == 0 ? 60 : 100);
        status->addWidget(l);
        m_panels << l;
    }
    m_panels[0]->setText(s(u"合计"));

    auto* buttons = new QVBoxLayout;
    // Buttons are filed by caption for step() and the accessors. "关闭" closes the form directly,
    // and every other caption goes through run().
    for (const char16_t* b : {u"首单", u"前单", u"后单", u"尾单", u"打印", u"关闭"}) {
        const QString text = s(b);
        auto* button = plainButton(text, this);
        m_buttons.insert(text, button);
        buttons->addWidget(button);
        if (text == s(u"关闭"))
            connect(button, &QPushButton::clicked, this, &ChildForm::closeForm);
        else
            connect(button, &QPushButton::clicked, this, [this, text] { run(text); });
    }
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(heading);
    left->addLayout(fields);
    left->addWidget(m_grid, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(buttons);
    auto* v = new QVBoxLayout(this);
    v->addLayout(body, 1);
    v->addWidget(status);
}

QLineEdit* DocumentBrowser::field(const QString& name) const
{
    return m_fields.value(name);
}

QPushButton* DocumentBrowser::button(const QString& caption) const
{
    return m_buttons.value(caption);
}

QString DocumentBrowser::panelText(int i) const
{
    return i >= 1 && i <= m_panels.size() ? m_panels[i - 1]->text() : QString();
}

QueryObject* DocumentBrowser::headers() const
{
    return sharedviews::headers(documentKind(m_desc.kind));
}

QueryObject* DocumentBrowser::lines() const
{
    return sharedviews::lines(documentKind(m_desc.kind));
}

// Reads the shared header query's current row. The audit mark turns red when it reads "未审核". Then
// the lines query is selected by the shown document number, so the grid follows the header.
void DocumentBrowser::fill()
{
    const DocumentKind& k = documentKind(m_desc.kind);
    const QueryObject& h = *headers();
    const QString shbj = h.text(s(u"shbj"));
    m_audit->setText(shbj);
    m_audit->setStyleSheet(shbj == s(u"未审核") ? s(u"color: red;") : QString());
    QStringList names{s(u"dh"), k.partyColumn(), s(u"jsr"), s(u"bz"), s(u"rq")};
    if (m_desc.hasMoney)
        names << s(u"yhe") << k.dueColumn() << k.settledColumn();
    for (const QString& name : names)
        m_fields.value(name)->setText(h.text(name));
    m_panels[2]->setText(h.money(s(u"hjsl")).toTotal());
    m_panels[4]->setText(h.money(s(u"hjje")).toTotal());
    documentlists::selectLines(*lines(), k, h.text(s(u"dh")));
}

void DocumentBrowser::run(const QString& caption)
{
    // When either shared query is closed, the refusal is shown and the browser closes itself
    // instead of running the button.
    if (const auto r = guards::requireOpen({headers(), lines()}, guards::dataNotOpen())) {
        showRefusal(this, *r);
        closeForm();
        return;
    }
    runCommand(this, [&] {
        if (caption == s(u"打印"))
            print();
        else
            step(caption);
    });
}

// Moving backward re-enables the forward buttons, and disables the backward ones only once the
// query reports bof. Moving forward works the same way with eof. A button disabled this way stays
// disabled until a move in the other direction.
void DocumentBrowser::step(const QString& caption)
{
    QueryObject* h = headers();
    if (caption == s(u"首单"))
        h->first();
    else if (caption == s(u"前单"))
        h->prior();
    else if (caption == s(u"后单"))
        h->next();
    else
        h->last();
    const bool backward = caption == s(u"首单") || caption == s(u"前单");
    if (backward) {
        m_buttons.value(s(u"后单"))->setEnabled(true);
        m_buttons.value(s(u"尾单"))->setEnabled(true);
        if (h->bof()) {
            m_buttons.value(s(u"首单"))->setEnabled(false);
            m_buttons.value(s(u"前单"))->setEnabled(false);
        }
    } else {
        m_buttons.value(s(u"首单"))->setEnabled(true);
        m_buttons.value(s(u"前单"))->setEnabled(true);
        if (h->eof()) {
            m_buttons.value(s(u"后单"))->setEnabled(false);
            m_buttons.value(s(u"尾单"))->setEnabled(false);
        }
    }
    fill();
}

void DocumentBrowser::print()
{
    // The voucher takes the figures as the window shows them; the browse makes no amount checks.
    DocumentVoucherData d;
    // The voucher figures are copied from the shown fields and panels, not re-read from the
    // queries. m_panels[2] and m_panels[4] are the quantity and amount totals set by fill().
    d.date = field(s(u"rq"))->text();
    d.number = field(s(u"dh"))->text();
    const DocumentKind& k = documentKind(m_desc.kind);
    d.party = field(k.partyColumn())->text();
    d.handler = field(s(u"jsr"))->text();
    d.remark = field(s(u"bz"))->text();
    d.totalQuantity = m_panels[2]->text();
    d.totalAmount = m_panels[4]->text();
    if (m_desc.hasMoney) {
        d.receivable = field(k.dueColumn())->text();
        d.received = field(k.settledColumn())->text();
    }
    d.operatorName = shell::session().operatorName;
    d.lines = rowsOf(lines());
    previewLayout(fillDocumentVoucher(m_desc.voucher, currentShopPrintInfo(), d), this);
}

void DocumentBrowser::formClosing()
{
    // Only the lines query is closed. The shared header query stays open for the list screen that
    // reads it.
    lines()->close();
}
