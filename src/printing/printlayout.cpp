#include "printing/printlayout.h"

#include "store/errors.h"

#include <algorithm>
#include <stdexcept>

namespace {

/// Paper, margins and band heights of a page design, in millimetres.
struct Metrics
{
    QSizeF paper;
    QMarginsF margins;
    qreal titleH;   ///< the title line
    qreal formRowH; ///< a row of captions and slots
    qreal headerH;  ///< the column header
    qreal rowH;     ///< a detail row
    qreal summaryRowH;
    qreal footerH;
};

Metrics metricsFor(PageDesign d)
{
    switch (d) {
    case PageDesign::Voucher:
        // A form 241 mm wide and 93 mm long; the right 40 mm are the form's tear-off stub.
        return {{241, 93}, {10, 0, 40, 10}, 9, 5, 5.5, 5.5, 5.5, 0};
    case PageDesign::A4Landscape:
        return {{297, 210}, {10, 10, 10, 10}, 12, 7, 7, 6.5, 7, 6};
    case PageDesign::A4Portrait:
        break;
    }
    return {{210, 297}, {10, 10, 10, 10}, 12, 7, 7, 6.5, 7, 6};
}

const FontSpec TitleFont{QStringLiteral("黑体"), 14, true};
const FontSpec TextFont{QStringLiteral("宋体"), 10, false};
const FontSpec PageNumberFont{QStringLiteral("宋体"), 9, false};
constexpr qreal Padding = 1; // mm between a rule and the text beside it

int alignFlags(CellAlign a)
{
    switch (a) {
    case CellAlign::Centre:
        return Qt::AlignHCenter;
    case CellAlign::Right:
        return Qt::AlignRight;
    case CellAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

/// Lays one produce() run out: the pages so far and the pen position on the last one.
class Composer
{
public:
    Composer(const LayoutDef& def, const QHash<QString, QString>& texts, const QStringList& fields,
             const RowSource* rows)
        : m_def(def), m_texts(texts), m_fields(fields), m_rows(rows), m_m(metricsFor(def.design))
    {
        m_left = m_m.margins.left();
        m_width = m_m.paper.width() - m_m.margins.left() - m_m.margins.right();
        m_bottom = m_m.paper.height() - m_m.margins.bottom() - (def.pageNumbers ? m_m.footerH : 0);
        qreal total = 0;
        for (const ColumnDef& c : def.columns)
            total += c.weight;
        qreal x = m_left;
        for (const ColumnDef& c : def.columns) {
            m_colX.append(x);
            x += m_width * c.weight / total;
        }
        m_colX.append(m_left + m_width);
    }

    QList<Page> run()
    {
        startPage();
        const int n = m_rows ? m_rows->rowCount() : 0;
        for (int r = 0; r < n; ++r) {
            if (m_y + m_m.rowH > m_bottom + 1e-6 && m_rowsOnPage > 0)
                startPage();
            detailRow(r);
        }
        if (m_def.hasSummary()) {
            if (m_y + summaryHeight() > m_bottom + 1e-6 && m_rowsOnPage > 0)
                startPage();
            summary();
        }
        if (m_def.pageNumbers)
            for (int i = 0; i < m_pages.size(); ++i)
                pageFooter(m_pages[i], i + 1);
        return m_pages;
    }

private:
    QString value(const QString& slot) const { return m_texts.value(slot); }
    Page& page() { return m_pages.last(); }

    void put(QRectF r, const QString& text, const FontSpec& font, int align, const QString& slot,
             const QString& band)
    {
        if (text.isEmpty())
            return;
        page().texts.append({r, text, font, align, slot, band});
    }
    void cell(qreal x1, qreal x2, qreal y, qreal h, const QString& text, CellAlign a, const QString& slot,
              const QString& band)
    {
        put(QRectF(x1 + Padding, y, x2 - x1 - 2 * Padding, h), text, TextFont, alignFlags(a), slot, band);
    }
    void hline(qreal y) { page().lines.append(QLineF(m_left, y, m_left + m_width, y)); }
    void vline(qreal x, qreal y, qreal h) { page().lines.append(QLineF(x, y, x, y + h)); }
    void columnRules(qreal y, qreal h)
    {
        for (qreal x : m_colX)
            vline(x, y, h);
    }

    void startPage()
    {
        Page p;
        p.size = m_m.paper;
        m_pages.append(p);
        m_y = m_m.margins.top();
        m_rowsOnPage = 0;
        if (m_pages.size() == 1 || m_def.titleOnEveryPage)
            titleBand();
        if (!m_def.columns.isEmpty())
            columnHeader();
    }

    void titleBand()
    {
        const QString band = m_def.titleOnEveryPage ? QStringLiteral("pageHeader") : QStringLiteral("title");
        put(QRectF(m_left, m_y, m_width, m_m.titleH), value(QStringLiteral("QRLdw")), TitleFont,
            Qt::AlignHCenter, QStringLiteral("QRLdw"), band);
        m_y += m_m.titleH;
        const qreal rowH = m_def.titleRowHeight > 0 ? m_def.titleRowHeight : m_m.formRowH;
        m_y += formRows(m_def.titleItems, m_def.ruledTitleRows, rowH, band);
    }

    /// Lays out rows of captions and slots from the pen position; returns the height used.
    qreal formRows(const QList<FormItem>& items, const QList<int>& ruled, qreal rowH, const QString& band)
    {
        int rowsUsed = 0;
        for (const FormItem& f : items)
            rowsUsed = qMax(rowsUsed, f.row);
        for (int row = 1; row <= rowsUsed; ++row) {
            const qreal y = m_y + (row - 1) * rowH;
            const bool isRuled = ruled.contains(row);
            if (isRuled) {
                hline(y);
                hline(y + rowH);
                if (band == u"summary" && !m_def.columns.isEmpty()) {
                    // Rules between the columns, except where an item spans several of them.
                    for (int k = 0; k < m_colX.size(); ++k) {
                        const bool spanned = std::any_of(items.begin(), items.end(), [&](const FormItem& f) {
                            return f.row == row && f.col >= 0 && f.col < k && k < f.col + f.span;
                        });
                        if (!spanned)
                            vline(m_colX[k], y, rowH);
                    }
                } else {
                    vline(m_left, y, rowH);
                    vline(m_left + m_width, y, rowH);
                }
            }
            for (const FormItem& f : items) {
                if (f.row != row)
                    continue;
                qreal x1, x2;
                if (f.col >= 0) {
                    x1 = m_colX.at(f.col);
                    x2 = m_colX.at(qMin<qsizetype>(f.col + f.span, m_colX.size() - 1));
                } else {
                    x1 = m_left + f.x * m_width;
                    x2 = x1 + f.w * m_width;
                    if (isRuled && f.x > 0)
                        vline(x1, y, rowH);
                }
                const QString v = f.slot.isEmpty() ? QString() : value(f.slot);
                cell(x1, x2, y, rowH, f.caption + v, f.align, f.slot, band);
            }
        }
        return rowsUsed * rowH;
    }

    void columnHeader()
    {
        hline(m_y);
        hline(m_y + m_m.headerH);
        columnRules(m_y, m_m.headerH);
        for (int i = 0; i < m_def.columns.size(); ++i) {
            const QString slot = QStringLiteral("QRL%1").arg(i + 1);
            cell(m_colX[i], m_colX[i + 1], m_y, m_m.headerH, value(slot), CellAlign::Centre, slot,
                 QStringLiteral("columnHeader"));
        }
        m_y += m_m.headerH;
    }

    void detailRow(int r)
    {
        hline(m_y + m_m.rowH);
        columnRules(m_y, m_m.rowH);
        for (int i = 0; i < m_def.columns.size(); ++i)
            cell(m_colX[i], m_colX[i + 1], m_y, m_m.rowH, m_rows->text(r, m_fields[i]),
                 m_def.columns[i].align, QStringLiteral("QRD%1").arg(i + 1), QStringLiteral("detail"));
        m_y += m_m.rowH;
        ++m_rowsOnPage;
    }

    qreal summaryHeight() const
    {
        if (!m_def.summaryItems.isEmpty()) {
            int rows = 0;
            for (const FormItem& f : m_def.summaryItems)
                rows = qMax(rows, f.row);
            return rows * m_m.summaryRowH;
        }
        return m_m.summaryRowH;
    }

    void summary()
    {
        const QString band = QStringLiteral("summary");
        if (!m_def.summaryItems.isEmpty()) {
            m_y += formRows(m_def.summaryItems, m_def.ruledSummaryRows, m_m.summaryRowH, band);
            return;
        }
        // A table's totals row, ruled like a line of the grid.
        const qreal h = m_m.summaryRowH;
        hline(m_y);
        hline(m_y + h);
        columnRules(m_y, h);
        cell(m_colX[0], m_colX[1], m_y, h, m_def.totalCaption, CellAlign::Left, {}, band);
        for (int i = 0; i < m_def.columns.size(); ++i) {
            const QString& slot = m_def.columns[i].total;
            if (!slot.isEmpty())
                cell(m_colX[i], m_colX[i + 1], m_y, h, value(slot), CellAlign::Right, slot, band);
        }
        m_y += h;
    }

    void pageFooter(Page& p, int number)
    {
        const QRectF r(m_left, m_m.paper.height() - m_m.margins.bottom() - m_m.footerH, m_width, m_m.footerH);
        p.texts.append({r,
                        QStringLiteral("（%1").arg(number),
                        PageNumberFont,
                        Qt::AlignRight,
                        {},
                        QStringLiteral("pageFooter")});
    }

    const LayoutDef& m_def;
    const QHash<QString, QString>& m_texts;
    const QStringList& m_fields;
    const RowSource* m_rows;
    Metrics m_m;
    QList<qreal> m_colX;
    qreal m_left = 0;
    qreal m_width = 0;
    qreal m_bottom = 0;
    qreal m_y = 0;
    int m_rowsOnPage = 0;
    QList<Page> m_pages;
};

} // namespace

PrintLayout::PrintLayout(LayoutDef def) : m_def(std::move(def))
{
    reset();
}

void PrintLayout::reset()
{
    m_texts.clear();
    m_fields.clear();
    for (int i = 0; i < m_def.columns.size(); ++i) {
        m_texts.insert(QStringLiteral("QRL%1").arg(i + 1), m_def.columns[i].caption);
        m_fields.append(m_def.columns[i].field);
    }
    m_rows.reset();
    m_printDate = QDate();
}

void PrintLayout::setText(const QString& slot, const QString& value)
{
    if (!m_def.textSlots().contains(slot))
        throw std::invalid_argument("no such text slot in " + m_def.name.toStdString() + ": " +
                                    slot.toStdString());
    m_texts.insert(slot, value);
}

QString PrintLayout::text(const QString& slot) const
{
    return m_texts.value(slot);
}

void PrintLayout::bind(QueryObject* rows)
{
    m_rows = std::make_shared<QueryRows>(rows);
}

void PrintLayout::bind(std::shared_ptr<const RowSource> rows)
{
    m_rows = std::move(rows);
}

void PrintLayout::bindField(const QString& dataSlot, const QString& field)
{
    const int i = int(m_def.dataSlots().indexOf(dataSlot));
    if (i < 0)
        throw std::invalid_argument("no such data slot in " + m_def.name.toStdString() + ": " +
                                    dataSlot.toStdString());
    m_fields[i] = field;
}

void PrintLayout::bindFields(const QStringList& fields)
{
    for (int i = 0; i < fields.size(); ++i)
        bindField(QStringLiteral("QRD%1").arg(i + 1), fields[i]);
}

QString PrintLayout::boundField(const QString& dataSlot) const
{
    const int i = int(m_def.dataSlots().indexOf(dataSlot));
    return i < 0 ? QString() : m_fields.at(i);
}

PrintDocument PrintLayout::produce(const QString& jobTitle) const
{
    if (m_rows)
        for (const QString& f : m_fields)
            if (!m_rows->hasField(f))
                throw CommandError(QStringLiteral("打印数据中没有字段 %1！").arg(f));
    QHash<QString, QString> texts = m_texts;
    if (!m_def.printDateSlot.isEmpty())
        texts.insert(m_def.printDateSlot,
                     (m_printDate.isValid() ? m_printDate : QDate::currentDate()).toString(u"yyyy-MM-dd"));
    PrintDocument doc;
    doc.title = jobTitle;
    doc.usePrinterPaper = m_def.design == PageDesign::Voucher;
    doc.pages = Composer(m_def, texts, m_fields, m_rows.get()).run();
    return doc;
}
