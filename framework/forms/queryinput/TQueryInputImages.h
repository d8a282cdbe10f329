#pragma once
// The picture list of the query-input form's corner and bar buttons: the
// filter-bar setting (4), restore (5), maximize (6), the remark (10), merged
// details off and on (14, 15), and the greyed pictures of 4, 5, 6 and 10;
// and the list of the input dialog's tool buttons.

#include "framework/controls/TImageList.h"

class QStyle;

namespace orvia {

class TQueryInputImages {
public:
    enum : int { FilterSetting = 4, Restore = 5, Maximize = 6, Remark = 10, MergeOff = 14, MergeOn = 15 };
    static TImageList Make(const QStyle& style);
    // The pictures of the input dialog's tool buttons (its ImageListBaseMenu).
    enum : int { New = 0, Edit = 1, Delete = 2, Post = 4, Cancel = 5, Memo = 10, ViewBack = 11, ViewColumns = 12,
                 Examine = 14, Printer = 15, Close = 25, Hint = 26 };
    static TImageList MakeDialog(const QStyle& style);
};

} // namespace orvia
