/*
 * Turns Chinese characters into the capital letter of their pinyin initial. A two-byte code is
 * tried against the level 1 ranges first, then against the level 2 cell table; the two sets of
 * codes do not overlap. An empty result means "no initial" and is passed up until a caller puts
 * its default text in its place. The byte and the string routine share this lookup, the string one
 * by converting one character at a time to GBK.
 */
#include "framework/common/PinyinInitials.h"

#include "framework/common/PinyinInitialTable.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <algorithm>
#include <iterator>

namespace orvia {

namespace {

// One run of level 1 codes. It stores no end, because the next entry's `first` closes it.
struct Range {
    char letter;
    unsigned short first;
};

// GB2312 level 1 is ordered by reading, so each initial holds one contiguous run
// of codes from its first code up to the next initial's first code.
constexpr Range Level1[] = {
    {'A', 0xB0A1}, {'B', 0xB0C5}, {'C', 0xB2C1}, {'D', 0xB4EE}, {'E', 0xB6EA}, {'F', 0xB7A2},
    {'G', 0xB8C1}, {'H', 0xB9FE}, {'J', 0xBBF7}, {'K', 0xBFA6}, {'L', 0xC0AC}, {'M', 0xC2E8},
    {'N', 0xC4C3}, {'O', 0xC5B6}, {'P', 0xC5BE}, {'Q', 0xC6DA}, {'R', 0xC8BB}, {'S', 0xC8F6},
    {'T', 0xCBFA}, {'W', 0xCDDA}, {'X', 0xCEF4}, {'Y', 0xD1B9}, {'Z', 0xD4D1},
};
// Closes the run of Z, which has no later entry to bound it.
constexpr unsigned short Level1Last = 0xD7F9;

constexpr unsigned char FirstCell = 0xA1;
constexpr unsigned char LastCell = 0xFE;

} // namespace

QByteArray GetLevel1PinyinInitial(unsigned char lead, unsigned char trail)
{
    const unsigned code = lead * 256u + trail;
    if (code < Level1[0].first || code > Level1Last)
        return {};
    // Finds the first run that starts after the code and steps back one: 0xB0C5 stops at C
    // (0xB2C1) and gives B. The range check above guarantees that there is an entry to step back
    // to.
    auto next = std::upper_bound(std::begin(Level1), std::end(Level1), code,
                                 [](unsigned c, const Range& r) { return c < r.first; });
    return QByteArray(1, std::prev(next)->letter);
}

QByteArray FindPinyinInitial(unsigned char lead, unsigned char trail)
{
    const int row = lead - PinyinLevel2FirstRow;
    if (row < 0 || row >= PinyinLevel2Rows || trail < FirstCell || trail > LastCell)
        return {};
    // The checks above keep the index inside the table: 0xD9A2 is row 1, cell 1, so 1 * 94 + 1 =
    // 95.
    return QByteArray(1, PinyinLevel2Initials[row * PinyinRowCells + (trail - FirstCell)]);
}

QByteArray GetPinyinInitial(unsigned char lead, unsigned char trail, const QByteArray& defaultText)
{
    QByteArray letter = GetLevel1PinyinInitial(lead, trail);
    if (letter.isEmpty())
        letter = FindPinyinInitial(lead, trail);
    return letter.isEmpty() ? defaultText : letter;
}

QByteArray GetPinyinInitials(QByteArrayView gbk, const QByteArray& defaultText)
{
    QByteArray out;
    out.reserve(gbk.size());
    for (qsizetype i = 0; i < gbk.size();) {
        const auto b = static_cast<unsigned char>(gbk[i]);
        if (b <= 0x80) {
            out += char(b);
            ++i;
        } else if (i + 1 < gbk.size()) {
            out += GetPinyinInitial(b, static_cast<unsigned char>(gbk[i + 1]), defaultText);
            i += 2;
        } else {
            out += defaultText;
            ++i;
        }
    }
    return out;
}

QString GetPinyinInitials(QStringView text, QStringView defaultText)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character, so that it is replaced or kept as a whole.
        const char32_t cp = text.at(i).isHighSurrogate() && i + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        const qsizetype width = cp > 0xFFFF ? 2 : 1;
        const QStringView ch = text.mid(i, width);
        i += width;
        if (cp < 0x80) {
            out += ch;
            continue;
        }
        QByteArray bytes;
        try {
            bytes = toGbk(ch.toString());
        } catch (const EConvertError&) {
            out += defaultText;
            continue;
        }
        if (bytes.size() != 2) {
            out += ch;
            continue;
        }
        // The empty default marks a missing initial, so `defaultText` is used as it is and never
        // has to pass through GBK.
        const QByteArray letter = GetPinyinInitial(bytes[0], bytes[1], {});
        out += letter.isEmpty() ? defaultText : QString::fromLatin1(letter);
    }
    return out;
}

} // namespace orvia
