/*
 * Carries an external unit and the rows beside it through append, modify and delete, as overrides
 * of the TDescribedRule steps. BeforeSave checks the unit's fields, AppendSave and EditSave
 * prepare the unit row, and the After steps write address, department and person through saveRows,
 * apply the class lists and call SaveExtra. The form sets the public datasets, OldName, the class
 * lists and SkipDetails beforehand, since the steps read them as shared state. Setting classes or
 * an area can also be called on its own; inOperation then opens the transaction that a running
 * save would otherwise provide.
 */
#include "modules/customers/units/TUnitRule.h"

#include "database/schema/Schema.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/checks/StockRoutines.h"
#include "framework/data/datamodules/ChangeLog.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::customers {

namespace {

// Kind 1 returns the number as drawn and its callers turn it into text themselves; other kinds
// come back as trimmed text.
Variant drawNumber(TADOConnection& connection, const QString& key, uint8_t kind)
{
    Variant v;
    TBillNumber(&connection, key, kind).GetSaveBillNo(1, v);
    return kind == 1 ? v : Variant(v.toString().trimmed());
}

// A missing field and a null both count as not set.
bool flagSet(TDataSet& ds, const char* field)
{
    const TField* f = ds.FindField(QLatin1String(field));
    return f && !f->IsNull() && f->AsBoolean();
}

// A field the dataset lacks is passed over silently, so one routine serves datasets with different
// columns.
void setValue(TDataSet& ds, const char* field, const Variant& value)
{
    if (TField* f = ds.FindField(QLatin1String(field))) f->SetValue(value);
}

// A row still being inserted counts even though the dataset may otherwise be empty.
bool hasRow(TADODataSet* ds) { return ds && ds->Active() && (ds->State() == dsInsert || !ds->IsEmpty()); }

// Leaves a dataset in insert or edit state as it is, so a pending new row stays a new row.
void putInEdit(TDataSet& ds)
{
    if (ds.State() == dsBrowse) ds.Edit();
}

void post(TDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert) ds.Post();
}

// Looks in the account set's schema description and not in the database, so no query is run.
bool tableExists(const char* table) { return schema::Schema::accountSet().table(QLatin1String(table)) != nullptr; }

} // namespace

TUnitRule::TUnitRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                     TUnitRuleVariant variant)
    : TDescribedRule(connection, descriptor, master, nullptr, list), m_variant(std::move(variant))
{
}

TADODataSet& TUnitRule::master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

QString TUnitRule::unitNo() const { return fieldText(master(), QStringLiteral("CAUnitNo")); }

const std::vector<TUnitRule::SideRows>& TUnitRule::UnitSideRows()
{
    // The order matters: TDH004 and TAD012 find their rows through the unit's persons in TAD007,
    // so both must be deleted before TAD007 is. Were it emptied first, their subqueries would
    // return nothing and the rows would stay behind.
    static const std::vector<SideRows> rows = {
        {"TDH004", "ExteriorManNo IN (SELECT CustManNo FROM TAD007 WHERE CustNo = :Unit)"},
        {"TAD012", "CAManNo IN (SELECT CustManNo FROM TAD007 WHERE CustNo = :Unit)"},
        {"TDH002", "ExteriorUnitNo = :Unit"},
        {"TBD030", "ExteriorUnitNo = :Unit"},
        {"TAD003", "CustNo = :Unit"},
        {"TAD007", "CustNo = :Unit"},
        {"TAD006", "CustNo = :Unit"},
        {"TAF073", "CAUnitNo = :Unit"},
        {"TAD035", "CustNo = :Unit"},
        {"TAD010", "CustNo = :Unit"},
        {"TAF041", "SplNo = :Unit"},
        {"TAF341", "BasedKind = 'TAF071' AND WithinNo = :Unit"},
    };
    return rows;
}

