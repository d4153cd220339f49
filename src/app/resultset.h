#pragma once

#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

/// The rows of an opened statement, packed into chunks of bytes so that a million rows of a detail table
/// stay small in memory; a value is decoded when it is read.
class ResultSet
{
public:
    explicit ResultSet(QStringList names);
    ~ResultSet();

    const QStringList& names() const { return m_names; }
    int columnCount() const { return int(m_names.size()); }
    int rowCount() const { return int(m_rows.size()); }

    /// Appends a row given as the values of all columns.
    void appendRow(const QVariant* values);
    void appendRow(const QVariantList& values) { appendRow(values.constData()); }
    /// Replaces a row's values.
    void replaceRow(int row, const QVariantList& values);
    void removeRow(int row);
    QVariant value(int row, int column) const;
    QVariantList row(int row) const;
    /// Puts the rows in a new order: order[i] is the old position of the row that becomes row i.
    void permute(const std::vector<int>& order);

private:
    static constexpr size_t ChunkSize = size_t(4) << 20;
    uint64_t store(const QVariant* values);
    const char* locate(int row) const;

    struct Field;
    QStringList m_names;
    std::vector<Field> m_scratch; // one per column, reused for every row
    std::vector<std::unique_ptr<char[]>> m_chunks;
    size_t m_used = ChunkSize;                    // bytes used in the last chunk; full before the first row
    std::vector<uint64_t> m_rows;                 // chunk index << 32 | offset
    std::vector<std::unique_ptr<char[]>> m_large; // rows bigger than a chunk
};
