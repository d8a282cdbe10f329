#include "framework/forms/queryinput/TQueryInputImages.h"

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
        if (const int greyed = TImageList::DisabledIndex(p.index); greyed != p.index)
            images.Add(greyed, QIcon(icon.pixmap(16, 16, QIcon::Disabled)));
    }
    return images;
}

TImageList TQueryInputImages::MakeDialog(const QStyle& style)
{
    TImageList images;
    const struct {
        int index;
        QStyle::StandardPixmap picture;
    } pictures[] = {{New, QStyle::SP_FileIcon},           {Edit, QStyle::SP_FileDialogDetailedView},
                    {Delete, QStyle::SP_TrashIcon},        {Post, QStyle::SP_DialogApplyButton},
                    {Cancel, QStyle::SP_DialogCancelButton}, {Memo, QStyle::SP_FileDialogInfoView},
                    {ViewBack, QStyle::SP_FileLinkIcon},   {ViewColumns, QStyle::SP_FileDialogListView},
                    {Examine, QStyle::SP_DialogYesButton}, {Printer, QStyle::SP_DriveFDIcon},
                    {Close, QStyle::SP_DialogCloseButton}, {Hint, QStyle::SP_MessageBoxInformation}};
    for (const auto& p : pictures) images.Add(p.index, style.standardIcon(p.picture));
    return images;
}

} // namespace orvia
