#pragma once

#include "masterdata/partykind.h"
#include "ui/listscreen.h"

/// The list screen of a kind of party (`TFghs1` "厂商资料", `TFkh1` "客户资料", `TFyg1` "员工资料"): the
/// tool bar, the read-only grid on the kind's shared query object and the count label "记录数：".
class PartyListForm : public ListScreen
{
    Q_OBJECT
public:
    const PartyKind& kind() const { return m_kind; }

public slots:
    void addParty() { run(QStringLiteral("新增")); }
    /// "修改" and double-click.
    void changeParty() { run(QStringLiteral("修改")); }
    /// "删除" and the pop-up entry.
    void deleteParty() { run(QStringLiteral("删除")); }
    void queryParties() { run(QStringLiteral("查询")); }
    void printParties() { run(QStringLiteral("打印")); }

protected:
    PartyListForm(PartyType type, const QString& name, QWidget* parent);

private:
    const PartyKind& m_kind;
};

class TFghs1 : public PartyListForm
{
    Q_OBJECT
public:
    explicit TFghs1(QWidget* parent = nullptr);
};

class TFkh1 : public PartyListForm
{
    Q_OBJECT
public:
    explicit TFkh1(QWidget* parent = nullptr);
};

class TFyg1 : public PartyListForm
{
    Q_OBJECT
public:
    explicit TFyg1(QWidget* parent = nullptr);
};
