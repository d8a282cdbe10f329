/*
 * Maintains the definitions of information fields, with one implementation for two families of
 * tables. TInformationTables supplies the table, column and control names and the captions, and
 * the descriptor, the rule, the checks and the queries are built from it; TTDH003Form differs from
 * its base only in the set it passes. Opening the master dataset hooks kindChanged() to the kind
 * field, which keeps the control height in step with the kind. On deletion the form words the
 * question, and the rule removes the dependent values.
 */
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

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace orvia::modules::customers {

namespace {

// Holds its table set by reference; the sets are function-local statics, so they outlive each
// rule.
class TInformationFieldRule : public TDescribedRule {
public:
    TInformationFieldRule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* result,
                          const TInformationTables& t)
        : TDescribedRule(connection, d, master, nullptr, result), m_t(t)
    {
    }
    QString GetBillNoField() override { return QLatin1String(m_t.no); }

protected:
    // The field's values go in the save that deletes it.
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // The number is read from the master record before that record goes. With an empty number
        // no DELETE is sent. Table and column names are put into the text from the constant set,
        // while the number travels as a parameter.
        const QString field = fieldText(*GetDatasetInfo(DatasetKind::Master)->DataSet, QLatin1String(m_t.no));
        if (!field.isEmpty())
            bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE %2 = :Field").arg(QLatin1String(m_t.values), QLatin1String(m_t.no)),
                           {{QStringLiteral("Field"), Variant(field)}});
    }

private:
    const TInformationTables& m_t;
};

} // namespace

// The initialiser follows the member order of TInformationTables, and nearly all members are plain
// strings, so a swapped pair would still compile. The control height lies in column FieldType
// here, whereas the kind is MessageFieldType. The outer join keeps values whose unit is no longer
// in TAF071, so they still count as holders when a field is deleted.
const TInformationTables& TInformationTables::Units()
{
    static const TInformationTables t{"TDH001", "VDH001", "MessageFieldNo", "MessageFieldName", "MessageFieldType", "ListNo", "FieldType",
                                      "TDH002", "SELECT TAF071.CAUnitNm FROM TDH002 LEFT OUTER JOIN TAF071 ON TDH002.ExteriorUnitNo = TAF071.CAUnitNo "
                                                "WHERE TDH002.MessageFieldNo = :Field ORDER BY TDH002.ExteriorUnitNo",
                                      "客户", "TDH001Form", "外部信息字段设置", "字段名称:", "字段类型:", "QFieldName", "QFieldType", false};
    return t;
}

// The same order of members for the persons' categories: the height lies in ListType, and the last
// value adds the StopUseState column and its controls.
const TInformationTables& TInformationTables::Persons()
{
    static const TInformationTables t{"TDH003", "VDH003", "MessageClsNo", "MessageClsName", "MessageClsType", "ListSn", "ListType",
                                      "TDH004", "SELECT TAD007.Name FROM TDH004 LEFT OUTER JOIN TAD007 ON TDH004.ExteriorManNo = TAD007.CustManNo "
                                                "WHERE TDH004.MessageClsNo = :Field ORDER BY TDH004.ExteriorManNo",
                                      "人员", "TDH003Form", "外部人员信息类别设置表", "信息类别名称:", "信息类别类型:", "QMessageClsName",
                                      "QMessageClsType", true};
    return t;
}

// Editing works on the table, the list on the view. For units the master columns become
// "MessageFieldNo,MessageFieldName,MessageFieldType,ListNo,FieldType"; for persons ",StopUseState"
// follows their own five. The list is sorted by order and then by number, so fields with an equal
// order keep a fixed sequence.
TBillFormDescriptor TTDH001Form::Describe(const TInformationTables& t)
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QLatin1String(t.table);
    d.KeyField = d.BillNoField = QLatin1String(t.no);
    d.Master = {QLatin1String(t.table), QStringLiteral("SELECT * FROM ") + QLatin1String(t.table),
                QStringList{QLatin1String(t.no), QLatin1String(t.name), QLatin1String(t.kind), QLatin1String(t.order), QLatin1String(t.height)}.join(u',') +
                    (t.useState ? QStringLiteral(",StopUseState") : QString()),
                QLatin1String(t.no)};
    d.Result = {QLatin1String(t.view), QStringLiteral("SELECT * FROM ") + QLatin1String(t.view), {},
                QLatin1String(t.order) + u',' + QLatin1String(t.no)};
    d.Lookups = {{QLatin1String(t.kind), QStringLiteral("TAF206")}};
    return d;
}

