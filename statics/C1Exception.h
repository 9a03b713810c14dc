#pragma once
// The one error record of the object code: thrown by value, caught once at the module's export.
#include <string>
#include <string_view>

class C1Exception {
public:
    explicit C1Exception(const std::string &text);
    C1Exception(const std::string &text, const std::string &modul);
    // A flag text holding "debug" (any letter case) marks an internal error that is never shown to the user.
    C1Exception(const std::string &text, const std::string &modul, const std::string &flag);

    void Set(const std::string &text, int modus, const std::string &modul, const std::string &flag);

    // Throws C1Exception(text, modul) unless the condition holds. The texts are made only then: the checks sit in
    // loops that run thousands of times.
    static void Assert(bool condition, std::string_view text, std::string_view modul);
    // Throws C1Exception(text, modul) when the condition holds.
    static void ThrowIf(bool condition, std::string_view text, std::string_view modul);

    std::string GetZusatz() const;
    // The text Report shows; built the same way whatever the mode.
    std::string GetReportText() const;
    // Shows the report text in a message box when the mode is 1; returns 0.
    int Report() const;

    std::string m_Text;  // the message
    std::string m_Modul; // where it arose, "Class::Method"; may be empty
    std::string m_Zusatz;
    int m_Modus = 1; // 1 shown to the user, -1 internal (not shown)
};