// Stops at the first empty field and names it by its display label. Blanks alone count as empty; a
// listed field the dataset does not have is skipped.
void TUnitRule::checkFilled(const QString& fields)
{
    TADODataSet& m = master();
    for (const QString& name : fields.split(u',', Qt::SkipEmptyParts)) {
        const TField* f = m.FindField(name.trimmed());
        if (!f) continue;
        if (f->IsNull() || f->AsString().trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("属性“%1”，不能为空。").arg(f->DisplayLabel()));
    }
}

void TUnitRule::BeforeSave()
{
    // A delete, or a save with SkipDetails, goes straight to the base class.
    if (!SkipDetails && SaveMode != SaveModes::Delete) {
        TADODataSet& m = master();
        QString required = m_variant.requiredFields;
        if (!m_variant.requiredOnWrite.isEmpty()) required += u',' + m_variant.requiredOnWrite;
        checkFilled(required);
        // A manager that is blank text but not null is stored as null, so that "no manager" has
        // one form in the table.
        if (fieldText(m, QStringLiteral("ManageManNo")).isEmpty() && !m.FieldByName(QStringLiteral("ManageManNo")).IsNull()) {
            putInEdit(m);
            m.FieldByName(QStringLiteral("ManageManNo")).SetValue(Variant::null());
        }
        // A new unit passes an empty number to the name check, a modified one its own.
        if (m_variant.checkName)
            checks::CheckUnitNameUnique(fieldText(m, QStringLiteral("CAUnitNm")),
                                        SaveMode == SaveModes::Append ? QString() : unitNo(), 3, 0, Connection());
    }
    TDescribedRule::BeforeSave();
}

// This check does not depend on SkipDetails, unlike the one in EditSave.
void TUnitRule::AppendSave()
{
    checks::CheckRequiredFields(master(), QStringLiteral("CAUnitNm,CAUnitTypeNo"));
    TDescribedRule::AppendSave();
}

void TUnitRule::EditSave()
{
    TADODataSet& m = master();
    if (!SkipDetails) checks::CheckRequiredFields(m, QStringLiteral("CAUnitNm,CAUnitTypeNo"));
    // A null mark becomes false before the row is posted; a row already in edit or insert state is
    // not put in edit again.
    if (m.FieldByName(QStringLiteral("AutoVerifyMark")).IsNull()) {
        putInEdit(m);
        m.FieldByName(QStringLiteral("AutoVerifyMark")).SetValue(Variant(false));
    }
    post(m);
    // The old manager no longer looks after the unit once another one does.
    const QString unit = unitNo();
    // The stored manager has to be read before the base EditSave below, while the table still
    // holds the old value.
    auto stored = bills::openRows(*Connection(), QStringLiteral("SELECT ManageManNo FROM TAF071 WHERE CAUnitNo = :Unit"),
                                  {{QStringLiteral("Unit"), Variant(unit)}});
    const QString before = stored->IsEmpty() || stored->Fields(0).IsNull() ? QString() : stored->Fields(0).AsString().trimmed();
    // With M1 stored and M2 in the row, M1's assignment of this unit is deleted; the same happens
    // when the row's manager is now empty. With none stored there is nothing to delete.
    if (!before.isEmpty() && before != fieldText(m, QStringLiteral("ManageManNo")) && tableExists("TAD006"))
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAD006 WHERE EmpNo = :Emp AND CustNo = :Unit"),
                       {{QStringLiteral("Emp"), Variant(before)}, {QStringLiteral("Unit"), Variant(unit)}});
    TDescribedRule::EditSave();
}

// The unit is new and has no classes yet, so mode 0 adds customer classes without deleting first.
// SaveExtra comes last and finds the side rows and classes already written.
void TUnitRule::AfterAppendPost()
{
    TDescribedRule::AfterAppendPost();
    saveRows(true);
    if (m_variant.classesInSave) SetUnitClasses({unitNo()}, 0);
    if (SaveExtra) SaveExtra(unitNo());
}

