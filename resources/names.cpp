// Resource names, matched without regard to case.
#include "resources/names.h"

#include <cctype>

bool resource_name_matches(const char* wanted, const char* name) {
    if (wanted == nullptr) {
        return false;
    }
    for (;; ++wanted, ++name) {
        const int a = std::toupper(static_cast<unsigned char>(*wanted));
        const int b = std::toupper(static_cast<unsigned char>(*name));
        if (a != b) {
            return false;
        }
        if (a == 0) {
            return true;
        }
    }
}
