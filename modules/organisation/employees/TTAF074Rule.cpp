/*
 * Saves employees together with the rows that hang on them: company and department records, photo,
 * personal data, class memberships and logins. The caller fills the rule's public fields first.
 * The save then checks the required ones, lets the base class do its part, and the after-post
 * hooks write the dependent rows under the employee's number read from the master dataset. After
 * an edit, the Simplified, StopUseFlag and StartUseFlag fields decide which of those writes run.
 * The class, department and personal data methods work outside a save, on employee numbers passed
 * in, and those that write open their own operation scope and commit at its end.
 */
#include "modules/organisation/employees/TTAF074Rule.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/pictures/ImageStorage.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::organisation {

using bills::SqlArgs;

namespace {

// The result points at the caller's dataset and does not copy it, so that dataset has to outlive
// the rule. Key and number are the same column here: the number given to an employee is also what
// the dependent tables refer to.
TDatasetInfo employeeInfo(TADODataSet& employee, const QString& writtenFields)
{
    TDatasetInfo i;
    i.DataSet = &employee;
    i.Kind = DatasetKind::Master;
    i.TableName = QStringLiteral("TAF074");
    i.KeyField = QStringLiteral("EmpNo");
    i.NumberField = QStringLiteral("EmpNo");
    i.FieldList = writtenFields;
    i.SelectSQL = QStringLiteral("SELECT * FROM TAF074");
    return i;
}

// Trimming serves only the test: "  " becomes NULL, but " A " is stored with its spaces.
Variant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? Variant::null() : Variant(s); }
// A serial of exactly 0 stands for a date that was not entered and is stored as NULL.
Variant dateOrNull(const DateTime& d) { return d.serial() == 0.0 ? Variant::null() : Variant(d); }

} // namespace

TTAF074Rule::TTAF074Rule(TADOConnection& connection, TADODataSet& employee, const QString& writtenFields)
    : TRule(&connection, std::make_unique<TBillNumber>(&connection, QStringLiteral("TAF074"), 2))
{
    SetBlKindNo(QStringLiteral("TAF074"));
    AddDataSet(QStringLiteral("TAF074"), employeeInfo(employee, writtenFields));
}

// A missing dataset, a missing column, a NULL and a blank value all come back as the empty string,
// so callers can't tell them apart.
QString TTAF074Rule::masterText(const char* field) const
{
    const TDatasetInfo* master = GetDatasetInfo(DatasetKind::Master);
    const TField* f = master && master->DataSet ? master->DataSet->FindField(QString::fromLatin1(field)) : nullptr;
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A true StopUseState means the employee is in use, the opposite of what the column name suggests.
// A missing column or a NULL counts as not in use. The master dataset must be registered, which
// the constructor does.
bool TTAF074Rule::inUse() const
{
    const TField* f = GetDatasetInfo(DatasetKind::Master)->DataSet->FindField(QStringLiteral("StopUseState"));
    return f && !f->IsNull() && f->AsBoolean();
}

// The day comes from the database server, so change records don't depend on the clock of the
// workstation.
QString TTAF074Rule::today() const
{
    return GetServerDateTime(Connection()).date().toString(QStringLiteral("yyyy-MM-dd"));
}

void TTAF074Rule::AppendSave()
{
    TDataSet& employee = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    // The checks run before the base class's append, so a missing name, code, company or
    // department stops the save before any dependent row is written.
    checks::CheckRequiredFields(employee, QStringLiteral("EmpNm,EmpCode"));
    // An employee always belongs to a company and a department.
    if (ChangeComNo.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("请选择员工所属的公司！"));
    if (ChangeDeptNo.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("请选择员工所属的部门！"));
    TRule::AppendSave();
}

void TTAF074Rule::EditSave()
{
    checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("EmpNm,EmpCode"));
    TRule::EditSave();
}

void TTAF074Rule::BeforeSave()
{
    TRule::BeforeSave();
    // A delete brings no name to check. For a modify the employee's own number goes along with the
    // name, to tell its own row from the others; an append passes an empty number.
    if (SaveMode == SaveModes::Delete) return;
    checks::CheckUnitNameUnique(masterText("EmpNm"), SaveMode == SaveModes::Modify ? masterText("EmpNo") : QString(), 2, 0,
                                Connection());
}

