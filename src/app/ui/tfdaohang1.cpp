/*
 * Draws a fixed-size workflow chart and turns clicks on it into menu actions. layoutChart() fixes
 * every rectangle once. m_boxes holds the six coloured boxes in ChartBox order. m_hot holds the
 * clickable areas: words drawn under the boxes and along the footer, plus transparent areas over
 * five boxes. Mouse moves keep m_hover on the index of the word under the pointer, and
 * paintEvent() colours and underlines that word. A click resolves a point to an entry text through
 * entryAt() and triggers the main window's action of that name.
 */
#include "app/ui/tfdaohang1.h"

#include "app/ui/tfmain1.h"

#include <QAction>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QtMath>

namespace {
// The widget is fixed at this size, and every position in layoutChart() and paintEvent() is in
// these absolute pixels.
constexpr int ChartWidth = 710;
constexpr int ChartHeight = 468;
constexpr int BoxWidth = 80;
constexpr int BoxHeight = 70;
} // namespace

TFdaohang1::TFdaohang1(QWidget* parent) : ChildForm(parent)
{
    setObjectName(QStringLiteral("TFdaohang1"));
    setWindowTitle(QStringLiteral("业务导航图"));
    setFixedSize(ChartWidth, ChartHeight);
    setMouseTracking(true);
    setAutoFillBackground(true);
    layoutChart();
}

void TFdaohang1::layoutChart()
{
    m_banner = QRect(0, 0, ChartWidth, 64);

    // Purchase, stock and finance share a row at y 180. Retail and wholesale sit 70 px above and
    // 80 px below it, and movement sits under stock.
    const QRect purchase(40, 180, BoxWidth, BoxHeight);
    const QRect stock(230, 180, BoxWidth, BoxHeight);
    const QRect retail(420, 110, BoxWidth, BoxHeight);
    const QRect wholesale(420, 260, BoxWidth, BoxHeight);
    const QRect movement(230, 320, BoxWidth, BoxHeight);
    const QRect finance(590, 180, BoxWidth, BoxHeight);
    // In the order of ChartBox.
    m_boxes = {
        {purchase, QStringLiteral("采购"), QStringLiteral("进货入库"), QColor(0xdd, 0xeb, 0xf7)},
        {stock, QStringLiteral("库存"), QStringLiteral("商品库存"), QColor(0xfc, 0xf3, 0xcf)},
        {retail, QStringLiteral("零售"), QStringLiteral("门店收银"), QColor(0xe2, 0xf0, 0xd9)},
        {wholesale, QStringLiteral("批发"), QStringLiteral("批量出货"), QColor(0xe2, 0xf0, 0xd9)},
        {movement, QStringLiteral("异动"), QStringLiteral("报损调整"), QColor(0xf8, 0xe0, 0xd6)},
        {finance, QStringLiteral("财务"), QStringLiteral("收款付款"), QColor(0xea, 0xe2, 0xf3)},
    };

    // Words are measured in an 11 pt font, the same size paintEvent() draws them in. If the two
    // sizes differ, the hit rectangles no longer fit the text.
    QFont f = font();
    f.setPointSize(11);
    const QFontMetrics fm(f);
    auto below = [&fm](const QRect& box, const QString& word) {
        // Centred 6 px below the box. For the purchase box, centre x is 79 and bottom() is 249, so
        // a word 64 px wide gets a rect at x 47, y 255.
        const int w = fm.horizontalAdvance(word) + 6;
        return QRect(box.center().x() - w / 2, box.bottom() + 6, w, fm.height() + 4);
    };
    m_hot = {
        {QStringLiteral("采购开单"), QStringLiteral("采购"), below(purchase, QStringLiteral("采购开单"))},
        {QStringLiteral("零售开单"), QStringLiteral("零售"), below(retail, QStringLiteral("零售开单"))},
        {QStringLiteral("批发开单"), QStringLiteral("批发"), below(wholesale, QStringLiteral("批发开单"))},
        {QStringLiteral("异动开单"), QStringLiteral("库存异动"), below(movement, QStringLiteral("异动开单"))},
        {QStringLiteral("商品库存查询"), QStringLiteral("商品库存明细表"),
         below(stock, QStringLiteral("商品库存查询"))},
    };
    const QList<QPair<QString, QString>> footer = {
        {QStringLiteral("△厂商"), QStringLiteral("厂商资料")},
        {QStringLiteral("△客户"), QStringLiteral("客户资料")},
        {QStringLiteral("△商品"), QStringLiteral("商品资料")},
        {QStringLiteral("△帮助"), QStringLiteral("操作说明")},
        {QStringLiteral("△问答"), QStringLiteral("常见问题")},
        {QStringLiteral("△网站"), QStringLiteral("访问Kelvara软件网站")},
    };
    int x = 40;
    for (const auto& [word, entry] : footer) {
        const int w = fm.horizontalAdvance(word) + 6;
        m_hot.append({word, entry, QRect(x, ChartHeight - 44, w, fm.height() + 4)});
        x += w + 50;
    }
    // Transparent click areas over the five boxes press the same entries as the words under them.
    m_hot.append({QString(), QStringLiteral("采购"), purchase});
    m_hot.append({QString(), QStringLiteral("零售"), retail});
    m_hot.append({QString(), QStringLiteral("批发"), wholesale});
    m_hot.append({QString(), QStringLiteral("库存异动"), movement});
    m_hot.append({QString(), QStringLiteral("商品库存明细表"), stock});
}

