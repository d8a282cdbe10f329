/*
 * Asks stored procedures what the logged-in operator may do. Most calls share LookupProc, which
 * prepare closes and sets up anew, so one call's results must be taken before the next begins.
 * Login has to come first, since it fills LoginInfo, from which prepare takes the login number.
 * Failures are treated in two ways: the dataset lists and single answer false or null when the
 * call fails, while the texts and time limits raise.
 */
#include "framework/data/datamodules/Permission.h"
#include "platform/core/BusinessClock.h"
#include "framework/data/ado/TBatchOpenObject.h"
#include "framework/data/transport/DataServerClient.h"
#include "protocol/TextCipher.h"

#include <QSet>

namespace orvia {

namespace {

constexpr int SuperUser = 1;

// A snapshot of the operations the operator holds on one object, read on construction and again on
// reload. It keeps a reference to the TPermission, which must outlive it.
class ObjectRights final : public IRights {
public:
    ObjectRights(TPermission& permission, int objectNo) : m_permission(permission), m_objectNo(objectNo) { reload(); }

    bool hasRight(int tag) const override
    {
        // The super user passes whatever the snapshot holds. For others the number is compared as
        // text, so tag 104 needs an entry "104".
        return m_permission.LoginInfo.LoginID == SuperUser || m_handles.contains(QString::number(tag));
    }

    void reload()
    {
        TADODataSet rows;
        // Cleared before the call, so a failed reload leaves no rights rather than the former
        // ones.
        m_handles.clear();
        if (!m_permission.GetOperateList(m_objectNo, rows)) return;
        for (rows.First(); !rows.Eof(); rows.Next()) m_handles.insert(rows.Fields(0).AsString().trimmed());
    }

private:
    TPermission& m_permission;
    int m_objectNo;
    QSet<QString> m_handles;
};

} // namespace

QString firstColumnText(TDataSet& dataSet)
{
    QStringList out;
    // A closed dataset reads as empty text. Otherwise rows 3 and 5 give "3,5", and the cursor is
    // left at the end.
    if (!dataSet.Active() || dataSet.FieldCount() == 0) return QString();
    dataSet.DisableControls();
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) out << dataSet.Fields(0).AsString();
    dataSet.EnableControls();
    return out.join(u',');
}

// The object list has a procedure of its own, so later lookups, which close LookupProc, do not
// touch the rows it was opened on.
TPermission::TPermission(TADOConnection* connection)
    : LookupProc(std::make_unique<TADOStoredProc>()), ObjectListProc(std::make_unique<TADOStoredProc>())
{
    LookupProc->SetConnection(connection);
    ObjectListProc->SetConnection(connection);
}

TPermission::~TPermission() = default;

void TPermission::prepare(TADOStoredProc& proc, const QString& name, int objectNo, int handleNo, bool withDate)
{
    proc.Close();
    proc.SetProcedureName(name);
    TParameters& p = proc.Parameters();
    // Refresh comes after the name is set, because it fetches the parameters of that procedure;
    // the values below can only be set afterwards.
    p.Refresh();
    p.ParamByName(QStringLiteral("@LoginID")).SetValue(LoginInfo.LoginID);
    // A negative number means that the procedure takes no such parameter, so it is not looked up
    // at all.
    if (objectNo >= 0) p.ParamByName(QStringLiteral("@ObjectNo")).SetValue(objectNo);
    if (handleNo >= 0) p.ParamByName(QStringLiteral("@handleNo")).SetValue(handleNo);
    if (withDate) p.ParamByName(QStringLiteral("@BillDatetime")).SetValue(BusinessClock::today());
    // The procedures differ in their outputs, so these are looked up with FindParam and skipped
    // when absent. Resetting them keeps an earlier value from being taken for an answer.
    for (const char* out : {"@Success", "@Money"})
        if (TParameter* o = p.FindParam(QString::fromLatin1(out))) o->SetValue(Variant::null());
    for (const char* out : {"@StartTime", "@EndTime"})
        if (TParameter* o = p.FindParam(QString::fromLatin1(out))) o->SetValue(QString());
}

