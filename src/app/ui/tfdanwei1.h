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

    /// Edit1 .. Edit10, in input order (index 0 is Edit1).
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
