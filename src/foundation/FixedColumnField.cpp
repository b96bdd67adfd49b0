/*
 * Cuts trimmed fixed-column fields from a line and reads integers or decimals from them, both
 * through getFixedField.
 */
#include "foundation/FixedColumnField.h"

#include "foundation/CStaticMethod.h"
#include "platform/NumberParse.h"

bool getFixedField(const std::string& line, std::uint32_t position, std::uint32_t length,
                   std::string& out) {
    // For the line "ab\n" (size 3), only positions 0 and 1 pass.
    if (static_cast<std::size_t>(position) + 1 >= line.size())
        return false;
    // substr clips the length where the line ends.
    out = CStaticMethod::trim(line.substr(position, length));
    return true;
}

bool getFixedFieldInt(const std::string& line, std::uint32_t position, std::uint32_t length,
                      std::int32_t& out) {
    std::string field;
    if (!getFixedField(line, position, length, field))
        return false;
    // An exact "0" is tested first because parseLong32 also gives 0 for text that is no number.
    if (field == "0") {
        out = 0;
        return true;
    }
    out = platform::parseLong32(field).value;
    return out != 0;
}

bool getFixedFieldDouble(const std::string& line, std::uint32_t position, std::uint32_t length,
                         double& out) {
    std::string field;
    if (!getFixedField(line, position, length, field))
        return false;
    out = platform::parseDecimal(field).value;
    return true;
}
