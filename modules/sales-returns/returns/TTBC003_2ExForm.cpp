/*
 * Gives the sales return form its own name and title, then lets the base finish its show step
 * before the line pages are taken away.
 */
#include "modules/sales-returns/returns/TTBC003_2ExForm.h"

#include "modules/sales-deliveries/deliveries/TTBC003_ExForm.h"

namespace orvia::modules::sales_returns {

TTBC003_2ExForm::TTBC003_2ExForm(QWidget* parent) : TTBC003_2Form(parent)
{
    setObjectName(QStringLiteral("TBC003_2ExForm"));
    setWindowTitle(QStringLiteral("销货退回导入"));
}

void TTBC003_2ExForm::FormShow()
{
    TTBC003_2Form::FormShow();
    sales_deliveries::ShowWithoutLinePages(*this);
}

} // namespace orvia::modules::sales_returns
