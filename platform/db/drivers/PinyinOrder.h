#pragma once
// Texts in the order the server's Chinese collation gives names: Chinese characters
// by their pinyin reading, letters without regard to case, punctuation and digits
// before letters and letters before Chinese. Each character's place comes from ICU's
// Chinese collation with Latin letters moved first (what the PostgreSQL collation
// orvia_pinyin, ICU locale "zh-u-kr-latn", sorts by) at its first strength, learnt once for every character of the basic plane; texts that tie
// there compare as the connection's NOCASE does. Trailing blanks do not count.

namespace orvia::db {

// Two UTF-8 texts as the server compares codes: ASCII letters without regard to
// case (as SQLite's own NOCASE), other characters by their bytes, trailing blanks
// not counting ('b1 ' equals 'B1').
int compareWithoutCase(const char* a, int lengthA, const char* b, int lengthB);

// Two UTF-8 texts: below, at or above 0 as the first sorts before, with or after the second.
int comparePinyin(const char* a, int lengthA, const char* b, int lengthB);

} // namespace orvia::db
