/*
 * Three forms are set up here over one base class, and they differ in data rather than in logic.
 * Each constructor passes the base a descriptor from its static Describe, the column that holds
 * the owning unit, the list's source and the captions, then adds edit boxes for the fields typed
 * by hand. CreateRule later ties a TUnitRowsRule to the same form's connection, descriptor and
 * datasets. The address and department rules come from public static builders, so that a different
 * TUnitRowsForm over the same table can save in the same way.
 */
#include "modules/customers/rows/TUnitRowsForms.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/rows/TUnitRowsRule.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::customers {

namespace {
// The table name serves as bill kind, sequence key and master table at once, and the number column
// as key and bill number. For the addresses this gives "SELECT * FROM TBD030" as master and
// "SELECT * FROM VBD030" as list, both keyed by ExteriorUnitAddressNo. The names go straight into
// SQL text, so pass fixed identifiers, not input.
TBillFormDescriptor rowsDescriptor(const char* table, const char* number, const char* fields, const char* list)
{
    TBillFormDescriptor d;
    d.BillKind = QLatin1String(table);
    d.SequenceKey = QLatin1String(table);
    d.KeyField = d.BillNoField = QLatin1String(number);
    d.Master = {QLatin1String(table), QStringLiteral("SELECT * FROM ") + QLatin1String(table), QLatin1String(fields), QLatin1String(number)};
    // The list reads whatever its source offers, so its column entry stays empty, while the master
    // names its columns.
    d.Result = {QLatin1String(list), QStringLiteral("SELECT * FROM ") + QLatin1String(list), {}, QLatin1String(number)};
    return d;
}
} // namespace

TBillFormDescriptor TTBD030_ExForm::Describe()
{
    // These are columns of the master. AddressMemo has a caption in the constructor but is not
    // among them.
    TBillFormDescriptor d = rowsDescriptor("TBD030", "ExteriorUnitAddressNo",
                                           "ExteriorUnitNo,ExteriorUnitAddressNo,ExteriorUnitAddress,MailNo,IfReceiveGoodsAddress,"
                                           "IfReceiveInvAddress,ContactMark",
                                           "VBD030");
    d.Lookups = {{QStringLiteral("ExteriorUnitNo"), QStringLiteral("TAF071")}};
    return d;
}

// Describe runs while the base is still being constructed, which works because it is static and
// touches no member. The captions are kept as bare char pointers, so hand over string literals,
// not temporary buffers.
TTBD030_ExForm::TTBD030_ExForm(QWidget* parent)
    : TUnitRowsForm(Describe(), QStringLiteral("ExteriorUnitNo"), QStringLiteral("VBD030"),
                    {{"ExteriorUnitAddress", "地址"}, {"MailNo", "邮编"}, {"AddressMemo", "地址说明"}, {"IfReceiveGoodsAddress", "收货地址否"},
                     {"IfReceiveInvAddress", "收票地址否"}},
                    parent)
{
    setObjectName(QStringLiteral("TBD030_ExForm"));
    setWindowTitle(QStringLiteral("外部单位地址设置"));
    MasterEdit(QStringLiteral("ExteriorUnitAddress"), QStringLiteral("地址:"));
    MasterEdit(QStringLiteral("MailNo"), QStringLiteral("邮编:"));
}

std::unique_ptr<TRule> TTBD030_ExForm::CreateRule() { return AddressRule(*this); }

// The rule takes raw pointers to the form's datasets and a reference to its connection, so the
// form must outlive the rule and must have a data module when this is called.
std::unique_ptr<TRule> TTBD030_ExForm::AddressRule(TUnitRowsForm& form)
{
    // TUnitRowsColumns is filled by position: table, owner, required fields, check kind, side
    // table, side field. The fourth value turns on the server check for save and delete; the two
    // empty ones mean that no further rows are deleted.
    return std::make_unique<TUnitRowsRule>(form.DataModule()->DBConn, form.Descriptor(), &form.datasetMaster, &form.datasetResult,
                                           TUnitRowsColumns{QStringLiteral("TBD030"), QStringLiteral("ExteriorUnitNo"),
                                                         QStringLiteral("ExteriorUnitNo,ExteriorUnitAddress"), QStringLiteral("TBD030"), {}, {}});
}

TBillFormDescriptor TTAD003_ExForm::Describe()
{
    // The owning unit is CustNo here, not ExteriorUnitNo as for addresses; the constructor and the
    // rule must name the same column.
    TBillFormDescriptor d = rowsDescriptor("TAD003", "CustDeptNo",
                                           "CustDeptNo,CustNo,CustDeptName,IfReceiveGoodsDept,IfReceiveInvDept,TELNo,StopUseState,RegManNum,"
                                           "RegDt,RegManNo,DeptDescr,DeptNo,ExteriorUnitAddressNo,ContactMark",
                                           "VAD003");
    d.Lookups = {{QStringLiteral("ExteriorUnitAddressNo"), QStringLiteral("TBD030")}};
    return d;
}

