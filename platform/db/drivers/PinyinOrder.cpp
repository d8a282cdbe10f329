#include "platform/db/drivers/PinyinOrder.h"

#include <unicode/ucol.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvia::db {

namespace {

constexpr int PlaneSize = 0x10000;

// The place of each character of the basic plane in the order, 0 for characters
// the collation passes over (controls, joiners); characters alike at the first
// strength ('a' and 'A') share a place. Characters beyond the plane come after all.
struct Places {
    std::vector<uint32_t> of = std::vector<uint32_t>(PlaneSize, 0);
    uint32_t beyond = PlaneSize + 1;

    Places()
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, void (*)(UCollator*)> collator(ucol_open("zh", &status), ucol_close);
        if (U_FAILURE(status)) throw std::runtime_error("ICU has no Chinese collation");
        ucol_setStrength(collator.get(), UCOL_PRIMARY);
        // Letters before Chinese, as the server sorts (the Chinese order puts them after).
        const int32_t latinFirst[] = {USCRIPT_LATIN};
        ucol_setReorderCodes(collator.get(), latinFirst, 1, &status);
        if (U_FAILURE(status)) throw std::runtime_error("ICU cannot reorder the Chinese collation");
        std::vector<std::string> keys(PlaneSize);
        uint8_t key[64];
        for (int c = 0; c < PlaneSize; ++c) {
            if (c >= 0xD800 && c <= 0xDFFF) continue; // halves of surrogate pairs are no characters
            const UChar text[1] = {UChar(c)};
            int32_t n = ucol_getSortKey(collator.get(), text, 1, key, int32_t(sizeof key));
            if (n > int32_t(sizeof key)) n = int32_t(sizeof key);
            // The key ends in a zero byte; a key of that byte alone is a character passed over.
            if (n > 1) keys[size_t(c)].assign(reinterpret_cast<const char*>(key), size_t(n - 1));
        }
        std::vector<int> order(PlaneSize);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return keys[size_t(x)] < keys[size_t(y)]; });
        uint32_t place = 0;
        const std::string* previous = nullptr;
        for (int c : order) {
            const std::string& k = keys[size_t(c)];
            if (k.empty()) continue;
            if (!previous || k != *previous) ++place;
            of[size_t(c)] = place;
            previous = &k;
        }
        beyond = place + 1;
    }
};

const Places& places()
{
    static const Places p;
    return p;
}

// The next character of a UTF-8 text; a byte that starts no character stands for itself.
uint32_t next(const unsigned char*& p, const unsigned char* end)
{
    const unsigned c = *p++;
    if (c < 0x80) return c;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more == 0 || end - p < more) return c;
    uint32_t v = c & (0x3F >> more);
    for (; more > 0; --more) v = (v << 6) | (*p++ & 0x3F);
    return v;
}

uint32_t placeOf(const Places& table, uint32_t c)
{
    return c < PlaneSize ? table.of[c] : table.beyond + (c - PlaneSize);
}

} // namespace

int compareWithoutCase(const char* textA, int lengthA, const char* textB, int lengthB)
{
    const auto* a = reinterpret_cast<const unsigned char*>(textA);
    const auto* b = reinterpret_cast<const unsigned char*>(textB);
    while (lengthA > 0 && a[lengthA - 1] == ' ') --lengthA;
    while (lengthB > 0 && b[lengthB - 1] == ' ') --lengthB;
    const int n = std::min(lengthA, lengthB);
    for (int i = 0; i < n; ++i) {
        int x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return x - y;
    }
    return lengthA - lengthB;
}

int comparePinyin(const char* textA, int lengthA, const char* textB, int lengthB)
{
    const auto* a = reinterpret_cast<const unsigned char*>(textA);
    const auto* b = reinterpret_cast<const unsigned char*>(textB);
    while (lengthA > 0 && a[lengthA - 1] == ' ') --lengthA;
    while (lengthB > 0 && b[lengthB - 1] == ' ') --lengthB;
    const Places& table = places();
    const unsigned char *p = a, *endA = a + lengthA, *q = b, *endB = b + lengthB;
    for (;;) {
        uint32_t x = 0, y = 0;
        while (p < endA && (x = placeOf(table, next(p, endA))) == 0) {
        }
        while (q < endB && (y = placeOf(table, next(q, endB))) == 0) {
        }
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) break; // both at their end
    }
    return compareWithoutCase(textA, lengthA, textB, lengthB);
}

} // namespace orvia::db
