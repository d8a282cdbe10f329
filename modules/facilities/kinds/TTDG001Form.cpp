/*
 * Sets up the screen for the kinds kept in TDG001. Describe() hands the base form the table, the
 * list view and the save rule, and the constructor adds the query and edit controls. The
 * use-number box is not bound to the data: its change handler writes IfStartUsedNo, and
 * showUseNumbers() carries the field back to the box whenever a record is loaded or begun.
 * TTDG001Rule holds the checks before a save or a deletion and refuses a save by throwing
 * EDatabaseError.
 */
#include "modules/facilities/kinds/TTDG001Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>

namespace orvia::modules::facilities {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// Short name and name held by no other kind (the unique indexes decide between two clients);
// use numbers kept while a facility of the kind has two or more.
class TTDG001Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return field("EstablishmentKindNo"); }

protected:
    // The base's checks come first, then the required fields, the duplicates and the use numbers.
    // A refusal is thrown, so the first one found ends the save. A deletion leaves early, since
    // these checks concern a record that stays.
    void BeforeSave() override
    {
        TDescribedRule::BeforeSave();
        if (SaveMode == SaveModes::Delete) return;
        TADODataSet& kind = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(kind, QStringLiteral("EstablishmentKindCode,EstablishmentKindName"));
        // A record without a number is compared as a text further down, not as a null: in SQL, <>
        // against null is never true, so no duplicate would be found.
        const Variant own = kind.FieldByName(field("EstablishmentKindNo")).Value();
        for (const auto& [column, refusal] : {std::pair{"EstablishmentKindCode", "设施种类简称不能重复！"}, {"EstablishmentKindName", "设施种类不能重复！"}}) {
            // Both sides are trimmed, so "A1" and " A1 " count as the same. The column name comes
            // from the fixed pairs above and may go into the text; the entered value is bound as a
            // parameter.
            auto other = bills::openRows(*Connection(),
                                         QStringLiteral("SELECT 1 FROM TDG001 WHERE LTRIM(RTRIM(%1)) = :Value AND EstablishmentKindNo <> :Own")
                                             .arg(QLatin1String(column)),
                                         {{field("Value"), kind.FieldByName(QLatin1String(column)).AsString().trimmed()},
                                          {field("Own"), own.isEmpty() ? Variant(QString()) : own}});
            if (!other->IsEmpty()) throw EDatabaseError(QString::fromUtf8(refusal));
        }
        // Only a changed kind that is saved without use numbers goes on from here. A facility of
        // it with TotalNum 3 then stops the save, one with TotalNum 1 does not.
        if (SaveMode != SaveModes::Modify || kind.FieldByName(field("IfStartUsedNo")).AsBoolean()) return;
        auto many = bills::openRows(*Connection(),
                                    QStringLiteral("SELECT EstablishmentName FROM TDG003 WHERE EstablishmentKindNo = :Kind AND TotalNum > 1 "
                                                   "ORDER BY EstablishmentNo"),
                                    {{field("Kind"), own}});
        if (many->IsEmpty()) return;
        QString text = QStringLiteral("当前设施种类下的设施:");
        // A carriage return before each name puts every facility found on its own line, in the
        // order of EstablishmentNo.
        for (many->First(); !many->Eof(); many->Next()) text += u'\r' + many->Fields(0).AsString().trimmed();
        throw EDatabaseError(text + QStringLiteral("的使用号个数大于1,不能修改！"));
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // The procedure gets the table as the kind of record and the number as its key, after the
        // base has done its own part.
        bills::callProcedure(*Connection(), QStringLiteral("CheckRecordUnused;1"),
                             {{field("@Kind"), Variant(field("TDG001"))},
                              {field("@Key"), GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(field("EstablishmentKindNo")).Value()}});
    }
};

} // namespace

// Static, because the constructor calls it for the base class before the form itself exists.
TBillFormDescriptor TTDG001Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = field("TDG001");
    d.BillNoField = field("EstablishmentKindNo");
    d.Master = {field("TDG001"), QStringLiteral("SELECT * FROM TDG001"),
                QStringLiteral("EstablishmentKindNo,EstablishmentKindCode,EstablishmentKindName,StartState,ListSn,IfStartUsedNo"), field("ListSn")};
    d.Result = {field("VDG001"), QStringLiteral("SELECT * FROM VDG001"), {}, field("ListSn")};
    d.Rule = RuleOf<TTDG001Rule>();
    return d;
}