QStringList TFdaohang1::words() const
{
    QStringList out;
    // Each non-empty word of m_hot, in list order: the five box words first, then the six footer
    // words.
    for (const Hot& h : m_hot)
        if (!h.word.isEmpty())
            out << h.word;
    return out;
}

QRect TFdaohang1::wordRect(const QString& word) const
{
    for (const Hot& h : m_hot)
        if (h.word == word)
            return h.rect;
    // An unknown word gets a null QRect.
    return {};
}

QColor TFdaohang1::wordColor(const QString& word) const
{
    const int i = m_hover;
    // Only the word at m_hover is green. Identical words elsewhere would also match, because the
    // comparison is by text.
    if (i >= 0 && m_hot[i].word == word)
        return hoverColour();
    return palette().color(QPalette::WindowText);
}

int TFdaohang1::wordAt(const QPoint& pos) const
{
    // Returns an index into m_hot, or -1. Word-less box areas never count, so hovering over a box
    // underlines nothing.
    for (int i = 0; i < m_hot.size(); ++i)
        if (!m_hot[i].word.isEmpty() && m_hot[i].rect.contains(pos))
            return i;
    return -1;
}

QString TFdaohang1::entryAt(const QPoint& pos) const
{
    // A word wins over a box area. Only when no word is hit are the transparent box rectangles
    // tried.
    const int w = wordAt(pos);
    if (w >= 0)
        return m_hot[w].entry;
    for (const Hot& h : m_hot)
        if (h.word.isEmpty() && h.rect.contains(pos))
            return h.entry;
    return {};
}

void TFdaohang1::press(const QString& entry)
{
    // An empty entry, for example a click on blank space, and a missing main window both do
    // nothing.
    if (entry.isEmpty() || !Fmain1)
        return;
    // The action is looked up by its menu text, and an unknown text returns null.
    if (QAction* a = Fmain1->entry(entry))
        a->trigger();
}

void TFdaohang1::mouseMoveEvent(QMouseEvent* e)
{
    const int w = wordAt(e->position().toPoint());
    // Cursor and repaint change only when the hovered word index changes, which avoids a repaint
    // on every move inside one word.
    if (w != m_hover) {
        m_hover = w;
        setCursor(w >= 0 || !entryAt(e->position().toPoint()).isEmpty() ? Qt::PointingHandCursor
                                                                        : Qt::ArrowCursor);
        update();
    }
    ChildForm::mouseMoveEvent(e);
}

void TFdaohang1::leaveEvent(QEvent* e)
{
    // Clears the highlight when the pointer leaves the widget, otherwise the last word would stay
    // green.
    if (m_hover >= 0) {
        m_hover = -1;
        update();
    }
    ChildForm::leaveEvent(e);
}

void TFdaohang1::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        press(entryAt(e->position().toPoint()));
    ChildForm::mousePressEvent(e);
}

void TFdaohang1::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_banner.contains(e->position().toPoint()))
        press(QStringLiteral("访问Kelvara软件网站"));
    ChildForm::mouseDoubleClickEvent(e);
}

bool TFdaohang1::event(QEvent* e)
{
    // Tooltips are handled here and always swallowed. Outside the banner, any tooltip already
    // showing is hidden instead of falling back to the base class.
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        if (m_banner.contains(help->pos()))
            QToolTip::showText(help->globalPos(), QStringLiteral("双点图片，打开官方网站"), this);
        else
            QToolTip::hideText();
        return true;
    }
    return ChildForm::event(e);
}

void TFdaohang1::drawArrow(QPainter& p, QPoint from, QPoint to) const
{
    p.drawLine(from, to);
    // The head is a triangle with its point at to and two corners 10 px back along the line, each
    // 25° off it. For an arrow pointing right (angle 0) the corners are about (to.x−9.1,
    // to.y∓4.2).
    const double angle = qAtan2(to.y() - from.y(), to.x() - from.x());
    const double spread = qDegreesToRadians(25.0);
    const int len = 10;
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to.x() - len * qCos(angle - spread), to.y() - len * qSin(angle - spread));
    head.lineTo(to.x() - len * qCos(angle + spread), to.y() - len * qSin(angle + spread));
    head.closeSubpath();
    // The head is filled with the current pen colour, so dashed and solid arrows get matching
    // heads.
    p.fillPath(head, p.pen().color());
}