bool TPermission::list(const QString& name, int objectNo, int handleNo, TDataSet& dataSet, bool readSuccess, bool withDate)
{
    // Stands before the try, so an error while setting up the parameters reaches the caller; only
    // a failed open or clone becomes false.
    prepare(*LookupProc, name, objectNo, handleNo, withDate);
    dataSet.Close();
    try {
        LookupProc->Open();
        dataSet.Clone(*LookupProc, ltUnspecified);
        // Without readSuccess, true only means that the call worked. With it, the answer is the
        // procedure's @Success, and false can come with rows: after a failure the dataset is
        // closed, after a plain false it stays open.
        if (!readSuccess) return true;
        const Variant success = LookupProc->Parameters().ParamByName(QStringLiteral("@Success")).Value;
        return !success.isEmpty() && success.toBool();
    } catch (const std::exception&) {
        dataSet.Close();
        return false;
    }
}

bool TPermission::GetObjectList(TDataSet& dataSet)
{
    dataSet.Close();
    try {
        // Here the set-up is inside the try, so its errors also end as false with a closed
        // dataset.
        prepare(*ObjectListProc, QStringLiteral("GetObjectList;1"), -1, -1, false);
        ObjectListProc->Open();
        dataSet.Clone(*ObjectListProc, ltUnspecified);
        return true;
    } catch (const std::exception&) {
        dataSet.Close();
        return false;
    }
}

bool TPermission::GetOperateList(int objectNo, TDataSet& dataSet)
{
    return list(QStringLiteral("GetOperateList;1"), objectNo, -1, dataSet, false);
}

bool TPermission::GetComList(int o, int h, TDataSet& d) { return list(QStringLiteral("GetComList;1"), o, h, d, true); }
// The department list is asked as of the business date, here and in GetDeptListText and
// GetLeashLists.
bool TPermission::GetDeptList(int o, int h, TDataSet& d) { return list(QStringLiteral("GetDeptList;1"), o, h, d, true, true); }
bool TPermission::GetEmptList(int o, int h, TDataSet& d) { return list(QStringLiteral("GetEmptList;1"), o, h, d, true); }
bool TPermission::GetCustList(int o, int h, TDataSet& d) { return list(QStringLiteral("GetCustList;1"), o, h, d, true); }
bool TPermission::GetOperTypeList(int o, int h, TDataSet& d) { return list(QStringLiteral("GetOperTypeList;1"), o, h, d, true); }

QString TPermission::text(const QString& name, int objectNo, int handleNo, bool withDate)
{
    // The texts build conditions: a failed call raises, as an empty text
    // would read as "not restricted".
    prepare(*LookupProc, name, objectNo, handleNo, withDate);
    LookupProc->Open();
    const Variant success = LookupProc->Parameters().ParamByName(QStringLiteral("@Success")).Value;
    // A true @Success means no restriction and gives empty text; otherwise the rows are joined,
    // such as "3,5". It must be read before the Close below.
    const QString out = !success.isEmpty() && success.toBool() ? QString() : firstColumnText(*LookupProc);
    LookupProc->Close();
    return out;
}

QString TPermission::GetComListText(int o, int h) { return text(QStringLiteral("GetComList;1"), o, h, false); }
QString TPermission::GetDeptListText(int o, int h) { return text(QStringLiteral("GetDeptList;1"), o, h, true); }
QString TPermission::GetEmptListText(int o, int h) { return text(QStringLiteral("GetEmptList;1"), o, h, false); }
QString TPermission::GetOperTypeListText(int o, int h) { return text(QStringLiteral("GetOperTypeList;1"), o, h, false); }

Variant TPermission::GetMoneyList(int objectNo, int handleNo)
{
    return single(QStringLiteral("GetMoneyList;1"), objectNo, handleNo, QStringLiteral("@Money"));
}

Variant TPermission::single(const QString& name, int objectNo, int handleNo, const QString& output)
{
    prepare(*LookupProc, name, objectNo, handleNo, false);
    try {
        LookupProc->ExecProc();
        return LookupProc->Parameters().ParamByName(output).Value;
    } catch (const std::exception&) {
        // A failed call gives null, the same as an output the procedure left null.
        return Variant::null();
    }
}

QString TPermission::timeText(const QString& name, int objectNo, int handleNo, const QString& output)
{
    // A date range that cannot be read raises rather than reading as none.
    prepare(*LookupProc, name, objectNo, handleNo, false);
    LookupProc->ExecProc();
    return LookupProc->Parameters().ParamByName(output).Value.toString();
}

QString TPermission::GetEndTimeList(int objectNo, int handleNo)
{
    return timeText(QStringLiteral("GetEndTimeList;1"), objectNo, handleNo, QStringLiteral("@EndTime"));
}

