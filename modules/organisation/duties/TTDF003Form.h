#pragma once
// The task list of one duty, embedded in "任务列表" of the duty form (duty
// mode): it lists the duty's tasks, and a new task is the duty's, issued and
// registered by the operator now, with the duty's holder in charge; a duty
// without a holder takes no task. Saved through the task rule.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::organisation {

class TTDF003Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTDF003Form(QWidget* parent = nullptr);

    // Duty mode: the duty whose tasks are shown and its holder (empty: none).
    void SetDuty(const QString& dutyNo, const QString& holderNo);
    bool DutyMode() const { return !m_duty.isEmpty(); }
    // The list to read again after each save (the duty form's).
    TvqBaseCustomizeTableForm* RefreshForm = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VDF003"); }
    QString GetKeyFieldName() const override { return QStringLiteral("TaskNo"); }
    void DoAppend() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void AfterPost() override;

private:
    QString operatorEmp() const;
    QString m_duty, m_holder;
};

} // namespace orvia::modules::organisation
