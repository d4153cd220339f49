#pragma once

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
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
    /// the packed rows. Returns the new position of the row that was at trackRow.
    int sortBy(int column, bool descending, int trackRow);

private:
    // Chunks grow from a few pages for a short result to a few megabytes for a long one.
    static constexpr size_t FirstChunk = size_t(64) << 10;
    static constexpr size_t LargestChunk = size_t(4) << 20;
    uint64_t store(const Cell* cells);
    /// Room for bound bytes at the end of the last chunk; where tells the row's position.
    char* reserve(size_t bound, uint64_t* where);
    const char* locate(int row) const;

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
    std::vector<Chunk> m_chunks;
    size_t m_used = 0;            // bytes used in the last chunk
    std::vector<uint64_t> m_rows; // chunk index << 32 | offset
};
