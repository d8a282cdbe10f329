/*
 * Sets up three code-table forms for persons of external units: a flat list and two trees. Each
 * Describe names the tables, key and fields, the constructor passes that to the base form and adds
 * the edits, and CreateRule supplies the rule that saves. The flat list uses a required-field
 * rule, the trees a shared tree rule driven by column names. The tree of TTAD001Form is kept per
 * operator, so its queries and new records all carry the operator's number, and a root row is
 * ensured when the form is created.
 */
#include "modules/customers/persons/TPersonCodeForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/common/TCustomerTreeRule.h"
#include "modules/customers/common/TRequiredFieldsRule.h"
#include "platform/db/Field.h"
#include "platform/db/drivers/DbError.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::customers {


TBillFormDescriptor TTAD009Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAD009");
    d.KeyField = d.BillNoField = QStringLiteral("DutyNo");
    d.Master = {QStringLiteral("TAD009"), QStringLiteral("SELECT * FROM TAD009"), QStringLiteral("DutyNo,DutyName,StopUseState"),
                QStringLiteral("DutyNo")};
    return d;
}

TTAD009Form::TTAD009Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD009Form"));
    setWindowTitle(QStringLiteral("职务编码设置"));
    // The key is shown but cannot be typed over; the same holds for the key edits of the two tree
    // forms.
    MasterEdit(QStringLiteral("DutyNo"), QStringLiteral("职务编码:"))->setEnabled(false);
    MasterEdit(QStringLiteral("DutyName"), QStringLiteral("职务名称:"));
}

std::unique_ptr<TRule> TTAD009Form::CreateRule()
{
    return std::make_unique<TRequiredFieldsRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, QStringLiteral("DutyName"));
}

void TTAD009Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Despite its name, a true StopUseState marks a code as in use, so new duties start out
    // usable.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TTAD009Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition 1=1 loads the whole table, but only if no result is open yet; showing the form
    // again keeps the current result.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TBillFormDescriptor TTAD008Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAD008");
    d.KeyField = d.BillNoField = QStringLiteral("PartNo");
    d.Master = {QStringLiteral("TAD008"), QStringLiteral("SELECT * FROM TAD008"),
                QStringLiteral("PartNo,PartName,ParentPartNo,ParentPartName,NoPath,NamePath,ListSn"), QStringLiteral("PartNo")};
    d.Result = {QStringLiteral("TAD008"), QStringLiteral("SELECT * FROM TAD008"), {}, QStringLiteral("PartNo")};
    // The entries go by position: the empty fifth one holds its place so that ListSn stays sixth.
    d.TreeFields = {QStringLiteral("ParentPartNo"), QStringLiteral("NoPath"), QStringLiteral("PartName"), QStringLiteral("NamePath"), QString(),
                    QStringLiteral("ListSn")};
    // The third value of each condition is the name of an edit; it has to match the names given to
    // AddConditionEdits in the constructor.
    d.QueryConditions = {{QStringLiteral("PartNo"), QStringLiteral("="), QStringLiteral("edtQPartNo")},
                         {QStringLiteral("PartName"), QStringLiteral("like"), QStringLiteral("edtQPartName")}};
    return d;
}

TTAD008Form::TTAD008Form(QWidget* parent)
    : TCustomerTreeForm(Describe(), QStringLiteral("TAD008"), {}, {{"PartNo", "角色编码"}, {"PartName", "角色名称"}, {"ParentPartNo", "上级角色名称"}},
                        parent)
{
    setObjectName(QStringLiteral("TAD008Form"));
    setWindowTitle(QStringLiteral("客户人员角色编码设置"));
    m_codes << QStringLiteral("TAD008_Tree");
    MasterEdit(QStringLiteral("PartNo"), QStringLiteral("角色编码:"))->setEnabled(false);
    MasterEdit(QStringLiteral("PartName"), QStringLiteral("角色名称:"));
    AddConditionEdits(*this, {{"edtQPartNo", "角色编码"}, {"edtQPartName", "角色名称"}});
}

std::unique_ptr<TRule> TTAD008Form::CreateRule()
{
    // These columns go by position too. The last three stay empty here, whereas TTAD001Form fills
    // them with a table, a second table and the column ExteriorManClsNo.
    TTreeColumns columns{QStringLiteral("TAD008"), QStringLiteral("PartNo"), QStringLiteral("PartName"), QStringLiteral("ParentPartNo"),
                   QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("PartName"), {}, {}, {}};
    return std::make_unique<TCustomerTreeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, std::move(columns));
}

TBillFormDescriptor TTAD001Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAD001");
    d.KeyField = d.BillNoField = QStringLiteral("ExteriorManClsNo");
    d.Master = {QStringLiteral("TAD001"), QStringLiteral("SELECT * FROM TAD001"),
                QStringLiteral("ExteriorManClsNo,ExteriorManClsName,ExteriorManClsCode,ParentClsNo,NoPath,NamePath,ClsEmpNo,ListSn"),
                QStringLiteral("ExteriorManClsNo")};
    // Results come from the view VAD001, while editing works on the table TAD001 itself.
    d.Result = {QStringLiteral("VAD001"), QStringLiteral("SELECT * FROM VAD001"), {}, QStringLiteral("NoPath")};
    d.TreeFields = {QStringLiteral("ParentClsNo"), QStringLiteral("NoPath"), QStringLiteral("ExteriorManClsName"), QStringLiteral("NamePath"),
                    QString(), QStringLiteral("ListSn")};
    return d;
}

