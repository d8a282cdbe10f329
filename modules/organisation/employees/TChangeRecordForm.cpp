/*
 * Lists an employee's change records, adds new ones and cancels the last. Table, view, field names
 * and messages come from the kind and the texts given to the constructor, so one form serves
 * several kinds of change. A new record passes through DoAppend, InitNewRecord, CheckBeforePost
 * and DoPost; on the way the form finds the record current so far and hands its ID and a closing
 * date to the rule, which the save depends on. Changed tells the opener that something was stored
 * or cancelled.
 */
#include "modules/organisation/employees/TChangeRecordForm.h"

#include "modules/organisation/OrgMessages.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::organisation {

TChangeRecordForm::TChangeRecordForm(const TChangeRecordKind& kind, const TChangeRecordTexts& texts,
                                     const TBillFormDescriptor& descriptor, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_kind(kind), m_texts(texts)
{
    setWindowTitle(QString::fromUtf8(texts.caption));
    ActCancelChange = ActionList()->addAction(QStringLiteral("ActCancelChange"), QStringLiteral("取消变动"), -1);
    ActCancelChange->OnExecute = [this](TAction*) { CancelChange(); };
    // The cast is unchecked here and in AddLookup: the panel's layout must remain a QFormLayout.
    auto* form = static_cast<QFormLayout*>(panSingleTable()->layout());
    edtOldPlace = new QLineEdit(panSingleTable());
    edtOldPlace->setObjectName(QStringLiteral("edtOldPlace"));
    edtOldPlace->setReadOnly(true);
    edtOldDate = new QLineEdit(panSingleTable());
    edtOldDate->setObjectName(QStringLiteral("edtOldDate"));
    edtOldDate->setReadOnly(true);
    form->addRow(QString::fromUtf8(kind.table == QByteArray("TAF182") ? "调出公司:" : "调出部门:"), edtOldPlace);
    form->addRow(QStringLiteral("原进入日期:"), edtOldDate);
}

// Adds a lookup bound to a field of the master record as the next row of the panel. The object
// name is built from the field, "cmbEmpNo" for EmpNo. The panel is its parent and deletes it, so
// the caller must not.
TvqDBLookUpComboBox2* TChangeRecordForm::AddLookup(const QString& field, const QString& code, const QString& caption)
{
    auto* combo = new TvqDBLookUpComboBox2(panSingleTable());
    combo->setObjectName(QStringLiteral("cmb") + field);
    combo->setDispatchCode(code);
    combo->setDataSource(DataSourceMaster());
    combo->setDataField(field);
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(caption, combo);
    return combo;
}

// Relies on CreateRule: an override must still return a TChangeRecordRule or a class derived from
// it.
TChangeRecordRule* TChangeRecordForm::rule() const { return static_cast<TChangeRecordRule*>(GetRule()); }

std::unique_ptr<TRule> TChangeRecordForm::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TChangeRecordRule>(m_kind, dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

void TChangeRecordForm::SetPope()
{
    // Every action of these forms stays usable whatever the operator's handles.
    for (TAction* a : ActionList()->actions()) a->setTag(-1);
    TvqBaseCustomizeTableForm::SetPope();
}

void TChangeRecordForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // A list already open, as when SetEmployee was called before the form is shown, is not queried
    // again.
    if (!datasetResult.Active()) Query(GetQueryCondition().LiteralText());
}

void TChangeRecordForm::SetEmployee(const QString& empNo)
{
    m_empNo = empNo;
    Query(GetQueryCondition().LiteralText());
}

// Without a set employee the condition is true for every row, so the list shows the records of all
// employees.
TSqlCondition TChangeRecordForm::GetQueryCondition() const
{
    TSqlCondition c;
    if (m_empNo.isEmpty()) c.sql(QStringLiteral("1=1"));
    else c.sql(QStringLiteral("EmpNo = ")).value(m_empNo);
    return c;
}

// The employee set from outside wins, then the one in the list's current row. An empty result
// means neither exists, and callers have to allow for that.
QString TChangeRecordForm::currentEmployee() const
{
    if (!m_empNo.isEmpty()) return m_empNo;
    return datasetResult.Active() && !datasetResult.IsEmpty() ? datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed()
                                                              : QString();
}

bool TChangeRecordForm::employeeStopped(const QString& empNo) const
{
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT StopUseState FROM TAF074 WHERE EmpNo = :Emp"),
                                {{QStringLiteral("Emp"), Variant(empNo)}});
    // StopUseState is true while the employee is active, hence the negation. An employee number
    // that is not found does not count as stopped.
    return !rows->IsEmpty() && !rows->Fields(0).AsBoolean();
}

