#pragma once

#include <QString>
#include <stdexcept>

/// An error that stops the command it happens in. The command boundary shows its text in an error box,
/// with the detail (the engine's own words, when there are any) below it.
class CommandError : public std::runtime_error
{
public:
    explicit CommandError(const QString& text, const QString& detail = QString())
        : std::runtime_error(text.toStdString()), m_text(text), m_detail(detail)
    {}
    /// What failed, as a sentence for the user.
    QString text() const { return m_text; }
    /// The underlying reason as the engine or the system gave it; may be empty.
    QString detail() const { return m_detail; }

private:
    QString m_text;
    QString m_detail;
};

/// Text that should have been a number, or a value outside what the money type holds.
class ConversionError : public CommandError
{
public:
    using CommandError::CommandError;
};

/// A statement the database refused, or a connection that could not be opened.
class DatabaseError : public CommandError
{
public:
    using CommandError::CommandError;
};

/// The database could not be read or written because another program holds it (the engine waited its
/// busy timeout in vain).
class DatabaseBusy : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};