QString TPermission::GetStartTimeList(int objectNo, int handleNo)
{
    return timeText(QStringLiteral("GetStartTimeList;1"), objectNo, handleNo, QStringLiteral("@StartTime"));
}

int TPermission::LoginVerify(int loginId, const QString& password)
{
    // Cleared first, so a message found afterwards belongs to this attempt. prepare is not used
    // here because it would send LoginInfo.LoginID, which is not yet that of the operator logging
    // in.
    m_loginRefusal.clear();
    try {
        LookupProc->Close();
        LookupProc->SetProcedureName(QStringLiteral("LoginVerify;1"));
        TParameters& p = LookupProc->Parameters();
        p.Refresh();
        p.ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
        // Only the digest travels; an empty password is sent as empty text.
        p.ParamByName(QStringLiteral("@Password")).SetValue(GetMD5String(password));
        for (const char* out : {"@Result", "@HandlerNo", "@HandlerNm", "@LoginTime"})
            p.ParamByName(QString::fromLatin1(out)).SetValue(Variant::null());
        LookupProc->ExecProc();
        const Variant result = p.ParamByName(QStringLiteral("@Result")).Value;
        // A missing result counts as a failed call, not as an accepted login.
        return result.isEmpty() ? LoginCallFailed : result.toInt();
    } catch (const EDataServerError& e) {
        m_loginRefusal = e.message();
        return LoginCallFailed;
    } catch (const EDatabaseError& e) {
        m_loginRefusal = e.message();
        return LoginCallFailed;
    } catch (const std::exception&) {
        return LoginCallFailed;
    }
}

int TPermission::Login(int loginId, const QString& password)
{
    const int code = LoginVerify(loginId, password);
    // A refused login leaves LoginInfo as it was.
    if (code != LoginAccepted) return code;
    // A data server started again since forgets the login: the connections
    // repeat it with what it sent, the digest, never the password itself.
    SetProcessLoginHandOver(std::make_shared<TLoginVerifyHandOver>(loginId, GetMD5String(password)));
    // These are still the outputs of the LoginVerify call above. Another lookup on LookupProc in
    // between would replace them.
    TParameters& p = LookupProc->Parameters();
    LoginInfo.LoginID = loginId;
    LoginInfo.HandlerNo = p.ParamByName(QStringLiteral("@HandlerNo")).Value.toString();
    LoginInfo.HandlerNm = p.ParamByName(QStringLiteral("@HandlerNm")).Value.toString();
    LoginInfo.LoginTime = p.ParamByName(QStringLiteral("@LoginTime")).Value.toDateTime();
    return code;
}

void TPermission::GetLeashLists(int objectNo, int handleNo, QString& comList, QString& deptList, QString& empList,
                                QString& operTypeList)
{
    // Emptied before the batch runs, so an error leaves no former lists behind; it is not caught
    // here.
    comList.clear();
    deptList.clear();
    empList.clear();
    operTypeList.clear();
    const struct {
        const char* name;
        bool withDate;
        QString* out;
    } lists[] = {{"GetComList;1", false, &comList},
                 {"GetDeptList;1", true, &deptList},
                 {"GetEmptList;1", false, &empList},
                 {"GetOperTypeList;1", false, &operTypeList}};
    // All four procedures are open at once, so each needs its own object instead of LookupProc.
    // Holding them by pointer keeps their addresses fixed while the vector grows, as the batch has
    // already been given the earlier ones.
    std::vector<std::unique_ptr<TADOStoredProc>> procs;
    TBatchOpenObject batch;
    for (const auto& l : lists) {
        procs.push_back(std::make_unique<TADOStoredProc>());
        procs.back()->SetConnection(LookupProc->Connection());
        prepare(*procs.back(), QString::fromLatin1(l.name), objectNo, handleNo, l.withDate);
        batch.AddDataSet(*procs.back(), 0);
    }
    batch.OpenAll();
    // The procedures were added in the order of the table above, so the same index leads to the
    // matching output text.
    for (size_t i = 0; i < procs.size(); ++i) {
        TADODataSet rows;
        rows.Clone(*procs[i], ltUnspecified);
        *lists[i].out = firstColumnText(rows);
    }
}

std::unique_ptr<IRights> TPermission::RightsOn(int objectNo) { return std::make_unique<ObjectRights>(*this, objectNo); }

} // namespace orvia
