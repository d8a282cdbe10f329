#pragma once
// The generated table of pinyin initials of GB2312 level 2 (PinyinInitialTable.cpp,
// made by tools/pinyin/generate.sh).

namespace orvia {

// Rows 0xD8 to 0xF7 of 94 cells (0xA1 to 0xFE) each.
constexpr int PinyinLevel2FirstRow = 0xD8;
constexpr int PinyinLevel2Rows = 32;
constexpr int PinyinRowCells = 94;
constexpr int PinyinLevel2Count = PinyinLevel2Rows * PinyinRowCells;

// One capital letter per character, in code order.
extern const char PinyinLevel2Initials[PinyinLevel2Count + 1];

} // namespace orvia
