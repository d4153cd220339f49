#pragma once

#include "masterdata/partykind.h"

#include <QDialog>

class DBGrid;
class PartyPickTarget;
class QLineEdit;

/// The picker of a kind of party (`TFghs2`, `TFkh2`, `TFyg2`): a search field listing again at every
/// change, the grid, and "选择", "新增", "关闭". It is opened with the marker of the screen that asked and
/// writes the chosen party into that screen through its PartyPickTarget.
class PartyPicker : public QDialog
{
    Q_OBJECT
public:
    const PartyKind& kind() const { return m_kind; }
    QString marker() const { return m_marker; }
    QLineEdit* searchField() const { return m_search; }
    DBGrid* grid() const { return m_grid; }

public slots:
    /// "选择": writes the current row into the asking screen and closes.
    void choose();
    /// "新增": the add dialog, as the list screen opens it.
    void addParty();

protected:
    /// An unknown marker throws std::invalid_argument.
    PartyPicker(PartyType type, const QString& marker, PartyPickTarget& target, QWidget* parent);

private:
    const PartyKind& m_kind;
    QString m_marker;
    PartyPickTarget& m_target;
    QLineEdit* m_search = nullptr;
    DBGrid* m_grid = nullptr;
};

class TFghs2 : public PartyPicker
{
    Q_OBJECT
public:
    TFghs2(const QString& marker, PartyPickTarget& target, QWidget* parent = nullptr);
};

class TFkh2 : public PartyPicker
{
    Q_OBJECT
public:
    TFkh2(const QString& marker, PartyPickTarget& target, QWidget* parent = nullptr);
};

class TFyg2 : public PartyPicker
{
    Q_OBJECT
public:
    TFyg2(const QString& marker, PartyPickTarget& target, QWidget* parent = nullptr);
};

/// Opens the picker of a kind of party modally for the screen that asked (marker "tjxs", "tjpf", "tjcg",
/// "tjrk", "tjskfx", "tjfkfx" or "tjszfx") and returns true when a party was chosen and written there.
bool pickParty(PartyType type, const QString& marker, PartyPickTarget& target, QWidget* parent);
