#pragma once

#include "app/ui/childform.h"
#include "masterdata/partykind.h"

class DBGrid;
class QAction;
class QLabel;
class QMenu;
class QToolBar;

/// The list screen of a kind of party (`TFghs1` "厂商资料", `TFkh1` "客户资料", `TFyg1` "员工资料"): a tool
/// bar, the read-only grid on the kind's shared query object and the count label "记录数：".
class PartyListForm : public ChildForm
{
    Q_OBJECT
public:
    const PartyKind& kind() const { return m_kind; }
    DBGrid* grid() const { return m_grid; }
    QLabel* countLabel() const { return m_count; }
    /// A tool bar button by its caption ("新增", "修改", ...).
    QAction* action(const QString& text) const;
    /// The grid's pop-up menu (its one entry is "删除").
    QMenu* popupMenu() const { return m_popup; }

public slots:
    void addParty();     ///< "新增"
    void changeParty();  ///< "修改" and double-click
    void deleteParty();  ///< "删除" and the pop-up entry
    void queryParties(); ///< "查询"
    void printParties(); ///< "打印"

protected:
    PartyListForm(PartyType type, QWidget* parent);
    void formClosing() override;

private:
    /// The guard of the commands that need the list: warns and returns false when it is not open.
    bool listOpen();
    void showCount();

    const PartyKind& m_kind;
    QToolBar* m_tools = nullptr;
    DBGrid* m_grid = nullptr;
    QLabel* m_count = nullptr;
    QMenu* m_popup = nullptr;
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
