/*
 * Builds the windows of five code tables mostly from data: each Describe() fills a descriptor
 * through code(), and the matching constructor passes it with captions and control lists to
 * TContractCodeForm. The save checks travel in the descriptor as a rule factory, so the forms
 * themselves add little more than the refusal to edit or delete system rows. The list is loaded on
 * show with the form's own query condition. The clause form narrows that condition by major kind
 * and reloads the list after a sort.
 */
#include "modules/contracts/codes/ContractCodeForms.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TGridResultSortForm.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/contracts/codes/ContractMajorKind.h"
#include "modules/contracts/codes/MajorKindChoice.h"
#include "modules/contracts/codes/TContractCodeRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QLineEdit>

namespace orvia::modules::contracts {

namespace {

// Record and list read the same table, but only the record gets a field list. The key column
// doubles as the bill number field, which TContractCodeRule later takes as its key in SQL.
TBillFormDescriptor code(const char* table, const char* key, uint8_t kind, const char* fields, const char* order, TCodeTableChecks checks,
                         std::vector<TQueryConditionDecl> terms)
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QString::fromLatin1(table);
    d.SequenceKind = kind;
    d.KeyField = d.BillNoField = QString::fromLatin1(key);
    d.Master = {QString::fromLatin1(table), QStringLiteral("SELECT * FROM ") + QLatin1String(table), QString::fromLatin1(fields), QString::fromLatin1(order)};
    d.Result = {QString::fromLatin1(table), QStringLiteral("SELECT * FROM ") + QLatin1String(table), {}, QString::fromLatin1(order)};
    d.QueryConditions = std::move(terms);
    // The checks are wrapped in a factory because the rule needs a connection and datasets that do
    // not exist yet here.
    d.Rule = TContractCodeRule::Factory(std::move(checks));
    return d;
}

// The control name must match the one in the constructor's query list, e.g. column
// ContractTypeCode with edit QContractTypeCode.
TQueryConditionDecl like(const char* field, const char* control)
{
    return {QString::fromLatin1(field), QStringLiteral("like"), QString::fromLatin1(control)};
}

} // namespace

TContractCodeForm::TContractCodeForm(const TBillFormDescriptor& descriptor, const char* caption, std::initializer_list<Field> edits,
                                     std::initializer_list<Field> queries, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent)
{
    setObjectName(descriptor.Master.TableName + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(caption));
    for (const Field& f : edits) {
        // An entry with a lookup name becomes a lookup control and its readOnly flag is not
        // consulted. Captions hold Chinese text and so are decoded as UTF-8, names as Latin-1.
        if (f.lookup) MasterLookup(QString::fromLatin1(f.field), QString::fromLatin1(f.lookup), QString::fromUtf8(f.caption));
        else MasterEdit(QString::fromLatin1(f.field), QString::fromUtf8(f.caption))->setReadOnly(f.readOnly);
    }
    TConditionRows rows = QueryPanelRows();
    for (const Field& q : queries) rows.Edit(q.field, q.caption);
}

void TContractCodeForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // True means in use, as the filter in SortClauses shows. FindField lets a table without this
    // column pass.
    if (TField* use = datasetMaster.FindField(QStringLiteral("StopUseState"))) use->SetValue(Variant(true));
}

void TContractCodeForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // An open list is left as it is, so showing the window again does not query twice.
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

QString TContractCodeForm::currentKey() const
{
    return datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(Descriptor().BillNoField).AsString().trimmed() : QString();
}

// ---- contract forms

TBillFormDescriptor TTBC045Form::Describe()
{
    // Two entries without scope: name and code must each be unique in the whole table, not just as
    // a pair. Neither has a message, so the rule builds one from the field's label.
    return code("TBC045", "ContractTypeNo", 1, "ContractTypeNo,ContractTypeCode,ContractTypeName,StopUseState", "ID",
                {.Required = QStringLiteral("ContractTypeName,ContractTypeCode"),
                 .Uniques = {{QStringLiteral("ContractTypeName")}, {QStringLiteral("ContractTypeCode")}}},
                {like("ContractTypeCode", "QContractTypeCode"), like("ContractTypeName", "QContractTypeName")});
}

TTBC045Form::TTBC045Form(QWidget* parent)
    : TContractCodeForm(Describe(), "合同形式设置", {{"ContractTypeName", "合同形式名称:"}, {"ContractTypeCode", "合同形式简称:"}},
                        {{"QContractTypeCode", "合同形式简称:"}, {"QContractTypeName", "合同形式名称:"}}, parent)
{
}

