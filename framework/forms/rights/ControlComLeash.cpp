/*
 * Narrows the lookup controls of an open form to what its operator may use. FillComValue finds the
 * component names for the form code and handle, gets the operator's four lists through a
 * permission object, and hands each list to the control of that name. Two process-wide statics
 * carry state between calls: the lists last read, and the companies stored by LoadAllowedComList.
 * The company check on an edited bill asks the second, so it can refuse a bill only after
 * LoadAllowedComList has run for the same operator, data module and object.
 */
#include "framework/forms/rights/ControlComLeash.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/rights/ComLeashPairLists.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QRegularExpression>

#include <optional>

namespace orvia {

namespace {

// The GetFormState value in which limitCompany checks the bill's company and leaves the combo's
// value alone.
constexpr int EditState = 2;

// The four lists last read, and for whom: a list read for one operator,
// object and handle never serves another.
struct LeashLists {
    TvqDM* dataModule = nullptr;
    int loginId = -1;
    int objectNo = 0;
    int handleNo = -1;
    // Tells a list that was read and came back empty from one never read; while it is false
    // listsFor takes no match, whatever the other keys hold.
    bool read = false;
    QString companies, departments, employees, operationTypes;
};

// The companies of the last LoadAllowedComList call. nullopt: no company
// restriction.
struct AllowedCompanies {
    TvqDM* dataModule = nullptr;
    int loginId = -1;
    int objectNo = 0;
    // While this is false companyPasses lets the bill through; the default state and a load that
    // failed look the same here.
    bool loaded = false;
    std::optional<QStringList> companies;
};

LeashLists& leashLists()
{
    static LeashLists lists;
    return lists;
}

AllowedCompanies& allowedCompanies()
{
    static AllowedCompanies allowed;
    return allowed;
}

struct ControlNames {
    QString company, department, employee, operationType;
};

// Names left empty mean "no such control": handle 0 fills just company and business type, the
// special handles just company and department, and an unlisted handle nothing, which ends
// FillComValue before any list is read.
ControlNames controlNames(const QString& formCode, int handleNo)
{
    ControlNames n;
    switch (handleNo) {
    case 201: case 203: case 283:
        n = {FindPairValue(formCode, EntryComPairs()), FindPairValue(formCode, EntryDeptPairs()),
             FindPairValue(formCode, EntryEmpPairs()), FindPairValue(formCode, EntryOperTypePairs())};
        break;
    case 104: case 202: case 216: case 260:
        n = {FindPairValue(formCode, QueryComPairs()), FindPairValue(formCode, QueryDeptPairs()),
             FindPairValue(formCode, QueryEmpPairs()), FindPairValue(formCode, QueryOperTypePairs())};
        break;
    case 0:
        n.company = FindPairValue(formCode, HandleZeroComPairs());
        n.operationType = FindPairValue(formCode, HandleZeroOperTypePairs());
        break;
    case 266: case 267: case 268: case 285:
        n.company = FindPairValue(formCode, SpecialComPairs());
        n.department = FindPairValue(formCode, SpecialDeptPairs());
        break;
    default:
        break;
    }
    return n;
}

TvqDM* dataModuleOf(const TvqRootForm& form) { return form.DataModule() ? form.DataModule() : TvqDM::Instance(); }

TPermission* permissionOf(const TvqRootForm& form)
{
    if (form.Permission) return form.Permission.get();
    TvqDM* dm = dataModuleOf(form);
    return dm ? dm->Permission.get() : nullptr;
}

// The result refers to a static that the next read for another key overwrites, so use it at once
// and do not keep it. There is one slot: alternating between two handles reads the lists anew each
// time.
const LeashLists& listsFor(const TvqRootForm& form, int handleNo)
{
    LeashLists& cached = leashLists();
    TPermission* permission = permissionOf(form);
    const int objectNo = GetFormObjectNo(form);
    // A form opened for no object has no restriction to read.
    if (!permission || objectNo == 0) {
        static const LeashLists none;
        return none;
    }
    TvqDM* dm = dataModuleOf(form);
    const int loginId = permission->LoginInfo.LoginID;
    if (cached.read && cached.dataModule == dm && cached.loginId == loginId && cached.objectNo == objectNo &&
        cached.handleNo == handleNo)
        return cached;
    // Filled apart from the cache, so an exception from GetLeashLists leaves the earlier lists and
    // their keys matching each other.
    LeashLists fresh;
    permission->GetLeashLists(objectNo, handleNo, fresh.companies, fresh.departments, fresh.employees, fresh.operationTypes);
    fresh.dataModule = dm;
    fresh.loginId = loginId;
    fresh.objectNo = objectNo;
    fresh.handleNo = handleNo;
    fresh.read = true;
    cached = fresh;
    return cached;
}

bool inEditState(TvqRootForm& form)
{
    const auto* input = qobject_cast<TvqBaseInputForm*>(&form);
    return input && input->GetFormState() == EditState;
}

// Whether the company of an edited bill passes: only a list loaded for this
// operator and the form's object is asked.
bool companyPasses(const TvqRootForm& form, const QString& comNo)
{
    // The handle is not part of the match: the list loaded last for this object counts, whichever
    // handle it was loaded for.
    const AllowedCompanies& allowed = allowedCompanies();
    TPermission* permission = permissionOf(form);
    if (!allowed.loaded || !permission || allowed.loginId != permission->LoginInfo.LoginID ||
        allowed.dataModule != dataModuleOf(form) || allowed.objectNo != GetFormObjectNo(form))
        return true;
    return IsComInList(comNo);
}

// A combo bound to a record takes the first item only while that record is
// being entered or edited: a browsed bill is never put into edit by it.
bool mayWriteValue(TvqDBLookUpComboBox2& combo)
{
    if (!combo.DataSource()) return true;
    TDataSet* ds = combo.DataSource()->DataSet();
    return ds && (ds->State() == dsInsert || ds->State() == dsEdit);
}

void limitCompany(TvqRootForm& form, QObject* control, const QString& companies)
{
    if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(control)) {
        // A disabled combo is left out altogether: no company check, no new limits, no first item.
        if (!combo->isEnabled()) return;
        const bool editing = inEditState(form);
        // Checked before the limits change and before FillComValue reaches the other controls, so
        // a refusal leaves them all untouched.
        if (editing && !companyPasses(form, combo->CurrentValue()))
            throw Exception(QStringLiteral("你无编辑该单据的公司约束！"));
        if (!companies.isEmpty())
            combo->SetLimitIDs(companies);
        else
            combo->Reload();
        // Runs after the limits are set, so that the first item comes from the narrowed list. A
        // value already chosen is kept.
        if (!editing && combo->CurrentValue().isEmpty() && mayWriteValue(*combo)) combo->SelectIndex(0);
    } else if (auto* plain = qobject_cast<TvqLookUpComboBox2*>(control)) {
        plain->setLimitIDs(companies);
    }
}

// Department, employee and business-type lists fill empty limits only; the
// lookup tree takes departments alone.
void limitOther(QObject* control, const QString& ids, bool treeServed)
{
    // Since limits already present are kept, a second FillComValue with another handle does not
    // change them; the first list that was not empty stays.
    if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(control)) {
        if (combo->LimitIDs().isEmpty()) combo->SetLimitIDs(ids);
    } else if (auto* plain = qobject_cast<TvqLookUpComboBox2*>(control)) {
        if (plain->LimitIDs().isEmpty()) plain->setLimitIDs(ids);
    } else if (auto* tree = qobject_cast<TvqLookUpTreeView*>(control); tree && treeServed) {
        if (tree->LimitIDs().isEmpty()) tree->SetLimitIDs(ids);
    }
}

