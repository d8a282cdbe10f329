#pragma once
// The report window tests' account set: the sample report procedures
// registered, a column cache of the process's own, and report forms made,
// shown and run over the data module, whose connections go to the data
// server on its socket as the program's do.

#include "tests/forms/FormsFixture.h"
#include "tests/forms/reports/SampleReports.h"

#include "framework/forms/reports/TvqReportFormExtend.h"
#include "framework/reports/ReportColumnCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>

#include <functional>
#include <memory>

namespace orvia::testing {

inline constexpr int ReportObject = 9901;

class ReportFormFixture : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QStandardPaths::setTestModeEnabled(true);
        // Test cases run side by side: each process keeps a cache of its own.
        QCoreApplication::setApplicationName(QStringLiteral("reports-%1").arg(QCoreApplication::applicationPid()));
        QFile::remove(ReportColumnCacheFile());
        samples::RegisterSampleReportProcedures();
    }
    void TearDown() override
    {
        QFile::remove(ReportColumnCacheFile());
        FormsTest::TearDown();
    }

    template <class Form> std::unique_ptr<Form> make(const std::function<void(Form&)>& beforeShow = {})
    {
        auto form = std::make_unique<Form>();
        if (beforeShow)
            beforeShow(*form);
        form->setDataModule(dm.get());
        form->ObjectNo = ReportObject;
        form->resize(900, 900);
        form->Initialize();
        form->show();
        return form;
    }

    static bool run(TvqReportFormExtend& form)
    {
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.actQueryExecute();
        return finished.wait(20000);
    }
};

} // namespace orvia::testing
