#include "modules/customers/information/TTDH001Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace orvia::modules::customers {

namespace {

class TTDH001Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("MessageFieldNo"); }

protected:
    // The field's values go in the save that deletes it.
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        const QString field = fieldText(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("MessageFieldNo"));
        if (!field.isEmpty())
            bills::execute(*Connection(), QStringLiteral("DELETE FROM TDH002 WHERE MessageFieldNo = :Field"),
                           {{QStringLiteral("Field"), Variant(field)}});
    }
};

} // namespace

TBillFormDescriptor TTDH001Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TDH001");
    d.KeyField = d.BillNoField = QStringLiteral("MessageFieldNo");
    d.Master = {QStringLiteral("TDH001"), QStringLiteral("SELECT * FROM TDH001"),
                QStringLiteral("MessageFieldNo,MessageFieldName,MessageFieldType,ListNo,FieldType"), QStringLiteral("MessageFieldNo")};
    d.Result = {QStringLiteral("VDH001"), QStringLiteral("SELECT * FROM VDH001"), {}, QStringLiteral("ListNo,MessageFieldNo")};
    d.Lookups = {{QStringLiteral("MessageFieldType"), QStringLiteral("TAF206")}};
    return d;
}

TTDH001Form::TTDH001Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDH001Form"));
    setWindowTitle(QStringLiteral("外部信息字段设置"));
    MasterEdit(QStringLiteral("MessageFieldName"), QStringLiteral("字段名称:"));
    MasterLookup(QStringLiteral("MessageFieldType"), QStringLiteral("TAF206"), QStringLiteral("字段类型:"));
    TDBEdit* order = MasterEdit(QStringLiteral("ListNo"), QStringLiteral("序号:"));
    order->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), order));
    TDBEdit* height = MasterEdit(QStringLiteral("FieldType"), QStringLiteral("控件高度:"));
    height->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]*")), height));

    QFormLayout* conditions = AddConditionEdits(*this, {{"QFieldName", "字段名称:"}});
    QFieldName = conditions->parentWidget()->findChild<QLineEdit*>(QStringLiteral("QFieldName"));
    QFieldType = new TvqLookUpComboBox2(conditions->parentWidget());
    QFieldType->setObjectName(QStringLiteral("QFieldType"));
    QFieldType->setDispatchCode(QStringLiteral("TAF206"));
    QFieldType->setDisplayNullText(QStringLiteral("<全  部>"));
    conditions->addRow(QStringLiteral("字段类型:"), QFieldType);
}

std::unique_ptr<TRule> TTDH001Form::CreateRule()
{
    return std::make_unique<TTDH001Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTDH001Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Every field is listed at once.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTDH001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        TField* kind = dataSet.FindField(QStringLiteral("MessageFieldType"));
        if (kind && kind != m_kindField) kind->OnChange.add([this](TField&) { kindChanged(); });
        m_kindField = kind;
        return;
    }
    if (&dataSet != &datasetResult) return;
    for (const char* hidden : {"ID", "MessageFieldNo", "MessageFieldType"})
        if (TField* f = dataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
    if (TField* f = dataSet.FindField(QStringLiteral("FieldType"))) f->SetDisplayLabel(QStringLiteral("控件高度"));
}

void TTDH001Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    const int last = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MAX(ListNo) AS ListNo FROM TDH001"))->Fields(0).AsInteger();
    datasetMaster.FieldByName(QStringLiteral("ListNo")).SetValue(Variant(last + 1));
    datasetMaster.FieldByName(QStringLiteral("FieldType")).SetValue(Variant(QStringLiteral("1")));
    datasetMaster.FieldByName(QStringLiteral("MessageFieldType")).SetValue(Variant(QStringLiteral("C")));
}

void TTDH001Form::kindChanged()
{
    if (!datasetMaster.Active()) return;
    const bool text = fieldText(datasetMaster, QStringLiteral("MessageFieldType")) == u"C";
    if (QWidget* height = MasterControl(QStringLiteral("FieldType"))) height->setEnabled(text);
    if (!text && (FormState == FormStates::Append || FormState == FormStates::Edit) &&
        (datasetMaster.State() == dsInsert || datasetMaster.State() == dsEdit))
        datasetMaster.FieldByName(QStringLiteral("FieldType")).SetValue(Variant(QStringLiteral("1")));
}

bool TTDH001Form::CheckBeforePost()
{
    const QString name = fieldText(datasetMaster, QStringLiteral("MessageFieldName"));
    bills::SqlArgs args{{QStringLiteral("Name"), Variant(name)}};
    QString sql = QStringLiteral("SELECT COUNT(*) FROM TDH001 WHERE MessageFieldName = :Name");
    if (FormState != FormStates::Append) {
        sql += QStringLiteral(" AND ID <> :ID");
        args.push_back({QStringLiteral("ID"), datasetMaster.FieldByName(QStringLiteral("ID")).Value()});
    }
    if (bills::openRows(DataModule()->DBConn, sql, args)->Fields(0).AsInteger() > 0) {
        MessageBox(this, GetPhrase(2064), GetPhrase(7008), MB_OK);
        return false;
    }
    try {
        checks::CheckRequiredFields(datasetMaster, QStringLiteral("MessageFieldName,MessageFieldType"));
    } catch (const Exception& e) {
        MessageBox(this, e.message(), GetPhrase(7008), MB_OK);
        return false;
    }
    return true;
}

QString TTDH001Form::GetDeleteConfirmText() const
{
    auto& list = const_cast<TADODataSet&>(datasetResult);
    if (!list.Active() || list.IsEmpty()) return GetPhrase(1002);
    auto holders = bills::openRows(const_cast<TvqDM*>(DataModule())->DBConn,
                                   QStringLiteral("SELECT TAF071.CAUnitNm FROM TDH002 LEFT OUTER JOIN TAF071 ON TDH002.ExteriorUnitNo = TAF071.CAUnitNo "
                                                  "WHERE TDH002.MessageFieldNo = :Field ORDER BY TDH002.ExteriorUnitNo"),
                                   {{QStringLiteral("Field"), Variant(fieldText(list, QStringLiteral("MessageFieldNo")))}});
    holders->First();
    if (holders->Eof()) return GetPhrase(1002);
    const QString first = holders->Fields(0).AsString().trimmed();
    holders->Next();
    const QString units = holders->Eof() ? QStringLiteral("客户 \"%1\" ").arg(first) : QStringLiteral("\"%1\" 等客户").arg(first);
    return QStringLiteral("该字段已经被") + units + QStringLiteral("引用，\n是否删除该字段以及其相关信息？");
}

TSqlCondition TTDH001Form::GetQueryCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    if (const QString name = QFieldName->text().trimmed(); !name.isEmpty()) c.sql(QStringLiteral(" and MessageFieldName = ")).value(Variant(name));
    const QString chosen = QFieldType->Value();
    const QStringList kinds = chosen == TvqLookUpComboBox2::MultiChoiceKey ? QFieldType->ChosenKeys()
                              : chosen.trimmed().isEmpty()                 ? QStringList()
                                                                           : QStringList{chosen.trimmed()};
    if (!kinds.isEmpty()) c.sql(QStringLiteral(" and MessageFieldType in ")).valueList(kinds);
    return c;
}

} // namespace orvia::modules::customers
