/*
 * Maintains three tables of graded codes with one form class, where each concrete form passes only
 * its table, column names, captions and required fields as Settings. The static describe() turns
 * these into the descriptor the base form is built from, and the constructor adds matching edits
 * and query rows. On saving, the rule made by CreateRule checks the required fields and then looks
 * for another record with the same level. A clash that slips past this check comes back as a
 * unique violation, which ShowOperateError reports with the same phrase. The query conditions and
 * the edits are tied by name, so the two must change together.
 */
#include "modules/projects/codes/TProgressCodeForms.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TConditionRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::projects {

namespace {

constexpr int LevelTakenPhrase = 10030;

// The required fields, then a level no other grade of the table holds.
class TProgressCodeRule : public TDescribedRule {
public:
    TProgressCodeRule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master, TADODataSet* list, QString required,
                      QString levelTaken)
        : TDescribedRule(connection, d, master, nullptr, list), m_code(d.BillNoField), m_table(d.Master.TableName),
          m_required(std::move(required)), m_levelTaken(std::move(levelTaken))
    {
    }
    // The code column differs from table to table, so it is taken from the descriptor instead of
    // being fixed here.
    QString GetBillNoField() override { return m_code; }

protected:
    // The base checks run first and a deletion stops there, since removing a grade cannot take a
    // level. The required fields are checked before the level lookup, so an empty Level is
    // reported as missing and is not used for the query.
    void BeforeSave() override
    {
        TDescribedRule::BeforeSave();
        if (SaveMode == SaveModes::Delete) return;
        TADODataSet& m = *GetDatasetInfo(DatasetKind::Master)->DataSet;
        checks::CheckRequiredFields(m, m_required);
        // Read from the table, not the rows listed: a filtered list would miss the grade holding it.
        const TField& code = m.FieldByName(m_code);
        // Column and table names cannot be bound as parameters, so they are put into the text
        // through identifier(), while the level itself is bound as a value.
        auto holder = bills::openRows(*Connection(),
                                      QStringLiteral("SELECT %1 FROM %2 WHERE Level = :Level").arg(bills::identifier(m_code), bills::identifier(m_table)),
                                      {{QStringLiteral("Level"), m.FieldByName(QStringLiteral("Level")).Value()}});
        // A record without a code is not stored yet, so whoever holds the level is another grade.
        // With a code, finding itself is fine: "03" saved at level 2 passes if the holder is "03"
        // and is refused if it is "05". Both sides are trimmed so that padding cannot make a
        // record differ from itself.
        if (!holder->IsEmpty() && (code.IsNull() || holder->Fields(0).AsString().trimmed() != code.AsString().trimmed()))
            throw Exception(m_levelTaken);
    }

private:
    QString m_code, m_table, m_required, m_levelTaken;
};

} // namespace

// Static because its result is an argument of the base constructor, when m_settings does not exist
// yet.
TBillFormDescriptor TProgressCodeForm::describe(const Settings& s)
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QLatin1String(s.table);
    d.KeyField = d.BillNoField = QLatin1String(s.code);
    // The optional part brings its own comma, so the list stays well formed either way: TAF036
    // gives "HoldRateNo,RateScale,RateName,StopUseState,...", TAF034 gives
    // "ProjRateNo,ProjRateName,StopUseState,...".
    const QString written = QStringLiteral("%1,%2%3,StopUseState,ListSn,Level,Memo")
                                .arg(QLatin1String(s.code), s.percentage ? QStringLiteral("RateScale,") : QString(), QLatin1String(s.name));
    d.Master = {QLatin1String(s.table), QStringLiteral("SELECT * FROM ") + QLatin1String(s.table), written, QLatin1String(s.code)};
    d.Result = {QLatin1String(s.table), QStringLiteral("SELECT * FROM ") + QLatin1String(s.table), {}, QStringLiteral("ID")};
    // The third text of each condition is the name of an edit the constructor puts on the query
    // panel, such as "QProjRateName". Renaming one side alone breaks the link.
    d.QueryConditions = {{QLatin1String(s.name), QStringLiteral("like"), QStringLiteral("Q") + QLatin1String(s.name)},
                         {QStringLiteral("Level"), QStringLiteral("="), QStringLiteral("QLevel")}};
    if (s.percentage) d.QueryConditions.push_back({QStringLiteral("RateScale"), QStringLiteral("="), QStringLiteral("QRateScale")});
    return d;
}

