#pragma once
// The ten level numerals of summary levels, "一" to "十", and the level
// captions made from them ("三级汇总", "十级").

#include <QString>
#include <algorithm>

namespace orvia {

inline QString LevelNumeral(int index)
{
    static const char16_t* const numerals[] = {u"一", u"二", u"三", u"四", u"五", u"六", u"七", u"八", u"九", u"十"};
    return QString::fromUtf16(numerals[std::clamp(index, 0, 9)]);
}

// "%s级汇总" of level entry `index` (0 for the first level).
inline QString LevelSummaryCaption(int index) { return LevelNumeral(index) + QStringLiteral("级汇总"); }

} // namespace orvia
