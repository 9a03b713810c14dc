#pragma once
// One typed attribute of an element. Reads convert between the types; raw data reads as no text and no number.
#include <cstdint>
#include <optional>
#include <string>

namespace zirev {

class Element;

// Values as the C API reports them (ZIREV_TYPE_*).
enum class ValueType : int32_t { None = 0, Int = 1, Double = 2, Text = 3, Binary = 4 };

class Attribute {
public:
    explicit Attribute(std::string name) : m_name(std::move(name)) {}

    const std::string &Name() const { return m_name; }
    void Rename(std::string name) { m_name = std::move(name); }
    ValueType Type() const { return m_type; }

    void SetInt(int32_t value);
    void SetDouble(double value);
    void SetText(std::string text);
    void SetBinary(std::string bytes);

    int32_t AsInt() const;
    double AsDouble() const;
    // Empty optional for raw data.
    std::optional<std::string> AsText() const;
    // Null unless the attribute holds raw data.
    const std::string *Binary() const { return m_type == ValueType::Binary ? &m_bytes : nullptr; }
    // The stored value of a text or raw-data attribute.
    const std::string &Bytes() const { return m_bytes; }
    int32_t IntValue() const { return m_int; }
    double DoubleValue() const { return m_double; }

    int32_t handle = 0;
    Element *owner = nullptr;

private:
    std::string m_name;
    ValueType m_type = ValueType::Text;
    int32_t m_int = 0;
    double m_double = 0.0;
    std::string m_bytes; // text or raw data
};

} // namespace zirev