// The dependent rows are written only now because they need the employee's number from the posted
// master row. SavedEmpNo comes last, so it keeps its former value when one of the writes throws.
void TTAF074Rule::AfterAppendPost()
{
    TRule::AfterAppendPost();
    writeChangeRecords();
    savePhoto();
    savePendingPersonalInfo();
    SavedEmpNo = masterText("EmpNo");
}

void TTAF074Rule::AfterEditPost()
{
    TRule::AfterEditPost();
    // The order of the tests matters: in simplified mode the stop and start flags are not looked
    // at, and a stop wins over a start. Stopping or starting touches only the change records, so a
    // photo or personal data set at the same time is not written on that path.
    if (Simplified) {
        writeChangeRecords();
    } else if (StopUseFlag) {
        closeChangeRecords();
    } else if (StartUseFlag) {
        reopenChangeRecords();
    } else {
        writeChangeRecords();
        savePhoto();
        savePendingPersonalInfo();
    }
}

// Brings the newest company record (TAF182) and the newest department record (TAF183) in line with
// ChangeComNo, ChangeDeptNo and ChangePostNo, or inserts the first one. An update leaves the start
// day and state of the record alone; only an insert sets them, to today and the current state.
// Older records are not touched.
void TTAF074Rule::writeChangeRecords()
{
    const QString empNo = masterText("EmpNo");
    // The simplified form's records are in use whatever the employee's state.
    const Variant state(Simplified || inUse() ? 1 : 0);
    const Variant day(today());
    const SqlArgs who{{QStringLiteral("Emp"), Variant(empNo)}};
    TADOConnection& c = *Connection();
    // The newest record follows the entry panel; history rows come from the changes.
    auto company = bills::openRows(c, QStringLiteral("SELECT MAX(ID) AS Newest FROM TAF182 WHERE EmpNo = :Emp"), who);
    // MAX over no rows still returns one row holding NULL, so the field can be read without an
    // end-of-data test, and NULL means the employee has no record yet.
    if (!company->Fields(0).IsNull())
        bills::execute(c, QStringLiteral("UPDATE TAF182 SET ComNo = :Com WHERE ID = :Id"),
                       {{QStringLiteral("Com"), Variant(ChangeComNo)}, {QStringLiteral("Id"), company->Fields(0).Value()}});
    else
        bills::execute(c, QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo, Start1dt, Start1State) VALUES (:Emp, :Com, :Day, :State)"),
                       {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Com"), Variant(ChangeComNo)},
                        {QStringLiteral("Day"), day}, {QStringLiteral("State"), state}});
    auto dept = bills::openRows(c, QStringLiteral("SELECT MAX(ID) AS Newest FROM TAF183 WHERE EmpNo = :Emp"), who);
    // The simplified form has no post: its modify clears the newest record's.
    const bool withPost = !ChangePostNo.isEmpty() || Simplified;
    if (!dept->Fields(0).IsNull()) {
        SqlArgs args{{QStringLiteral("Com"), Variant(ChangeComNo)}, {QStringLiteral("Dept"), Variant(ChangeDeptNo)},
                     {QStringLiteral("Id"), dept->Fields(0).Value()}};
        // The Post argument is added only when the statement below names it. With post 05 on
        // record and ChangePostNo empty, the full form leaves 05 standing while the simplified
        // form sets it to NULL.
        if (withPost) args.emplace_back(QStringLiteral("Post"), textOrNull(ChangePostNo));
        bills::execute(c,
                       withPost ? QStringLiteral("UPDATE TAF183 SET ComNo = :Com, DeptNo = :Dept, PostNo = :Post WHERE ID = :Id")
                                : QStringLiteral("UPDATE TAF183 SET ComNo = :Com, DeptNo = :Dept WHERE ID = :Id"),
                       args);
    }
    else
        bills::execute(c,
                       QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, Start1dt, StopUseState) "
                                      "VALUES (:Emp, :Com, :Dept, :Post, :Day, :State)"),
                       {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Com"), Variant(ChangeComNo)},
                        {QStringLiteral("Dept"), Variant(ChangeDeptNo)}, {QStringLiteral("Post"), textOrNull(ChangePostNo)},
                        {QStringLiteral("Day"), day}, {QStringLiteral("State"), state}});
}

