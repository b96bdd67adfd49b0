/*
 * Splits a line into tokens by moving one position forward over a view of it. hasMore and next
 * both skip separators first; next then runs to the first separator outside double quotes.
 */
#include "formats/mesh/LineTokens.h"

namespace {

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

void LineTokens::skipSeparators() {
    while (position_ < text_.size() && isSeparator(text_[position_])) {
        ++position_;
    }
}

bool LineTokens::hasMore() {
    skipSeparators();
    return position_ < text_.size();
}

bool LineTokens::next(std::string_view& token) {
    skipSeparators();
    const std::size_t start = position_;
    bool quoted = false;
    // An unclosed quote keeps the rest of the line in the token, separators included: a "b c gives
    // the token "b c.
    for (; position_ < text_.size(); ++position_) {
        const char c = text_[position_];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && isSeparator(c)) {
            break;
        }
    }
    token = text_.substr(start, position_ - start);
    return !token.empty();
}

bool isKeyword(std::string_view token, std::string_view keyword) {
    if (token.size() != keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        // Only the token is lowered, and only A-Z, so the keyword must already be lower case.
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != keyword[i]) {
            return false;
        }
    }
    return true;
}
