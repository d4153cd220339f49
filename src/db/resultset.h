#pragma once

#include "db/money.h"

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The rows of an opened statement, packed into chunks of bytes so that a million rows of a detail table
/// stay small in memory; a value is decoded when it is read.
///
/// A row is filled from cells, the engine's own view of a value (null, integer, real, UTF-8 text or
/// bytes), so a reader that steps the engine directly packs its rows without building a QVariant per
/// value, and a reader that gets QVariants packs them into the same bytes.
class ResultSet
{
public:
    /// One value as the engine hands it over. Text and bytes point into memory that only has to stay
    /// valid until the row is appended.
    struct Cell
    {
        enum class Type : char { Null, Integer, Real, Text, Blob };
        Type type = Type::Null;
        int64_t integer = 0;
        double real = 0;
        const char* data = nullptr;
        uint32_t size = 0;
    };

    explicit ResultSet(QStringList names);
    ~ResultSet();

    const QStringList& names() const { return m_names; }
    int columnCount() const { return int(m_names.size()); }
    int rowCount() const { return int(m_rows.size()); }

    /// Keeps the totals of these columns (by name, any case) in the money type while rows are appended,
    /// replaced and removed, as a list's footer shows them: each value is read as a footer reads it and
    /// added exactly, so the footer never adds up the rows again. Call it before the first row.
    void keepTotals(const QStringList& fields);
    /// Keeps the total of a column from here on, starting from its total over the rows already held (the
    /// statement's own sum).
    void keepTotal(int column, Money total);
    bool keepsTotal(int column) const;
    /// The kept total of a column; nothing when the money type cannot hold it or a value in it is no
    /// number (the footer then shows the overflow). Only for a column keepsTotal() says is kept.
    std::optional<Money> keptTotal(int column) const;
    /// How many stored rows the kept totals have read back (a replaced or removed row is read once to
    /// take it out of the totals): a change to one row reads one row, whatever the number of rows.
    int64_t rowsReadForTotals() const { return m_rowsReadForTotals; }

    /// Appends a row given as the cells of all columns.
    void appendCells(const Cell* cells);
    /// Appends a row given as the values of all columns.
    void appendRow(const QVariant* values);
    void appendRow(const QVariantList& values) { appendRow(values.constData()); }
    /// Replaces a row's values.
    void replaceRow(int row, const QVariantList& values);
    /// Sets some columns of a row to one whole number, copying the others as they are packed (no value of
    /// the row is decoded).
    void setInteger(int row, const std::vector<int>& columns, int64_t value);
    void removeRow(int row);
    QVariant value(int row, int column) const;
    QVariantList row(int row) const;
    /// The packed bytes of a row (two results hold the same rows when these are equal).
    QByteArray rowBytes(int row) const;

    /// Sorts the rows by one column in place, in the engine's order: nulls first, then numbers by value,
    /// then texts, then byte strings; rows with equal keys keep their order. Texts go by their bytes, or,
    /// when any of them holds a character beyond ASCII (a column of Chinese names), in the order of names
    /// (app/nameorder.h: pinyin), as "order by ... collate zh" lists them. Only the row index moves, never
    /// the packed rows. byName puts texts in the order of names even when they are ASCII alone (as
    /// "order by ... collate zh" does). Returns the new position of the row that was at trackRow.
    int sortBy(int column, bool descending, int trackRow, bool byName = false);

private:
    // Chunks grow from a few pages for a short result to a few megabytes for a long one.
    static constexpr size_t FirstChunk = size_t(64) << 10;
    static constexpr size_t LargestChunk = size_t(1) << 20;
    /// A row's place is four bytes: its chunk's index and the offset in it, which stays below a
    /// megabyte (a larger row gets a chunk to itself). 4,096 chunks hold four gigabytes of rows.
    static constexpr int OffsetBits = 20;
    static constexpr size_t MostChunks = size_t(1) << (32 - OffsetBits);
    uint32_t store(const Cell* cells);
    /// Room for bound bytes at the end of the last chunk; where tells the row's position.
    char* reserve(size_t bound, uint32_t* where);
    const char* locate(int row) const;
    /// Adds (sign 1) or takes away (sign -1) a packed row's values in the kept totals.
    void countRow(const char* row, int sign);
    /// A packed field's value; its ten-thousandths as a footer reads them (throws ConversionError); the
    /// bytes of a text or byte string.
    QVariant valueOf(const char* field) const;
    int64_t moneyOf(const char* field) const;
    std::string_view bytesOf(const char* field) const;

    /// The number of a text in the shared texts, added when new; None when the text stays in its row
    /// (too short or too long to gain, or its column's texts hardly repeat).
    static constexpr uint32_t None = UINT32_MAX;
    uint32_t share(int column, const char* data, uint32_t size);
    struct Sharing
    {
        bool on = true;
        uint32_t last = UINT32_MAX; // the number of the column's text in the row before
        int64_t hits = 0;
        int64_t misses = 0;
    };
    struct Span
    {
        uint32_t offset;
        uint32_t size;
    };
    std::string m_sharedBytes;
    std::vector<Span> m_shared;
    std::vector<uint32_t> m_slots; // the shared texts' numbers by hash, open addressing

    /// A kept total: the sum in ten-thousandths, or failed once a value could not be read or added.
    struct Kept
    {
        int column;
        int64_t raw = 0;
        bool failed = false;
        void add(int64_t value, int sign);
    };
    std::vector<Kept> m_kept;
    int64_t m_rowsReadForTotals = 0;

    /// Memory mapped for rows, filled front to back.
    class Chunk
    {
    public:
        explicit Chunk(size_t size);
        ~Chunk();
        Chunk(Chunk&& o) noexcept : m_data(std::exchange(o.m_data, nullptr)), m_size(o.m_size) {}
        Chunk(const Chunk&) = delete;
        Chunk& operator=(const Chunk&) = delete;
        Chunk& operator=(Chunk&&) = delete;
        char* data() const { return m_data; }
        size_t size() const { return m_size; }

    private:
        char* m_data;
        size_t m_size;
    };

    QStringList m_names;
    std::vector<Cell> m_cells;      // one per column, reused for every row given as values
    std::vector<QByteArray> m_utf8; // the texts of that row
    std::vector<Sharing> m_sharing; // by column
    std::vector<Chunk> m_chunks;
    size_t m_used = 0;            // bytes used in the last chunk
    std::vector<uint32_t> m_rows; // chunk index << OffsetBits | offset
};