// Ends each record of the employee that is still open, stamping today as its end. In both tables a
// state of 1 means open, also in the column called StopUseState.
void TTAF074Rule::closeChangeRecords()
{
    // Clearing the flag first makes the request count once, even when the employee turns out to be
    // in use and nothing is closed.
    StopUseFlag = false;
    if (inUse()) return;
    const SqlArgs args{{QStringLiteral("Emp"), Variant(masterText("EmpNo"))}, {QStringLiteral("Day"), Variant(today())}};
    bills::execute(*Connection(), QStringLiteral("UPDATE TAF183 SET StopUseState = 0, StopUseDt = :Day WHERE EmpNo = :Emp AND StopUseState = 1"), args);
    bills::execute(*Connection(), QStringLiteral("UPDATE TAF182 SET Start1State = 0, StopUseDt = :Day WHERE EmpNo = :Emp AND Start1State = 1"), args);
}

// Reopens just the newest record in each table, although closing may have ended several: older
// ones stay closed as history. The test for state 0 leaves a newest record that is already open
// unchanged.
void TTAF074Rule::reopenChangeRecords()
{
    StartUseFlag = false;
    const SqlArgs who{{QStringLiteral("Emp"), Variant(masterText("EmpNo"))}};
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TAF183 SET StopUseState = 1, StopUseDt = NULL WHERE StopUseState = 0 AND "
                                  "ID = (SELECT MAX(ID) FROM TAF183 WHERE EmpNo = :Emp)"),
                   who);
    bills::execute(*Connection(),
                   QStringLiteral("UPDATE TAF182 SET Start1State = 1, StopUseDt = NULL WHERE Start1State = 0 AND "
                                  "ID = (SELECT MAX(ID) FROM TAF182 WHERE EmpNo = :Emp)"),
                   who);
}

void TTAF074Rule::savePhoto()
{
    // An unset PhotoImage means the photo was not changed and the stored one stays. A set but null
    // image means it was removed, and both columns become NULL.
    if (!PhotoImage) return;
    // One statement: inside the save the employee's row may not be written yet.
    Variant photo = Variant::null(), thumb = Variant::null();
    if (!PhotoImage->isNull()) {
        const QByteArray jpeg = encodeJpeg(*PhotoImage);
        // The length is checked on the encoded picture before the update, so a refused photo
        // leaves the stored one in place. The thumbnail is scaled from the original image and not
        // from the JPEG, which avoids compressing it twice.
        checkPhotoLength(jpeg.size());
        photo = Variant(jpeg);
        thumb = Variant(encodeJpeg(TEmpImageStor::MakeThumbnail(*PhotoImage, ThumbnailBound, ThumbnailBound)));
    }
    bills::execute(*Connection(), QStringLiteral("UPDATE TAF074 SET EmpPhoto = :Photo, EmpPhotoBreviaryPicture = :Thumb WHERE EmpNo = :Emp"),
                   {{QStringLiteral("Photo"), photo}, {QStringLiteral("Thumb"), thumb}, {QStringLiteral("Emp"), Variant(masterText("EmpNo"))}});
}

