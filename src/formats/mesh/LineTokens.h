#pragma once

#include <cstddef>
#include <string_view>

// The tokens of one line of a blank-separated mesh format (STL, OBJ): blanks and tabs
// separate alike and runs of them count as one; a double quote starts or ends a stretch in
// which they do not separate (the quotes stay in the token). Tokens look into the line, so
// the line must outlive them.
class LineTokens {
public:
    explicit LineTokens(std::string_view line) : text_(line) {}

    // The next token; false, with token empty, when only separators are left.
    bool next(std::string_view& token);
    std::string_view next() {
        std::string_view token;
        next(token);
        return token;
    }
    bool hasMore();

private:
    void skipSeparators();

    std::string_view text_;
    std::size_t position_ = 0;
};

// Whether token equals the keyword (given in lower case) in any letter case.
bool isKeyword(std::string_view token, std::string_view keyword);
