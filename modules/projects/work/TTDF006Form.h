#pragma once
// "工作记录": what employees do, or plan, for customers, day by day. A new
// record is the operator's on the server's day, registered by him at the
// server's time; its performer's department is taken at the save; an
// audited record is not deleted. Embedded by the customer forms, it lists
// the records of the host's current unit (the default value of
// ExteriorUnitNo), newest registration first.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

namespace orvia::modules::projects {

class TTDF006Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
    // Opened from a duty's work frequency to schedule that work.
    Q_PROPERTY(bool ScheduleMode MEMBER ScheduleMode)
public:
    Q_INVOKABLE explicit TTDF006Form(QWidget* parent = nullptr);
    bool ScheduleMode = false;
    static TBillFormDescriptor Describe();

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetViewName() override { return QStringLiteral("VDF006"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
};

} // namespace orvia::modules::projects
