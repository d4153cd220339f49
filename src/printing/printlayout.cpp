/*
 * Turns a LayoutDef, its slot texts and optional bound rows into pages of placed texts and rules,
 * measured in millimetres. PrintLayout holds the slot texts and the field bound to each detail
 * column. produce() checks that the bound fields exist, adds the print date to a copy of the
 * texts, and hands everything to a Composer made for that one call. Composer fixes the column
 * edges once, from the widest text of each column. It then fills pages from the top down: a title
 * band, a column header, the detail rows and the summary. Page numbers are added at the end, once
 * every page exists.
 */
#include "printing/printlayout.h"

#include "db/errors.h"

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
    // Height of a summary form row, or of the totals row.
    qreal summaryRowH;
    // Reserved above the bottom margin only when the design prints page numbers.
    qreal footerH;
};

// Voucher and A4Landscape have their own figures. A4Portrait, and any value the switch does not
// list, get portrait A4. With portrait A4 the band is 210 - 10 - 10 = 190 mm wide.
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

// Gives only a horizontal flag. Left, and any value the switch does not list, give AlignLeft.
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
    // The order matters here: m_left and m_width are needed by widestText and columnWidths, and
    // m_widest must be filled before columnWidths reads it. m_colX ends with one extra edge, the
    // band's right side, so column i spans m_colX[i]..m_colX[i+1]. With no columns it stays empty.
    // On portrait A4 with page numbers, m_bottom = 297 - 10 - 6 = 281.
    Composer(const LayoutDef& def, const QHash<QString, QString>& texts, const QStringList& fields,
             const RowSource* rows)
        : m_def(def), m_texts(texts), m_fields(fields), m_rows(rows), m_m(metricsFor(def.design))
    {
        m_left = m_m.margins.left();
        m_width = m_m.paper.width() - m_m.margins.left() - m_m.margins.right();
        m_bottom = m_m.paper.height() - m_m.margins.bottom() - (def.pageNumbers ? m_m.footerH : 0);
        for (int i = 0; i < def.columns.size(); ++i)
            m_widest.append(widestText(i));
        qreal x = m_left;
        for (qreal w : columnWidths()) {
            m_colX.append(x);
            x += w;
        }
        if (!m_colX.isEmpty())
            m_colX.append(m_left + m_width);
    }

    // A row that would cross m_bottom starts a new page only when the current page already holds a
    // detail row. A row taller than a whole page is therefore printed past the bottom instead of
    // opening empty pages. The 1e-6 tolerance keeps a row that exactly fills the page on that
    // page. The summary follows the same rule.
    QList<Page> run()
    {
        startPage();
        const int n = m_rows ? m_rows->rowCount() : 0;
        for (int r = 0; r < n; ++r) {
            const qreal h = detailHeight(r);
            if (m_y + h > m_bottom + 1e-6 && m_rowsOnPage > 0)
                startPage();
            detailRow(r, h);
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
    // A slot with no entry gives an empty string, which put() then skips.
    QString value(const QString& slot) const { return m_texts.value(slot); }
    // The page being laid out. run() calls startPage() first, so the list is never empty while
    // bands are placed.
    Page& page() { return m_pages.last(); }

    /// The height a row needs for a text in a cell between x1 and x2: the design's, or more for a text
    /// that wraps.
    static qreal fitHeight(qreal designed, qreal x1, qreal x2, const QString& text, const FontSpec& font)
    {
        // An empty text, or one that fits on one line, keeps the designed height. For example, a
        // text that wraps to three lines gets the larger of the designed height and
        // blockHeight(3).
        if (text.isEmpty())
            return designed;
        const qsizetype lines = TextMeasure::wrap(text, font, x2 - x1 - 2 * Padding).size();
        return lines > 1 ? qMax(designed, TextMeasure::blockHeight(int(lines), font)) : designed;
    }
    static qreal needWidth(const QString& text)
    {
        // Measured in TextFont. An empty text needs no width at all, not even its padding.
        return text.isEmpty() ? 0 : TextMeasure::width(text, TextFont) + 2 * Padding;
    }

    /// The widest text a detail column prints: caption, lines, total and the voucher items under it.
    qreal widestText(int i) const
    {
        // Caption slots are numbered from 1 (QRL1), while i counts from 0.
        qreal widest = needWidth(value(QStringLiteral("QRL%1").arg(i + 1)));
        if (!m_def.columns[i].total.isEmpty())
            widest = qMax(widest, needWidth(value(m_def.columns[i].total)));
        // The total caption counts against the first column because summary() prints it there.
        if (i == 0)
            widest = qMax(widest, needWidth(m_def.totalCaption));
        // Only items tied to this column alone (span 1) count; wider items can wrap across their
        // span.
        for (const QList<FormItem>* items : {&m_def.titleItems, &m_def.summaryItems})
            for (const FormItem& f : *items)
                if (f.col == i && f.span == 1)
                    widest = qMax(widest, needWidth(itemText(f)));
        // Every bound row is measured, so this cost grows with the number of rows.
        for (int r = 0, rows = m_rows ? m_rows->rowCount() : 0; r < rows; ++r)
            widest = qMax(widest, needWidth(m_rows->text(r, m_fields[i])));
        return widest;
    }

    /// The widths of the detail columns: the design's shares of the band, except that a column of
    /// amounts, or of units, dates and document numbers, is widened to its widest text. The room comes
    /// first from what other columns leave unused, then from the text columns, whose texts wrap. When
    /// that is not enough the units, dates and numbers wrap too, and only when the amounts alone are
    /// wider than the band do they wrap as well.
    QList<qreal> columnWidths() const
    {
        const int n = int(m_def.columns.size());
        QList<qreal> designed, need;
        qreal weights = 0;
        for (const ColumnDef& c : m_def.columns)
            weights += c.weight;
        for (int i = 0; i < n; ++i) {
            designed.append(m_width * m_def.columns[i].weight / weights);
            need.append(m_widest[i]);
        }
        // A column that wraps is never squeezed below the width of two wide characters plus its
        // padding.
        const qreal narrowest = TextMeasure::width(QStringLiteral("宽宽"), TextFont) + 2 * Padding;
        // In the first pass only Left columns give up room, and Centre and Right columns may
        // widen. If the band cannot cover that, the second pass lets Centre columns give up room
        // too, and only Right columns widen. If both passes fail, the designed widths come back
        // unchanged.
        for (const CellAlign wrapsFrom : {CellAlign::Centre, CellAlign::Right}) {
            // Left always wraps; Centre wraps in the second pass.
            const auto wraps = [&](int i) {
                const CellAlign a = m_def.columns[i].align;
                return a == CellAlign::Left || (wrapsFrom == CellAlign::Right && a == CellAlign::Centre);
            };
            qreal deficit = 0, spareSum = 0, squeezeSum = 0;
            QList<qreal> spare(n, 0), squeeze(n, 0);
            for (int i = 0; i < n; ++i) {
                if (!wraps(i) && need[i] > designed[i])
                    deficit += need[i] - designed[i];
                // What a column leaves unused. A column that needs more than its share has no
                // spare.
                spare[i] = qMax<qreal>(0, designed[i] - need[i]);
                spareSum += spare[i];
                if (wraps(i)) {
                    // The squeeze is counted after the spare, so the same millimetres are never
                    // given away twice.
                    squeeze[i] = qMax<qreal>(0, designed[i] - spare[i] - narrowest);
                    squeezeSum += squeeze[i];
                }
            }
            // Nothing that must stay on one line is too narrow, so the designed shares stand.
            if (deficit <= 0)
                return designed;
            if (deficit > spareSum + squeezeSum)
                continue;
            // Room is taken first from spare and then from squeeze, each column giving the same
            // fraction of its own amount. The widths then still add up to the band width. For
            // example, with columns Left 60 (needs 50), Left 60 (needs 70) and Right 70 (needs
            // 80), the deficit is 10. The spare sum is 10, from the first column only. The result
            // is 50, 60 and 80.
            const qreal fromSpare = qMin(deficit, spareSum);
            const qreal fromText = deficit - fromSpare;
            QList<qreal> w = designed;
            for (int i = 0; i < n; ++i) {
                if (!wraps(i) && need[i] > designed[i])
                    w[i] = need[i];
                else
                    w[i] -= (spareSum > 0 ? spare[i] * fromSpare / spareSum : 0) +
                            (squeezeSum > 0 ? squeeze[i] * fromText / squeezeSum : 0);
            }
            return w;
        }
        return designed;
    }

    void put(QRectF r, const QString& text, const FontSpec& font, int align, const QString& slot,
             const QString& band)
    {
        // An empty slot adds nothing to the page, not even an empty entry.
        if (text.isEmpty())
            return;
        page().texts.append({r, text, font, align, slot, band});
    }
    void cell(qreal x1, qreal x2, qreal y, qreal h, const QString& text, CellAlign a, const QString& slot,
              const QString& band)
    {
        // The text is inset by Padding on each side and gets the full row height.
        put(QRectF(x1 + Padding, y, x2 - x1 - 2 * Padding, h), text, TextFont, alignFlags(a), slot, band);
    }
    /// The height a row needs for a text of a detail column (its caption, a line or its total).
    qreal cellHeight(qreal designed, int col, const QString& text) const
    {
        // The 0.001 tolerance keeps a column widened exactly to its widest text from being treated
        // as too narrow because of rounding.
        if (m_widest[col] <= m_colX[col + 1] - m_colX[col] + 0.001)
            return designed; // every text of the column fits on one line
        return fitHeight(designed, m_colX[col], m_colX[col + 1], text, TextFont);
    }
    // Rules run across the whole band, whatever the columns are.
    void hline(qreal y) { page().lines.append(QLineF(m_left, y, m_left + m_width, y)); }
    void vline(qreal x, qreal y, qreal h) { page().lines.append(QLineF(x, y, x, y + h)); }
    void columnRules(qreal y, qreal h)
    {
        for (qreal x : m_colX)
            vline(x, y, h);
    }

    // The pen goes back to the top margin. The title prints on the first page only, unless
    // titleOnEveryPage is set. The column header repeats on every page of a layout that has
    // columns.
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
        const QString title = value(QStringLiteral("QRLdw"));
        // The title is measured against the band widened by Padding on both sides. Since fitHeight
        // takes that padding off again, the title wraps at the full band width.
        const qreal titleH =
            fitHeight(m_m.titleH, m_left - Padding, m_left + m_width + Padding, title, TitleFont);
        put(QRectF(m_left, m_y, m_width, titleH), title, TitleFont, Qt::AlignHCenter, QStringLiteral("QRLdw"),
            band);
        m_y += titleH;
        // A positive title row height in the definition overrides the design's form row height.
        const qreal rowH = m_def.titleRowHeight > 0 ? m_def.titleRowHeight : m_m.formRowH;
        m_y += formRows(m_def.titleItems, m_def.ruledTitleRows, rowH, band);
    }

    /// Where a form item sits across the band.
    std::pair<qreal, qreal> span(const FormItem& f) const
    {
        // A column-bound item runs from its first column's edge to the edge span columns further
        // on, cut at the band's right edge.
        if (f.col >= 0)
            return {m_colX.at(f.col), m_colX.at(qMin<qsizetype>(f.col + f.span, m_colX.size() - 1))};
        // Other items place x and w as fractions of the band. On portrait A4, x 0.5 and w 0.25
        // give 105..152.5 mm.
        const qreal x1 = m_left + f.x * m_width;
        return {x1, x1 + f.w * m_width};
    }
    QString itemText(const FormItem& f) const
    {
        // The caption followed by the slot's value, when the item has a slot.
        return f.caption + (f.slot.isEmpty() ? QString() : value(f.slot));
    }

    /// The heights of rows 1.. of a form: the design's, or more where an item's text wraps.
    QList<qreal> formRowHeights(const QList<FormItem>& items, qreal rowH) const
    {
        // Rows are numbered from 1, and their count is the highest row an item uses. A row without
        // items keeps rowH.
        int rowsUsed = 0;
        for (const FormItem& f : items)
            rowsUsed = qMax(rowsUsed, f.row);
        QList<qreal> heights(rowsUsed, rowH);
        for (const FormItem& f : items) {
            const auto [x1, x2] = span(f);
            heights[f.row - 1] = qMax(heights[f.row - 1], fitHeight(rowH, x1, x2, itemText(f), TextFont));
        }
        return heights;
    }

    /// Lays out rows of captions and slots from the pen position; returns the height used.
    qreal formRows(const QList<FormItem>& items, const QList<int>& ruled, qreal rowH, const QString& band)
    {
        const QList<qreal> heights = formRowHeights(items, rowH);
        qreal y = m_y;
        for (int row = 1; row <= heights.size(); ++row) {
            const qreal h = heights[row - 1];
            const bool isRuled = ruled.contains(row);
            if (isRuled) {
                hline(y);
                hline(y + h);
                // A summary with columns is ruled like the grid. Every other ruled row gets rules
                // only at the two band edges.
                if (band == u"summary" && !m_def.columns.isEmpty()) {
                    // Rules between the columns, except where an item spans several of them.
                    for (int k = 0; k < m_colX.size(); ++k) {
                        const bool spanned = std::any_of(items.begin(), items.end(), [&](const FormItem& f) {
                            // Only interior edges of the span are skipped; its outer edges keep
                            // their rules.
                            return f.row == row && f.col >= 0 && f.col < k && k < f.col + f.span;
                        });
                        if (!spanned)
                            vline(m_colX[k], y, h);
                    }
                } else {
                    vline(m_left, y, h);
                    vline(m_left + m_width, y, h);
                }
            }
            for (const FormItem& f : items) {
                if (f.row != row)
                    continue;
                const auto [x1, x2] = span(f);
                // A freely placed item that does not start at the band's left edge gets a dividing
                // rule on its left side.
                if (isRuled && f.col < 0 && f.x > 0)
                    vline(x1, y, h);
                cell(x1, x2, y, h, itemText(f), f.align, f.slot, band);
            }
            y += h;
        }
        return y - m_y;
    }

    void columnHeader()
    {
        // The header takes the height of its tallest caption. Captions are centred whatever the
        // column's own alignment.
        qreal h = m_m.headerH;
        for (int i = 0; i < m_def.columns.size(); ++i)
            h = qMax(h, cellHeight(m_m.headerH, i, value(QStringLiteral("QRL%1").arg(i + 1))));
        hline(m_y);
        hline(m_y + h);
        columnRules(m_y, h);
        for (int i = 0; i < m_def.columns.size(); ++i) {
            const QString slot = QStringLiteral("QRL%1").arg(i + 1);
            cell(m_colX[i], m_colX[i + 1], m_y, h, value(slot), CellAlign::Centre, slot,
                 QStringLiteral("columnHeader"));
        }
        m_y += h;
    }

    // The tallest cell of row r. It is called only from run(), where m_rows is known to be bound.
    qreal detailHeight(int r) const
    {
        qreal h = m_m.rowH;
        for (int i = 0; i < m_def.columns.size(); ++i)
            h = qMax(h, cellHeight(m_m.rowH, i, m_rows->text(r, m_fields[i])));
        return h;
    }

    void detailRow(int r, qreal h)
    {
        // Only the bottom rule is drawn. The top edge is the header's bottom rule or the previous
        // row's bottom rule.
        hline(m_y + h);
        columnRules(m_y, h);
        for (int i = 0; i < m_def.columns.size(); ++i)
            cell(m_colX[i], m_colX[i + 1], m_y, h, m_rows->text(r, m_fields[i]), m_def.columns[i].align,
                 QStringLiteral("QRD%1").arg(i + 1), QStringLiteral("detail"));
        m_y += h;
        ++m_rowsOnPage;
    }

    /// The height of a table's totals row.
    qreal totalsHeight() const
    {
        // The total caption is measured against the first column, where summary() prints it.
        qreal h = cellHeight(m_m.summaryRowH, 0, m_def.totalCaption);
        for (int i = 0; i < m_def.columns.size(); ++i)
            if (!m_def.columns[i].total.isEmpty())
                h = qMax(h, cellHeight(m_m.summaryRowH, i, value(m_def.columns[i].total)));
        return h;
    }

    // Must give the height summary() will use, so that run() can decide on a page break before
    // printing it.
    qreal summaryHeight() const
    {
        if (!m_def.summaryItems.isEmpty()) {
            qreal h = 0;
            for (qreal row : formRowHeights(m_def.summaryItems, m_m.summaryRowH))
                h += row;
            return h;
        }
        return totalsHeight();
    }

    void summary()
    {
        const QString band = QStringLiteral("summary");
        if (!m_def.summaryItems.isEmpty()) {
            // A form summary replaces the totals row entirely.
            m_y += formRows(m_def.summaryItems, m_def.ruledSummaryRows, m_m.summaryRowH, band);
            return;
        }
        // A table's totals row, ruled like a line of the grid.
        const qreal h = totalsHeight();
        hline(m_y);
        hline(m_y + h);
        columnRules(m_y, h);
        // The caption has no slot name because it comes from the definition, not from a text slot.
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
        // The box sits just above the bottom margin, in the strip that m_bottom left out when
        // pageNumbers is set.
        const QRectF r(m_left, m_m.paper.height() - m_m.margins.bottom() - m_m.footerH, m_width, m_m.footerH);
        p.texts.append({r,
                        QStringLiteral("（%1").arg(number),
                        PageNumberFont,
                        Qt::AlignRight,
                        {},
                        QStringLiteral("pageFooter")});
    }

    // These are references, so the Composer must not outlive the definition, texts and fields it
    // was given. produce() builds it and runs it in a single expression.
    const LayoutDef& m_def;
    const QHash<QString, QString>& m_texts;
    const QStringList& m_fields;
    const RowSource* m_rows;
    Metrics m_m;
    QList<qreal> m_widest; ///< the widest text of each detail column, padding included
    // Left edge of each column plus the band's right edge; empty when there are no columns.
    QList<qreal> m_colX;
    qreal m_left = 0;
    qreal m_width = 0;
    // The lowest y a detail row or the summary may reach before a new page is started.
    qreal m_bottom = 0;
    // The pen: the top of the next band on the current page.
    qreal m_y = 0;
    int m_rowsOnPage = 0;
    QList<Page> m_pages;
};

} // namespace

