#pragma once
// One command line split into words at blanks. Handlers take their words one
// at a time through a shared cursor; "setboard" takes the rest of the line.
#include <string>
#include <string_view>

class CommandLine {
public:
    explicit CommandLine(std::string_view text) : line(text) {}

    // The next word, or false when the line has no more.
    bool next(std::string_view& word) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) return false;
        const std::size_t start = pos;
        while (pos < line.size() && line[pos] != ' ') ++pos;
        word = line.substr(start, pos - start);
        return true;
    }
    // Everything after the cursor and the blanks that follow it.
    std::string_view rest() {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        return line.substr(pos);
    }

private:
    std::string_view line;
    std::size_t pos = 0;
};

// A number as the C library's atoi reads it (optional sign, leading digits,
// 0 for none), saturating at the ends of the 32-bit range.
int readNumber(std::string_view word);
