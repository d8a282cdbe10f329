#pragma once
// What the stock statistics tests do with a report: open it by its code as
// the menu does, run "制表" and wait for its rows, and read the sums of the
// group tree's root.

#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/sales/reports/TSalesReportForm.h"
#include "platform/ui/Edits.h"

#include <QSignalSpy>
#include <memory>

namespace orvia::testing {

// The report of the code, shown, its dates the month before `today` up to it.
template <class Form>
std::unique_ptr<QWidget> openStatistics(TvqDM& dm, const char* code, const QDate& today)
{
    std::unique_ptr<QWidget> opened(OpenObjectFormByCode(dm, QString::fromLatin1(code), -1));
    auto* form = qobject_cast<Form*>(opened.get());
    if (!form) return {};
    form->resize(1000, 700);
    form->show();
    form->DateTimePickerFrom->setDate(today.addDays(-30));
    form->DateTimePickerTo->setDate(today);
    return opened;
}

inline bool runStatistics(TvqReportFormExtend& form)
{
    QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
    form.actQueryExecute();
    return finished.wait(20000);
}

inline double statisticsTotal(TvqReportFormExtend& form, const char* field)
{
    auto* root = static_cast<TGroupNode*>(form.Pages->GetActiveNode()->Root());
    return root->GetValue(form.TotalItems.IndexOf(QString::fromLatin1(field))).toDouble();
}

} // namespace orvia::testing
