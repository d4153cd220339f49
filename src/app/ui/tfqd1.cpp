/*
 * Shows a fixed 498×356 frameless splash window, centred on the primary screen's free area when a
 * primary screen exists. It paints a dark-blue vertical gradient, then the product title in large
 * bold type, a line listing the business areas, and a please-wait line near the bottom edge.
 */
#include "app/ui/tfqd1.h"

#include "app/appinfo.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

TFqd1::TFqd1(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("TFqd1"));
    setFixedSize(498, 356);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TFqd1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(32, 96, 168));
    g.setColorAt(1, QColor(12, 48, 96));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Noto Sans CJK SC"), 30, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(0, 90, width(), 80), Qt::AlignCenter, productTitle());
    QFont f(QStringLiteral("Noto Sans CJK SC"), 11);
    p.setFont(f);
    p.drawText(QRect(0, 170, width(), 30), Qt::AlignCenter, QStringLiteral("商品进货 · 销售 · 库存 · 财务"));
    p.drawText(QRect(0, height() - 60, width(), 30), Qt::AlignCenter, QStringLiteral("正在启动程序，请稍候"));
}