void TUnitRule::AfterEditPost()
{
    TDescribedRule::AfterEditPost();
    if (!SkipDetails) {
        // Mode 1 replaces the unit's classes; a list left at "-1" changes nothing of its kind.
        if (m_variant.classesInSave) SetUnitClasses({unitNo()}, 1);
        saveRows(false);
    }
    const QString name = fieldText(master(), QStringLiteral("CAUnitNm"));
    // An empty OldName logs nothing, and blanks around it do not count: "Abc " against "Abc" is no
    // rename.
    if (!OldName.trimmed().isEmpty() && name != OldName.trimmed()) WriteNameChangeLog(unitNo(), OldName);
    if (!SkipDetails && SaveExtra) SaveExtra(unitNo());
}

void TUnitRule::BeforeDeleteBill()
{
    TDescribedRule::BeforeDeleteBill();
    const QString unit = unitNo();
    // Refused whole inside the delete's batch while bills or other records name the unit.
    queueCustomerCheck(*Connection(), UnitKind, unit, QStringLiteral("DELETE"));
    // Tables missing from the schema are skipped; the others are cleared in the order of the list,
    // each with the same :Unit parameter.
    for (const SideRows& side : UnitSideRows())
        if (tableExists(side.table))
            bills::execute(*Connection(),
                           QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(side.table), QLatin1String(side.where)),
                           {{QStringLiteral("Unit"), Variant(unit)}});
}

