#include "sales/ui/tfxsgl1.h"

#include "app/datamodule.h"
#include "app/queryobject.h"
#include "app/ui/dbgrid.h"
#include "app/ui/enterchain.h"
#include "app/ui/prompt.h"
#include "app/ui/tfmain1.h"
#include "printing/printfill.h"
#include "printing/ui/tfdypreview1.h"
#include "sales/salesdocuments.h"
#include "sales/salesposting.h"
#include "store/guards.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString s(const char16_t* t)
{
    return QString::fromUtf16(t);
}

QVector<GridColumn> headerColumns()
{
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    return {c(u"rq", u"销售日期", 80),   c(u"dh", u"单号", 110),      c(u"kh", u"客户", 120),
            c(u"hjsl", u"合计数量", 70), c(u"hjje", u"合计金额", 70), c(u"yhe", u"抹零额", 60),
            c(u"yse", u"应收额", 70),    c(u"sse", u"实收额", 70),    c(u"qk", u"欠款", 70),
            c(u"jsr", u"经办人", 70),    c(u"bz", u"备注", 150),      c(u"zhidan", u"制单", 70),
            c(u"kdrq", u"开单日期", 80), c(u"shbj", u"审核", 60)};
}

QueryObject* headers()
{
    return DM1->AQxsz1;
}

void unauditCurrent(ListScreen& screen)
{
    QueryObject* q = headers();
    if (const auto r = salesdocuments::checkUnaudit(*q)) {
        showRefusal(&screen, *r);
        return;
    }
    if (!confirm(&screen, salesdocuments::confirmUnaudit()))
        return;
    if (const auto r = salesposting::unaudit(q->text(s(u"dh")))) {
        showRefusal(&screen, *r);
        return;
    }
    // The row now reads "未审核"; the status totals stay as they were.
    q->refreshCurrent();
}

void deleteCurrent(ListScreen& screen)
{
    QueryObject* q = headers();
    if (const auto r = salesposting::remove(q->text(s(u"dh")))) {
        showRefusal(&screen, *r);
        return;
    }
    // The row leaves the list; the totals are added again from the rows still listed.
    q->refreshCurrent();
}

void printList(ListScreen& screen)
{
    TablePrintData print;
    print.titleSuffix = s(u"销售单据汇总表");
    print.rows = rowsOf(headers());
    print.fields = {s(u"rq"), s(u"dh"), s(u"kh"), s(u"hjsl"), s(u"hjje"), s(u"qk")};
    print.captions = {{s(u"QRL3"), s(u"客户")}};
    const QueryObject& q = *headers();
    print.totals = {q.total(s(u"hjsl")).toTotal(), q.total(s(u"hjje")).toTotal(),
                    q.total(s(u"qk")).toTotal()};
    previewLayout(fillTable(s(u"TFdycggl1"), currentShopPrintInfo(), print), &screen);
}

ListScreenSpec salesListSpec()
{
    ListScreenSpec spec;
    spec.objectName = s(u"TFxsgl1");
    spec.title = s(u"销售单据");
    spec.size = QSize(800, 480);
    spec.query = headers;
    spec.columns = headerColumns();
    // A document with a debt stands out in red, whatever its audit state.
    spec.red = rowrules::nonZero(s(u"qk"));
    spec.markUnaudited = true;
    spec.notOpenWarning = guards::tableNotQueried();
    // Panels 3, 4, 6, 7 and 8 after "总计"; 2 and 5 stay blank.
    spec.totals = {{QString(), QString()},  {s(u"数量："), s(u"hjsl")}, {s(u"金额："), s(u"hjje")},
                   {QString(), QString()},  {s(u"应收："), s(u"yse")},  {s(u"实收："), s(u"sse")},
                   {s(u"欠款："), s(u"qk")}};
    spec.onCreate = [](ListScreen&) { salesdocuments::listUnaudited(*headers()); };

    ListCommand unaudit{s(u"反审"), unauditCurrent, true, salesdocuments::nothingToUnaudit()};
    unaudit.refreshesFooter = false;
    ListCommand unauditEntry = unaudit;
    unauditEntry.caption = s(u"反审核");
    unauditEntry.onToolBar = false;
    unauditEntry.inPopup = true;
    ListCommand browse{s(u"查单"), [](ListScreen& l) { static_cast<TFxsgl1&>(l).browse(); }, true,
                       salesdocuments::nothingToBrowse()};
    browse.onDoubleClick = true;
    browse.refreshesFooter = false;
    ListCommand remove{s(u"删除"), deleteCurrent, true, salesdocuments::nothingToDelete(),
                       salesdocuments::confirmDelete()};
    remove.inPopup = true;
    ListCommand query{s(u"查询"), [](ListScreen& l) {
                          TFcxxs1 dialog(&l);
                          prompt().exec(&dialog);
                      }};
    ListCommand print{s(u"打印"), printList, true};
    print.refreshesFooter = false;
    spec.commands = {unaudit, browse, remove, query, print, unauditEntry};
    return spec;
}

} // namespace

TFxsgl1::TFxsgl1(QWidget* parent) : ListScreen(salesListSpec(), parent)
{
    // The legend beside the buttons: the background of unaudited rows.
    auto* patch = new QLabel(this);
    patch->setFixedSize(24, 14);
    patch->setAutoFillBackground(true);
    patch->setStyleSheet(s(u"background-color: rgb(225, 255, 225); border: 1px solid gray;"));
    toolBar()->addSeparator();
    toolBar()->addWidget(patch);
    toolBar()->addWidget(new QLabel(s(u" 未审核单据"), this));
}