// Settings holds bare pointers that m_settings keeps for later calls, so the texts must outlive
// the form. The string literals passed by the concrete forms do.
TProgressCodeForm::TProgressCodeForm(const Settings& s, QWidget* parent) : TvqBaseCustomizeTableForm(describe(s), parent), m_settings(s)
{
    setObjectName(QLatin1String(s.table) + QStringLiteral("Form"));
    setWindowTitle(QString::fromUtf8(s.caption));
    // Shown but not editable, because the code is assigned on saving.
    MasterEdit(QLatin1String(s.code), QString::fromUtf8(s.codeCaption))->setEnabled(false);
    MasterEdit(QLatin1String(s.name), QString::fromUtf8(s.nameCaption));
    if (s.percentage) MasterEdit(QStringLiteral("RateScale"), QStringLiteral("把握度比例(%):"));
    MasterEdit(QStringLiteral("Level"), QStringLiteral("级次:"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    TConditionRows rows = QueryPanelRows();
    // Kept in a local so that the pointer passed to Edit stays valid during the call.
    const QByteArray nameEdit = QByteArray("Q") + s.name;
    rows.Edit(nameEdit.constData(), s.nameCaption);
    if (s.percentage) rows.Edit("QRateScale", "把握度比例:");
    rows.Edit("QLevel", "级次:");
}

std::unique_ptr<TRule> TProgressCodeForm::CreateRule()
{
    return std::make_unique<TProgressCodeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult,
                                               QString::fromLatin1(m_settings.required), GetPhrase(LevelTakenPhrase));
}

void TProgressCodeForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // True is the in-use value of this column, in spite of its name.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TProgressCodeForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The condition "1=1" holds for each row, so the first showing lists the whole table. A list
    // that is already open is left as it is.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TProgressCodeForm::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    SetDisplayLabels(dataSet, QLatin1String(m_settings.table));
    // What follows concerns the list alone. The labels above go to each data set that is opened.
    if (&dataSet != &datasetResult) return;
    for (const char* hidden : {m_settings.code, "StopUseState", "ListSn", "ID"})
        if (TField* f = dataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
    // Changes only the displayed text, so 80 is shown as "80%" while the stored number stays 80. A
    // null stays blank instead of showing a lone percent sign.
    if (TField* scale = dataSet.FindField(QStringLiteral("RateScale")))
        scale->OnGetText.add([](TField& f, QString& text, bool) { text = f.IsNull() ? QString() : f.AsString() + u'%'; });
}

void TProgressCodeForm::ShowOperateError(const std::exception& e)
{
    // Two clients gave one level at once: the index refused the second.
    if (checks::IsUniqueViolation(e)) {
        ShowMessage(GetPhrase(LevelTakenPhrase));
        return;
    }
    TvqBaseCustomizeTableForm::ShowOperateError(e);
}

// The texts fill Settings by position: table, code column, name column, window title, code
// caption, name caption, required fields. Swapping two of them still compiles.
TTAF034Form::TTAF034Form(QWidget* parent)
    : TProgressCodeForm({"TAF034", "ProjRateNo", "ProjRateName", "项目进度编码设置", "项目进度编码:", "项目进度名称:", "ProjRateName,Level"}, parent)
{
}

TTAF035Form::TTAF035Form(QWidget* parent)
    : TProgressCodeForm({"TAF035", "SaleRateNo", "SaleRateName", "销售进度编码设置", "销售进度编码:", "销售进度名称:", "SaleRateName,Level"}, parent)
{
}

// The final true switches on the RateScale column, its edit and its query condition, which is why
// RateScale can be listed as required here.
TTAF036Form::TTAF036Form(QWidget* parent)
    : TProgressCodeForm({"TAF036", "HoldRateNo", "RateName", "成交把握度编码设置", "成交把握度编码:", "把握度名称:", "RateScale,RateName,Level", true},
                        parent)
{
}

} // namespace orvia::modules::projects