// Removes what refers to the employee while the employee's number can still be read from the
// master row.
void TTAF074Rule::BeforeDeleteBill()
{
    TRule::BeforeDeleteBill();
    const QString empNo = masterText("EmpNo");
    const SqlArgs who{{QStringLiteral("Emp"), Variant(empNo)}};
    TADOConnection& c = *Connection();
    // The logins go through the server, which leaves that to the super user:
    // its refusal fails the whole delete.
    QStringList logins;
    for (auto rows = bills::openRows(c, QStringLiteral("SELECT LoginID FROM VAQ005 WHERE EmpNo = :Emp"), who); !rows->Eof(); rows->Next())
        logins << rows->Fields(0).AsString().trimmed();
    // The procedure takes all logins in one comma-separated list, such as "a,b". It is not called
    // for an employee without logins, so deleting such an employee doesn't need the right it asks
    // for.
    if (!logins.isEmpty())
        bills::callProcedure(c, QStringLiteral("RAQ005_DeleteOperators;1"), {{QStringLiteral("@LoginIDList"), Variant(logins.join(u','))}});
    // The simplified mode doesn't write personal data (TDB054), and its delete leaves that table
    // and the outside number mapping alone too.
    for (const char* table : {"TAF182", "TAF183", "TDB054"})
        if (!Simplified || QByteArray(table) != "TDB054")
            bills::execute(c, QStringLiteral("DELETE FROM %1 WHERE EmpNo = :Emp").arg(QLatin1String(table)), who);
    if (!Simplified) DeleteOutsideNoMapping(QStringLiteral("TAF074"), empNo, true, &c);
}

