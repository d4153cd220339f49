#pragma once

#include <QDialog>

class DBGrid;
class DateRangeBox;
class DocumentScreen;
class QLineEdit;
class QPushButton;

/// The held-document picker "选择销售挂单（未审销售单）": the unaudited documents of the opening screen's
/// kind (retail or wholesale), filtered by customer and, when ticked, by date. "选择" loads the chosen one
/// into the screen, which then changes it; closing without choosing leaves the screen as it was.
class TFxzxs1 : public QDialog
{
    Q_OBJECT
public:
    /// Opens for a sales entry screen: its marker, its customer text as the filter, and the first listing.
    explicit TFxzxs1(DocumentScreen& screen, QWidget* parent = nullptr);

    /// The opener's marker: "tjxs" or "tjpf".
    QString xzbj() const { return m_marker; }

    QLineEdit* kh = nullptr;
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