// Works in two stages. First each dataset's current row is checked, numbered and posted in memory;
// then the rows collected in `written` go to the database. Address, department, person is a fixed
// order: the department takes the number drawn for the address, and the person the one drawn for
// the department.
void TUnitRule::saveRows(bool append)
{
    TADOConnection& c = *Connection();
    const QString unit = unitNo();
    const bool marks = append && m_variant.markFirstRows;
    Variant addressNo, deptNo;
    std::vector<std::pair<TADODataSet*, const char*>> written;

    if (hasRow(Addresses)) {
        TADODataSet& a = *Addresses;
        // Both flags must be taken before post(), which ends the insert or edit state.
        // RecordStatus also catches a row that was posted earlier but not yet written.
        const bool inserting = append || a.State() == dsInsert || a.RecordStatus() == RowStatus::New;
        const bool editing = a.State() == dsEdit || a.RecordStatus() == RowStatus::Modified;
        post(a);
        const bool empty = fieldText(a, QStringLiteral("ExteriorUnitAddress")).isEmpty() && fieldText(a, QStringLiteral("MailNo")).isEmpty();
        const bool flagged = flagSet(a, "IfReceiveGoodsAddress") || flagSet(a, "IfReceiveInvAddress");
        // With addressNeedsText, a new unit's row without address and post code is dropped even if
        // a receive mark is set. Otherwise a set mark keeps the row, which then has to pass the
        // required check on ExteriorUnitAddress.
        const bool skip = inserting && empty && (append && m_variant.addressNeedsText ? true : !flagged);
        if (inserting && !skip) {
            checks::CheckRequiredFields(a, QStringLiteral("ExteriorUnitAddress"));
            // Drawn after the check, so a refused row uses up no number.
            addressNo = drawNumber(c, QStringLiteral("TBD030"), 1);
            a.Edit();
            setValue(a, "ExteriorUnitNo", Variant(unit));
            setValue(a, "ExteriorUnitAddressNo", Variant(addressNo.toString()));
            // An address added to an existing unit is no receive default until marked so.
            if (marks || !append) {
                setValue(a, "IfReceiveGoodsAddress", Variant(marks));
                setValue(a, "IfReceiveInvAddress", Variant(marks));
            }
            a.Post();
            written.emplace_back(&a, "TBD030");
        } else if (!inserting && editing) {
            checks::CheckRequiredFields(a, QStringLiteral("ExteriorUnitAddress"));
            written.emplace_back(&a, "TBD030");
        }
    }
    if (hasRow(Departments)) {
        TADODataSet& d = *Departments;
        const bool inserting = append || d.State() == dsInsert || d.RecordStatus() == RowStatus::New;
        const bool editing = d.State() == dsEdit || d.RecordStatus() == RowStatus::Modified;
        post(d);
        const bool named = !fieldText(d, QStringLiteral("CustDeptName")).isEmpty();
        // For a new unit a department without a name is dropped, telephone or not. For an existing
        // unit an unnamed new row with a telephone is kept and meets the required check on its
        // name.
        const bool skip = append ? !named : inserting && !named && fieldText(d, QStringLiteral("TELNo")).isEmpty();
        if (inserting && !skip) {
            checks::CheckRequiredFields(d, QStringLiteral("CustDeptName"));
            deptNo = drawNumber(c, QStringLiteral("TAD003"), 2);
            d.Edit();
            setValue(d, "CustDeptNo", deptNo);
            setValue(d, "CustNo", Variant(unit));
            // addressNo is filled only if an address was inserted in this same save; otherwise the
            // new department has no address.
            setValue(d, "ExteriorUnitAddressNo", addressNo.isNull() ? Variant::null() : Variant(addressNo.toString()));
            if (marks) {
                setValue(d, "IfReceiveGoodsDept", Variant(true));
                setValue(d, "IfReceiveInvDept", Variant(true));
            }
            d.Post();
            written.emplace_back(&d, "TAD003");
        } else if (!inserting && editing) {
            checks::CheckRequiredFields(d, QStringLiteral("CustDeptName"));
            written.emplace_back(&d, "TAD003");
        }
    }
    if (hasRow(Persons)) {
        TADODataSet& p = *Persons;
        const bool inserting = append || p.State() == dsInsert || p.RecordStatus() == RowStatus::New;
        const bool editing = p.State() == dsEdit || p.RecordStatus() == RowStatus::Modified;
        post(p);
        // Any one of name, office telephone, mobile number or receive mark makes the row count as
        // filled. Other fields, such as the family telephone, do not.
        const bool empty = fieldText(p, QStringLiteral("Name")).isEmpty() && fieldText(p, QStringLiteral("OfficeTELNo")).isEmpty()
                           && fieldText(p, QStringLiteral("MobileNo")).isEmpty() && !flagSet(p, "IfReceiveGoodsMan")
                           && !flagSet(p, "IfReceiveInvMan");
        if ((inserting && !empty) || (!inserting && editing)) {
            checks::CheckRequiredFields(p, QStringLiteral("Name"));
            p.Edit();
            if (inserting || fieldText(p, QStringLiteral("CustNo")).isEmpty()) setValue(p, "CustNo", Variant(unit));
            // An edited person without a department joins the one inserted in this save, or gets
            // null if there was none. One that already has a department keeps it.
            if (inserting || fieldText(p, QStringLiteral("CustDeptNo")).isEmpty())
                setValue(p, "CustDeptNo", deptNo.isNull() ? Variant::null() : deptNo);
            if (inserting || fieldText(p, QStringLiteral("CustManNo")).isEmpty())
                setValue(p, "CustManNo", drawNumber(c, QStringLiteral("TAD007"), 2));
            if (marks) {
                setValue(p, "IfReceiveGoodsMan", Variant(true));
                setValue(p, "IfReceiveInvMan", Variant(true));
            }
            p.Post();
            written.emplace_back(&p, "TAD007");
        }
    }
    // The person list is the fallback, which holds because `written` contains just these three
    // tables.
    const auto fieldsOf = [this](const char* table) {
        const QLatin1String t(table);
        return t == QLatin1String("TBD030") ? m_variant.addressFields
               : t == QLatin1String("TAD003") ? m_variant.departmentFields
                                              : m_variant.personFields;
    };
    for (const auto& [ds, table] : written) {
        // The filter comes off first, so that it hides no row from WriteDataSet.
        ds->SetFiltered(false);
        ds->SetFilter(QString());
        WriteDataSet(*ds, QLatin1String(table), QStringLiteral("ID"), fieldsOf(table), 1);
        // The marks this row carries are cleared on the unit's other rows, in this save.
        if (!append) checks::ResetOtherDefaultContacts(QLatin1String(table), *ds);
    }
}

