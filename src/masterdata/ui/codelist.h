#pragma once

#include "masterdata/codelists.h"
#include "masterdata/ui/choicetarget.h"
#include "ui/dbgrid.h"

#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;

/// The shared view a code list's picker shows and the screens choosing from it read.
QueryObject* codeListView(const CodeListMember& m);

/// The add dialog of a code list ("新增商品类别" ...): one entry (items: the kind drop-down, then the
/// entry), "保存" and "关闭". Adding keeps the dialog open for the next value; changing writes the
/// current row of the list and closes.
class CodeListEntryDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    CodeListEntryDialog(CodeList list, Mode mode, QWidget* parent = nullptr);

    const CodeListMember& member() const { return m_member; }
    Mode mode() const { return m_mode; }
    /// The hidden mode text `ST1`: "新增" or "修改".
    QString ST1() const;

    QLineEdit* entry = nullptr;
    QComboBox* kind = nullptr; ///< items only
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    /// "保存" (also Enter in the entry).
    void save();

private:
    const CodeListMember& m_member;
    Mode m_mode;
};

/// The picker of a code list ("商品类别设置" ...): a modal dialog with the list, "新增", "删除", "选择" and
/// "关闭" (categories and units also change a value from the grid's pop-up menu). "选择" writes the
/// current value into the field of the screen that opened the picker and closes it.
class CodeListPicker : public QDialog
{
    Q_OBJECT
public:
    CodeListPicker(CodeList list, ChoiceTarget target, QWidget* parent = nullptr);

    const CodeListMember& member() const { return m_member; }

    DBGrid* grid = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* chooseButton = nullptr;
    QPushButton* closeButton = nullptr;
    QMenu* popup = nullptr; ///< categories and units only

public slots:
    /// "新增": the add dialog with an empty entry.
    void addValue();
    /// "修改" (pop-up): the dialog in its change mode with the current value.
    void changeValue();
    /// "删除" (button or pop-up), after the question.
    void deleteValue();
    /// "选择" (also Enter in the grid, a double click).
    void choose();

private:
    void load();
    const CodeListMember& m_member;
    ChoiceTarget m_target;
};

// The family's members under the names the other screens know them by.

class TFlb1 : public CodeListPicker
{
public:
    explicit TFlb1(ChoiceTarget target = {}, QWidget* parent = nullptr)
        : CodeListPicker(CodeList::Categories, std::move(target), parent)
    {}
};

class TFdw1 : public CodeListPicker
{
public:
    explicit TFdw1(ChoiceTarget target = {}, QWidget* parent = nullptr)
        : CodeListPicker(CodeList::Units, std::move(target), parent)
    {}
};

class TFszxm1 : public CodeListPicker
{
public:
    explicit TFszxm1(ChoiceTarget target = {}, QWidget* parent = nullptr)
        : CodeListPicker(CodeList::Items, std::move(target), parent)
    {}
};

class TFrklx1 : public CodeListPicker
{
public:
    explicit TFrklx1(ChoiceTarget target = {}, QWidget* parent = nullptr)
        : CodeListPicker(CodeList::Reasons, std::move(target), parent)
    {}
};

class TFtjlb1 : public CodeListEntryDialog
{
public:
    explicit TFtjlb1(Mode mode = Mode::Add, QWidget* parent = nullptr)
        : CodeListEntryDialog(CodeList::Categories, mode, parent)
    {}
};

class TFtjdw1 : public CodeListEntryDialog
{
public:
    explicit TFtjdw1(Mode mode = Mode::Add, QWidget* parent = nullptr)
        : CodeListEntryDialog(CodeList::Units, mode, parent)
    {}
};

class TFtjszxm1 : public CodeListEntryDialog
{
public:
    explicit TFtjszxm1(QWidget* parent = nullptr) : CodeListEntryDialog(CodeList::Items, Mode::Add, parent) {}
};

class TFtjrklx1 : public CodeListEntryDialog
{
public:
    explicit TFtjrklx1(QWidget* parent = nullptr) : CodeListEntryDialog(CodeList::Reasons, Mode::Add, parent)
    {}
};

/// Opens a code list's picker modally; the chosen value goes to target. Returns true when a value was
/// chosen.
bool openCodeListPicker(CodeList list, ChoiceTarget target, QWidget* parent);