// ---- flat clause items

TBillFormDescriptor TTAF083Form::Describe()
{
    // RequiredLast puts the duplicate search first: an empty name is looked up as a value before
    // it is reported as missing.
    return code("TAF083", "ContractItemNo", 2, "ContractItemNo,ContractItemName,StopUseState", "ContractItemNo",
                {.Required = QStringLiteral("ContractItemName"),
                 .Uniques = {{QStringLiteral("ContractItemName"), {}, QStringLiteral("所输入的合同条款名称已经存在，请重新输入！")}},
                 .RequiredLast = true},
                {like("ContractItemNo", "QContractItemNo"), like("ContractItemName", "QContractItemName")});
}

TTAF083Form::TTAF083Form(QWidget* parent)
    : TContractCodeForm(Describe(), "合同条款编码表", {{"ContractItemNo", "合同条款编码:", nullptr, true}, {"ContractItemName", "合同条款名称:"}},
                        {{"QContractItemNo", "合同条款编码:"}, {"QContractItemName", "合同条款名称:"}}, parent)
{
}

// ---- receipt and payment conditions

TBillFormDescriptor TTBF003Form::Describe()
{
    // SystemMark makes the rule protect rows whose SysMark is true and store false in new ones.
    // The %1 in the messages takes the field's label. There are no query terms, matching the
    // constructor's empty query list.
    return code("TBF003", "CondNo", 2, "CondNo,CondName,CondCode,SysMark", "CondNo",
                {.Required = QStringLiteral("CondName,CondCode"),
                 .Uniques = {{QStringLiteral("CondName"), {}, QStringLiteral("字段“%1”重复！")},
                             {QStringLiteral("CondCode"), {}, QStringLiteral("字段“%1”重复！")}},
                 .SystemMark = QStringLiteral("SysMark")},
                {});
}

TTBF003Form::TTBF003Form(QWidget* parent)
    : TContractCodeForm(Describe(), "收付款条件编码设置", {{"CondName", "条件名称:"}, {"CondCode", "条件简称:"}}, {}, parent)
{
}

bool TTBF003Form::systemRow() const
{
    // Judged by the row loaded in the list; the rule reads the stored row again on save and
    // delete.
    return datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FieldByName(QStringLiteral("SysMark")).AsBoolean();
}