TTDH001Form::TTDH001Form(QWidget* parent) : TTDH001Form(TInformationTables::Units(), parent) {}

// The base is constructed before m_t, so the descriptor is built from the parameter and not from
// the member.
TTDH001Form::TTDH001Form(const TInformationTables& tables, QWidget* parent)
    : TvqBaseCustomizeTableForm(Describe(tables), parent), m_t(tables)
{
    setObjectName(QLatin1String(m_t.objectName));
    setWindowTitle(QString::fromUtf8(m_t.caption));
    MasterEdit(QLatin1String(m_t.name), QString::fromUtf8(m_t.nameCaption));
    MasterLookup(QLatin1String(m_t.kind), QStringLiteral("TAF206"), QString::fromUtf8(m_t.kindCaption));
    TDBEdit* order = MasterEdit(QLatin1String(m_t.order), QStringLiteral("序号:"));
    // Digits only; an empty text passes as well.
    order->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), order));
    TDBEdit* height = MasterEdit(QLatin1String(m_t.height), QStringLiteral("控件高度:"));
    height->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9]*")), height));

    QFormLayout* conditions = AddConditionEdits(*this, {{m_t.nameEdit, m_t.nameCaption}});
    // The edit is found again by the object name it was created with, so both places take it from
    // the same member.
    QFieldName = conditions->parentWidget()->findChild<QLineEdit*>(QLatin1String(m_t.nameEdit));
    QFieldType = new TvqLookUpComboBox2(conditions->parentWidget());
    QFieldType->setObjectName(QLatin1String(m_t.kindEdit));
    QFieldType->setDispatchCode(QStringLiteral("TAF206"));
    QFieldType->setDisplayNullText(QStringLiteral("<全  部>"));
    conditions->addRow(QString::fromUtf8(m_t.kindCaption), QFieldType);
    if (m_t.useState) {
        // The order of the items matters: GetQueryCondition() goes by index, 1 for 启用 and 2 for
        // 停用. For units the box is not created and the pointer stays null.
        QStartState = new QComboBox(conditions->parentWidget());
        QStartState->setObjectName(QStringLiteral("QStartState"));
        QStartState->addItems({QStringLiteral("全部"), QStringLiteral("启用"), QStringLiteral("停用")});
        conditions->addRow(QStringLiteral("启用状态:"), QStartState);
    }
}

// The rule works on the form's own datasets, so it sees the record being edited and the list as
// they stand.
std::unique_ptr<TRule> TTDH001Form::CreateRule()
{
    return std::make_unique<TInformationFieldRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, m_t);
}

void TTDH001Form::FormShow()
{
    // A list that is already open keeps its condition instead of being replaced by the full one.
    TvqBaseCustomizeTableForm::FormShow();
    // Every field is listed at once.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTDH001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        TField* kind = dataSet.FindField(QLatin1String(m_t.kind));
        // Reopening may bring the same field object or a new one. The handler is added only to an
        // object not yet hooked, so one change does not run kindChanged() twice.
        if (kind && kind != m_kindField) kind->OnChange.add([this](TField&) { kindChanged(); });
        m_kindField = kind;
        return;
    }
    if (&dataSet != &datasetResult) return;
    // The columns are only hidden, and the number stays readable in the list:
    // GetDeleteConfirmText() needs it to look for holders.
    for (const char* hidden : {"ID", m_t.no, m_t.kind})
        if (TField* f = dataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
    if (TField* f = dataSet.FindField(QLatin1String(m_t.height))) f->SetDisplayLabel(QStringLiteral("控件高度"));
}

void TTDH001Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // The new field goes to the end: with a highest order of 7 it gets 8. The number is only a
    // proposal and can be edited.
    const int last = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MAX(%1) AS Last FROM %2").arg(QLatin1String(m_t.order), QLatin1String(m_t.table)))
                         ->Fields(0)
                         .AsInteger();
    datasetMaster.FieldByName(QLatin1String(m_t.order)).SetValue(Variant(last + 1));
    datasetMaster.FieldByName(QLatin1String(m_t.height)).SetValue(Variant(QStringLiteral("1")));
    // "C" is the kind that kindChanged() treats as text, so a new field starts with the height
    // open to editing.
    datasetMaster.FieldByName(QLatin1String(m_t.kind)).SetValue(Variant(QStringLiteral("C")));
    if (m_t.useState) datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TTDH001Form::kindChanged()
{
    if (!datasetMaster.Active()) return;
    const bool text = fieldText(datasetMaster, QLatin1String(m_t.kind)) == u"C";
    if (QWidget* height = MasterControl(QLatin1String(m_t.height))) height->setEnabled(text);
    // The height is written only while the form and the dataset are both adding or editing; a
    // change signalled at another time just switches the control. A text field of height 4 that is
    // given another kind falls back to "1".
    if (!text && (FormState == FormStates::Append || FormState == FormStates::Edit) &&
        (datasetMaster.State() == dsInsert || datasetMaster.State() == dsEdit))
        datasetMaster.FieldByName(QLatin1String(m_t.height)).SetValue(Variant(QStringLiteral("1")));
}

