#include "masterdata/ui/codelist.h"
#include "app/ui/enterchain.h"

#include "app/ui/prompt.h"
#include "masterdata/rowexists.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

CodeListMember makeCategories()
{
    CodeListMember m;
    m.list = CodeList::Categories;
    m.table = QStringLiteral("lb");
    m.field = QStringLiteral("lb");
    m.query = &TDM1::AQlb1;
    m.columns = {{QStringLiteral("lb"), QStringLiteral("类别"), 260}};
    m.pickerName = QStringLiteral("TFlb1");
    m.pickerCaption = QStringLiteral("商品类别设置");
    m.dialogName = QStringLiteral("TFtjlb1");
    m.addCaption = QStringLiteral("新增商品类别");
    m.changeCaption = QStringLiteral("修改商品类别");
    m.emptyValue = QStringLiteral("商品类别不可为空！");
    m.repeat = QStringLiteral("商品类别不可重复！");
    m.nothingToChoose = QStringLiteral("没有类别可选择！");
    m.nothingToDelete = QStringLiteral("没有类别可删除！");
    m.nothingToChange = QStringLiteral("没有类别可修改！");
    m.deleteQuestion = QStringLiteral("确定要删除此类别么？");
    return m;
}

CodeListMember makeUnits()
{
    CodeListMember m;
    m.list = CodeList::Units;
    m.table = QStringLiteral("dw");
    m.field = QStringLiteral("dw");
    m.query = &TDM1::AQdw1;
    m.columns = {{QStringLiteral("dw"), QStringLiteral("计量单位"), 260}};
    m.pickerName = QStringLiteral("TFdw1");
    m.pickerCaption = QStringLiteral("计量单位设置");
    m.dialogName = QStringLiteral("TFtjdw1");
    m.addCaption = QStringLiteral("新增计量单位");
    m.changeCaption = QStringLiteral("修改计量单位");
    m.titleSort = false;
    m.emptyValue = QStringLiteral("计量单位不可为空！");
    m.repeat = QStringLiteral("计量单位不可重复！");
    m.nothingToChoose = QStringLiteral("没有单位可选择！");
    m.nothingToDelete = QStringLiteral("没有单位可删除！");
    m.nothingToChange = QStringLiteral("没有单位可修改！");
    m.deleteQuestion = QStringLiteral("确定要删除此单位么？");
    return m;
}

CodeListMember makeItems()
{
    CodeListMember m;
    m.list = CodeList::Items;
    m.table = QStringLiteral("szxm");
    m.field = QStringLiteral("xm");
    m.kindField = QStringLiteral("lb");
    m.query = &TDM1::AQszxm1;
    m.columns = {{QStringLiteral("lb"), QStringLiteral("类别"), 59},
                 {QStringLiteral("xm"), QStringLiteral("收支项目"), 200}};
    m.pickerName = QStringLiteral("TFszxm1");
    m.pickerCaption = QStringLiteral("收支项目设置");
    m.dialogName = QStringLiteral("TFtjszxm1");
    m.addCaption = QStringLiteral("新增收支项目");
    m.emptyKind = QStringLiteral("类别不可为空！");
    m.emptyValue = QStringLiteral("项目不可为空！");
    m.repeat = QStringLiteral("项目不可重复！");
    m.nothingToChoose = QStringLiteral("没有项目可选择！");
    m.nothingToDelete = QStringLiteral("没有项目可删除！");
    m.deleteQuestion = QStringLiteral("确定要删除此项目么？");
    return m;
}

CodeListMember makeReasons()
{
    CodeListMember m;
    m.list = CodeList::Reasons;
    m.table = QStringLiteral("rklx");
    m.field = QStringLiteral("lx");
    m.query = &TDM1::AQrklx1;
    m.columns = {{QStringLiteral("lx"), QStringLiteral("异动原因"), 260}};
    m.pickerName = QStringLiteral("TFrklx1");
    m.pickerCaption = QStringLiteral("异动原因设置");
    m.dialogName = QStringLiteral("TFtjrklx1");
    m.addCaption = QStringLiteral("新增异动原因");
    m.emptyValue = QStringLiteral("异动原因不可为空！");
    m.repeat = QStringLiteral("异动原因不可重复！");
    m.nothingToChoose = QStringLiteral("没有原因可选择！");
    m.nothingToDelete = QStringLiteral("没有原因可删除！");
    m.deleteQuestion = QStringLiteral("确定要删除此原因么？");
    return m;
}

} // namespace

const CodeListMember& codeListMember(CodeList list)
{
    static const CodeListMember members[] = {makeCategories(), makeUnits(), makeItems(), makeReasons()};
    return members[int(list)];
}

bool codeValueExists(const CodeListMember& m, const QString& value, const QString& kind)
{
    // Values differing only in letter case ("kg", "KG") count as the same, as party names do.
    if (m.hasKind())
        return rowExists(QStringLiteral("select %1,%2 from %3 where %1=? and %2=? collate nocase")
                             .arg(m.kindField, m.field, m.table),
                         {kind, value});
    return rowExists(QStringLiteral("select %1 from %2 where %1=? collate nocase").arg(m.field, m.table),
                     {value});
}

// ---------------------------------------------------------------------------------------------------

