/*
 * Shows the delivery form without its lines: once the base form has done its own showing, the line
 * pages are hidden, and the detail panel too if nothing else is left in it.
 */
#include "modules/sales-deliveries/deliveries/TTBC003_ExForm.h"

#include "platform/ui/Action.h"

#include <QCheckBox>
#include <QFrame>
#include <QTabBar>
#include <QTabWidget>

namespace orvia::modules::sales_deliveries {

TTBC003_ExForm::TTBC003_ExForm(QWidget* parent) : TTBC003Form(parent)
{
    setObjectName(QStringLiteral("TBC003_ExForm"));
    setWindowTitle(QStringLiteral("销货导入"));
}

void ShowWithoutLinePages(TvqQueryInputForm& form)
{
    // The first page of either side is the bill's lines.
    for (QTabWidget* pages : {form.PageControl1(), form.PgCtlDetail()})
        if (pages && pages->count() > 0) pages->setTabVisible(0, false);
    bool otherPage = false;
    if (QTabWidget* pages = form.PageControl1()) {
        for (int i = 1; i < pages->count(); ++i)
            if (pages->isTabVisible(i)) {
                // Only the first visible page is opened: with page 1 hidden and 2 and 3 visible, 2
                // becomes current.
                if (!otherPage) pages->setCurrentIndex(i);
                otherPage = true;
            }
    }
    // Also reached when PageControl1 is null; pages of PgCtlDetail do not count.
    if (!otherPage) {
        if (form.panDetail()) form.panDetail()->setVisible(false);
        if (TAction* hide = form.Action(QStringLiteral("ActHideDetailPan"))) hide->setVisible(false);
    }
    if (QCheckBox* addUp = form.VQ_3_AddUpDetailBox()) addUp->setVisible(false);
}

void TTBC003_ExForm::FormShow()
{
    // The base goes first, so the hiding below has the last word.
    TTBC003Form::FormShow();
    ShowWithoutLinePages(*this);
}

} // namespace orvia::modules::sales_deliveries
