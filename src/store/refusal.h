#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <variant>

/// Why a rule refused a command: the message, the field to focus (empty: none) and whether it is a
/// warning ("警告": guards, repeats, nothing to act on) rather than a notice ("提示": input the user can
/// correct). Rules return one; only the screen decides how to show it.
struct Refusal
{
    QString message;
    QString field;
    bool warning = false;

    static Refusal asWarning(const QString& message) { return Refusal{message, QString(), true}; }
    static Refusal asNotice(const QString& message, const QString& field = QString())
    {
        return Refusal{message, field, false};
    }
    bool operator==(const Refusal&) const = default;
};

/// A rule's answer that is either a value or the refusal that stops the command.
template <class T> class Checked
{
public:
    Checked(T value) : m_v(std::move(value)) {}
    Checked(Refusal refusal) : m_v(std::move(refusal)) {}

    bool ok() const { return std::holds_alternative<T>(m_v); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(m_v); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    const Refusal& refusal() const { return std::get<Refusal>(m_v); }

private:
    std::variant<T, Refusal> m_v;
};
