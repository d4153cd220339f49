#pragma once

#include "masterdata/partyrules.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

/// The add / change dialog of a party (`TFtjghs1`, `TFtjkh1`, `TFtjyg1`). In the add state it stays open
/// after each save for the next party; in the change state it rewrites the list's current row and closes.
class PartyEditDialog : public QDialog
{
    Q_OBJECT
public:
    enum class State { Add, Change };

    const PartyKind& kind() const { return m_kind; }
    State state() const { return m_state; }

    /// The input of a column (a line edit, a numeric field or the sex list).
    QWidget* input(const QString& column) const { return m_inputs.value(column); }
    QString text(const QString& column) const;
    void setText(const QString& column, const QString& text);
    parties::PartyValues values() const;
    /// Fills the fields from the list's current row (the change state).
    void fillFromCurrent();

    QPushButton* saveButton() const { return m_save; }

public slots:
    /// "保存".
    void save();

protected:
    PartyEditDialog(PartyType type, State state, QWidget* parent);

private:
    void clearFields();
    void saveNow();

    const PartyKind& m_kind;
    State m_state;
    QHash<QString, QWidget*> m_inputs;
    QPushButton* m_save = nullptr;
};

class TFtjghs1 : public PartyEditDialog
{
    Q_OBJECT
public:
    explicit TFtjghs1(State state, QWidget* parent = nullptr);
};

class TFtjkh1 : public PartyEditDialog
{
    Q_OBJECT
public:
    explicit TFtjkh1(State state, QWidget* parent = nullptr);
};

class TFtjyg1 : public PartyEditDialog
{
    Q_OBJECT
public:
    explicit TFtjyg1(State state, QWidget* parent = nullptr);
};

/// The add / change dialog of a kind of party.
std::unique_ptr<PartyEditDialog> makeEditDialog(PartyType type, PartyEditDialog::State state,
                                                QWidget* parent);

/// The query dialog "按条件查询": `TFcxghs1` for suppliers and customers, `TFcxyg1` for employees. "查询"
/// lists the matching rows in the kind's query object and closes the dialog as accepted.
class PartyQueryDialog : public QDialog
{
    Q_OBJECT
public:
    const PartyKind& kind() const { return m_kind; }
    /// The inputs in the order of the kind's query fields.
    QWidget* input(int i) const { return m_inputs.value(i); }
    void setValue(int i, const QString& text);
    QStringList values() const;

public slots:
    /// "查询".
    void runQuery();

protected:
    PartyQueryDialog(PartyType type, QWidget* parent);

private:
    const PartyKind& m_kind;
    QList<QWidget*> m_inputs;
};

/// The query dialog of suppliers (marker "ghs") and customers (marker "kh").
class TFcxghs1 : public PartyQueryDialog
{
    Q_OBJECT
public:
    /// An unknown marker throws std::invalid_argument.
    explicit TFcxghs1(const QString& marker, QWidget* parent = nullptr);
    QString marker() const { return m_marker; }

private:
    QString m_marker;
};

class TFcxyg1 : public PartyQueryDialog
{
    Q_OBJECT
public:
    explicit TFcxyg1(QWidget* parent = nullptr);
};

/// The query dialog of a kind of party.
std::unique_ptr<PartyQueryDialog> makeQueryDialog(PartyType type, QWidget* parent);
