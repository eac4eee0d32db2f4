#pragma once
#include <QString>
#include <stdexcept>

namespace orv {

// An error of a user action whose text is shown to the user as it stands (a catalogue
// message, a file error). guardAction() shows it.
class OrvError : public std::runtime_error {
public:
    explicit OrvError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) { }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace orv