// Adds a membership in the class for each employee and keeps those they already have;
// SetEmpClasses is the one that replaces them. The commit is reached only when every insert has
// succeeded.
void TTAF074Rule::MoveEmpsToClass(const QString& classNo, const QStringList& empNos)
{
    if (empNos.isEmpty()) return;
    try {
        TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
        TBillNumber numbers(Connection(), QStringLiteral("TAF025"), 1);
        int done = 0;
        for (const QString& empNo : empNos) {
            Variant no;
            // Each membership row needs a bill number of its own, so one is drawn per employee
            // within the loop.
            numbers.GetSaveBillNo(1, no);
            bills::execute(*Connection(), QStringLiteral("INSERT INTO TAF025 (BlNo, EmpNo, EmpClsNo) VALUES (:No, :Emp, :Cls)"),
                           {{QStringLiteral("No"), no}, {QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Cls"), Variant(classNo)}});
            ShowProgress(QStringLiteral("数据更新中..."), int(empNos.size()) * 2, 1 + ++done);
        }
        tx.commit();
        HideProgress();
    } catch (const std::exception&) {
        // The progress display has to go on the failure path as well. The caller gets one general
        // message in place of the original error.
        HideProgress();
        throw EDatabaseError(QStringLiteral("数据更新出错,请刷新数据后重新操作!"));
    }
}

// Gives every listed employee exactly the listed classes: the old memberships go first, then one
// is added per class. An empty class list therefore leaves the employees without a class.
void TTAF074Rule::SetEmpClasses(const QStringList& empNos, const QStringList& classNos)
{
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    for (const QString& empNo : empNos) {
        const SqlArgs who{{QStringLiteral("Emp"), Variant(empNo)}};
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAF025 WHERE EmpNo = :Emp"), who);
        // The row is selected from TAF026, which supplies its ListSn; a class number not found
        // there adds nothing.
        for (const QString& classNo : classNos)
            bills::execute(*Connection(),
                           QStringLiteral("INSERT INTO TAF025 (BlNo, EmpNo, EmpClsNo, ListSn) "
                                          "SELECT 1, :Emp, EmpClsNo, ListSn FROM TAF026 WHERE EmpClsNo = :Cls"),
                           {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Cls"), Variant(classNo)}});
    }
    tx.commit();
}

// Ends the current department record with today's date and opens a new one starting at changeDate,
// so the two dates can differ. The company carries over from the record being closed, and the new
// record names no post.
void TTAF074Rule::MoveEmpsToDept(const QString& empNos, const QString& deptNo, const DateTime& changeDate)
{
    TADOConnection& c = *Connection();
    const Variant closed(today());
    const Variant from(changeDate.date().toString(QStringLiteral("yyyy-MM-dd")));
    TOperationScope tx(c, TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    // The numbers arrive as one comma-separated string: "E1, E2,," gives E1 and E2, since empty
    // parts are dropped and spaces trimmed.
    for (const QString& raw : empNos.split(u',', Qt::SkipEmptyParts)) {
        const QString empNo = raw.trimmed();
        const SqlArgs who{{QStringLiteral("Emp"), Variant(empNo)}};
        auto current = bills::openRows(c, QStringLiteral("SELECT MIN(ID) AS Current, MIN(ComNo) AS ComNo FROM TAF183 "
                                                         "WHERE EmpNo = :Emp AND StopUseState = 1"),
                                       who);
        if (!current->Fields(0).IsNull())
            bills::execute(c, QStringLiteral("UPDATE TAF183 SET StopUseState = 0, StopUseDt = :Day WHERE ID = :Id"),
                           {{QStringLiteral("Day"), closed}, {QStringLiteral("Id"), current->Fields(0).Value()}});
        bills::execute(c,
                       QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, Start1dt, StopUseState) VALUES (:Emp, :Com, :Dept, :Day, 1)"),
                       {{QStringLiteral("Emp"), Variant(empNo)}, {QStringLiteral("Com"), current->Fields(1).Value()},
                        {QStringLiteral("Dept"), Variant(deptNo)}, {QStringLiteral("Day"), from}});
    }
    tx.commit();
}

// Leaves the dataset open for the caller, and empty when the employee has no personal data. The
// command text has to be set before the parameter, which exists only once the text names it.
void TTAF074Rule::OpenPersonalInfo(const QString& empNo, TADODataSet& dataSet)
{
    dataSet.SetConnection(Connection());
    dataSet.Close();
    dataSet.SetCommandText(QStringLiteral("SELECT * FROM TDB054 WHERE EmpNo = :Emp"));
    dataSet.Parameters().ParamByName(QStringLiteral("Emp")).SetValue(empNo);
    dataSet.Open();
}

// For saving personal data on its own, hence the operation scope. During an employee save,
// savePendingPersonalInfo calls writePersonalInfo directly instead.
void TTAF074Rule::SavePersonalInfo(const QString& empNo, const PersonalInfo& info)
{
    TOperationScope tx(*Connection(), TOperation::OfObject(ObjectNo.toIntOr(0), 203));
    writePersonalInfo(empNo, info);
    tx.commit();
}

// Writes the whole set of values, so a blank text or unset date in info overwrites what was stored
// with NULL. One argument list serves both statements because they use the same parameter names.
void TTAF074Rule::writePersonalInfo(const QString& empNo, const PersonalInfo& info)
{
    TADOConnection& c = *Connection();
    const SqlArgs values{{QStringLiteral("Sex"), textOrNull(info.sex)},
                         {QStringLiteral("Place"), textOrNull(info.nativePlace)},
                         {QStringLiteral("Nation"), textOrNull(info.nationNo)},
                         {QStringLiteral("Birth"), dateOrNull(info.birthDt)},
                         {QStringLiteral("Access"), dateOrNull(info.accessionTime)},
                         {QStringLiteral("Memo"), textOrNull(info.memo)},
                         {QStringLiteral("Emp"), Variant(empNo)}};
    auto row = bills::openRows(c, QStringLiteral("SELECT 1 AS Found FROM TDB054 WHERE EmpNo = :Emp"), {{QStringLiteral("Emp"), Variant(empNo)}});
    bills::execute(c,
                   row->IsEmpty() ? QStringLiteral("INSERT INTO TDB054 (Sex, NativePlace, NationNo, BirthDt, AccessionTime, Memo, EmpNo) "
                                                   "VALUES (:Sex, :Place, :Nation, :Birth, :Access, :Memo, :Emp)")
                                  : QStringLiteral("UPDATE TDB054 SET Sex = :Sex, NativePlace = :Place, NationNo = :Nation, BirthDt = :Birth, "
                                                   "AccessionTime = :Access, Memo = :Memo WHERE EmpNo = :Emp"),
                   values);
}

void TTAF074Rule::savePendingPersonalInfo()
{
    if (!PendingPersonalInfo || Simplified) return;
    // The copy is needed because the reset destroys the original before the write. Resetting first
    // also keeps a later save with the same rule from writing these values again.
    const PersonalInfo info = *PendingPersonalInfo;
    PendingPersonalInfo.reset();
    writePersonalInfo(masterText("EmpNo"), info);
}

} // namespace orvia::modules::organisation