TTAD001Form::TTAD001Form(QWidget* parent)
    : TCustomerTreeForm(Describe(), QStringLiteral("VAD001"), QStringLiteral("TAD001"),
                        {{"ExteriorManClsNo", "外部人员分类编码"}, {"ExteriorManClsName", "外部人员分类名称"},
                         {"ExteriorManClsCode", "外部人员分类简称"}, {"ParentClsNo", "上级外部人员分类"}},
                        parent)
{
    setObjectName(QStringLiteral("TAD001Form"));
    setWindowTitle(QStringLiteral("外部人员分类编码表"));
    AnyBranchMoves = false;
    MasterEdit(QStringLiteral("ExteriorManClsNo"), QStringLiteral("外部人员分类编码:"))->setEnabled(false);
    MasterEdit(QStringLiteral("ExteriorManClsName"), QStringLiteral("外部人员分类名称:"));
    MasterEdit(QStringLiteral("ExteriorManClsCode"), QStringLiteral("外部人员分类简称:"));
}

void TTAD001Form::EnsureOperatorRoot(TADOConnection& connection, const QString& empNo)
{
    // An operator without an employee number gets no root.
    if (empNo.trimmed().isEmpty()) return;
    const bills::SqlArgs emp{{QStringLiteral("Emp"), Variant(empNo.trimmed())}};
    // This first look spares the usual case, where the root exists, from drawing a number. It does
    // not replace the test inside the insert, because another window may add the root in between.
    if (!bills::openRows(connection, QStringLiteral("SELECT 1 FROM TAD001 WHERE RootOfEmpNo = :Emp"), emp)->IsEmpty()) return;
    Variant drawn;
    // The number is drawn before the transaction begins, since the insert needs it for both the
    // key and the path. If the insert then adds no row, the drawn number is simply not used.
    TBillNumber(&connection, QStringLiteral("TAD001"), 2).GetSaveBillNo(1, drawn);
    const QString no = drawn.toString().trimmed();
    try {
        TADOTransaction tx(connection);
        // One statement: a second window's root meets the unique index and is refused.
        bills::execute(connection,
                       QStringLiteral("INSERT INTO TAD001 (ExteriorManClsNo, ExteriorManClsName, ExteriorManClsCode, NoPath, NamePath, ClsEmpNo, "
                                      "RootOfEmpNo) SELECT :No, EmpNm, EmpCode, :Path, '/' || EmpNm || '/', EmpNo, EmpNo FROM TAF074 "
                                      "WHERE EmpNo = :Emp AND NOT EXISTS (SELECT 1 FROM TAD001 WHERE RootOfEmpNo = :Emp)"),
                       {{QStringLiteral("No"), Variant(no)}, {QStringLiteral("Path"), Variant(u'/' + no + u'/')}, emp[0]});
        tx.commit();
    } catch (const std::exception& e) {
        // The same violation can arrive as either of two exception types, one from the data server
        // client and one from the database driver, so both are examined.
        const auto* remote = dynamic_cast<const EDataServerDbError*>(&e);
        const auto* local = dynamic_cast<const db::EDbError*>(&e);
        const bool duplicate = (remote && remote->kind() == db::DbErrorKind::UniqueViolation) ||
                               (local && local->kind() == db::DbErrorKind::UniqueViolation);
        // A unique violation means a root was made at the same moment, which is the wanted
        // outcome, so it is swallowed. Any other error goes on to the caller with its original
        // type.
        if (!duplicate) throw;
    }
}

void TTAD001Form::FormCreate()
{
    TCustomerTreeForm::FormCreate();
    // The root is made as the form is created, so that a new operator has a node to hang classes
    // under.
    if (TvqDM* dm = DataModule()) EnsureOperatorRoot(dm->DBConn, dm->LoginInfo.HandlerNo);
}

QString TTAD001Form::GetTreeSQL() const
{
    // Ownership rests on ClsEmpNo in three places: this query, GetDefaultCondition and
    // InitNewRecord. They have to agree, or a class saved by the operator would be absent from his
    // tree or his list.
    const QString emp = DataModule() ? DataModule()->LoginInfo.HandlerNo : QString();
    // Classes are never stopped: the tree reads them all as in use.
    return QStringLiteral("SELECT TAD001.*, 1 AS StopUseState FROM TAD001 WHERE ClsEmpNo = ") + sql::quotedLiteral(emp);
}

QString TTAD001Form::GetDefaultCondition() const
{
    const QString emp = DataModule() ? DataModule()->LoginInfo.HandlerNo : QString();
    // The same restriction as in GetTreeSQL, given as a bare condition without the select.
    return QStringLiteral("ClsEmpNo = ") + sql::quotedLiteral(emp);
}

void TTAD001Form::InitNewRecord()
{
    TCustomerTreeForm::InitNewRecord();
    // The owner is stamped on the new record in advance, because the form has no edit for it.
    if (TvqDM* dm = DataModule()) datasetMaster.FieldByName(QStringLiteral("ClsEmpNo")).SetValue(Variant(dm->LoginInfo.HandlerNo));
}

std::unique_ptr<TRule> TTAD001Form::CreateRule()
{
    // The class name serves twice, as third and as seventh column, just as PartName does for the
    // roles. The final three entries name TAD001, TAD002 and the class key, which the role tree
    // leaves empty.
    TTreeColumns columns{QStringLiteral("TAD001"), QStringLiteral("ExteriorManClsNo"), QStringLiteral("ExteriorManClsName"),
                   QStringLiteral("ParentClsNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("ExteriorManClsName"),
                   QStringLiteral("TAD001"), QStringLiteral("TAD002"), QStringLiteral("ExteriorManClsNo")};
    return std::make_unique<TCustomerTreeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, std::move(columns));
}

} // namespace orvia::modules::customers
