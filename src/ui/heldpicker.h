#pragma once

#include <QDialog>

class DBGrid;
class DateRangeBox;
class DocumentScreen;
class QLineEdit;
class QPushButton;

/// What names one held-document picker.
struct HeldPickerSpec
{
    QString objectName;   ///< "TFxzxs1"
    QString title;        ///< "选择销售挂单（未审销售单）"
    QString partyLabel;   ///< "客户"
    QString partyBoxName; ///< the filter box's object name
    QString partyTitle;   ///< the grid's party column; empty: the party label
};

/// A held-document picker: the unaudited documents of the opening screen's kind, filtered by party
/// (customer or supplier) and, when ticked, by date. "选择" loads the chosen one into the screen, which
/// then changes it; closing without choosing leaves the screen as it was.
class HeldPicker : public QDialog
{
    Q_OBJECT
public:
    /// Opens for an entry screen: its marker, its party text as the filter, and the first listing.
    HeldPicker(DocumentScreen& screen, const HeldPickerSpec& spec, QWidget* parent = nullptr);

    /// The opener's marker: "tjxs", "tjpf", "tjcg" or "tjrk".
    QString xzbj() const { return m_marker; }

    QLineEdit* partyBox = nullptr;
    DateRangeBox* dates = nullptr;
    DBGrid* grid = nullptr;
    QPushButton* queryButton = nullptr;
    QPushButton* chooseButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    /// "查询".
    void query();
    /// "选择".
    void choose();

private:
    DocumentScreen& m_screen;
    QString m_marker;
};

/// "选择销售挂单（未审销售单）", for the retail and wholesale screens.
class TFxzxs1 : public HeldPicker
{
    Q_OBJECT
public:
    explicit TFxzxs1(DocumentScreen& screen, QWidget* parent = nullptr);
    QLineEdit* kh = nullptr; ///< the customer filter
};

/// "选择采购挂单（未审采购单）", for the purchase screen.
class TFxzcg1 : public HeldPicker
{
    Q_OBJECT
public:
    explicit TFxzcg1(DocumentScreen& screen, QWidget* parent = nullptr);
    QLineEdit* Edit2 = nullptr; ///< the supplier filter
};

/// "选择异动挂单（未审异动单）", for the movement screen: filtered by reason.
class TFxzrk1 : public HeldPicker
{
    Q_OBJECT
public:
    explicit TFxzrk1(DocumentScreen& screen, QWidget* parent = nullptr);
    QLineEdit* Edit2 = nullptr; ///< the reason filter
};