// Inside an open transaction the work simply joins it, and handleNo goes unused. Otherwise it gets
// a scope of its own; if the work throws, commit is not reached.
void TUnitRule::inOperation(int handleNo, const std::function<void()>& work)
{
    TADOConnection& c = *Connection();
    if (c.InTransaction()) {
        work();
        return;
    }
    TOperationScope scope(c, TOperation::OfBill(BlKindNo(), handleNo, {}));
    work();
    scope.commit();
}

// For the customer list mode 0 inserts, mode 1 deletes and inserts, and mode 2 deletes. The
// supplier list is applied with deleteAlways: in each mode its old rows go and the given list is
// inserted. A list of "-1" leaves its table untouched. Customer list "A,B" for two units in mode 1
// gives one delete and four inserts, each insert with a number of its own.
void TUnitRule::WriteUnitClasses(TADOConnection& c, const QStringList& units, const QString& custList, const QString& splList, int mode)
{
    if (units.isEmpty()) return;
    const auto apply = [&](const QString& list, const char* table, const char* unitField, const char* classField, const char* counter,
                           bool deleteAlways) {
        if (list.trimmed() == u"-1") return;
        bills::SqlArgs args;
        // inList puts the unit numbers into args and returns the matching text for the IN clause,
        // so the two must be used together.
        const QString in = inList(units, args);
        if (deleteAlways || mode == 1 || mode == 2)
            bills::execute(c, QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(QLatin1String(table), QLatin1String(unitField), in), args);
        if (!deleteAlways && mode == 2) return;
        for (const QString& cls : keyList(list)) {
            // The "待分类" nodes of the trees are no classes.
            if (cls.contains(u'-')) continue;
            for (const QString& unit : units)
                bills::execute(c,
                               QStringLiteral("INSERT INTO %1 (BlNo, %2, %3) VALUES (:No, :Unit, :Cls)")
                                   .arg(QLatin1String(table), QLatin1String(unitField), QLatin1String(classField)),
                               {{QStringLiteral("No"), Variant(drawNumber(c, QLatin1String(counter), 1).toString())},
                                {QStringLiteral("Unit"), Variant(unit)},
                                {QStringLiteral("Cls"), Variant(cls)}});
        }
    };
    apply(custList, "TAD010", "CustNo", "CustClsNo", "TAD010", false);
    apply(splList, "TAF041", "SplNo", "SplClsNo", "TAF041", true);
}

// Reads CustClassList and SplClassList, which must be set before the call. From the After steps it
// joins the running save.
void TUnitRule::SetUnitClasses(const QStringList& units, int mode)
{
    if (units.isEmpty()) return;
    inOperation(203, [&] { WriteUnitClasses(*Connection(), units, CustClassList, SplClassList, mode); });
}

void TUnitRule::SetUnitsArea(const QStringList& units, const QString& areaNo)
{
    if (units.isEmpty()) return;
    inOperation(203, [&] {
        // A blank area number becomes null, which takes the units out of any area. The unit
        // numbers are added to the same argument list after it.
        bills::SqlArgs args{{QStringLiteral("Area"), nullIfEmpty(areaNo.trimmed())}};
        const QString in = inList(units, args);
        bills::execute(*Connection(), QStringLiteral("UPDATE TAF071 SET ExteriorUnitAreaNo = :Area WHERE CAUnitNo IN (%1)").arg(in), args);
    });
}

void TUnitRule::WriteNameChangeLog(const QString& unitNo, const QString& oldName)
{
    WriteChangeLog(unitNo, oldName, ChangeLogExternalUnit, Connection());
}

} // namespace orvia::modules::customers