void TFxsgl1::browse()
{
    if (!m_browse) {
        if (Fmain1)
            m_browse = Fmain1->childWindows().open<TFllxsd1>();
        else {
            m_browse = new TFllxsd1();
            m_browse->setAttribute(Qt::WA_DeleteOnClose);
            m_browse->show();
        }
    } else if (Fmain1) {
        Fmain1->childWindows().open<TFllxsd1>();
    } else {
        m_browse->raise();
    }
    m_browse->fill();
}

TFcxxs1::TFcxxs1(QWidget* parent)
    : ConditionDialog(
          [] {
              ConditionDialogSpec spec;
              spec.objectName = s(u"TFcxxs1");
              spec.conditions = salesdocuments::queryConditions();
              spec.enterRunsIn = s(u"Edit3");
              spec.run = [](ConditionDialog& d) { salesdocuments::listMatching(*headers(), d.values()); };
              return spec;
          }(),
          parent)
{}

TFllxsd1::TFllxsd1(QWidget* parent) : ChildForm(parent)
{
    setObjectName(s(u"TFllxsd1"));
    setWindowTitle(s(u"浏览销售出库单"));
    resize(720, 440);

    auto* caption = new QLabel(s(u"销售出库单"), this);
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

    auto* fields = new QGridLayout;
    const std::pair<const char16_t*, const char16_t*> named[] = {
        {u"dh", u"单号"},    {u"rq", u"日期"},    {u"jsr", u"经办人"}, {u"kh", u"客户"},
        {u"yhe", u"抹零额"}, {u"yse", u"应收额"}, {u"sse", u"实收额"}, {u"bz", u"备注"}};
    int i = 0;
    for (const auto& [name, title] : named) {
        auto* e = new QLineEdit(this);
        e->setObjectName(s(name));
        e->setReadOnly(true);
        m_fields.insert(s(name), e);
        fields->addWidget(new QLabel(s(title), this), i / 4, (i % 4) * 2);
        fields->addWidget(e, i / 4, (i % 4) * 2 + 1);
        ++i;
    }

    m_grid = new DBGrid(this);
    auto c = [](const char16_t* field, const char16_t* title, int width) {
        return GridColumn{s(field), s(title), width};
    };
    m_grid->bind(DM1->AQxsc1, {c(u"txm", u"编码", 110), c(u"ppgg", u"商品名称", 220), c(u"dw", u"单位", 50),
                               c(u"sl", u"数量", 70), c(u"jg", u"单价", 70), c(u"je", u"金额", 80)});
    m_grid->queryModel()->setRedRule(rowrules::negative(s(u"sl")));

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (int p = 0; p < 5; ++p) {
        auto* l = new QLabel(this);
        l->setMinimumWidth(p == 0 ? 60 : 100);
        status->addWidget(l);
        m_panels << l;
    }
    m_panels[0]->setText(s(u"合计"));

    auto* buttons = new QVBoxLayout;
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

QLineEdit* TFllxsd1::field(const QString& name) const
{
    return m_fields.value(name);
}

QPushButton* TFllxsd1::button(const QString& caption) const
{
    return m_buttons.value(caption);
}

QString TFllxsd1::panelText(int i) const
{
    return i >= 1 && i <= m_panels.size() ? m_panels[i - 1]->text() : QString();
}

void TFllxsd1::fill()
{
    const QueryObject& h = *headers();
    const QString shbj = h.text(s(u"shbj"));
    m_audit->setText(shbj);
    m_audit->setStyleSheet(shbj == s(u"未审核") ? s(u"color: red;") : QString());
    for (const char16_t* name : {u"dh", u"kh", u"jsr", u"bz", u"yhe", u"yse", u"sse"})
        m_fields.value(s(name))->setText(h.text(s(name)));
    m_fields.value(s(u"rq"))->setText(h.text(s(u"rq")));
    m_panels[2]->setText(h.money(s(u"hjsl")).toTotal());
    m_panels[4]->setText(h.money(s(u"hjje")).toTotal());
    salesdocuments::selectLines(*DM1->AQxsc1, h.text(s(u"dh")));
}

void TFllxsd1::run(const QString& caption)
{
    if (const auto r = guards::requireOpen({DM1->AQxsz1, DM1->AQxsc1}, guards::dataNotOpen())) {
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

void TFllxsd1::step(const QString& caption)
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

void TFllxsd1::print()
{
    // The voucher takes the figures as the window shows them; the browse makes no amount checks.
    DocumentVoucherData d;
    d.date = field(s(u"rq"))->text();
    d.number = field(s(u"dh"))->text();
    d.party = field(s(u"kh"))->text();
    d.handler = field(s(u"jsr"))->text();
    d.remark = field(s(u"bz"))->text();
    d.totalQuantity = m_panels[2]->text();
    d.totalAmount = m_panels[4]->text();
    d.receivable = field(s(u"yse"))->text();
    d.received = field(s(u"sse"))->text();
    d.lines = rowsOf(DM1->AQxsc1);
    previewLayout(fillDocumentVoucher(DocumentVoucherKind::Sales, currentShopPrintInfo(), d), this);
}

void TFllxsd1::formClosing()
{
    DM1->AQxsc1->close();
}