// Refuses a name already in use, then a missing name or kind. Each refusal shows its message and
// returns false.
bool TTDH001Form::CheckBeforePost()
{
    const QString name = fieldText(datasetMaster, QLatin1String(m_t.name));
    bills::SqlArgs args{{QStringLiteral("Name"), Variant(name)}};
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :Name").arg(QLatin1String(m_t.table), QLatin1String(m_t.name));
    // A stored record would find its own name, so it is left out by its ID: saving record 12 with
    // its name unchanged counts 0. A new record is compared with all rows.
    if (FormState != FormStates::Append) {
        sql += QStringLiteral(" AND ID <> :ID");
        args.push_back({QStringLiteral("ID"), datasetMaster.FieldByName(QStringLiteral("ID")).Value()});
    }
    if (bills::openRows(DataModule()->DBConn, sql, args)->Fields(0).AsInteger() > 0) {
        MessageBox(this, GetPhrase(2064), GetPhrase(7008), MB_OK);
        return false;
    }
    try {
        // The check reports a missing field by throwing, which is turned here into a message and a
        // refusal; exceptions of other types pass through.
        checks::CheckRequiredFields(datasetMaster, QLatin1String(m_t.name) + u',' + QLatin1String(m_t.kind));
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
    // Asks for the holders of the current row of the list. Without a holder the ordinary question
    // is enough.
    auto holders = bills::openRows(const_cast<TvqDM*>(DataModule())->DBConn, QLatin1String(m_t.holders),
                                   {{QStringLiteral("Field"), Variant(fieldText(list, QLatin1String(m_t.no)))}});
    holders->First();
    if (holders->Eof()) return GetPhrase(1002);
    const QString first = holders->Fields(0).AsString().trimmed();
    holders->Next();
    const QString holder = QString::fromUtf8(m_t.holderWord);
    // The first holder has been read, and Eof after Next() tells whether another row follows. For
    // units, a single holder A gives 客户 "A", and several give "A" 等客户.
    const QString units = holders->Eof() ? holder + QStringLiteral(" \"%1\" ").arg(first) : QStringLiteral("\"%1\" 等").arg(first) + holder;
    return QStringLiteral("该字段已经被") + units + QStringLiteral("引用，\n是否删除该字段以及其相关信息？");
}

TSqlCondition TTDH001Form::GetQueryCondition() const
{
    TSqlCondition c;
    // Always true, so that each further part can begin with " and " and an empty panel selects
    // everything. The name must match exactly.
    c.sql(QStringLiteral("1=1"));
    if (const QString name = QFieldName->text().trimmed(); !name.isEmpty())
        c.sql(QStringLiteral(" and %1 = ").arg(QLatin1String(m_t.name))).value(Variant(name));
    const QString chosen = QFieldType->Value();
    // Several chosen kinds come as MultiChoiceKey, and the real keys are then taken from
    // ChosenKeys(). One kind becomes a list of one, and a blank choice adds no condition.
    const QStringList kinds = chosen == TvqLookUpComboBox2::MultiChoiceKey ? QFieldType->ChosenKeys()
                              : chosen.trimmed().isEmpty()                 ? QStringList()
                                                                           : QStringList{chosen.trimmed()};
    if (!kinds.isEmpty()) c.sql(QStringLiteral(" and %1 in ").arg(QLatin1String(m_t.kind))).valueList(kinds);
    // Index 0 (全部) adds nothing, as does the missing box of the units' form.
    if (QStartState && QStartState->currentIndex() == 1) c.sql(QStringLiteral(" and StopUseState = 1"));
    if (QStartState && QStartState->currentIndex() == 2) c.sql(QStringLiteral(" and StopUseState = 0"));
    return c;
}



TTDH003Form::TTDH003Form(QWidget* parent) : TTDH001Form(TInformationTables::Persons(), parent) {}

} // namespace orvia::modules::customers
