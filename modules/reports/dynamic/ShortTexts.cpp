/*
 * Measures and cuts text by stepping through it character by character; both functions take widths
 * from one helper, so measuring and cutting agree.
 */
#include "modules/reports/dynamic/ShortTexts.h"

#include "platform/core/Gbk.h"

namespace orvia::modules::dynamic {

namespace {

// The width of the character starting at `i` and how many UTF-16 units it takes.
std::pair<int, int> characterAt(const QString& text, qsizetype i)
{
    // A surrogate pair moves on by two units, so no cut falls between its halves.
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return {2, 2};
    const int count = gbkUnit(text[i].unicode()).count;
    return {count == 0 ? 2 : count, 1};
}

} // namespace

int GbkWidth(const QString& text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size();) {
        const auto [w, units] = characterAt(text, i);
        width += w;
        i += units;
    }
    return width;
}

QString ShortenedByGbkBytes(const QString& text, int maxWhole, int keep, const QString& tail)
{
    if (GbkWidth(text) <= maxWhole)
        return text;
    int width = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const auto [w, units] = characterAt(text, i);
        // With maxWhole 26 and keep 24, fourteen Chinese characters (28 bytes) keep twelve; the
        // tail comes on top of `keep`.
        if (width + w > keep)
            break;
        width += w;
        i += units;
    }
    return text.left(i) + tail;
}

} // namespace orvia::modules::dynamic
