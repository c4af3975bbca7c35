#pragma once
// Damage of the kinds a file meets, for the fuzz targets' harnesses.
#include <random>
#include <string>

namespace vorrik::testing {

// One damage of the kinds a file meets: cut short, a byte changed, a line lost or doubled,
// a number made huge or negative.
inline std::string Damage(std::string text, std::mt19937& random) {
    auto pick = [&](std::size_t n) { return n ? random() % n : 0; };
    switch (random() % 5) {
        case 0:
            return text.substr(0, pick(text.size()));
        case 1:
            if (!text.empty()) text[pick(text.size())] = static_cast<char>(random());
            return text;
        case 2: {
            std::size_t at = text.find("\r\n", pick(text.size()));
            std::size_t end = text.find("\r\n", at + 2);
            if (at == std::string::npos || end == std::string::npos) return text;
            return text.erase(at, end - at);
        }
        case 3: {
            std::size_t at = text.find("\r\n", pick(text.size()));
            std::size_t end = text.find("\r\n", at + 2);
            if (at == std::string::npos || end == std::string::npos) return text;
            return text.insert(at, text.substr(at, end - at));
        }
        default: {
            std::size_t at = text.find_first_of("0123456789", pick(text.size()));
            if (at == std::string::npos) return text;
            static const char* kNumbers[] = {"99999999999", "-1", "32768", "1e39", "2147483647"};
            return text.insert(at, kNumbers[random() % 5]);
        }
    }
}

}  // namespace vorrik::testing
