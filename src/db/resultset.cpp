#include "db/resultset.h"

#include "db/nameorder.h"

#include <QByteArray>
#include <QCollatorSortKey>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string_view>
#include <sys/mman.h>
#include <unordered_map>

namespace {

// Each value is a tag byte and its payload. Integers and lengths are zigzag varints; a real that is a
// whole number of ten-thousandths (every stored amount) is kept as that number, which gives back the
// very same double, in a few bytes instead of eight. Text stays in the engine's UTF-8.
enum Tag : char { Null = 0, Int = 1, Real = 2, Decimal = 3, Text = 4, Blob = 5 };

constexpr double DecimalScale = 10000.0;

uint64_t zigzag(int64_t v)
{
    return (uint64_t(v) << 1) ^ uint64_t(v >> 63);
}

int64_t unzigzag(uint64_t u)
{
    return int64_t(u >> 1) ^ -int64_t(u & 1);
}

char* putVarint(char* p, uint64_t u)
{
    while (u >= 0x80) {
        *p++ = char(u | 0x80);
        u >>= 7;
    }
    *p++ = char(u);
    return p;
}

const char* getVarint(const char* p, uint64_t* out)
{
    uint64_t u = 0;
    int shift = 0;
    while (true) {
        const auto b = static_cast<unsigned char>(*p++);
        u |= uint64_t(b & 0x7f) << shift;
        if (!(b & 0x80))
            break;
        shift += 7;
    }
    *out = u;
    return p;
}

// The whole number of ten-thousandths a real stands for, when dividing it back gives the same double.
bool asDecimal(double d, int64_t* out)
{
    const double scaled = d * DecimalScale;
    // Adding and taking away 1.5 × 2^52 rounds to a whole number (ties to even) below 2^51, inline.
    constexpr double Rounder = 6755399441055744.0;
    if (!(std::fabs(scaled) < 2.0e15))
        return false;
    const double r = (scaled + Rounder) - Rounder;
    if (r / DecimalScale != d || (r == 0 && std::signbit(d)))
        return false;
    *out = int64_t(r);
    return true;
}

// Most texts of a row are short: copied with a few moves instead of a call.
void copyBytes(char* to, const char* from, uint32_t n)
{
    if (n >= 8 && n <= 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 16) {
        std::memcpy(to, from, n);
    } else {
        for (uint32_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

const char* skip(const char* p)
{
    uint64_t u;
    switch (*p) {
    case Null:
        return p + 1;
    case Real:
        return p + 9;
    case Int:
    case Decimal:
        return getVarint(p + 1, &u);
    default: {
        const char* data = getVarint(p + 1, &u);
        return data + u;
    }
    }
}

QVariant decode(const char* p)
{
    uint64_t u;
    switch (*p) {
    case Null:
        return {};
    case Int:
        getVarint(p + 1, &u);
        return qint64(unzigzag(u));
    case Real: {
        double d;
        std::memcpy(&d, p + 1, 8);
        return d;
    }
    case Decimal:
        getVarint(p + 1, &u);
        return double(unzigzag(u)) / DecimalScale;
    case Text: {
        const char* data = getVarint(p + 1, &u);
        return QString::fromUtf8(data, qsizetype(u));
    }
    default: {
        const char* data = getVarint(p + 1, &u);
        return QByteArray(data, qsizetype(u));
    }
    }
}

} // namespace

ResultSet::Chunk::Chunk(size_t size) : m_size(size)
{
    // Filled front to back at once: the pages are mapped in one step rather than one fault each.
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<char*>(p);
}

ResultSet::Chunk::~Chunk()
{
    if (m_data)
        munmap(m_data, m_size);
}

ResultSet::ResultSet(QStringList names)
    : m_names(std::move(names)), m_cells(size_t(m_names.size())), m_utf8(size_t(m_names.size()))
{}

ResultSet::~ResultSet() = default;

uint64_t ResultSet::store(const Cell* cells)
{
    const int n = columnCount();
    // Room for the row at its largest; it is written in one pass and takes only what it needs.
    size_t bound = 0;
    for (int c = 0; c < n; ++c)
        bound +=
            cells[c].type == Cell::Type::Text || cells[c].type == Cell::Type::Blob ? 6 + cells[c].size : 11;
    uint64_t where = 0;
    char* const start = reserve(bound, &where);
    char* p = start;
    for (int c = 0; c < n; ++c) {
        const Cell& cell = cells[c];
        switch (cell.type) {
        case Cell::Type::Null:
            *p++ = Null;
            break;
        case Cell::Type::Integer:
            *p++ = Int;
            p = putVarint(p, zigzag(cell.integer));
            break;
        case Cell::Type::Real: {
            int64_t k;
            if (asDecimal(cell.real, &k)) {
                *p++ = Decimal;
                p = putVarint(p, zigzag(k));
            } else {
                *p++ = Real;
                std::memcpy(p, &cell.real, 8);
                p += 8;
            }
            break;
        }
        case Cell::Type::Text:
        case Cell::Type::Blob:
            *p++ = cell.type == Cell::Type::Text ? Text : Blob;
            p = putVarint(p, cell.size);
            copyBytes(p, cell.data, cell.size);
            p += cell.size;
            break;
        }
    }
    m_used += size_t(p - start);
    return where;
}

char* ResultSet::reserve(size_t bound, uint64_t* where)
{
    if (m_chunks.empty() || m_used + bound > m_chunks.back().size()) {
        const size_t next =
            m_chunks.empty() ? FirstChunk : std::min(m_chunks.back().size() * 2, LargestChunk);
        m_chunks.emplace_back(std::max(next, bound));
        m_used = 0;
    }
    *where = (uint64_t(m_chunks.size() - 1) << 32) | uint64_t(m_used);
    return m_chunks.back().data() + m_used;
}

void ResultSet::setInteger(int row, const std::vector<int>& columns, int64_t value)
{
    const char* const begin = locate(row);
    const char* end = begin;
    for (int c = 0; c < columnCount(); ++c)
        end = skip(end);
    uint64_t where = 0;
    // The old row stays where it is (chunks are never moved), so it can be copied from.
    char* const start = reserve(size_t(end - begin) + 11 * columns.size(), &where);
    char* p = start;
    const char* from = begin;
    for (int c = 0; c < columnCount(); ++c) {
        const char* next = skip(from);
        if (std::find(columns.begin(), columns.end(), c) != columns.end()) {
            *p++ = Int;
            p = putVarint(p, zigzag(value));
        } else {
            std::memcpy(p, from, size_t(next - from));
            p += next - from;
        }
        from = next;
    }
    m_used += size_t(p - start);
    m_rows[size_t(row)] = where;
}

const char* ResultSet::locate(int row) const
{
    const uint64_t w = m_rows[size_t(row)];
    return m_chunks[size_t(w >> 32)].data() + (w & 0xffffffffu);
}

void ResultSet::appendCells(const Cell* cells)
{
    m_rows.push_back(store(cells));
}

void ResultSet::appendRow(const QVariant* values)
{
    // The cells a QVariant row stands for: the same the engine hands out for the stored value.
    for (int c = 0; c < columnCount(); ++c) {
        const QVariant& v = values[c];
        Cell& cell = m_cells[size_t(c)];
        cell = Cell{};
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            cell.type = Cell::Type::Integer;
            cell.integer = v.toLongLong();
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            cell.type = Cell::Type::Real;
            cell.real = v.toDouble();
            break;
        case QMetaType::QByteArray:
            m_utf8[size_t(c)] = v.toByteArray();
            cell.type = Cell::Type::Blob;
            break;
        default:
            m_utf8[size_t(c)] = v.toString().toUtf8();
            cell.type = Cell::Type::Text;
            break;
        }
        if (cell.type == Cell::Type::Text || cell.type == Cell::Type::Blob) {
            cell.data = m_utf8[size_t(c)].constData();
            cell.size = uint32_t(m_utf8[size_t(c)].size());
        }
    }
    appendCells(m_cells.data());
}

void ResultSet::replaceRow(int row, const QVariantList& values)
{
    appendRow(values.constData());
    m_rows[size_t(row)] = m_rows.back();
    m_rows.pop_back();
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

QByteArray ResultSet::rowBytes(int row) const
{
    const char* begin = locate(row);
    const char* end = begin;
    for (int i = 0; i < columnCount(); ++i)
        end = skip(end);
    return QByteArray(begin, end - begin);
}

namespace {

// A row's sort key, small enough to sort a million of them in the cache: the value's class, an
// order-keeping 64-bit prefix of the value, and where to look when the prefixes tie.
struct SortKey
{
    uint64_t prefix;
    const char* field;
    uint32_t position;
    uint8_t rank; // 0 null, 1 number, 2 text, 3 bytes
};

uint64_t orderedBits(double d)
{
    if (d == 0)
        d = 0; // -0 and 0 are one value
    uint64_t u;
    std::memcpy(&u, &d, 8);
    return (u & (uint64_t(1) << 63)) ? ~u : u | (uint64_t(1) << 63);
}

// A number read from a packed field: integers exactly, reals as doubles.
struct Number
{
    bool isInteger;
    int64_t integer;
    double real;
};

Number readNumber(const char* p)
{
    uint64_t u;
    switch (*p) {
    case Int:
        getVarint(p + 1, &u);
        return {true, unzigzag(u), double(unzigzag(u))};
    case Decimal:
        getVarint(p + 1, &u);
        return {false, 0, double(unzigzag(u)) / DecimalScale};
    default: {
        double d;
        std::memcpy(&d, p + 1, 8);
        return {false, 0, d};
    }
    }
}

int compareNumbers(const char* a, const char* b)
{
    const Number x = readNumber(a), y = readNumber(b);
    if (x.isInteger && y.isInteger)
        return x.integer < y.integer ? -1 : (x.integer > y.integer ? 1 : 0);
    if (x.isInteger != y.isInteger) {
        // An integer against a real compares by value, without losing the integer's low digits.
        const int64_t i = x.isInteger ? x.integer : y.integer;
        const double r = x.isInteger ? y.real : x.real;
        int c;
        if (std::isnan(r))
            c = 1;
        else if (r >= 9.3e18)
            c = -1;
        else if (r <= -9.3e18)
            c = 1;
        else {
            const double whole = std::floor(r);
            const auto wi = int64_t(whole);
            c = i < wi ? -1 : (i > wi ? 1 : (whole < r ? -1 : 0));
        }
        return x.isInteger ? c : -c;
    }
    return x.real < y.real ? -1 : (x.real > y.real ? 1 : 0);
}

int compareBytes(const char* a, const char* b)
{
    uint64_t na, nb;
    const char* da = getVarint(a + 1, &na);
    const char* db = getVarint(b + 1, &nb);
    const int c = std::memcmp(da, db, size_t(std::min(na, nb)));
    if (c)
        return c;
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

SortKey makeKey(const char* field, uint32_t position)
{
    SortKey k{0, field, position, 0};
    switch (*field) {
    case Null:
        break;
    case Int:
    case Real:
    case Decimal:
        k.rank = 1;
        k.prefix = orderedBits(readNumber(field).real);
        break;
    default: {
        k.rank = *field == Text ? 2 : 3;
        uint64_t n;
        const char* data = getVarint(field + 1, &n);
        unsigned char head[8] = {};
        std::memcpy(head, data, size_t(std::min<uint64_t>(n, 8)));
        for (unsigned char b : head)
            k.prefix = (k.prefix << 8) | b;
        break;
    }
    }
    return k;
}

int compareKeys(const SortKey& a, const SortKey& b)
{
    if (a.rank != b.rank)
        return a.rank < b.rank ? -1 : 1;
    // Rounding an integer to a double keeps its order, so differing prefixes decide for numbers too.
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    switch (a.rank) {
    case 0:
        return 0;
    case 1:
        return compareNumbers(a.field, b.field);
    default:
        return compareBytes(a.field, b.field);
    }
}

// The text of a packed text field.
std::string_view textOf(const char* field)
{
    uint64_t n;
    const char* data = getVarint(field + 1, &n);
    return std::string_view(data, size_t(n));
}

bool isAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Gives each text key the place of its text in the order of names (nameorder.h) as its prefix, texts the
// collation holds equal in the order of their bytes, so the prefixes alone decide between texts. Each
// distinct text is turned into a collation key once, however many rows hold it.
void rankByName(std::vector<SortKey>& keys)
{
    std::unordered_map<std::string_view, uint32_t> ids;
    std::vector<std::string_view> texts;
    for (SortKey& k : keys) {
        if (k.rank != 2)
            continue;
        const auto [it, added] = ids.try_emplace(textOf(k.field), uint32_t(texts.size()));
        if (added)
            texts.push_back(it->first);
        k.prefix = it->second;
    }
    const QCollator collator = nameorder::collator();
    std::vector<QCollatorSortKey> collationKeys;
    collationKeys.reserve(texts.size());
    for (std::string_view t : texts)
        collationKeys.push_back(collator.sortKey(QString::fromUtf8(t.data(), qsizetype(t.size()))));
    std::vector<uint32_t> order(texts.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const int c = collationKeys[a].compare(collationKeys[b]);
        return c ? c < 0 : texts[a] < texts[b];
    });
    std::vector<uint32_t> place(texts.size());
    for (uint32_t i = 0; i < order.size(); ++i)
        place[order[i]] = i;
    for (SortKey& k : keys)
        if (k.rank == 2)
            k.prefix = place[k.prefix];
}

} // namespace

int ResultSet::sortBy(int column, bool descending, int trackRow)
{
    const size_t n = m_rows.size();
    std::vector<SortKey> keys;
    keys.reserve(n);
    // A column that holds Chinese is a column of names to the shop. One of ASCII alone (numbers, codes,
    // dates) keeps the byte order: a collation key for each of a million document numbers would cost
    // more than the whole sort.
    bool names = false;
    for (size_t i = 0; i < n; ++i) {
        const char* p = locate(int(i));
        for (int c = 0; c < column; ++c)
            p = skip(p);
        keys.push_back(makeKey(p, uint32_t(i)));
        if (!names && keys.back().rank == 2)
            names = !isAscii(textOf(p));
    }
    if (names)
        rankByName(keys);
    // The old position breaks ties, so equal keys keep their order in both directions.
    std::sort(keys.begin(), keys.end(), [descending](const SortKey& a, const SortKey& b) {
        const int c = compareKeys(a, b);
        if (c)
            return descending ? c > 0 : c < 0;
        return a.position < b.position;
    });
    // The prefixes have done their work: they take the rows' places, so the index needs no second copy.
    int tracked = -1;
    for (size_t i = 0; i < n; ++i) {
        keys[i].prefix = m_rows[keys[i].position];
        if (int(keys[i].position) == trackRow)
            tracked = int(i);
    }
    for (size_t i = 0; i < n; ++i)
        m_rows[i] = keys[i].prefix;
    return tracked;
}