CodeListEntryDialog::CodeListEntryDialog(CodeList list, Mode mode, QWidget* parent)
    : QDialog(parent), m_member(codeListMember(list)), m_mode(mode)
{
    setObjectName(m_member.dialogName);
    setWindowTitle(mode == Mode::Change ? m_member.changeCaption : m_member.addCaption);
    setFixedWidth(342);

    auto* form = new QFormLayout;
    if (m_member.hasKind()) {
        kind = new QComboBox(this);
        kind->addItems({QStringLiteral("收入"), QStringLiteral("支出")});
        kind->setCurrentIndex(0);
        form->addRow(QStringLiteral("类别"), kind);
    }
    entry = new QLineEdit(this);
    QVector<EnterChain::Step> chain;
    if (kind)
        chain.append({kind});
    chain.append({entry, [this] { runCommand(this, [this] { save(); }); }});
    new EnterChain(this, chain);
    form->addRow(m_member.hasKind() ? QStringLiteral("项目") : m_member.columns.last().title, entry);

    saveButton = plainButton(QStringLiteral("保存"), this);
    closeButton = plainButton(QStringLiteral("关闭"), this);
    connect(saveButton, &QPushButton::clicked, this, [this] { runCommand(this, [this] { save(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(buttons);

    entry->setFocus();
}

QString CodeListEntryDialog::ST1() const
{
    return m_mode == Mode::Change ? QStringLiteral("修改") : QStringLiteral("新增");
}

void CodeListEntryDialog::save()
{
    const QString kindText = kind ? kind->currentText().trimmed() : QString();
    if (m_member.hasKind() && kindText.isEmpty()) {
        notice(this, m_member.emptyKind);
        kind->setFocus();
        return;
    }
    const QString value = entry->text().trimmed();
    if (value.isEmpty()) {
        notice(this, m_member.emptyValue);
        entry->setFocus();
        return;
    }
    QueryObject* q = m_member.queryObject();
    if (m_mode == Mode::Change) {
        // A change is not tested for repeats: renaming into an existing value leaves two equal rows.
        q->edit();
        q->setValue(m_member.field, value);
        q->post();
        accept();
        return;
    }
    if (codeValueExists(m_member, value, kindText)) {
        warn(this, m_member.repeat);
        entry->setFocus();
        return;
    }
    q->append();
    if (m_member.hasKind())
        q->setValue(m_member.kindField, kindText);
    q->setValue(m_member.field, value);
    q->post();
    entry->clear();
    entry->setFocus();
}

// ---------------------------------------------------------------------------------------------------

CodeListPicker::CodeListPicker(CodeList list, ChoiceTarget target, QWidget* parent)
    : QDialog(parent), m_member(codeListMember(list)), m_target(std::move(target))
{
    setObjectName(m_member.pickerName);
    setWindowTitle(m_member.pickerCaption);
    setFixedWidth(292);
    resize(292, 360);

    grid = new DBGrid(this);
    grid->bind(m_member.queryObject(), m_member.columns);
    grid->horizontalHeader()->setSectionsClickable(m_member.titleSort);
    new EnterChain(this, {EnterChain::Step{grid, [this] { runCommand(this, [this] { choose(); }); }}});
    connect(grid, &DBGrid::rowActivated, this, [this] { runCommand(this, [this] { choose(); }); });

    addButton = plainButton(QStringLiteral("新增"), this);
    deleteButton = plainButton(QStringLiteral("删除"), this);
    chooseButton = plainButton(QStringLiteral("选择"), this);
    closeButton = plainButton(QStringLiteral("关闭"), this);
    connect(addButton, &QPushButton::clicked, this, [this] { runCommand(this, [this] { addValue(); }); });
    connect(deleteButton, &QPushButton::clicked, this,
            [this] { runCommand(this, [this] { deleteValue(); }); });
    connect(chooseButton, &QPushButton::clicked, this, [this] { runCommand(this, [this] { choose(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    if (m_member.canChange()) {
        popup = new QMenu(this);
        popup->addAction(QStringLiteral("修改"), this,
                         [this] { runCommand(this, [this] { changeValue(); }); });
        popup->addAction(QStringLiteral("删除"), this,
                         [this] { runCommand(this, [this] { deleteValue(); }); });
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { popup->popup(grid->viewport()->mapToGlobal(pos)); });
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    buttons->addWidget(chooseButton);
    buttons->addWidget(closeButton);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grid);
    v->addLayout(buttons);

    load();
    grid->setFocus();
}

void CodeListPicker::load()
{
    QueryObject* q = m_member.queryObject();
    q->clearSql();
    q->add(QStringLiteral("SELECT * FROM ") + m_member.table);
    q->add(QStringLiteral("order by id"));
    q->open();
}

void CodeListPicker::addValue()
{
    CodeListEntryDialog dialog(m_member.list, CodeListEntryDialog::Mode::Add, this);
    prompt().exec(&dialog);
}

void CodeListPicker::changeValue()
{
    if (!m_member.canChange())
        return;
    if (m_member.queryObject()->isEmpty()) {
        warn(this, m_member.nothingToChange);
        return;
    }
    CodeListEntryDialog dialog(m_member.list, CodeListEntryDialog::Mode::Change, this);
    dialog.entry->setText(m_member.queryObject()->text(m_member.field));
    prompt().exec(&dialog);
}

void CodeListPicker::deleteValue()
{
    QueryObject* q = m_member.queryObject();
    if (q->isEmpty()) {
        warn(this, m_member.nothingToDelete);
        return;
    }
    if (!confirm(this, m_member.deleteQuestion))
        return;
    q->deleteCurrent();
}

void CodeListPicker::choose()
{
    QueryObject* q = m_member.queryObject();
    if (q->isEmpty()) {
        warn(this, m_member.nothingToChoose);
        return;
    }
    m_target.deliver(q->text(m_member.field));
    accept();
}

bool openCodeListPicker(CodeList list, ChoiceTarget target, QWidget* parent)
{
    CodeListPicker picker(list, std::move(target), parent);
    return prompt().exec(&picker) == QDialog::Accepted;
}
