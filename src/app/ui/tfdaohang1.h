#pragma once

#include "ui/childform.h"

#include <QColor>
#include <QRect>
#include <QVector>

/// The business navigation chart: a picture of the shop's workflow (purchase → stock → retail and
/// wholesale, with the money side in finance). Its words turn green under the mouse and press their menu
/// entries, so they respect the operator's permissions.
class TFdaohang1 : public ChildForm
{
    Q_OBJECT
public:
    explicit TFdaohang1(QWidget* parent = nullptr);

    /// The clickable words of the chart, in drawing order.
    QStringList words() const;
    /// Where a word is drawn (an empty rectangle for an unknown word).
    QRect wordRect(const QString& word) const;
    /// The colour a word is drawn in now: green under the mouse, the window-text colour otherwise.
    QColor wordColor(const QString& word) const;
    /// The menu entry pressed by a click at a point (a word or one of the boxes), or an empty text.
    QString entryAt(const QPoint& pos) const;
    /// The banner at the top; a double click on it opens the vendor's web page.
    QRect bannerRect() const { return m_banner; }

    static QColor hoverColour() { return QColor(0x00, 0x80, 0x00); }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Hot
    {
        QString word; ///< empty for a transparent click area over a box
        QString entry;
        QRect rect;
    };
    struct Box
    {
        QRect rect;
        QString title;
        QString detail;
        QColor fill;
    };
    void layoutChart();
    int wordAt(const QPoint& pos) const;
    void press(const QString& entry);
    void drawArrow(class QPainter& p, QPoint from, QPoint to) const;

    QRect m_banner;
    /// The six boxes of the chart, in this order.
    enum ChartBox { PurchaseBox, StockBox, RetailBox, WholesaleBox, MovementBox, FinanceBox };
    QVector<Box> m_boxes;
    QVector<Hot> m_hot;
    int m_hover = -1;
};