// Decides whether a company number goes into the filter bare or quoted: "12" and "-3" go bare,
// while "A1", "1.5" and "+3" are quoted.
bool isPlainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    return number.match(text).hasMatch();
}

} // namespace

QString FindPairValue(const QString& key, const QString& pairList)
{
    // A run of commas and blanks counts as one separator, so a pair cannot have an empty
    // component: in "A,,B,x" the key "A" yields "B". In "A, cmbX, B, cmbY" the key "B" yields
    // "cmbY", and a key that is the last item yields an empty text.
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList items = pairList.split(separators, Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i] == key) return i + 1 < items.size() ? items[i + 1] : QString();
    return QString();
}

QObject* FindFormComponent(QWidget& form, const QString& name)
{
    // FindPairValue answers a null string for an absent key, and findChildren takes a null name as
    // a match for every child; without this test some unrelated child would be limited.
    if (name.isEmpty()) return nullptr;
    const QList<QObject*> found = form.findChildren<QObject*>(name);
    return found.isEmpty() ? nullptr : found.last();
}

int GetFormObjectNo(const TvqRootForm& form) { return form.LeashObjectNo(); }

void FillComValue(TvqRootForm& form, const QString& formCode, int handleNo)
{
    const ControlNames names = controlNames(formCode, handleNo);
    // Forms without an entry in the pair lists stop here, which spares them the reading of the
    // lists.
    if (names.company.isEmpty() && names.department.isEmpty() && names.employee.isEmpty() && names.operationType.isEmpty())
        return;
    // Without a permission object or object number the lists are empty, yet the controls are still
    // visited: an enabled company combo reloads and may take its first item.
    const LeashLists& lists = listsFor(form, handleNo);
    if (QObject* c = FindFormComponent(form, names.company)) limitCompany(form, c, lists.companies);
    if (QObject* c = FindFormComponent(form, names.department)) limitOther(c, lists.departments, true);
    if (QObject* c = FindFormComponent(form, names.employee)) limitOther(c, lists.employees, false);
    if (QObject* c = FindFormComponent(form, names.operationType)) limitOther(c, lists.operationTypes, false);
}

