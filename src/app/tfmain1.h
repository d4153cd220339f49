#pragma once

#include "app/childform.h"

#include <QMainWindow>
#include <QString>

class QMdiArea;

/// The main window: a multi-document frame in which every screen opens. It holds the logged-in operator's
/// name and the two permission markers for the whole run.
class TFmain1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFmain1(QWidget* parent = nullptr);
    ~TFmain1() override;

    /// Sets the caption from the shop name `mczc` of `ATdanwei1`. Throws DatabaseError when it cannot read
    /// it.
    void refreshCaption();

    QMdiArea* mdiArea() const { return m_mdi; }
    ChildWindows& childWindows() { return m_children; }

    /// The logged-in operator's name.
    QString STyhm1;
    /// "归零" or "不归零": may the operator zero the stock.
    QString STkcsc = QStringLiteral("不归零");
    /// "显示价格" or "不显价格": may the operator see stock prices.
    QString STkcjg = QStringLiteral("不显价格");

private:
    QMdiArea* m_mdi;
    ChildWindows m_children;
};

/// The main window of the run (null before start-up made it).
extern TFmain1* Fmain1;
