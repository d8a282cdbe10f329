/*
 * Asks the given style for standard icons and files them in an image list under the indices of a
 * fixed table; nothing here follows a later change of style, which takes a new call.
 */
#include "framework/controls/TToolBarImages.h"

#include <QStyle>

namespace orvia {

TImageList TToolBarImages::Make(const QStyle& style)
{
    // Each row carries its own index, so the position of a row does not decide which button gets
    // the picture. 27 and 28 have no row: Rights is the 28th row, and counting from 0 would put it
    // at 27 instead of its 29.
    const struct {
        int index;
        QStyle::StandardPixmap picture;
    } pictures[] = {
        {Append, QStyle::SP_FileIcon},
        {Edit, QStyle::SP_FileDialogDetailedView},
        {Delete, QStyle::SP_TrashIcon},
        {Query, QStyle::SP_FileDialogContentsView},
        {Post, QStyle::SP_DialogApplyButton},
        {Cancel, QStyle::SP_DialogCancelButton},
        {SetStop, QStyle::SP_MediaStop},
        {SetStart, QStyle::SP_MediaPlay},
        {Import, QStyle::SP_DialogOpenButton},
        {Export, QStyle::SP_DialogSaveButton},
        {Remark, QStyle::SP_FileDialogInfoView},
        {ViewBack, QStyle::SP_FileLinkIcon},
        {ViewColumns, QStyle::SP_FileDialogListView},
        {CloseBill, QStyle::SP_DialogDiscardButton},
        {Examine, QStyle::SP_DialogYesButton},
        {Printer, QStyle::SP_DriveFDIcon},
        {Preview, QStyle::SP_DesktopIcon},
        {Refresh, QStyle::SP_BrowserReload},
        {HideQuery, QStyle::SP_TitleBarShadeButton},
        {OutInDepot, QStyle::SP_ArrowRight},
        {Attach, QStyle::SP_DirIcon},
        {CancelPigeonhole, QStyle::SP_DirClosedIcon},
        {CancelInDepot, QStyle::SP_ArrowLeft},
        {CancelOutDepot, QStyle::SP_ArrowBack},
        {CancelOutInDepot, QStyle::SP_DialogResetButton},
        {Close, QStyle::SP_DialogCloseButton},
        {Hint, QStyle::SP_MessageBoxInformation},
        {Rights, QStyle::SP_DriveNetIcon},
    };
    TImageList images;
    for (const auto& p : pictures) images.Add(p.index, style.standardIcon(p.picture));
    return images;
}

} // namespace orvia
