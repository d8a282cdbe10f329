#pragma once
// The operator's login and rights. Every answer comes from a procedure of the
// account set, called with the operator's LoginID: the login check, the
// objects and operations he may use, the companies, departments, employees,
// customers and business types an operation is restricted to, his amount
// limit and the dates he may work in.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TLoginInfo.h"
#include "platform/core/DateTime.h"
#include "platform/interfaces/Rights.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace orvia {

class TPermission;

// The rights interface that forms and the main window receive.
class IPermission {
public:
    virtual ~IPermission() = default;
    virtual bool GetObjectList(TDataSet& dataSet) = 0;
    virtual bool GetOperateList(int objectNo, TDataSet& dataSet) = 0;
    virtual bool GetComList(int objectNo, int handleNo, TDataSet& dataSet) = 0;
    virtual QString GetComListText(int objectNo, int handleNo) = 0;
    virtual bool GetDeptList(int objectNo, int handleNo, TDataSet& dataSet) = 0;
    virtual QString GetDeptListText(int objectNo, int handleNo) = 0;
    virtual bool GetEmptList(int objectNo, int handleNo, TDataSet& dataSet) = 0;
    virtual QString GetEmptListText(int objectNo, int handleNo) = 0;
    virtual bool GetCustList(int objectNo, int handleNo, TDataSet& dataSet) = 0;
    virtual bool GetOperTypeList(int objectNo, int handleNo, TDataSet& dataSet) = 0;
    virtual QString GetOperTypeListText(int objectNo, int handleNo) = 0;
    virtual Variant GetMoneyList(int objectNo, int handleNo) = 0;
    virtual QString GetEndTimeList(int objectNo, int handleNo) = 0;
    virtual QString GetStartTimeList(int objectNo, int handleNo) = 0;
    virtual int Login(int loginId, const QString& password) = 0;
    virtual int LoginVerify(int loginId, const QString& password) = 0;
    virtual TPermission* GetPermissionObject() = 0;
    virtual TLoginInfo* GetLoginInfo() = 0;
    // Why the server refused the last LoginVerify call it answered with an
    // error (a lock-out, a wait, an address outside the operator's list);
    // empty after an answer with a result code or a call that did not reach it.
    virtual QString LoginRefusal() const { return {}; }
};

// Login results.
inline constexpr int LoginAccepted = 0;
inline constexpr int LoginNoSuchOperator = 1;
inline constexpr int LoginWrongPassword = 2;
inline constexpr int LoginOperatorDisabled = 3;
// The check could not be made (connection lost, procedure failed): never
// reported as one of the answers above.
inline constexpr int LoginCallFailed = -1;

class TPermission : public IPermission {
public:
    explicit TPermission(TADOConnection* connection);
    ~TPermission() override;

    // Every call asks the database, so a change of the operator's rights
    // shows at the next call. The list texts and the date texts raise when
    // the call fails (they build conditions, where "" means "not restricted").
    bool GetObjectList(TDataSet& dataSet) override;
    bool GetOperateList(int objectNo, TDataSet& dataSet) override;
    bool GetComList(int objectNo, int handleNo, TDataSet& dataSet) override;
    QString GetComListText(int objectNo, int handleNo) override;
    bool GetDeptList(int objectNo, int handleNo, TDataSet& dataSet) override;
    QString GetDeptListText(int objectNo, int handleNo) override;
    bool GetEmptList(int objectNo, int handleNo, TDataSet& dataSet) override;
    QString GetEmptListText(int objectNo, int handleNo) override;
    bool GetCustList(int objectNo, int handleNo, TDataSet& dataSet) override;
    bool GetOperTypeList(int objectNo, int handleNo, TDataSet& dataSet) override;
    QString GetOperTypeListText(int objectNo, int handleNo) override;
    Variant GetMoneyList(int objectNo, int handleNo) override;
    QString GetEndTimeList(int objectNo, int handleNo) override;
    QString GetStartTimeList(int objectNo, int handleNo) override;
    // On 0 the login record takes the operator's number, employee and login
    // time; otherwise it is left as it was. The password is not kept.
    int Login(int loginId, const QString& password) override;
    // The procedure's result code, or LoginCallFailed.
    int LoginVerify(int loginId, const QString& password) override;
    QString LoginRefusal() const override { return m_loginRefusal; }
    TPermission* GetPermissionObject() override { return this; }
    TLoginInfo* GetLoginInfo() override { return &LoginInfo; }

    // The four restriction lists in one request.
    void GetLeashLists(int objectNo, int handleNo, QString& comList, QString& deptList, QString& empList,
                       QString& operTypeList);

    // The operator's rights on one object, as a form's actions ask them; the
    // super user holds every right. Read when made and again by Reload().
    std::unique_ptr<IRights> RightsOn(int objectNo);

    TLoginInfo LoginInfo;
    std::unique_ptr<TADOStoredProc> LookupProc;
    std::unique_ptr<TADOStoredProc> ObjectListProc;

private:
    QString m_loginRefusal;
    void prepare(TADOStoredProc& proc, const QString& name, int objectNo, int handleNo, bool withDate);
    bool list(const QString& name, int objectNo, int handleNo, TDataSet& dataSet, bool readSuccess, bool withDate = false);
    // The permitted codes of a list procedure ("" when not restricted);
    // raises when the call fails.
    QString text(const QString& name, int objectNo, int handleNo, bool withDate);
    QString timeText(const QString& name, int objectNo, int handleNo, const QString& output);
    // One output of a procedure that returns no rows; Null when the call fails.
    Variant single(const QString& name, int objectNo, int handleNo, const QString& output);
};

// The first column of every row, joined with ",".
QString firstColumnText(TDataSet& dataSet);

} // namespace orvia
