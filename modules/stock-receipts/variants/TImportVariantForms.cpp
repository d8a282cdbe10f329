/*
 * Turns two existing forms into import variants by renaming them and hiding their line pages. Each
 * FormShow runs the inherited one first, then sets the title again and calls HideLinePages, so
 * that nothing the base does while showing undoes these changes.
 */
#include "modules/stock-receipts/variants/TImportVariantForms.h"

#include "platform/ui/Action.h"

#include <QCheckBox>
#include <QTabWidget>

namespace orvia::modules::stock_receipts {

void HideLinePages(TvqQueryInputForm& form)
{
    if (QTabWidget* input = form.PgCtlDetail(); input && input->count() > 0) input->setTabVisible(0, false);
    QTabWidget* pages = form.PageControl1();
    if (!pages || pages->count() == 0) return;
    pages->setTabVisible(0, false);
    int shown = -1;
    for (int i = 1; i < pages->count() && shown < 0; ++i)
        if (pages->isTabVisible(i)) shown = i;
    // If page 2 is the first visible one after page 0, it is opened; with no visible page left,
    // the whole detail pane goes, and ActHideDetailPan with it.
    if (shown >= 0) {
        pages->setCurrentIndex(shown);
    } else {
        form.HideDetailPane();
        if (TAction* hide = form.Action(QStringLiteral("ActHideDetailPan"))) hide->setVisible(false);
    }
    if (QCheckBox* addUp = form.VQ_3_AddUpDetailBox()) addUp->setVisible(false);
}

TTBC001_ExForm::TTBC001_ExForm(QWidget* parent) : TTBC001Form(parent)
{
    setObjectName(QStringLiteral("TBC001_ExForm"));
    setWindowTitle(QStringLiteral("进货导入"));
}

void TTBC001_ExForm::FormShow()
{
    TTBC001Form::FormShow();
    setWindowTitle(QStringLiteral("进货导入"));
    HideLinePages(*this);
}

TTBC001_2ExForm::TTBC001_2ExForm(QWidget* parent) : TTBC001_2Form(parent)
{
    setObjectName(QStringLiteral("TBC001_2ExForm"));
    setWindowTitle(QStringLiteral("进货退回导入"));
}

void TTBC001_2ExForm::FormShow()
{
    TTBC001_2Form::FormShow();
    setWindowTitle(QStringLiteral("进货退回导入"));
    HideLinePages(*this);
}

} // namespace orvia::modules::stock_receipts
