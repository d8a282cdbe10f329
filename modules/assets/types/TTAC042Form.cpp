/*
 * Maintains the asset types as a tree, with TAC042 as the table written and VAC042_01 as the
 * source of the result. Describe gives the base form its tables and keys, and CreateRule supplies
 * the rule that checks and saves a record. Deleting and stopping first ask that rule which codes
 * the current type holds, while a dragged node goes straight to its MoveType. The base form drives
 * the order of these steps; the methods here add to it or hold it back.
 */
#include "modules/assets/types/TTAC042Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/assets/types/TTAC042Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::assets {

TBillFormDescriptor TTAC042Form::Describe()
{
    TBillFormDescriptor d;
    // The type number serves as key and as bill number alike, and one name stands for both the
    // number sequence and the bill kind.
    d.SequenceKey = d.BillKind = QStringLiteral("TAC042");
    d.KeyField = d.BillNoField = QStringLiteral("BankrollTypeNo");
    d.Master = {QStringLiteral("TAC042"), QStringLiteral("SELECT * FROM TAC042"),
                QStringLiteral("BankrollTypeNo,BankrollTypeName,BankrollTypeCode,ParalAcctSubjectNo,StopUseState,ParentTypeNo,NoPath,NamePath,Sn"),
                QStringLiteral("ID")};
    d.Result = {QStringLiteral("VAC042_01"), QStringLiteral("SELECT * FROM VAC042_01"), {}, QStringLiteral("ID")};
    d.Lookups = {{QStringLiteral("ParentTypeNo"), QStringLiteral("TAC042")}};
    return d;
}

TTAC042Form::TTAC042Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC042Form"));
    setWindowTitle(QStringLiteral("资产类型编码设置"));
    // The number is shown but cannot be typed over; it is the key that child types and asset codes
    // refer to.
    MasterEdit(QStringLiteral("BankrollTypeNo"), QStringLiteral("资产类型编码:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("BankrollTypeName"), QStringLiteral("资产类型名称:"));
    MasterEdit(QStringLiteral("BankrollTypeCode"), QStringLiteral("资产类型助记码:"));
    MasterLookup(QStringLiteral("ParentTypeNo"), QStringLiteral("TAC042"), QStringLiteral("上级资产类型:"));
    TConditionRows query = QueryPanelRows();
    QTypeNo = query.Edit("QTypeNo", "资产类型编码:");
    QTypeName = query.Edit("QTypeName", "资产类型名称:");
    QTypeCode = query.Edit("QTypeCode", "资产类型助记码:");
}

// The cast is unchecked and holds because CreateRule makes no other kind of rule; a change there
// must be followed here.
TTAC042Rule* TTAC042Form::rule() const { return static_cast<TTAC042Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAC042Form::CreateRule()
{
    return std::make_unique<TTAC042Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAC042Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    // Set after the base class has filled the new record, so that this value is the one that
    // remains.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TTAC042Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // The condition 1=1 loads the whole tree on first showing; a result that is already open is
    // left as it is.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TSqlCondition TTAC042Form::GetQueryCondition() const
{
    // The number has to match exactly, while name and mnemonic code are searched with like.
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("BankrollTypeNo"), QStringLiteral("="), QStringLiteral("QTypeNo")},
                                                 {QStringLiteral("BankrollTypeName"), QStringLiteral("like"), QStringLiteral("QTypeName")},
                                                 {QStringLiteral("BankrollTypeCode"), QStringLiteral("like"), QStringLiteral("QTypeCode")}});
}

QString TTAC042Form::currentTypeNo() const
{
    // An empty text stands for no current type, and both callers test for it before asking the
    // database.
    return datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("BankrollTypeNo")).AsString().trimmed()
                                                              : QString();
}

QString TTAC042Form::GetDeleteConfirmText() const
{
    const QString no = currentTypeNo();
    // The kinds add up as bits: a type with asset codes (1) and equipment codes (2) gives 3 and
    // the text naming both. No current type counts as 0 and gets the plain question, as does a
    // type without codes.
    switch (no.isEmpty() ? 0 : TTAC042Rule::GetCodeKinds(DataModule()->DBConn, no)) {
    case 1: return QStringLiteral("该类型存在资产，删除后会将该类型下的资产设置为待分类，是否要删除？");
    case 2: return QStringLiteral("该类型存在设备，删除后会将该类型下的设备设置为待分类，是否要删除？");
    case 3: return QStringLiteral("该类型存在资产与设备，删除后会将该类型下的资产与设备设置为待分类，是否要删除？");
    default: return QStringLiteral("您确实想删除该类型？");
    }
}

void TTAC042Form::SetStopUse()
{
    const QString no = currentTypeNo();
    // Any kind of code blocks the stop: the message names the type and the base class's step is
    // not reached.
    if (!no.isEmpty() && TTAC042Rule::GetCodeKinds(DataModule()->DBConn, no) != 0) {
        MessageBox(this, GetPhrase(8229).arg(datasetResult.FieldByName(QStringLiteral("BankrollTypeName")).AsString().trimmed()), GetPhrase(7008),
                   MB_OK);
        return;
    }
    TvqBaseCustomizeTreeForm::SetStopUse();
}

void TTAC042Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn)
{
    try {
        // MoveType raises when the new parent is a leaf that holds codes; the error is caught here
        // and shown, so it does not travel on into the drag and drop handling.
        rule()->MoveType(movedKey, newParentKey, listSn);
    } catch (const std::exception& e) {
        MessageBox(this, QStringLiteral("操作失败：\n") + QString::fromUtf8(e.what()), GetPhrase(1007), MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace orvia::modules::assets
