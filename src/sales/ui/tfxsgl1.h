#pragma once

#include "app/ui/childform.h"
#include "app/ui/conditiondialog.h"
#include "app/ui/listscreen.h"

#include <QPointer>

class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class TFllxsd1;

/// The sales document list "销售单据": the headers of retail and wholesale documents with their totals,
/// where documents are browsed, unaudited and deleted. It opens on the documents not yet audited.
class TFxsgl1 : public ListScreen
{
    Q_OBJECT
public:
    explicit TFxsgl1(QWidget* parent = nullptr);

    /// The browse window opened by "查单" (nullptr when none is open).
    TFllxsd1* browser() const { return m_browse; }
    /// Opens the browse window on the current document, or brings it forward and fills it again.
    void browse();

private:
    QPointer<TFllxsd1> m_browse;
};

/// The list's query dialog "按条件查询".
class TFcxxs1 : public ConditionDialog
{
    Q_OBJECT
public:
    explicit TFcxxs1(QWidget* parent = nullptr);
};

/// The browse window "浏览销售出库单": one listed document with its lines, stepping through the list's rows
/// in the list's order; moving here moves the list's current row.
class TFllxsd1 : public ChildForm
{
    Q_OBJECT
public:
    explicit TFllxsd1(QWidget* parent = nullptr);

    /// Fills the fields from the list's current row and selects its lines.
    void fill();
    /// "首单", "前单", "后单", "尾单", "打印": each checks first that the header and line data are open.
    void run(const QString& caption);

    QLineEdit* field(const QString& name) const;
    QLabel* auditLabel() const { return m_audit; }
    QPushButton* button(const QString& caption) const;
    DBGrid* grid() const { return m_grid; }
    /// The status bar's panel i counting from 1 ("合计", quantity in 3, amount in 5).
    QString panelText(int i) const;

protected:
    void formClosing() override;

private:
    void step(const QString& caption);
    void print();
    QHash<QString, QLineEdit*> m_fields;
    QHash<QString, QPushButton*> m_buttons;
    QLabel* m_audit = nullptr;
    DBGrid* m_grid = nullptr;
    QVector<QLabel*> m_panels;
};
