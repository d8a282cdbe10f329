#include "framework/common/PinyinInitials.h"

#include "platform/core/Gbk.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

QByteArray gbk(const char* utf8)
{
    return toGbk(QString::fromUtf8(utf8));
}

} // namespace

TEST(PinyinInitials, TextsTable)
{
    struct Case { const char* text; const char* defaultText; const char* code; };
    const Case cases[] = {
        {"中国", "", "ZG"},
        {"ABC中", "", "ABCZ"},
        {"", "", ""},
        {"Ab1-中,x", "", "Ab1-Z,x"},
        {"单位（个）", "", "DWG"},        // full-width brackets have no initial
        {"单位（个）", "_", "DW_G_"},
        // characters with several readings: level 1 by their place in the reading order
        {"长曾厦行重", "", "CZXXZ"},
        // level 2: the only characters with initial O, and two whose other reading counts
        {"讴怄瓯耦喔噢", "", "OOOOWY"},
        {"鼗鼢藿蘖", "", "TFHN"},
        // characters outside GB2312 have no initial
        {"丂國", "", ""},
        {"丂國", "?", "??"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPinyinInitials(gbk(c.text), c.defaultText), QByteArray(c.code)) << c.text;

    // A lead byte cut off at the end counts as a character without an initial;
    // the byte 0x80 is a single byte.
    EXPECT_EQ(GetPinyinInitials(QByteArray(gbk("中") + "\xD6"), "?"), QByteArray("Z?"));
    EXPECT_EQ(GetPinyinInitials(QByteArray("a\x80" "b"), ""), QByteArray("a\x80" "b"));
}

TEST(PinyinInitials, Level1RangeEdges)
{
    struct Case { unsigned code; const char* letter; };
    const Case cases[] = {
        {0xB0A1, "A"}, {0xB0C4, "A"}, {0xB0C5, "B"}, {0xB9FD, "G"}, {0xB9FE, "H"}, {0xC5B6, "O"},
        {0xC5BD, "O"}, {0xD4D0, "Y"}, {0xD4D1, "Z"}, {0xD7F9, "Z"},
        {0xB0A0, ""}, {0xD7FA, ""}, {0xA3C1, ""}, {0xD8A1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLevel1PinyinInitial(c.code >> 8, c.code & 0xFF), QByteArray(c.letter)) << std::hex << c.code;
}

TEST(PinyinInitials, EveryLevel2CharacterHasAnInitial)
{
    for (unsigned lead = 0xD8; lead <= 0xF7; ++lead)
        for (unsigned trail = 0xA1; trail <= 0xFE; ++trail) {
            const QByteArray letter = FindPinyinInitial(lead, trail);
            ASSERT_EQ(letter.size(), 1) << std::hex << lead << trail;
            EXPECT_TRUE(letter[0] >= 'A' && letter[0] <= 'Z' && !QByteArray("IUV").contains(letter[0]))
                << std::hex << lead << trail;
            EXPECT_EQ(GetPinyinInitial(lead, trail, "?"), letter);
        }
    for (unsigned code : {0xB0A1u, 0xD7FAu, 0xD8A0u, 0xF7FFu, 0xF8A1u, 0x8140u})
        EXPECT_EQ(FindPinyinInitial(code >> 8, code & 0xFF), QByteArray()) << std::hex << code;
}

TEST(PinyinInitials, TextsHeldInTheProgram)
{
    struct Case { const char* text; const char* defaultText; const char* code; };
    const Case cases[] = {
        {"中国", "", "ZG"},
        {"计量单位kg", "", "JLDWkg"},
        {"讴歌（A）", "", "OGA"},
        {"丂國", "?", "??"},
        {"杯😀子€", "*", "B*Z€"}, // outside GBK: the default; one byte in GBK: kept
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPinyinInitials(QString::fromUtf8(c.text), QString::fromUtf8(c.defaultText)),
                  QString::fromUtf8(c.code))
            << c.text;
}