bool TTBF003Form::FormEditBefore()
{
    // System rows are turned away before the base hook runs, so none of its edit preparation
    // starts for them.
    if (!systemRow()) return TContractCodeForm::FormEditBefore();
    MessageBox(this, QStringLiteral("系统数据不能修改!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTBF003Form::FormDeleteBefore()
{
    if (!systemRow()) return TContractCodeForm::FormDeleteBefore();
    MessageBox(this, QStringLiteral("系统数据不能删除!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

// ---- instalment kinds

TBillFormDescriptor TTAF093Form::Describe()
{
    // Code and name must both be filled, the code checked first, but only the name has to be
    // unique.
    return code("TAF093", "ReturnFundTypeNo", 2, "ReturnFundTypeNo,ReturnFundTypeName,ReturnFundTypeCode,ListSn", "ListSn",
                {.Required = QStringLiteral("ReturnFundTypeCode,ReturnFundTypeName"),
                 .Uniques = {{QStringLiteral("ReturnFundTypeName"), {}, QStringLiteral("所输入的收付款类型名称已经存在，请重新输入！")}}},
                {like("ReturnFundTypeNo", "QReturnFundTypeNo"), like("ReturnFundTypeName", "QReturnFundTypeName"),
                 like("ReturnFundTypeCode", "QReturnFundTypeCode")});
}

TTAF093Form::TTAF093Form(QWidget* parent)
    : TContractCodeForm(Describe(), "合同回款类型表",
                        {{"ReturnFundTypeNo", "分期收付款类型编码:", nullptr, true},
                         {"ReturnFundTypeName", "分期收付款类型名称:"},
                         {"ReturnFundTypeCode", "分期收付款类型助记码:"}},
                        {{"QReturnFundTypeNo", "收付款类型编码:"}, {"QReturnFundTypeName", "收付款类型名称:"}, {"QReturnFundTypeCode", "收付款类型助记码:"}},
                        parent)
{
}

// ---- standard clauses of the classes

TBillFormDescriptor TTBF007Form::Describe()
{
    // Uniqueness and numbering both run within ContractClsNo: two classes may each have a clause
    // of the same name, one class may not have it twice. A new clause in a class whose largest
    // ListSn is 7 gets 8.
    TBillFormDescriptor d =
        code("TBF007", "ContractItemNo", 2, "ContractItemNo,ContractItemName,ContractClsNo,StopUseState,ListSn,StandardProj,MainTableList", "ListSn",
             {.Required = QStringLiteral("ContractItemName,ContractClsNo"),
              .Uniques = {{QStringLiteral("ContractItemName"), QStringLiteral("ContractClsNo"), QStringLiteral("所输入的合同条款名称已经存在，请重新输入！")}},
              .RequiredLast = true,
              .ListSnScope = QStringLiteral("ContractClsNo")},
             {like("ContractItemNo", "QContractItemNo"), like("ContractItemName", "QContractItemName")});
    d.Lookups = {{QStringLiteral("ContractClsNo"), QStringLiteral("TBC044")}};
    return d;
}

TTBF007Form::TTBF007Form(QWidget* parent)
    : TContractCodeForm(Describe(), "合同条款编码表",
                        {{"ContractItemNo", "合同条款编码:", nullptr, true},
                         {"ContractItemName", "合同条款名称:"},
                         {"ContractClsNo", "合同类别:", "TBC044"},
                         {"StandardProj", "标准项:"}},
                        {{"QContractItemNo", "合同条款编码:"}, {"QContractItemName", "合同条款名称:"}}, parent)
{
    // The action has no enabling condition here; SortClauses decides itself whether a sort is
    // possible.
    ActionList()->addAction(QStringLiteral("ActSort"), QStringLiteral("排序"), 203)->OnExecute = [this](TAction*) { SortClauses(); };
}

void TTBF007Form::SortClauses()
{
    // Outside browse state or without a row the call ends silently; a row without a class gets a
    // message instead.
    if (FormState != FormStates::Browse || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString cls = datasetResult.FieldByName(QStringLiteral("ContractClsNo")).AsString().trimmed();
    if (cls.isEmpty()) {
        MessageBox(this, QStringLiteral("必须选择一个合同类别后才能排序！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The clauses of the current row's class in use, numbered from 1; stopped ones keep their numbers.
    TGridResultSortForm order(this, &DataModule()->DBConn);
    // The dialog receives finished SQL text, so the class key is written in as a literal. The
    // column and the key are also passed separately, next to the table, ID and order columns.
    order.SetParams(QStringLiteral("SELECT ID, ContractItemName AS Name FROM TBF007 WHERE ContractClsNo = %1 AND StopUseState <> 0 ORDER BY ListSn")
                        .arg(TSqlCondition::literal(Variant(cls))),
                    QStringLiteral("TBF007"), QStringLiteral("ID"), QStringLiteral("ListSn"), QStringLiteral("ContractClsNo"), Variant(cls));
    // A set runSortDialog replaces the modal dialog; its true counts as OK.
    const bool confirmed = runSortDialog ? runSortDialog(order) : order.ShowModal() == mrOk;
    if (confirmed) Query(GetQueryCondition().LiteralText());
}

TSqlCondition TTBF007Form::GetQueryCondition() const
{
    TSqlCondition c = TContractCodeForm::GetQueryCondition();
    // The kind is matched through the path of the clause's class: kind "2" gives the pattern
    // "/2/%", which selects clauses whose class lies under root 2. Without a kind the base
    // condition stands alone.
    if (const QString pattern = MajorKindPathPattern(m_majorKind); !pattern.isEmpty())
        c.sql(QStringLiteral(" AND ContractClsNo IN (SELECT ContractClsNo FROM TBC044 WHERE NoPath LIKE ")).value(Variant(pattern)).sql(QStringLiteral(")"));
    return c;
}

void TTBF007Form::SetMajorKind(const QString& kind)
{
    // Stored first, because the reload below builds its condition from it. Text other than "1" to
    // "6" becomes empty and lifts the limit. A closed list is not opened here; FormShow loads it
    // later with the same condition.
    m_majorKind = CheckedMajorKind(kind);
    LimitChoiceToMajorKind(MasterControl(QStringLiteral("ContractClsNo")), m_majorKind);
    if (datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

} // namespace orvia::modules::contracts
