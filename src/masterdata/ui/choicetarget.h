#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;

/// The field of the screen that opened a picker: it receives the value the user chooses there. A target
/// bound to a widget that has gone away receives nothing.
class ChoiceTarget
{
public:
    /// A target that receives nothing (a picker opened only to maintain its list).
    ChoiceTarget() = default;
    explicit ChoiceTarget(std::function<void(const QString&)> receive) : m_receive(std::move(receive)) {}

    /// The chosen value becomes the text of an entry field.
    static ChoiceTarget field(QLineEdit* edit);
    /// The chosen value becomes the text of a drop-down (added as an item when the list lacks it).
    static ChoiceTarget field(QComboBox* box);

    bool isSet() const { return bool(m_receive); }
    void deliver(const QString& value) const
    {
        if (m_receive)
            m_receive(value);
    }

private:
    std::function<void(const QString&)> m_receive;
};
