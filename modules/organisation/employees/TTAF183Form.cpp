/*
 * Configures the shared change-record window for moves between departments and posts. The
 * constructor hands the base the department record kind, the texts and the descriptor, then adds
 * the entry's controls over the master dataset. The one behaviour of its own is the test whether
 * the department and post entered are those the employee already has.
 */
#include "modules/organisation/employees/TTAF183Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::organisation {

namespace {
const TChangeRecordTexts Texts{"部门岗位变动记录", "DeptNo", "DeptNm", "VAF183", 2021, 2019, 2020,
                               "只有一条记录，不能取消！", "确定要取消员工最后一次变动吗？"};
}

TBillFormDescriptor TTAF183Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("ID");
    d.Master = {QStringLiteral("TAF183"), QStringLiteral("SELECT * FROM TAF183"),
                QStringLiteral("EmpNo,ComNo,Start1Dt,DeptNo,PostNo,StopUseDt,StopUseState"), QStringLiteral("Start1Dt")};
    d.Result = {QStringLiteral("VAF183"), QStringLiteral("SELECT * FROM VAF183"), {}, QStringLiteral("Start1Dt")};
    return d;
}

TTAF183Form::TTAF183Form(QWidget* parent) : TChangeRecordForm(DeptRecords(), Texts, Describe(), parent)
{
    setObjectName(QStringLiteral("TAF183Form"));
    MasterEdit(QStringLiteral("Start1Dt"), QStringLiteral("调动生效日期"));
    // Disabled, so the entry shows whose record it is but cannot move it to another employee.
    AddLookup(QStringLiteral("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("员工名称:"))->setEnabled(false);
    AddLookup(QStringLiteral("DeptNo"), QStringLiteral("TAF066"), QStringLiteral("调入部门:"));
    AddLookup(QStringLiteral("PostNo"), QStringLiteral("TAX007"), QStringLiteral("新岗位:"));
}

// The current place is held as names while the entry holds numbers, so the entered numbers are
// turned into names before comparing. If either current name is empty the answer is false without
// a query.
bool TTAF183Form::SamePlace(const Current& current) const
{
    if (current.place.isEmpty() || current.post.isEmpty()) return false;
    const QString dept = datasetMaster.FieldByName(QStringLiteral("DeptNo")).AsString().trimmed();
    const QString post = datasetMaster.FieldByName(QStringLiteral("PostNo")).AsString().trimmed();
    // A SELECT of two scalar subqueries without FROM yields exactly one row, with NULL for a
    // number that has no match, so the fields can be read without testing for an empty result.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT (SELECT DeptNm FROM TAF066 WHERE DeptNo = :Dept) AS DeptNm, "
                                               "(SELECT PostName FROM TAX007 WHERE PostNo = :Post) AS PostName"),
                                {{QStringLiteral("Dept"), Variant(dept)}, {QStringLiteral("Post"), Variant(post)}});
    // Both must match: the same department with another post gives false.
    return rows->Fields(0).AsString().trimmed() == current.place && rows->Fields(1).AsString().trimmed() == current.post;
}

} // namespace orvia::modules::organisation