// Finds the record in force: sorting by the use field in descending order puts records in use
// first, and the latest start, then the highest ID, decides between equals. If none is in use, the
// latest record is taken. Without records the result stays empty, which the callers read as "no
// earlier place".
TChangeRecordForm::Current TChangeRecordForm::ReadCurrent(const QString& empNo) const
{
    Current out;
    const bool dept = m_kind.table == QByteArray("TAF183");
    // Only the TAF183 kind has a post. The others select NULL in its position, so that the start
    // date remains column 3 for the reads below.
    auto rows = bills::openRows(
        DataModule()->DBConn,
        QStringLiteral("SELECT ID, %1, %2, Start1Dt FROM %3 WHERE EmpNo = :Emp ORDER BY %4 DESC, Start1Dt DESC, ID DESC")
            .arg(QLatin1String(m_texts.targetName), dept ? QStringLiteral("PostName") : QStringLiteral("NULL AS PostName"),
                 QLatin1String(m_texts.view), QLatin1String(m_kind.useField)),
        {{QStringLiteral("Emp"), Variant(empNo)}});
    if (rows->IsEmpty()) return out;
    out.id = rows->Fields(0).Value();
    out.place = rows->Fields(1).AsString().trimmed();
    out.post = rows->Fields(2).AsString().trimmed();
    out.start = rows->Fields(3).Value();
    return out;
}

void TChangeRecordForm::showCurrent()
{
    const Current current = ReadCurrent(currentEmployee());
    edtOldPlace->setText(current.place);
    edtOldDate->setText(current.start.isEmpty() ? QString() : current.start.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd")));
    rule()->CurrentID = current.id;
}

void TChangeRecordForm::DoAppend()
{
    const QString empNo = currentEmployee();
    // With no employee known yet the append goes ahead, since the employee can still be chosen in
    // the new record.
    if (!empNo.isEmpty() && employeeStopped(empNo)) {
        ShowPhraseBox(*this, m_texts.stoppedPhrase);
        return;
    }
    TvqBaseCustomizeTableForm::DoAppend();
}

void TChangeRecordForm::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // Set after the base class has filled the record, so these values prevail. The start is the
    // server's date without a time of day, independent of the workstation's clock.
    datasetMaster.FieldByName(QString::fromLatin1(m_kind.useField)).SetValue(true);
    datasetMaster.FieldByName(QStringLiteral("Start1Dt"))
        .SetValue(Variant(DateTime::fromQDate(GetServerDateTime(&DataModule()->DBConn).date())));
    if (const QString empNo = currentEmployee(); !empNo.isEmpty())
        datasetMaster.FieldByName(QStringLiteral("EmpNo")).SetValue(empNo);
    showCurrent();
}

// The new record holds a key while Current holds a name, so the chosen key is first turned into
// its name in TAF022 or TAF066. An employee without a current place never matches, which lets a
// first record through.
bool TChangeRecordForm::SamePlace(const Current& current) const
{
    const QString chosen = datasetMaster.FieldByName(QString::fromLatin1(m_texts.targetField)).AsString().trimmed();
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :Key")
                                    .arg(QLatin1String(m_texts.targetName),
                                         m_kind.table == QByteArray("TAF182") ? QStringLiteral("TAF022") : QStringLiteral("TAF066"),
                                         QLatin1String(m_texts.targetField)),
                                {{QStringLiteral("Key"), Variant(chosen)}});
    return !current.place.isEmpty() && !rows->IsEmpty() && rows->Fields(0).AsString().trimmed() == current.place;
}

bool TChangeRecordForm::CheckBeforePost()
{
    if (FormState != FormStates::Append) return true;
    // Read again for the employee in the record itself, who may differ from the one showCurrent
    // used when the append began.
    const Current current = ReadCurrent(datasetMaster.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed());
    if (SamePlace(current)) {
        ShowPhraseBox(*this, m_texts.samePhrase);
        return false;
    }
    const QDate start = datasetMaster.FieldByName(QStringLiteral("Start1Dt")).AsDateTime().date();
    // Only an earlier day is refused: if the current record began on the 10th, a start on the 9th
    // fails and one on the 10th passes.
    if (!current.start.isEmpty() && start < current.start.toDateTime().date()) {
        ShowPhraseBox(*this, m_texts.earlierPhrase);
        return false;
    }
    // Handed over only once all checks have passed. The new record's start day serves as the
    // closing date for the one current until now.
    rule()->CurrentID = current.id;
    rule()->CloseDate = start.toString(QStringLiteral("yyyy-MM-dd"));
    return true;
}

void TChangeRecordForm::DoPost()
{
    TvqBaseCustomizeTableForm::DoPost();
    // A post that did not save leaves Changed and the display as they were.
    if (LastPostSaved()) {
        Changed = true;
        ShowAll();
    }
}

void TChangeRecordForm::CancelChange()
{
    const QString empNo = currentEmployee();
    const auto records = bills::openRows(DataModule()->DBConn,
                                         QStringLiteral("SELECT COUNT(*) AS Records FROM %1 WHERE EmpNo = :Emp").arg(QLatin1String(m_kind.table)),
                                         {{QStringLiteral("Emp"), Variant(empNo)}});
    // At least two records are required: cancelling the only one would leave the employee without
    // any. The count for an empty number is read but plays no part, as that case is refused
    // anyway.
    if (empNo.isEmpty() || records->Fields(0).AsInteger() < 2) {
        MessageBox(this, QString::fromUtf8(m_texts.fewRecords), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox(this, QString::fromUtf8(m_texts.cancelQuestion), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    // A failure is shown as a message and goes no further, so the list is read again whether or
    // not the cancellation succeeded. Changed is set only when the rule reports that it cancelled
    // a record.
    try {
        if (rule()->CancelLastChange(empNo)) Changed = true;
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    Query(GetQueryCondition().LiteralText());
    ShowAll();
}

} // namespace orvia::modules::organisation
