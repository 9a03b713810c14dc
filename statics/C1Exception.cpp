#include "statics/C1Exception.h"

#include "platform/MessageBox.h"

#include <algorithm>
#include <cctype>

C1Exception::C1Exception(const std::string &text) {
    Set(text, 1, std::string(), std::string());
}

C1Exception::C1Exception(const std::string &text, const std::string &modul) {
    Set(text, 1, modul, std::string());
}

C1Exception::C1Exception(const std::string &text, const std::string &modul, const std::string &flag) {
    Set(text, 1, modul, flag);
}

void C1Exception::Set(const std::string &text, int modus, const std::string &modul, const std::string &flag) {
    std::string lower = flag;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool debug = lower.find("debug") != std::string::npos;
    m_Text = text;
    m_Modul = modul;
    m_Zusatz.clear();
    m_Modus = debug ? -modus : modus;
}

void C1Exception::Assert(bool condition, std::string_view text, std::string_view modul) {
    if (!condition)
        throw C1Exception(std::string(text), std::string(modul));
}

void C1Exception::ThrowIf(bool condition, std::string_view text, std::string_view modul) {
    if (condition)
        throw C1Exception(std::string(text), std::string(modul));
}

std::string C1Exception::GetZusatz() const {
    return std::string();
}

std::string C1Exception::GetReportText() const {
    if (!m_Modul.empty())
        return m_Text + "\n" + "im Modul: " + m_Modul + "\n\n" + GetZusatz();
    return m_Text + "\n\n" + GetZusatz();
}

int C1Exception::Report() const {
    const std::string text = GetReportText();
    if (m_Modus == 1)
        plat::MessageBox(text, std::string(), plat::MB_OK);
    return 0;
}
