#include "app/resultset.h"

#include <QByteArray>
#include <cstring>

namespace {

enum Tag : char { Null = 0, Int = 1, Real = 2, Text = 3, Blob = 4 };

size_t encodedSize(const QVariant& v, QByteArray& bytes)
{
    if (v.isNull())
        return 1;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
    case QMetaType::Double:
        return 9;
    case QMetaType::QByteArray:
        bytes = v.toByteArray();
        return 5 + size_t(bytes.size());
    default:
        bytes = v.toString().toUtf8();
        return 5 + size_t(bytes.size());
    }
}

char* encode(char* p, const QVariant& v, const QByteArray& bytes)
{
    if (v.isNull()) {
        *p++ = Null;
        return p;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: {
        *p++ = Int;
        const qint64 i = v.toLongLong();
        std::memcpy(p, &i, 8);
        return p + 8;
    }
    case QMetaType::Double: {
        *p++ = Real;
        const double d = v.toDouble();
        std::memcpy(p, &d, 8);
        return p + 8;
    }
    default: {
        *p++ = v.typeId() == QMetaType::QByteArray ? Blob : Text;
        const uint32_t n = uint32_t(bytes.size());
        std::memcpy(p, &n, 4);
        std::memcpy(p + 4, bytes.constData(), n);
        return p + 4 + n;
    }
    }
}

const char* skip(const char* p)
{
    switch (*p) {
    case Null:
        return p + 1;
    case Int:
    case Real:
        return p + 9;
    default: {
        uint32_t n;
        std::memcpy(&n, p + 1, 4);
        return p + 5 + n;
    }
    }
}

QVariant decode(const char* p)
{
    switch (*p) {
    case Null:
        return {};
    case Int: {
        qint64 i;
        std::memcpy(&i, p + 1, 8);
        return i;
    }
    case Real: {
        double d;
        std::memcpy(&d, p + 1, 8);
        return d;
    }
    case Text: {
        uint32_t n;
        std::memcpy(&n, p + 1, 4);
        return QString::fromUtf8(p + 5, qsizetype(n));
    }
    default: {
        uint32_t n;
        std::memcpy(&n, p + 1, 4);
        return QByteArray(p + 5, qsizetype(n));
    }
    }
}

constexpr uint64_t LargeFlag = uint64_t(1) << 63;

} // namespace

uint64_t ResultSet::store(const QVariant* values)
{
    const int n = columnCount();
    std::vector<QByteArray> bytes(static_cast<size_t>(n));
    size_t size = 0;
    for (int i = 0; i < n; ++i)
        size += encodedSize(values[i], bytes[size_t(i)]);
    char* p;
    uint64_t where;
    if (size > ChunkSize) {
        m_large.push_back(std::make_unique<char[]>(size));
        p = m_large.back().get();
        where = LargeFlag | uint64_t(m_large.size() - 1);
    } else {
        if (m_used + size > ChunkSize) {
            m_chunks.push_back(std::make_unique<char[]>(ChunkSize));
            m_used = 0;
        }
        p = m_chunks.back().get() + m_used;
        where = (uint64_t(m_chunks.size() - 1) << 32) | uint64_t(m_used);
        m_used += size;
    }
    for (int i = 0; i < n; ++i)
        p = encode(p, values[i], bytes[size_t(i)]);
    return where;
}

const char* ResultSet::locate(int row) const
{
    const uint64_t w = m_rows[size_t(row)];
    if (w & LargeFlag)
        return m_large[size_t(w & ~LargeFlag)].get();
    return m_chunks[size_t(w >> 32)].get() + (w & 0xffffffffu);
}

void ResultSet::appendRow(const QVariant* values)
{
    m_rows.push_back(store(values));
}

void ResultSet::replaceRow(int row, const QVariantList& values)
{
    m_rows[size_t(row)] = store(values.constData());
}

void ResultSet::removeRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
}

QVariant ResultSet::value(int row, int column) const
{
    const char* p = locate(row);
    for (int i = 0; i < column; ++i)
        p = skip(p);
    return decode(p);
}

QVariantList ResultSet::row(int row) const
{
    QVariantList out;
    const char* p = locate(row);
    for (int i = 0; i < columnCount(); ++i) {
        out.append(decode(p));
        p = skip(p);
    }
    return out;
}

void ResultSet::permute(const std::vector<int>& order)
{
    std::vector<uint64_t> rows;
    rows.reserve(order.size());
    for (int i : order)
        rows.push_back(m_rows[size_t(i)]);
    m_rows.swap(rows);
}
