#pragma once

#include "finance/otheritems.h"
#include "store/partypicktarget.h"

#include <QDialog>

class ListScreen;
class NumericEdit;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

/// The dialog that enters one other income or expense record, "新增其他收支" or "修改其他收支", and prints
/// its voucher. Adding keeps the dialog open for the next record (date, kind, handler and remark stay);
/// changing rewrites the list's current record and closes. Each save rewrites the list's totals.
class TFtjszfx1 : public QDialog, public PartyPickTarget
{
    Q_OBJECT
public:
    enum class Mode { Add, Change };

    TFtjszfx1(Mode mode, ListScreen* list, QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    /// The record as the fields show it.
    otheritems::Entry entry() const;
    /// Shows a record (the change mode opens on the list's current one).
    void showEntry(const otheritems::Entry& e);

    void setHandlerField(const QString& name) override;

    QDateEdit* rq = nullptr;
    QComboBox* lb = nullptr;
    QLineEdit* xm = nullptr;
    NumericEdit* je = nullptr;
    QLineEdit* jsr = nullptr;
    QLineEdit* bz = nullptr;
    QPushButton* itemButton = nullptr;
    QPushButton* handlerButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    /// "保存" (also Enter in the remark).
    void save();
    /// "打印": the voucher of what the dialog shows, saved or not.
    void printVoucher();
    /// The item list; its "选择" writes the item here.
    void chooseItem();
    /// The employee chooser in its mode "tjszfx".
    void chooseHandler();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void saveNow();
    QWidget* fieldNamed(const QString& name) const;

    Mode m_mode;
    ListScreen* m_list;
};
