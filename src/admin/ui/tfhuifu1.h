#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

/// Restore: copies a chosen backup file over the database, after checking it is one of this program's.
class TFhuifu1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFhuifu1(QWidget* parent = nullptr);

    void browseClick();
    void restoreClick();

    QLineEdit* Edit1;
    QPushButton* browseButton;
    QPushButton* restoreButton;
    QPushButton* cancelButton;
};
