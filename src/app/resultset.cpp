/*
 * Packs each row into one run of tagged fields, so a row costs only its bytes plus one 64-bit
 * locator in m_rows. Rows share 4 MiB chunks, and a row bigger than a chunk gets its own block in
 * m_large. store makes two passes: it first converts the values into the per-column scratch Fields
 * to learn the row's size, then reserves the space and writes the bytes. Field::size, skip and
 * decode must all agree on each tag's layout. replaceRow, removeRow and permute only change
 * locators, and the old bytes stay allocated until the ResultSet is destroyed.
 */
#include "app/resultset.h"

#include <QByteArray>
#include <cstring>

namespace {

// Text is kept as Latin-1 when every character fits, else as UTF-16 code units: both copy straight in and
// out, without a UTF-8 conversion on the way.
enum Tag : char { Null = 0, Int = 1, Real = 2, Utf16 = 3, Blob = 4, Latin1 = 5 };

bool fitsLatin1(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

// The next field starts after the tag byte and 8 bytes for Int or Real, after 4 length bytes plus
// that length for text or blob, and right after the tag for Null.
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
    case Latin1: {
        uint32_t n;
        std::memcpy(&n, p + 1, 4);
        return QString::fromLatin1(p + 5, qsizetype(n));
    }
    case Utf16: {
        uint32_t n;
        std::memcpy(&n, p + 1, 4);
        // The stored length counts bytes, so a 3-unit string has n = 6 and needs a QString of 3
        // code units.
        QString s(qsizetype(n / 2), Qt::Uninitialized);
        std::memcpy(s.data(), p + 5, n);
        return s;
    }
    default: {
        uint32_t n;
        std::memcpy(&n, p + 1, 4);
        return QByteArray(p + 5, qsizetype(n));
    }
    }
}

// The top bit marks a locator into m_large, and the remaining bits are the index there. Without
// the bit, the locator is a chunk index and an offset.
constexpr uint64_t LargeFlag = uint64_t(1) << 63;

} // namespace

struct ResultSet::Field
{
    char tag = Null;
    qint64 i = 0;
    double d = 0;
    QString text;
    QByteArray blob;
    // This size must match what store writes; for example, Latin1 "abc" takes 1 tag + 4 length + 3
    // = 8 bytes.
    uint32_t size() const
    {
        switch (tag) {
        case Null:
            return 1;
        case Int:
        case Real:
            return 9;
        case Latin1:
            return 5 + uint32_t(text.size());
        case Utf16:
            return 5 + uint32_t(text.size()) * 2;
        default:
            return 5 + uint32_t(blob.size());
        }
    }
};

ResultSet::ResultSet(QStringList names) : m_names(std::move(names)), m_scratch(size_t(m_names.size())) {}

ResultSet::~ResultSet() = default;

uint64_t ResultSet::store(const QVariant* values)
{
    const int n = columnCount();
    size_t size = 0;
    for (int c = 0; c < n; ++c) {
        const QVariant& v = values[c];
        Field& f = m_scratch[size_t(c)];
        // Nullness is checked before the type, so a null int is stored as Null, not as 0.
        if (v.isNull()) {
            f.tag = Null;
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            // A bool is kept as Int 0 or 1 and reads back as a qint64, not a bool.
            case QMetaType::Bool:
                f.tag = Int;
                f.i = v.toLongLong();
                break;
            case QMetaType::Double:
                f.tag = Real;
                f.d = v.toDouble();
                break;
            case QMetaType::QByteArray:
                f.tag = Blob;
                f.blob = v.toByteArray();
                break;
            // Any other type, such as a date, is kept as its toString() text and reads back as a
            // QString.
            default:
                f.text = v.toString();
                f.tag = fitsLatin1(f.text) ? Latin1 : Utf16;
                break;
            }
        }
        size += f.size();
    }
    char* p;
    uint64_t where;
    // A row bigger than a chunk gets an exact-size block, so ChunkSize never limits a row.
    if (size > ChunkSize) {
        m_large.push_back(std::make_unique<char[]>(size));
        p = m_large.back().get();
        where = LargeFlag | uint64_t(m_large.size() - 1);
    } else {
        // m_used starts at ChunkSize, so the first row always opens a chunk. The unused tail of
        // the previous chunk is left empty.
        if (m_used + size > ChunkSize) {
            m_chunks.push_back(std::make_unique<char[]>(ChunkSize));
            m_used = 0;
        }
        // The upper 32 bits hold the chunk index and the lower 32 bits the offset; for example,
        // chunk 2 at offset 100 gives (2 << 32) | 100.
        p = m_chunks.back().get() + m_used;
        where = (uint64_t(m_chunks.size() - 1) << 32) | uint64_t(m_used);
        m_used += size;
    }
    for (int c = 0; c < n; ++c) {
        const Field& f = m_scratch[size_t(c)];
        *p++ = f.tag;
        switch (f.tag) {
        case Null:
            break;
        case Int:
            std::memcpy(p, &f.i, 8);
            p += 8;
            break;
        case Real:
            std::memcpy(p, &f.d, 8);
            p += 8;
            break;
        case Latin1: {
            const uint32_t len = uint32_t(f.text.size());
            std::memcpy(p, &len, 4);
            char* out = p + 4;
            // fitsLatin1 checked every unit is at most 0xff, so each one fits in a single byte.
            for (QChar ch : f.text)
                *out++ = char(ch.unicode());
            p += 4 + len;
            break;
        }
        case Utf16: {
            const uint32_t len = uint32_t(f.text.size()) * 2;
            std::memcpy(p, &len, 4);
            std::memcpy(p + 4, f.text.utf16(), len);
            p += 4 + len;
            break;
        }
        default: {
            const uint32_t len = uint32_t(f.blob.size());
            std::memcpy(p, &len, 4);
            std::memcpy(p + 4, f.blob.constData(), len);
            p += 4 + len;
            break;
        }
        }
    }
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
    // The new values go to fresh space, and the row's old bytes stay where they were.
    m_rows[size_t(row)] = store(values.constData());
}

void ResultSet::removeRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
}

QVariant ResultSet::value(int row, int column) const
{
    const char* p = locate(row);
    // Reaching column c walks past the c fields before it, so the cost grows with the column
    // index; row() reads all columns in one walk.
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
    // A position missing from order drops that row. A repeated position makes two rows share the
    // same bytes, which is harmless because replaceRow writes new space.
    for (int i : order)
        rows.push_back(m_rows[size_t(i)]);
    m_rows.swap(rows);
}