PrintLayout::PrintLayout(LayoutDef def) : m_def(std::move(def))
{
    // Fills the caption slots and the default fields, so a new layout is ready to print.
    reset();
}

// Caption slots QRL1.. get their designed captions, and every other slot is cleared. Fields go
// back to each column's designed field, the rows are unbound, and the print date goes back to
// today's.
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
    // Only slots listed by textSlots() are accepted. A known slot's earlier value is replaced.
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
    // The query object is wrapped in a QueryRows held by a shared pointer.
    m_rows = std::make_shared<QueryRows>(rows);
}

void PrintLayout::bind(std::shared_ptr<const RowSource> rows)
{
    m_rows = std::move(rows);
}

void PrintLayout::bindField(const QString& dataSlot, const QString& field)
{
    // The slot's position in dataSlots() is used as the column index into m_fields.
    const int i = int(m_def.dataSlots().indexOf(dataSlot));
    if (i < 0)
        throw std::invalid_argument("no such data slot in " + m_def.name.toStdString() + ": " +
                                    dataSlot.toStdString());
    m_fields[i] = field;
}

void PrintLayout::bindFields(const QStringList& fields)
{
    // fields[i] goes to QRD(i+1). A field beyond the last data slot throws, and the fields bound
    // before it stay bound.
    for (int i = 0; i < fields.size(); ++i)
        bindField(QStringLiteral("QRD%1").arg(i + 1), fields[i]);
}

QString PrintLayout::boundField(const QString& dataSlot) const
{
    const int i = int(m_def.dataSlots().indexOf(dataSlot));
    // An unknown slot gives an empty string rather than throwing.
    return i < 0 ? QString() : m_fields.at(i);
}

PrintDocument PrintLayout::produce(const QString& jobTitle) const
{
    // The bound fields are checked only when rows are bound. Without rows the detail band stays
    // empty.
    if (m_rows)
        for (const QString& f : m_fields)
            if (!m_rows->hasField(f))
                throw CommandError(QStringLiteral("打印数据中没有字段 %1！").arg(f));
    // The print date goes into a copy, so the stored texts do not keep it.
    QHash<QString, QString> texts = m_texts;
    if (!m_def.printDateSlot.isEmpty())
        texts.insert(m_def.printDateSlot,
                     (m_printDate.isValid() ? m_printDate : QDate::currentDate()).toString(u"yyyy-MM-dd"));
    PrintDocument doc;
    doc.title = jobTitle;
    // A voucher takes the printer's paper; the other designs do not.
    doc.usePrinterPaper = m_def.design == PageDesign::Voucher;
    doc.pages = Composer(m_def, texts, m_fields, m_rows.get()).run();
    return doc;
}
