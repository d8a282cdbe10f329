/*
 * Maintains two kinds of travel levels, for cities and for employees, with one shared form and one
 * shared rule. A constant Level holds the table, view, field names and captions in which the two
 * differ, and each form's Describe turns its Level into a descriptor with a factory for the rule.
 * The rule checks the name on a save and clears the dependent tables on a delete. The employee
 * form adds the dialog that relates employees and its own question before a delete.
 */
#include "modules/expenses/travel/TravelLevelForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "modules/expenses/common/FieldValues.h"
#include "modules/expenses/travel/TLevelMembersDlg.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace orvia::modules::expenses {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The rule of a level: its name required and unique; its members and
// standards go with it in the delete's transaction.
class TTravelLevelRule : public TDescribedRule {
public:
    // The members are the tables to clear on a delete; each must have a column named like the
    // level's number field.
    TTravelLevelRule(TADOConnection& c, const TBillFormDescriptor& d, TADODataSet* m, TADODataSet* det, TADODataSet* l,
                     const char* numberField, const char* nameField, std::initializer_list<const char*> members)
        : TDescribedRule(c, d, m, det, l), m_number(field(numberField)), m_name(field(nameField)), m_members(members)
    {
    }
    QString GetBillNoField() override { return m_number; }

protected:
    void BeforeSave() override
    {
        // A delete skips both checks, so a level whose name is blank or doubled can still be
        // removed.
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, m_name);
            CheckUniqueFields(m_name);
        }
        TDescribedRule::BeforeSave();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // The number is read from the master record, which therefore must still hold the level at
        // this point.
        const Variant level(textOf(*GetDatasetInfo(DatasetKind::Master)->DataSet, m_number.toLatin1().constData()));
        // Table and column names cannot be bound as parameters, so they are put into the text from
        // the constants; the level's number is bound.
        for (const char* table : m_members)
            bills::execute(*Connection(), QStringLiteral("DELETE FROM %1 WHERE %2 = :Level").arg(field(table), m_number),
                           {{QStringLiteral("Level"), level}});
    }

private:
    QString m_number, m_name;
    // Only the pointers are kept, so the names must outlive the rule; string literals do.
    std::vector<const char*> m_members;
};

// The views listed here feed the result list, while the records themselves are edited in the TCA
// tables.
const TTravelLevelForm::Level CityLevel{"TCA017", "城市级别设置", "CityLeveledNo", "CityLeveledName", "城市级别名称:", "VCA017"};
const TTravelLevelForm::Level ExpenseLevel{"TCA019", "员工级别设置", "ExpenseLeveledNo", "ExpenseLeveledName", "员工级别名称:", "VCA019"};

} // namespace

// Static, because the descriptor has to be ready before the base form is constructed. The master
// is the level's table keyed by ID, and the result list reads the view, ordered by nothing more
// than its select.
TBillFormDescriptor TTravelLevelForm::DescribeLevel(const Level& level, TRuleFactory rule)
{
    const QString kind = field(level.kind);
    TBillFormDescriptor d;
    d.SequenceKey = kind;
    d.KeyField = field("ID");
    d.BillNoField = field(level.numberField);
    d.Master = {kind, QStringLiteral("SELECT * FROM %1").arg(kind),
                QStringLiteral("%1,%2,StartState").arg(field(level.numberField), field(level.nameField)), field("ID")};
    d.Result = {field(level.view), QStringLiteral("SELECT * FROM %1").arg(field(level.view)), {}, field(level.numberField)};
    d.Rule = std::move(rule);
    return d;
}

TTravelLevelForm::TTravelLevelForm(const Level& level, const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_level(level)
{
    // Drops the first letter of the table name: TCA017 gives the object name CA017Form.
    setObjectName(field(level.kind).mid(1) + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(level.caption));
    MasterEdit(field(level.nameField), QString::fromUtf8(level.nameCaption));
    TConditionRows rows = QueryPanelRows();
    // The query box is named after the field with a Q in front, such as QCityLeveledName.
    const QByteArray name = "Q" + QByteArray(level.nameField);
    QueryName = rows.Edit(name.constData(), level.nameCaption);
}

TSqlCondition TTravelLevelForm::GetQueryCondition() const
{
    TSqlCondition c;
    // The neutral first term lets the name test start with AND, and alone it lists every level
    // when nothing is typed.
    c.sql(QStringLiteral("1=1"));
    if (const QString typed = QueryName->text().trimmed(); !typed.isEmpty())
        c.sql(QStringLiteral(" AND %1 LIKE ").arg(field(m_level.nameField))).value(Variant(u'%' + typed + u'%'));
    return c;
}

// A new level begins with StartState set, after the inherited defaults.
void TTravelLevelForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("StartState")).SetValue(Variant(true));
}

void TTravelLevelForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The list fills itself on the first showing; a result that is already open is left as it is.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTravelLevelForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, field(m_level.view));
}

void TTravelLevelForm::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    NotifyHost();
}

// The event is posted, so the host handles it later from its event loop, and Qt deletes it
// afterwards. HostForm turns null when the host is destroyed, which makes this do nothing.
void TTravelLevelForm::NotifyHost()
{
    if (HostForm) QCoreApplication::postEvent(HostForm, new TBillSavedEvent(this));
}

TBillFormDescriptor TTCA017Form::Describe()
{
    return DescribeLevel(CityLevel, [](TADOConnection& c, const TBillFormDescriptor& d, TADODataSet* m, TADODataSet* det, TADODataSet* l)
                             -> std::unique_ptr<TRule> {
        // Its standards and its areas go with it.
        return std::make_unique<TTravelLevelRule>(c, d, m, det, l, "CityLeveledNo", "CityLeveledName", std::initializer_list<const char*>{"TCA021", "TCA018"});
    });
}

// Describe runs while the base is still being constructed, which works because it is static and
// uses no member of the form.
TTCA017Form::TTCA017Form(QWidget* parent) : TTravelLevelForm(CityLevel, Describe(), parent) {}

TBillFormDescriptor TTCA019Form::Describe()
{
    return DescribeLevel(ExpenseLevel, [](TADOConnection& c, const TBillFormDescriptor& d, TADODataSet* m, TADODataSet* det, TADODataSet* l)
                             -> std::unique_ptr<TRule> {
        // Its employees, and with them its standards and barred bill types, which mean nothing without the level.
        return std::make_unique<TTravelLevelRule>(c, d, m, det, l, "ExpenseLeveledNo", "ExpenseLeveledName",
                                                  std::initializer_list<const char*>{"TCA020", "TCA021", "TCA022"});
    });
}

TTCA019Form::TTCA019Form(QWidget* parent) : TTravelLevelForm(ExpenseLevel, Describe(), parent)
{
    TAction* relate = ActionList()->addAction(QStringLiteral("actRelation"), QStringLiteral("关联员工"), 3742);
    relate->OnExecute = [this](TAction*) { RelateEmployees(); };
}

void TTCA019Form::RelateEmployees()
{
    // The level comes from the current row of the result list, not from the record being edited; a
    // closed or empty list gives none.
    const QString level = datasetResult.Active() && !datasetResult.IsEmpty() ? textOf(datasetResult, "ExpenseLeveledNo") : QString();
    TTCA020Dlg dialog(DataModule()->DBConn, this);
    dialog.setDataModule(DataModule());
    dialog.SetLevel(level);
    // Without a level the user only gets a hint, and the dialog is never shown.
    if (level.isEmpty()) return void(MessageBox(this, QStringLiteral("请选择报销级别。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION));
    // Only a dialog closed with OK reloads the list.
    if ((RunDialog ? RunDialog(dialog) : dialog.ShowModal()) == mrOk) Refresh();
}

// Asks the sharper question when TCA020 has at least one employee for the level, and the usual one
// otherwise. A count always returns one row, so the field can be read without testing for an empty
// result.
QString TTCA019Form::GetDeleteConfirmText() const
{
    const QString level = textOf(datasetMaster, "ExpenseLeveledNo");
    auto held = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COUNT(*) FROM TCA020 WHERE ExpenseLeveledNo = :Level"), {{QStringLiteral("Level"), Variant(level)}});
    if (held->Fields(0).AsInteger() > 0) return QStringLiteral("该记录已被其他单据使用，是否删除？");
    return TTravelLevelForm::GetDeleteConfirmText();
}

} // namespace orvia::modules::expenses
