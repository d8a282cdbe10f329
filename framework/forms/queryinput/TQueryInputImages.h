#pragma once
// The picture list of the query-input form's corner and bar buttons: the
// filter-bar setting (4), restore (5), maximize (6), the remark (10), merged
// details off and on (14, 15), and the greyed pictures of 4, 5, 6 and 10.

#include "framework/controls/TImageList.h"

class QStyle;

namespace orvia {

class TQueryInputImages {
public:
    enum : int { FilterSetting = 4, Restore = 5, Maximize = 6, Remark = 10, MergeOff = 14, MergeOn = 15 };
    static TImageList Make(const QStyle& style);
};

} // namespace orvia