TTDG001Form::TTDG001Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDG001Form"));
    setWindowTitle(QStringLiteral("设施种类设置"));
    TConditionRows rows = QueryPanelRows();
    rows.Edit("QEstablishmentKindName", "名称:");
    rows.Edit("QEstablishmentKindCode", "简称:");
    rows.Edit("QListSn", "序号:");
    m_inUse = new QCheckBox(QStringLiteral(":启用设施"));
    m_inUse->setObjectName(QStringLiteral("QStartState"));
    m_inUse->setChecked(true);
    rows.Panel().layout()->addWidget(m_inUse);
    MasterEdit(field("EstablishmentKindCode"), QStringLiteral("简称:"));
    MasterEdit(field("EstablishmentKindName"), QStringLiteral("名称:"));
    MasterEdit(field("ListSn"), QStringLiteral("序号:"))->setPlaceholderText(QStringLiteral("请输入数字"));
    m_useNumbers = new QComboBox(panSingleTable());
    m_useNumbers->setObjectName(QStringLiteral("UseUsedNoGroup"));
    m_useNumbers->addItems({QStringLiteral("包含使用号"), QStringLiteral("不含使用号")});
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QString(), m_useNumbers);
    connect(m_useNumbers, &QComboBox::currentIndexChanged, this, [this](int at) {
        // With an empty list there is no record to write to. A first record being inserted still
        // passes, as its state is not dsBrowse.
        if (!datasetMaster.Active() || (datasetMaster.State() == dsBrowse && datasetMaster.IsEmpty())) return;
        TField& numbers = datasetMaster.FieldByName(field("IfStartUsedNo"));
        // Position 0 means use numbers, position 1 none, in the order of addItems above. An
        // unchanged value is left alone, so the record does not enter editing for nothing; a null
        // has no value to compare and is written.
        if (!numbers.IsNull() && numbers.AsBoolean() == (at == 0)) return;
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        numbers.SetValue(Variant(at == 0));
    });
}

TSqlCondition TTDG001Form::GetQueryCondition() const
{
    TSqlCondition c = TQueryConditionBuilder::Build(*this, {{field("EstablishmentKindName"), QStringLiteral("like"), field("QEstablishmentKindName")},
                                                            {field("EstablishmentKindCode"), QStringLiteral("like"), field("QEstablishmentKindCode")},
                                                            {field("ListSn"), QStringLiteral("="), field("QListSn")}});
    // StartState may be null; such a kind counts as not in use and is found only with the box
    // unticked.
    if (m_inUse && m_inUse->isChecked())
        c.sql(QStringLiteral(" AND StartState = 1"));
    else
        c.sql(QStringLiteral(" AND (StartState = 0 OR StartState IS NULL)"));
    return c;
}

void TTDG001Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(field("StartState")).SetValue(Variant(true));
    datasetMaster.FieldByName(field("IfStartUsedNo")).SetValue(Variant(true));
    // The proposed order is the number of stored kinds plus one: with 4 kinds the new one gets 5,
    // and without a data module it gets 1. showUseNumbers() comes last because it reads the field
    // set above.
    int kinds = 0;
    if (DataModule()) kinds = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TDG001"))->Fields(0).AsInteger();
    datasetMaster.FieldByName(field("ListSn")).SetValue(Variant(kinds + 1));
    showUseNumbers();
}

void TTDG001Form::LoadCurrentBill()
{
    TvqBaseCustomizeTableForm::LoadCurrentBill();
    showUseNumbers();
}

void TTDG001Form::showUseNumbers()
{
    // Without the blocker, moving the box would run its change handler, and just looking at a kind
    // with a null IfStartUsedNo could put it into editing and write false.
    const QSignalBlocker quiet(m_useNumbers);
    const TField* numbers = datasetMaster.Active() ? datasetMaster.FindField(field("IfStartUsedNo")) : nullptr;
    // A kind without a value has no use numbers.
    m_useNumbers->setCurrentIndex(numbers && !numbers->IsNull() && numbers->AsBoolean() ? 0 : 1);
}

void TTDG001Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition holds for every record. A list that is already open is left as it stands when
    // the form is shown again.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTDG001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, field("VDG001"));
    // Labels go to each dataset opened, but columns are hidden in the result list alone; a column
    // the view does not have is skipped.
    if (&dataSet != &datasetResult) return;
    for (const char* hidden : {"EstablishmentKindNo", "ID"})
        if (TField* f = dataSet.FindField(field(hidden))) f->SetVisible(false);
}

} // namespace orvia::modules::facilities
