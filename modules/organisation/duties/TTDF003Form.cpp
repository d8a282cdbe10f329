/*
 * Lists and appends the tasks of one duty, using the descriptor of TTDD001Form and the checks of
 * TTDD001Rule. SetDuty comes first: it keeps the duty and its holder and queries the list, and
 * DoAppend and InitNewRecord then use both to refuse or fill a new task. While no duty is set, new
 * records get only the base class's values.
 */
#include "modules/organisation/duties/TTDF003Form.h"

#include "modules/organisation/duties/TTDD001Form.h"
#include "modules/organisation/duties/TTDD001Rule.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::modules::organisation {

TTDF003Form::TTDF003Form(QWidget* parent) : TvqBaseCustomizeTableForm(TTDD001Form::Describe(), parent)
{
    setObjectName(QStringLiteral("TDF003Form"));
    setWindowTitle(QStringLiteral("任务"));
    MasterEdit(QStringLiteral("TaskExp"), QStringLiteral("任务说明"));
    // Not open to choice: in duty mode InitNewRecord fills it with the duty's holder.
    MasterLookup(QStringLiteral("TakeOnManNo"), QStringLiteral("TAF074_All"), QStringLiteral("承担人"))->setEnabled(false);
    MasterLookup(QStringLiteral("OrderManNo"), QStringLiteral("TAF074"), QStringLiteral("下达人"));
}

std::unique_ptr<TRule> TTDF003Form::CreateRule()
{
    auto rule = TvqBaseCustomizeTableForm::CreateRule();
    // The cast is unchecked, so the descriptor must go on producing a TTDD001Rule. The operator is
    // asked for at each save, not fixed when the rule is created.
    static_cast<TTDD001Rule&>(*rule).SessionOperator = [this] { return operatorEmp(); };
    return rule;
}

// Without a data module the result is empty, which MayChangeTask refuses.
QString TTDF003Form::operatorEmp() const { return DataModule() ? DataModule()->LoginInfo.HandlerNo.trimmed() : QString(); }

void TTDF003Form::SetDuty(const QString& dutyNo, const QString& holderNo)
{
    m_duty = dutyNo.trimmed();
    m_holder = holderNo.trimmed();
    Query(QStringLiteral("DutyNo = ") + sql::quotedLiteral(m_duty));
}

void TTDF003Form::DoAppend()
{
    // A task of a duty goes to its holder: without one there is no one to take it.
    if (DutyMode() && m_holder.isEmpty()) throw Exception(QStringLiteral("该职责没有负责人，不能下达任务！"));
    TvqBaseCustomizeTableForm::DoAppend();
}

void TTDF003Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    if (!DutyMode()) return;
    // The clock is read once, so issue and registration carry the same moment. The completion date
    // defaults to today; as long as its time column is empty, CheckTaskDates compares by day and
    // accepts it. State "1" is the one in which MayChangeTask still permits changes.
    const DateTime now = GetServerDateTime(&DataModule()->DBConn);
    const auto set = [this](const char* field, const Variant& v) { datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(v); };
    set("DutyNo", Variant(m_duty));
    set("TakeOnManNo", Variant(m_holder));
    set("OrderManNo", Variant(operatorEmp()));
    set("OrderTime", Variant(now));
    set("RegManNo", Variant(operatorEmp()));
    set("RegTime", Variant(now));
    set("TaskState", Variant(QStringLiteral("1")));
    set("DemandCompDt", Variant(now.datePart()));
}

void TTDF003Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) SetDisplayLabels(dataSet, QStringLiteral("VDF003"));
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TDF003"));
}

void TTDF003Form::AfterPost()
{
    TvqBaseCustomizeTableForm::AfterPost();
    if (RefreshForm) RefreshForm->Refresh();
}

} // namespace orvia::modules::organisation
