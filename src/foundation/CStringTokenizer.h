#pragma once

#include <cstddef>
#include <string>
#include <utility>

// Splits one line at the first character of `delimiters`. A double quote toggles quoting for
// the rest of the scan and stays in the token; unquoting is the caller's business. Without
// collapseDelimiters two adjacent delimiters enclose an empty token; with it, leading
// delimiters and runs of delimiters are skipped, and a run at the end of the line still
// yields one last, empty token.
template <typename String> class CBasicStringTokenizer {
public:
    using Char = typename String::value_type;

    explicit CBasicStringTokenizer(String delimiterText) : delimiters(std::move(delimiterText)) {}
    CBasicStringTokenizer(String line, String delimiterText)
        : text(std::move(line)), delimiters(std::move(delimiterText)) {}

    void setText(const String& line) {
        text = line;
        position = 0;
    }

    bool hasMoreTokens() const { return position < text.size(); }

    // False, with out empty, when the line was used up before the call.
    bool scanToken(String& out) {
        out.clear();
        if (position >= text.size())
            return false;
        // An empty delimiter text splits at the zero character, which no line holds.
        const Char d = delimiters.empty() ? Char() : delimiters[0];
        Char prev = d;
        bool quoted = false;
        for (; position < text.size(); ++position) {
            const Char c = text[position];
            if (c == Char('"'))
                quoted = !quoted;
            if (!quoted && c == d) {
                if (!collapseDelimiters) {
                    ++position;
                    return true;
                }
                if (prev != d)
                    return true;
                continue;
            }
            out += c;
            prev = c;
        }
        return true;
    }

    String nextToken() {
        String token;
        scanToken(token);
        return token;
    }

    String text;
    String delimiters;
    std::size_t position = 0;
    bool collapseDelimiters = false;
};

class CStringTokenizer : public CBasicStringTokenizer<std::string> {
public:
    explicit CStringTokenizer(std::string delimiterText)
        : CBasicStringTokenizer(std::move(delimiterText)) {}
    CStringTokenizer(std::string line, std::string delimiterText)
        : CBasicStringTokenizer(std::move(line), std::move(delimiterText)) {}

    // Puts the token n tokens after the current position into out (n = 0: the next one).
    bool skipTokens(std::size_t n, std::string& out) {
        for (std::size_t i = 0; i <= n; ++i) {
            if (!scanToken(out))
                return false;
        }
        return true;
    }
};

class CStringTokenizerW : public CBasicStringTokenizer<std::wstring> {
public:
    explicit CStringTokenizerW(std::wstring delimiterText)
        : CBasicStringTokenizer(std::move(delimiterText)) {}
};
