#pragma once

#include <QDialog>
#include <QVector>

class QLineEdit;
class QPushButton;

/// The shop information: the single row of `danwei`, whose name heads the main window's caption and whose
/// print heading and footer lines head and end the printouts.
class TFdanwei1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFdanwei1(QWidget* parent = nullptr);

    /// "保存": refuses an empty shop name or print heading, otherwise stores the ten entries as typed.
    void saveClick();

    /// The entries by their place in the input order: Edit1 is the shop name, Edit2 the print heading,
    /// Edit9 and Edit10 the two footer lines of sales vouchers.
    enum Entry {
        ShopName,
        PrintHeading,
        Contact,
        Phone,
        Fax,
        Address,
        Remark1,
        Remark2,
        FooterTop,
        FooterBottom,
        EntryCount
    };
    /// Edit1 .. Edit10, in input order (edits[ShopName] is Edit1).
    QVector<QLineEdit*> edits;
    QPushButton* saveButton;
    QPushButton* closeButton;

    /// The column of each entry, in input order.
    static const QStringList& columns();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void fill();
};
