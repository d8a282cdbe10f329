/*
 * Builds picture lists from the icons of a given Qt style, filed under the numbers of the class's
 * enums so that buttons can find them by index.
 */
#include "framework/forms/queryinput/TQueryInputImages.h"
#include "framework/controls/TToolBarImages.h"

#include <QStyle>

namespace orvia {

TImageList TQueryInputImages::Make(const QStyle& style)
{
    TImageList images;
    const struct {
        int index;
        QStyle::StandardPixmap picture;
    } pictures[] = {{FilterSetting, QStyle::SP_FileDialogContentsView}, {Restore, QStyle::SP_TitleBarNormalButton},
                    {Maximize, QStyle::SP_TitleBarMaxButton},           {Remark, QStyle::SP_FileDialogInfoView},
                    {MergeOff, QStyle::SP_ArrowDown},                   {MergeOn, QStyle::SP_DialogApplyButton}};
    for (const auto& p : pictures) {
        const QIcon icon = style.standardIcon(p.picture);
        images.Add(p.index, icon);
        // When DisabledIndex gives back the index itself there is no separate greyed slot, and a
        // second Add under the same number is skipped.
        if (const int greyed = TImageList::DisabledIndex(p.index); greyed != p.index)
            images.Add(greyed, QIcon(icon.pixmap(16, 16, QIcon::Disabled)));
    }
    return images;
}

TImageList TQueryInputImages::MakeDialog(const QStyle& style) { return TToolBarImages::Make(style); }

} // namespace orvia
