#pragma once

#include <QDialog>

class DBGrid;
class QPushButton;

/// "操作员设置": the operators with their passwords as stored; "新增", "修改" (a password), "删除" and
/// "权限" (the permission screen). The built-in administrator cannot be deleted.
class TFyhsz1 : public QDialog
{
    Q_OBJECT
public:
    explicit TFyhsz1(QWidget* parent = nullptr);

    DBGrid* grid = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* changeButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* permissionsButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    void addClick();
    /// Also a double click on the grid.
    void changeClick();
    void deleteClick();
    void permissionsClick();
};