void SetFormLeash(TvqRootForm& form, const QString& formCode, int handleNo) { FillComValue(form, formCode, handleNo); }

QString LoadAllowedComList(int loginId, int objectNo, int handleNo, TvqDM* dataModule)
{
    TvqDM* dm = dataModule ? dataModule : TvqDM::Instance();
    if (!dm) throw Exception(QStringLiteral("没有数据模块。"));
    TADOStoredProc proc;
    proc.SetConnection(&dm->DBConn);
    proc.SetProcedureName(QStringLiteral("GetComList;1"));
    TParameters& p = proc.Parameters();
    // Needs the connection and the procedure name set above; it fetches the parameters that
    // ParamByName then looks up.
    p.Refresh();
    p.ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
    p.ParamByName(QStringLiteral("@ObjectNo")).SetValue(objectNo);
    p.ParamByName(QStringLiteral("@handleNo")).SetValue(handleNo);
    p.ParamByName(QStringLiteral("@Success")).SetValue(Variant::null());
    AllowedCompanies& allowed = allowedCompanies();
    // The old companies go before the procedure runs. If Open or the reading below throws,
    // `loaded` stays false and no company of an earlier operator or object is left behind.
    allowed = AllowedCompanies();
    proc.Open();
    const Variant success = p.ParamByName(QStringLiteral("@Success")).Value;
    AllowedCompanies fresh;
    fresh.dataModule = dm;
    fresh.loginId = loginId;
    fresh.objectNo = objectNo;
    fresh.loaded = true;
    QString condition;
    // Only an answer that says "not restricted" restricts nothing; one that
    // cannot be read restricts to the rows it brought.
    if (success.isEmpty() || success.toInt() == 0) {
        QStringList companies, terms;
        TField& comNo = proc.FieldByName(QStringLiteral("ComNo"));
        for (proc.First(); !proc.Eof(); proc.Next()) {
            const QString com = comNo.AsString().trimmed();
            // A blank number would leave "ID = " without a value and spoil the whole condition.
            if (com.isEmpty()) continue;
            companies << com;
            // Rows " 3 ", "" and "5" give the companies 3 and 5 and the filter "ID = 3 or ID = 5".
            terms << QStringLiteral("ID = ") + (isPlainNumber(com) ? com : sql::quotedLiteral(com));
        }
        // An empty filter means "not restricted" to the caller, so a restriction without companies
        // must be written as a condition that no row meets.
        condition = terms.isEmpty() ? QStringLiteral("1=0") : terms.join(QStringLiteral(" or "));
        // Set even when no company was found: an empty list refuses every company in IsComInList,
        // whereas nullopt admits every one.
        fresh.companies = companies;
    }
    proc.Close();
    // Stored only once all rows are read, so a half-read list is never asked.
    allowed = fresh;
    return condition;
}

// Compares text, not numbers: "3 " matches a loaded "3", but "03" does not. Before any load the
// answer is true.
bool IsComInList(const QString& comNo)
{
    const AllowedCompanies& allowed = allowedCompanies();
    return !allowed.companies || allowed.companies->contains(comNo.trimmed());
}

// Afterwards FillComValue reads its lists again by itself, but the company check passes every bill
// until LoadAllowedComList is called again.
void ForgetLeashLists()
{
    leashLists() = LeashLists();
    allowedCompanies() = AllowedCompanies();
}

// Goes by the limits the lookup holds now, so set them first. When no row is admitted the lookup
// keeps its value.
void ChooseFirstPermittedCompany(TvqLookUpComboBox2& companies, TADOConnection& connection)
{
    TADODataSet first;
    first.SetConnection(&connection);
    first.SetCommandText(QStringLiteral("SELECT ComNo FROM TAF022 WHERE StopUseState = 1 ORDER BY ComCode"));
    first.Open();
    for (first.First(); !first.Eof(); first.Next()) {
        const QString company = first.Fields(0).AsString().trimmed();
        if (!companies.IsInLimitIDs(company)) continue;
        companies.SetValue(company);
        return;
    }
}

} // namespace orvia
