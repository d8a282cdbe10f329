#pragma once
// The save of an employee: name and mnemonic code filled, the name unique
// among employees, companies and external units; in the same transaction the
// employee's current company and department records kept in step (the first
// save writes them), closed when he is stopped, the newest reopened when he
// is started again, and the photo stored. A delete takes his records,
// personal data and logins along (the logins through the server, which
// leaves them to the super user).

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/DateTime.h"

#include <QImage>
#include <optional>

namespace orvia::modules::organisation {

class TTAF074Rule : public TRule {
public:
    // The record dataset is registered under "TAF074" with the caller's written fields.
    TTAF074Rule(TADOConnection& connection, TADODataSet& employee, const QString& writtenFields);

    QString GetBillNoField() override { return QStringLiteral("EmpNo"); }

    void SetComNo(const QString& comNo) { ChangeComNo = comNo; }
    void SetDeptNo(const QString& deptNo) { ChangeDeptNo = deptNo; }
    void SetPostNo(const QString& postNo) { ChangePostNo = postNo; }
    QString ChangeComNo, ChangeDeptNo, ChangePostNo;
    bool StartUseFlag = false;
    bool StopUseFlag = false;
    bool MakeOperator = false;
    // The simplified employee form's saves: a modify keeps the newest records
    // on his company and department (the post cleared) also when he is stopped
    // or started, and a delete leaves his personal data and outside numbers.
    bool Simplified = false;
    QString SavedEmpNo;
    // The picture the saves store as the photo: none attached leaves a stored
    // photo alone, an empty picture clears it.
    std::optional<QImage> PhotoImage;

    // Puts the employees into the class, one transaction.
    void MoveEmpsToClass(const QString& classNo, const QStringList& empNos);
    // The employees hold exactly the classes given (none: no class), one transaction.
    void SetEmpClasses(const QStringList& empNos, const QStringList& classNos);
    // Moves the employees (a comma list) to the department from the date: the
    // record in use closed, a new one in use; one transaction.
    void MoveEmpsToDept(const QString& empNos, const QString& deptNo, const DateTime& changeDate);
    // The personal data of the employee (TDB054), one row; written in the
    // save's transaction when one is open.
    struct PersonalInfo {
        QString sex, nativePlace, nationNo, memo;
        DateTime birthDt, accessionTime;
    };
    void SavePersonalInfo(const QString& empNo, const PersonalInfo& info);
    // Written by the next append or modify save, inside it (the form sets it from its personal-data panel).
    std::optional<PersonalInfo> PendingPersonalInfo;
    void OpenPersonalInfo(const QString& empNo, TADODataSet& dataSet);

protected:
    void AppendSave() override;
    void EditSave() override;
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    QString today() const;
    bool inUse() const;
    void writeChangeRecords();
    void closeChangeRecords();
    void reopenChangeRecords();
    void savePhoto();
    void writePersonalInfo(const QString& empNo, const PersonalInfo& info);
    void savePendingPersonalInfo();
};

} // namespace orvia::modules::organisation
