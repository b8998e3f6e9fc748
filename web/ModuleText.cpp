// SPDX-License-Identifier: MIT
#include "web/ModuleText.h"

#include <utility>

namespace {

// Holds one function-local static string, so bytes read through data() and size() stay valid until
// the next hand().
std::string& handed() {
    static std::string text;
    return text;
}

}  // namespace

namespace module_text {

void hand(std::string text) {
    handed() = std::move(text);
}

const char* data() {
    return handed().data();
}

std::size_t size() {
    return handed().size();
}

}  // namespace module_text
