#pragma once

#include "printing/layoutdef.h"
#include "printing/pagemodel.h"
#include "printing/rowsource.h"

#include <QDate>
#include <QHash>
#include <memory>

class QueryObject;

/// One print layout of the run: its design, the values its slots were last given and the rows its
/// detail band is bound to. Screens fill it and ask it for pages; it owns only the arrangement.
class PrintLayout
{
public:
    explicit PrintLayout(LayoutDef def);

    const LayoutDef& definition() const { return m_def; }
    QString name() const { return m_def.name; }

    /// Back to the design: captions as designed, every other slot empty, no rows, default columns.
    void reset();

    /// Sets a text slot (`QRLdw`, a caption `QRL3`, a total `e1`, a voucher slot). The text prints exactly
    /// as given. An unknown slot is a programming error and throws std::invalid_argument.
    void setText(const QString& slot, const QString& value);
    QString text(const QString& slot) const;

    /// Binds the detail band to the rows of a query object (read at produce time, without moving it).
    void bind(QueryObject* rows);
    void bind(std::shared_ptr<const RowSource> rows);
    /// Binds data slot `QRD` + n to a column; bindFields binds `QRD1`.. in order.
    void bindField(const QString& dataSlot, const QString& field);
    void bindFields(const QStringList& fields);
    QString boundField(const QString& dataSlot) const;

    /// The date printed by a layout that prints its date of printing (today unless set).
    void setPrintDate(const QDate& d) { m_printDate = d; }

    /// Lays the bands out into pages. A missing bound column throws CommandError.
    PrintDocument produce(const QString& jobTitle = QStringLiteral("打印预览")) const;

private:
    LayoutDef m_def;
    QHash<QString, QString> m_texts;
    QStringList m_fields;
    std::shared_ptr<const RowSource> m_rows;
    QDate m_printDate;
};
