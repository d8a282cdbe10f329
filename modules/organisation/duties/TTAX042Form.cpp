/*
 * Registers who holds which duty, through a single-table form whose master is the table TAX042 and
 * whose list is the view VAX042. The descriptor gives the base form the SQL, the key and the
 * lookups, and the constructor adds the fields. On showing, the list's SQL is replaced by one with
 * communication columns, and this has to come before the base form's own showing. Labels are set
 * whenever a dataset opens.
 */
#include "modules/organisation/duties/TTAX042Form.h"

#include "modules/organisation/CommunicationColumns.h"
#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/duties/TTAX040Rule.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::organisation {

namespace {

// One row a registration: the view repeats a holder for each of his communication registrations.
const QString Registrations = QStringLiteral("SELECT DISTINCT ID, RegNo, DutyNo, EmpNo, DistributeTime, EmpNm, DutyName FROM VAX042");

// The registrations with a column a communication kind in use.
QString registrationsWithCommunication(TADOConnection& connection)
{
    // The join is built on R.EmpNo, so the registrations must stay the derived table named R. Its
    // DISTINCT has already folded repeated holder rows into one before the columns are joined on.
    const TCommunicationColumns comm = CommunicationColumns(connection, QStringLiteral("R.EmpNo"), true, true);
    return QStringLiteral("SELECT R.*") + comm.Select + QStringLiteral(" FROM (") + Registrations + QStringLiteral(") R") + comm.Join;
}

// Edits go to the table and reading goes through the view, with RegNo as both key and bill number.
// A field added to the form must also be in the master's field list.
TBillFormDescriptor describeHolders()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAX042");
    d.Rule = RuleOf<TTAX042Rule>();
    d.BillKind = QStringLiteral("TAX042");
    d.KeyField = d.BillNoField = QStringLiteral("RegNo");
    d.Master = {QStringLiteral("TAX042"), QStringLiteral("SELECT * FROM TAX042"), QStringLiteral("RegNo,DutyNo,EmpNo,DistributeTime"),
                QStringLiteral("RegNo")};
    d.Result = {QStringLiteral("VAX042"), Registrations, {}, QStringLiteral("RegNo")};
    d.Lookups.push_back({QStringLiteral("DutyNo"), QStringLiteral("TAX040")});
    d.Lookups.push_back({QStringLiteral("EmpNo"), QStringLiteral("TAF074")});
    return d;
}

} // namespace

TTAX042Form::TTAX042Form(QWidget* parent) : TvqBaseCustomizeTableForm(describeHolders(), parent)
{
    setObjectName(QStringLiteral("TAX042Form"));
    setWindowTitle(QStringLiteral("职责承担人登记"));
    MasterLookup(QStringLiteral("DutyNo"), QStringLiteral("TAX040"), QStringLiteral("职责名称"));
    MasterLookup(QStringLiteral("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("员工名称"));
    MasterEdit(QStringLiteral("RegNo"), QStringLiteral("登记号"))->setReadOnly(true);
    auto* date = new TDBDateEdit(panSingleTable());
    date->setObjectName(QStringLiteral("dtpDistributeTime"));
    date->setDataSource(DataSourceMaster());
    date->setDataField(QStringLiteral("DistributeTime"));
    // The cast relies on the panel's layout being a QFormLayout; another layout there would break
    // this line.
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("分配时间:"), date);
    TConditionPanel conditions(panCondition());
    QRegNo = conditions.Edit(QStringLiteral("QRegNo"), QStringLiteral("登记号:"));
    // After the dictionary's titles: the communication columns take their kinds' names.
    datasetResult.AfterOpen.add([this](TDataSet& list) {
        // The columns come from the database's communication kinds, so their titles are set after
        // opening and need the connection.
        if (DataModule()) LabelCommunicationColumns(DataModule()->DBConn, list);
    });
}

void TTAX042Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // The time comes from the server, so a wrong clock on the workstation does not enter the
    // register.
    datasetMaster.FieldByName(QStringLiteral("DistributeTime")).SetValue(Variant(GetServerDateTime(&DataModule()->DBConn)));
}

void TTAX042Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // The list and the master open separately, so the address of the dataset decides which
    // dictionary entry labels it.
    if (&dataSet == &datasetResult) SetDisplayLabels(dataSet, QStringLiteral("VAX042"));
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TAX042"));
}

void TTAX042Form::FormShow()
{
    // This precedes the base call, so a list opened while showing already uses the SQL with the
    // extra columns. Without a rule or that dataset the plain SQL from the descriptor stays.
    if (TDatasetInfo* list = GetRule() ? GetRule()->DataSetInfo(3) : nullptr) list->SelectSQL = registrationsWithCommunication(DataModule()->DBConn);
    TvqBaseCustomizeTableForm::FormShow();
    // If the base class has not opened the list, the condition 1=1 loads it without a restriction.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TSqlCondition TTAX042Form::GetQueryCondition() const
{
    return TQueryConditionBuilder::Build(*this, {{QStringLiteral("RegNo"), QStringLiteral("="), QStringLiteral("QRegNo")}});
}

} // namespace orvia::modules::organisation
