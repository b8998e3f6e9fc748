// SPDX-License-Identifier: MIT
#include "fenv/GoldenStream.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

// A file that cannot be opened gives no lines, which matchesGolden reports as a stream of 0 lines.
std::vector<std::string> goldenLines() {
    std::ifstream in(PLOTFORM_GOLDEN_DIR "/press.txt");
    std::stringstream text;
    text << in.rdbuf();
    return linesOf(text.str());
}

}  // namespace

// A newline at the end of the text adds no empty last line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

testing::AssertionResult matchesGolden(const std::vector<std::string>& lines) {
    const std::vector<std::string> golden = goldenLines();
    // Checked first, so that a damaged golden file is not reported as a faulty press.
    if (golden.size() != kOperationsPerPress) {
        return testing::AssertionFailure() << "the golden stream has " << golden.size() << " lines";
    }
    std::size_t differing = 0;
    std::optional<std::size_t> first;
    for (std::size_t i = 0; i < golden.size(); ++i) {
        // An operation missing from a short press counts as differing.
        if (i < lines.size() && lines[i] == golden[i]) continue;
        ++differing;
        if (!first) first = i;
    }
    // Surplus operations are not counted in the loop, so the sizes must agree too.
    if (differing == 0 && lines.size() == golden.size()) return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure()
                   << lines.size() << " operations, " << differing << " of " << golden.size()
                   << " unlike the golden stream";
    if (first) {
        // Shown counting from 1, with empty quotes where the press had already ended.
        failure << "; the first is operation " << *first + 1 << ": \""
                << (*first < lines.size() ? lines[*first] : "") << "\" instead of \""
                << golden[*first] << "\"";
    }
    return failure;
}
