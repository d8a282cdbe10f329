#pragma once
// "工作记录": what employees do, or plan, for customers, day by day. A new
// record is the operator's on the server's day, registered by him at the
// server's time; its performer's department is taken at the save; an
// audited record is not deleted. Embedded by the customer forms, it lists
// the records of the host's current unit (the default value of
// ExteriorUnitNo), newest registration first.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/projects/common/OpenerOperation.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QLineEdit;

namespace orvia::modules::projects {

class TTDF006Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
    // Opened from a duty's work frequency to schedule that work.
    Q_PROPERTY(bool ScheduleMode MEMBER ScheduleMode)
public:
    Q_INVOKABLE explicit TTDF006Form(QWidget* parent = nullptr);
    bool ScheduleMode = false;
    static TBillFormDescriptor Describe();

    // Opened for a service demand: its records are listed, a new one is the demand's, for its
    // customer, done by the performer given.
    void SetProject(const QString& projNo);
    void PresetCustomer(const QString& unitNo);
    void SetPerformer(const QString& empNo);
    // The record shown last (its ID), for the opener to find again.
    Variant CurrentId;
    // The form writes by the opener's operation on the opener's object (the demand's page operation).
    void WriteByOperation(int objectNo, int handleNo);
    // "提醒": a reminder so many minutes, hours or days before the work's start, also by short
    // message to the performer when "短信提醒" is on; kept with the record's save.
    QCheckBox *RemindBox = nullptr, *SmsBox = nullptr;
    QSpinBox* RemindAmount = nullptr;
    QComboBox* RemindUnit = nullptr; // "0" minutes, "1" hours, "2" days

    // "项目选择" while a record is entered: its record, task and customer from the link dialog; a
    // task taken over there passes to the performer in the record's save.
    TAction* ActLink = nullptr;
    void ChooseLink();
    // Shows the link dialog and gives its result (a test seam; modal by default).
    std::function<int(class TTDF006_KForm&)> RunLinkDialog;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ID"); }
    QString GetViewName() override { return QStringLiteral("VDF006"); }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void SetPope() override;
    void AfterPost() override;
    bool CheckBeforePost() override;
    void SetFormState(uint8_t state) override;

private:
    void showReminder();
    TOpenerOperation m_opener;
    bool m_fixedProject = false;
};

} // namespace orvia::modules::projects
