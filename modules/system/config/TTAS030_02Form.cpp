/*
 * Sets up a code-table window over TAF080, with its list read from VAF080, and narrows it to one
 * bill kind when m_kind is set. That one member drives both the query condition and the kind given
 * to new records, so listing and adding stay in step. The base class does the loading, editing and
 * saving and calls the overrides here.
 */
#include "modules/system/config/TTAS030_02Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::system {

// Static because the constructor passes the result to the base class before this object's own
// members exist. OperationTypeNo serves both as the key and as the number.
TBillFormDescriptor TTAS030_02Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = d.BillNoField = QStringLiteral("OperationTypeNo");
    d.SequenceKey = QStringLiteral("TAF080");
    d.Master = {QStringLiteral("TAF080"), QStringLiteral("SELECT * FROM TAF080"),
                QStringLiteral("OperationTypeNo,OperationTypeName,OperationTypeCode,BlKindNo,StopUseState"),
                QStringLiteral("BlKindNo,OperationTypeNo")};
    d.Result = {QStringLiteral("VAF080"), QStringLiteral("SELECT * FROM VAF080"), {}, QStringLiteral("BlKindNo,OperationTypeNo")};
    return d;
}

TTAS030_02Form::TTAS030_02Form(QWidget* parent)
    : TConfigCodeTableForm(Describe(), {QStringLiteral("OperationTypeName,OperationTypeCode"), {}, false, true}, parent)
{
    setObjectName(QStringLiteral("TAS030_02Form"));
    setWindowTitle(QStringLiteral("业务类型"));
    DictionaryName = QStringLiteral("TAF080");
    Labels = {{QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型编号")},
              {QStringLiteral("OperationTypeName"), QStringLiteral("名称")},
              {QStringLiteral("OperationTypeCode"), QStringLiteral("助记码")},
              {QStringLiteral("BlKindNo"), QStringLiteral("单据种类")},
              {QStringLiteral("BlKindName"), QStringLiteral("单据种类名称")}};
    MasterEdit(QStringLiteral("OperationTypeName"), QStringLiteral("名称"));
    MasterEdit(QStringLiteral("OperationTypeCode"), QStringLiteral("助记码"));
    edtBlKindNo = MasterEdit(QStringLiteral("BlKindNo"), QStringLiteral("单据种类"));
    edtBlKindNo->setEnabled(false);
}

// A list already open is queried again at once; otherwise the new kind takes effect with the next
// query.
void TTAS030_02Form::SetBillKind(const QString& kind)
{
    m_kind = kind.trimmed();
    if (datasetResult.Active()) Query();
}

TSqlCondition TTAS030_02Form::GetQueryCondition() const
{
    TSqlCondition c;
    // Without a kind the condition is 1=1, which keeps every row and still leaves a complete
    // condition.
    return m_kind.isEmpty() ? c.sql(QStringLiteral("1=1")) : c.sql(QStringLiteral("BlKindNo = ")).value(m_kind);
}

void TTAS030_02Form::InitNewRecord()
{
    // The base prepares the record first, so the kind written below is not overwritten by its
    // defaults.
    TConfigCodeTableForm::InitNewRecord();
    QString kind = m_kind;
    // Opened by module code: the kind of the bill form shown last.
    if (kind.isEmpty())
        if (TvqDM* dm = DataModule()) {
            kind = dm->GetLastBillKindNo();
            if (!kind.isEmpty()) setCaption(dm->GetBillKindName(kind) + QStringLiteral("业务类型"));
        }
    // With no kind from either source, the field keeps what the base gave it.
    if (!kind.isEmpty()) datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(kind);
}

void TTAS030_02Form::SetFormState(uint8_t state)
{
    TConfigCodeTableForm::SetFormState(state);
    // Repeated after the base on each state change, so the kind entry ends up disabled even in
    // states where the base enables the entries.
    edtBlKindNo->setEnabled(false);
}

void TTAS030_02Form::FormShow()
{
    TConfigCodeTableForm::FormShow();
    if (FirstShow()) ShowAll();
}

} // namespace orvia::modules::system
