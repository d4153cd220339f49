#pragma once

#include "store/conditions.h"

#include <QDialog>
#include <QHash>
#include <functional>

class DateRangeBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ConditionDialog;

/// What sets one condition dialog of a list or report screen apart: its window name, caption, the
/// conditions in their order on the dialog, and what its main button does with them.
struct ConditionDialogSpec
{
    QString objectName;                             ///< "TFcxcg1"
    QString title = QStringLiteral("按条件查询");   ///< or "按条件统计"
    QString actionCaption = QStringLiteral("查询"); ///< or "统计"
    QVector<Condition> conditions;
    /// The field whose Enter runs the main button; empty: the last text field or drop-down. Enter in the
    /// others moves to the next one (after the last, back to the first).
    QString enterRunsIn;
    /// Closing a date picker keeps from ≤ to (the sales details dialog leaves the dates alone).
    bool datesKeepOrder = true;
    /// Radio buttons below the conditions (the statistics' grouping), the first one chosen on opening.
    QStringList choiceButtons;
    /// The main button's command; the dialog closes as accepted when it returns without an error.
    std::function<void(ConditionDialog&)> run;
};

/// A "按条件查询" or "按条件统计" dialog built from its description: one row per condition, the main
/// button and "关闭" (also Esc). On opening every text is empty, every drop-down on its first item, every
/// box unticked, the date range one month back to today, and the focus on the first field.
class ConditionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConditionDialog(ConditionDialogSpec spec, QWidget* parent = nullptr);

    const ConditionDialogSpec& spec() const { return m_spec; }
    /// The values as the conditions take them.
    ConditionValues values() const;

    QLineEdit* edit(const QString& name) const { return m_edits.value(name); }
    QComboBox* combo(const QString& name) const { return m_combos.value(name); }
    QCheckBox* check(const QString& name) const { return m_checks.value(name); }
    DateRangeBox* dateRange() const { return m_range; }
    /// The chosen radio button, counting from 0 (0 when the dialog has none).
    int chosenButton() const;
    QRadioButton* choiceButton(int i) const { return m_radios.value(i); }
    QPushButton* actionButton() const { return m_action; }
    QPushButton* closeButton() const { return m_close; }

public slots:
    /// The main button: runs the command inside the command boundary and closes when it succeeded.
    void runAction();

private:
    ConditionDialogSpec m_spec;
    QHash<QString, QLineEdit*> m_edits;
    QHash<QString, QComboBox*> m_combos;
    QHash<QString, QCheckBox*> m_checks;
    DateRangeBox* m_range = nullptr;
    QVector<QRadioButton*> m_radios;
    QPushButton* m_action = nullptr;
    QPushButton* m_close = nullptr;
};
