#pragma once
// "任务分派": the tasks given for service demands and projects. A new task is
// issued by the operator now, registered by him, and waits for the person
// who takes it on ("1"); one he gives himself is in hand at once ("3"). Opened
// from a service demand's page the form keeps that demand's tasks, preset with
// its wish date, description and equipment, and writes them by the demand's
// page operation; a task's delete takes its reminders and links with it and
// frees the work records booked on it.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/projects/common/OpenerOperation.h"

namespace orvia::modules::projects {

class TTDF003Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDF003Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The demand (or project) the tasks belong to, and its kind; what a new task starts with.
    QString FixedProjNo, FixedProjTypeNo;
    bool CopyDemandData = false;
    Variant DefaultDemandCompDt;
    QString DefaultTaskExp, DemandDetailText;
    // The task shown last, for the opener to find again.
    QString CurrentTaskNo;
    // Lists the tasks of the fixed demand, ordered for its page.
    void QueryFixed();
    // The form writes by the opener's operation on the opener's object (the demand's page operation).
    void WriteByOperation(int objectNo, int handleNo);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VDF003"); }
    QString GetKeyFieldName() const override { return QStringLiteral("TaskNo"); }
    void InitNewRecord() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void SetPope() override;
    void AfterPost() override;

private:
    TOpenerOperation m_opener;
};

} // namespace orvia::modules::projects