TTAD003_ExForm::TTAD003_ExForm(QWidget* parent)
    : TUnitRowsForm(Describe(), QStringLiteral("CustNo"), QStringLiteral("VAD003"),
                    {{"CustDeptName", "部门名称"}, {"TELNo", "部门电话"}, {"ExteriorUnitAddressNo", "部门地址"},
                     {"ExteriorUnitAddress", "部门地址"}, {"DeptDescr", "部门描述"}, {"DeptMemo", "部门说明"},
                     {"IfReceiveGoodsDept", "收货部门否"}, {"IfReceiveInvDept", "收票部门否"}},
                    parent)
{
    setObjectName(QStringLiteral("TAD003_ExForm"));
    setWindowTitle(QStringLiteral("外部单位部门设置"));
    MasterEdit(QStringLiteral("CustDeptName"), QStringLiteral("部门名称:"));
    MasterEdit(QStringLiteral("TELNo"), QStringLiteral("部门电话:"));
    MasterEdit(QStringLiteral("DeptDescr"), QStringLiteral("部门描述:"));
}

std::unique_ptr<TRule> TTAD003_ExForm::CreateRule() { return DepartmentRule(*this); }

std::unique_ptr<TRule> TTAD003_ExForm::DepartmentRule(TUnitRowsForm& form)
{
    // Neither a check kind nor a side table is given, so a department's save queues no check and
    // its deletion removes no other rows.
    return std::make_unique<TUnitRowsRule>(form.DataModule()->DBConn, form.Descriptor(), &form.datasetMaster, &form.datasetResult,
                                           TUnitRowsColumns{QStringLiteral("TAD003"), QStringLiteral("CustNo"),
                                                         QStringLiteral("CustNo,CustDeptName"), {}, {}, {}});
}

TBillFormDescriptor TTAD007_ExForm::Describe()
{
    // Table and list are both TAD007, so the list reads the table itself instead of a view.
    return rowsDescriptor("TAD007", "CustManNo",
                          "CustManNo,Name,SexMark,Nickname,CustNo,CustDeptNo,CustManDuty,CustManPartNo,OfficeTELNo,FamilyTELNo,MobileNo,"
                          "ElectMailBox,StopUseState,ManDescr,RegDt,RegManNo,DeptNo,IDCardNo,BirthDt,ManageManNo,IfReceiveGoodsMan,"
                          "IfReceiveInvMan,ContactMark",
                          "TAD007");
}

TTAD007_ExForm::TTAD007_ExForm(QWidget* parent)
    : TUnitRowsForm(Describe(), QStringLiteral("CustNo"), QStringLiteral("TAD007"),
                    {{"Name", "姓名"}, {"Nickname", "昵称"}, {"CustManDuty", "职务"}, {"OfficeTELNo", "办公电话"}, {"MobileNo", "手机"},
                     {"ElectMailBox", "Email"}, {"IfReceiveGoodsMan", "收货人否"}, {"IfReceiveInvMan", "收票人否"}},
                    parent)
{
    setObjectName(QStringLiteral("TAD007_ExForm"));
    setWindowTitle(QStringLiteral("外部人员设置"));
    MasterEdit(QStringLiteral("Name"), QStringLiteral("姓名:"));
    MasterEdit(QStringLiteral("Nickname"), QStringLiteral("昵称:"));
    MasterEdit(QStringLiteral("CustManDuty"), QStringLiteral("职务:"));
    MasterEdit(QStringLiteral("OfficeTELNo"), QStringLiteral("办公电话:"));
    MasterEdit(QStringLiteral("MobileNo"), QStringLiteral("手机:"));
    MasterEdit(QStringLiteral("ElectMailBox"), QStringLiteral("Email:"));
}

std::unique_ptr<TRule> TTAD007_ExForm::CreateRule()
{
    // Deleting person 15 also deletes the TDH004 rows whose ExteriorManNo is 15; the empty fourth
    // value leaves out the server check.
    return std::make_unique<TUnitRowsRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult,
                                           TUnitRowsColumns{QStringLiteral("TAD007"), QStringLiteral("CustNo"), QStringLiteral("CustNo,Name"), {},
                                                         QStringLiteral("TDH004"), QStringLiteral("ExteriorManNo")});
}

} // namespace orvia::modules::customers
