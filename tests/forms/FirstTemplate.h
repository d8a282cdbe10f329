#pragma once
// A form's kind given the template the designer lays out first, and the print
// dialog and the preview's page range accepted as offered: what a user has
// after designing once. A kind without any template offers the designer
// instead of printing.

#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/print/TPageBetweenDlg.h"
#include "framework/forms/print/TvqPrintDialog.h"
#include "framework/print/TBillPrintTemplate.h"

#include <QDialog>

namespace orvia::testing {

class FirstTemplate {
public:
    explicit FirstTemplate(TvqBaseInputForm& form, const QString& name = QStringLiteral("标准"))
    {
        auto laidOut = form.CreatePrintTemplate();
        form.FillPrintTemplate(*laidOut);
        laidOut->SaveToTable(name);
        TvqPrintDialog::SetRunner([](TvqPrintDialog&) { return int(QDialog::Accepted); });
        TPageBetweenDlg::SetRunner([](TPageBetweenDlg&) { return int(QDialog::Accepted); });
    }
    ~FirstTemplate()
    {
        TvqPrintDialog::SetRunner({});
        TPageBetweenDlg::SetRunner({});
    }
    FirstTemplate(const FirstTemplate&) = delete;
    FirstTemplate& operator=(const FirstTemplate&) = delete;
};

} // namespace orvia::testing