void TFdaohang1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xfa, 0xfb, 0xfd));

    QLinearGradient g(m_banner.topLeft(), m_banner.topRight());
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    g.setColorAt(1, QColor(0x5b, 0x9b, 0xd5));
    p.fillRect(m_banner, g);
    QFont title = font();
    title.setPointSize(18);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(m_banner.adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Kelvara进销存 · 业务导航"));

    // Workflow arrows: goods come in through purchases, wait in stock and leave through retail and
    // wholesale; stock movements adjust the stock; every document's money goes to finance.
    const auto& b = m_boxes;
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    // Arrows start and end 1 px outside the box edges so the boxes, drawn afterwards, do not cover
    // their tips.
    auto right = [](const QRect& r) { return QPoint(r.right() + 1, r.center().y()); };
    auto left = [](const QRect& r) { return QPoint(r.left() - 1, r.center().y()); };
    drawArrow(p, right(b[PurchaseBox].rect), left(b[StockBox].rect));
    drawArrow(p, right(b[StockBox].rect), left(b[RetailBox].rect));
    drawArrow(p, right(b[StockBox].rect), left(b[WholesaleBox].rect));
    // The movement arrow points up but stops 26 px below the stock box, short of the word drawn
    // under it.
    drawArrow(p, QPoint(b[MovementBox].rect.center().x(), b[MovementBox].rect.top() - 1),
              QPoint(b[StockBox].rect.center().x(), b[StockBox].rect.bottom() + 26));
    p.setPen(QPen(QColor(0x70, 0x50, 0x90), 2, Qt::DashLine));
    // The two dashed arrows meet finance 12 px above and 12 px below its centre, so their heads do
    // not overlap.
    drawArrow(p, right(b[RetailBox].rect), left(b[FinanceBox].rect) + QPoint(0, -12));
    drawArrow(p, right(b[WholesaleBox].rect), left(b[FinanceBox].rect) + QPoint(0, 12));
    // Purchases are paid through finance too: a line over the top of the chart.
    const QPoint overTop(b[PurchaseBox].rect.center().x(), 92);
    p.drawLine(QPoint(b[PurchaseBox].rect.center().x(), b[PurchaseBox].rect.top() - 1), overTop);
    p.drawLine(overTop, QPoint(b[FinanceBox].rect.center().x(), 92));
    drawArrow(p, QPoint(b[FinanceBox].rect.center().x(), 92),
              QPoint(b[FinanceBox].rect.center().x(), b[FinanceBox].rect.top() - 1));

    QFont boxTitle = font();
    boxTitle.setPointSize(13);
    boxTitle.setBold(true);
    QFont boxDetail = font();
    boxDetail.setPointSize(9);
    // Boxes are drawn after the arrows so that box fills cover any line ends that reach them.
    for (const Box& box : b) {
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
        p.setBrush(box.fill);
        p.drawRoundedRect(box.rect, 8, 8);
        p.setPen(QColor(0x20, 0x20, 0x20));
        p.setFont(boxTitle);
        // Splits the 70 px box into a title band (top+8 to bottom−28) and a detail band (top+36 to
        // bottom−6).
        p.drawText(box.rect.adjusted(0, 8, 0, -28), Qt::AlignCenter, box.title);
        p.setFont(boxDetail);
        p.drawText(box.rect.adjusted(0, 36, 0, -6), Qt::AlignCenter, box.detail);
    }
    p.setFont(boxDetail);
    p.setPen(QColor(0x50, 0x50, 0x50));
    // The caption under finance is 40 px wider than the box and centred on it.
    p.drawText(QRect(b[FinanceBox].rect.left() - 20, b[FinanceBox].rect.bottom() + 6, BoxWidth + 40, 40),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("应收应付\n收支统计"));

    QFont word = font();
    word.setPointSize(11);
    p.setFont(word);
    for (int i = 0; i < m_hot.size(); ++i) {
        const Hot& h = m_hot[i];
        if (h.word.isEmpty())
            continue;
        p.setPen(wordColor(h.word));
        p.drawText(h.rect, Qt::AlignCenter, h.word);
        // The underline is drawn 1 px above the rect's bottom and inset 3 px at each end.
        if (i == m_hover)
            p.drawLine(h.rect.bottomLeft() + QPoint(3, -1), h.rect.bottomRight() + QPoint(-3, -1));
    }
}
