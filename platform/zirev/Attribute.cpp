/*
 * Stores one value under a type tag and converts it on reading. Each setter changes tag and value
 * together, and the readers choose the stored field by the tag, so a field the tag does not name
 * may hold an old value.
 */
#include "platform/zirev/Attribute.h"

#include "platform/zirev/ValueText.h"

namespace zirev {

void Attribute::SetInt(int32_t value) {
    m_type = ValueType::Int;
    m_int = value;
    // Drops the former text or raw data, which Bytes() would otherwise still return.
    m_bytes.clear();
}

void Attribute::SetDouble(double value) {
    m_type = ValueType::Double;
    m_double = value;
    m_bytes.clear();
}

void Attribute::SetText(std::string text) {
    m_type = ValueType::Text;
    m_bytes = std::move(text);
}

void Attribute::SetBinary(std::string bytes) {
    m_type = ValueType::Binary;
    m_bytes = std::move(bytes);
}

int32_t Attribute::AsInt() const {
    switch (m_type) {
    case ValueType::Int:
        return m_int;
    case ValueType::Double:
        return IntFromDouble(m_double);
    case ValueType::Text:
        // Goes through double, so "12.9 kg" reads as 12.9 and then 12.
        return IntFromDouble(NumberFromText(m_bytes));
    default:
        return 0;
    }
}

double Attribute::AsDouble() const {
    switch (m_type) {
    case ValueType::Int:
        return m_int;
    case ValueType::Double:
        return m_double;
    case ValueType::Text:
        return NumberFromText(m_bytes);
    default:
        return 0.0;
    }
}

std::optional<std::string> Attribute::AsText() const {
    switch (m_type) {
    case ValueType::Int:
        return FormatInt(m_int);
    case ValueType::Double:
        return FormatDouble(m_double);
    case ValueType::Text:
        return m_bytes;
    default:
        // Keeps raw data distinct from an empty text.
        return std::nullopt;
    }
}

} // namespace zirev
