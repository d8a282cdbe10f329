#pragma once
// The pictures of the tool buttons of the main window's shared bar and of the
// bill dialogs' bars, by the index the buttons name: one list, so a button
// standing for the same operation shows the same picture everywhere. Drawn
// by the style, so they follow the desktop's look.

#include "framework/controls/TImageList.h"

class QStyle;

namespace orvia {

class TToolBarImages {
public:
    enum : int {
        Append = 0, Edit = 1, Delete = 2, Query = 3, Post = 4, Cancel = 5, SetStop = 6, SetStart = 7, Import = 8,
        Export = 9, Remark = 10, ViewBack = 11, ViewColumns = 12, CloseBill = 13, Examine = 14, Printer = 15,
        Preview = 16, Refresh = 17, HideQuery = 18, OutInDepot = 19, Attach = 20, CancelPigeonhole = 21,
        CancelInDepot = 22, CancelOutDepot = 23, CancelOutInDepot = 24, Close = 25, Hint = 26, Rights = 29
    };
    static TImageList Make(const QStyle& style);
};

} // namespace orvia
