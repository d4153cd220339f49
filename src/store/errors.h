#pragma once

#include <QString>
#include <stdexcept>

/// An error that stops the command it happens in. The command boundary shows its text in an error box.
class CommandError : public std::runtime_error
{
public:
    explicit CommandError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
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
