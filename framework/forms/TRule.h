#pragma once
// The business rule of a module: it holds the descriptions of the datasets
// its form shows, reads the bill list and the rows of the listed bills under
// the operator's data rights, checks and numbers bills and saves them, and
// knows no widget: a rule runs with no form at all (the owner form only sees
// the progress window).
//
// A save writes everything in one transaction of the connection, which in
// remote mode is one request the data server runs in one database
// transaction: the rows of every dataset, the save marker (TAF342), the
// approval steps, the state move and the pool hand-over (a queued procedure
// behind the rows) commit together or not at all. The log entry follows.
//
// The hooks run in a fixed order that heirs rely on (see SaveBill). Heirs
// declare their datasets in their constructor.
//
// Descriptions (TDatasetInfo) as the rule reads them: KeyField the key of the
// written table, NumberField the field that carries the bill number (for a
// renumbered dataset the renumbered field), FieldList the fields read and
// written ("*" all), SelectSQL the inner SQL of reads, OrderField the order
// of reads, AggregateText the result-detail template (empty, "NULL", a text
// with one "%s", or "SUM(f);GROUP BY (g)"), FollowedKey the registered key of
// the renumbered dataset a linked one follows, NumberingKind the numbering key
// of a renumbered dataset.

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/TDBReader.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/forms/RuleOwner.h"
#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class TBillNumber;
class TOperationLogByDB;

namespace DatasetKind {
inline constexpr uint8_t Master = 0;
inline constexpr uint8_t Detail = 1;
inline constexpr uint8_t SecondDetail = 2;
inline constexpr uint8_t List = 4;
inline constexpr uint8_t ResultDetail = 5;
inline constexpr uint8_t Renumbered = 6;
inline constexpr uint8_t Linked = 7;
} // namespace DatasetKind

namespace SaveModes {
inline constexpr int Append = 0;
inline constexpr int Modify = 1;
inline constexpr int Delete = 2;
} // namespace SaveModes

class TRule {
public:
    // The generator (may be none) gives the rule its bill kind.
    explicit TRule(TADOConnection* connection, std::unique_ptr<TBillNumber> billNumber = nullptr);
    virtual ~TRule();
    TRule(const TRule&) = delete;
    TRule& operator=(const TRule&) = delete;

    // ---- datasets
    // A key already registered keeps its place and takes the new description.
    void AddDataSet(const Variant& key, const TDatasetInfo& info);
    // The first description of the kind in registration order, or none.
    TDatasetInfo* GetDatasetInfo(uint8_t kind) const;
    // The last description of the kind in registration order, or none.
    TDatasetInfo* GetLastDatasetInfo(uint8_t kind) const;
    TDatasetInfo* DataSetInfo(const Variant& key) const { return m_dataSets.Find(key); }
    std::vector<TADODataSet*> GetDataSets(uint8_t kind) const;
    int DataSetCount() const { return m_dataSets.GetCount(); }

    // ---- the bill
    const QString& BlKindNo() const { return m_blKindNo; }
    void SetBlKindNo(const QString& kind) { m_blKindNo = kind; }
    virtual QString GetBillNoField() { return QStringLiteral("BlNo"); }
    // The master's bill number in its current row; unassigned when none.
    Variant GetBillNo() const;
    QString GetBlProcState() const;
    QString GetBlActState() const;
    virtual bool IsMasterOnly() const { return false; }
    // The number shown for a new bill; unassigned without a generator.
    Variant GetNewBillNo();

    // ---- reading
    // The list under the condition, the operator's data rights first:
    // "(R) AND (condition)". With addToCurrent the condition is joined in
    // front of the current one: "(condition) or (current)", still under R.
    virtual void Query(const QString& condition, bool addToCurrent, bool withRights);
    // The same with a condition whose values are parameters; they are bound
    // on every read of the list until the next query. Joined to the current
    // condition it goes as its literal text.
    void Query(const TSqlCondition& condition, bool addToCurrent, bool withRights);
    // Reads newly saved bills into `target`, joining the condition behind the
    // current one; the list's text follows, under the data rights too.
    virtual void RefreshQuery(const QString& condition, TDataSet& target, bool checkFirst);
    // Reads the rows of the list that the current condition selects and the
    // extra condition narrows into `target`; the current condition stays.
    void ReadListRows(const QString& condition, TDataSet& target);
    // The rows of the marked (or the current) bills of the list.
    virtual void QueryResultDetail();
    const QString& GetCondition() const { return m_condition; }
    void SetCondition(const QString& text) { m_condition = text; }
    virtual QString GetCustomCondition(const QString& periodList) { return QStringLiteral(" 1=1 "); }
    // The condition of a "my bills" selection: its period part and its
    // operator part (the approval selections of the kind, `selections` as
    // LoadApplyRegList fills it) when `periodList` (selection name, the
    // given-dates flag, months back, from and to as yyyy-MM-dd, by commas)
    // has more than four items, each " 1=1 " otherwise, and the custom
    // condition; each part bracketed, joined by AND, its values parameters.
    TSqlCondition GetPeriodCondition(const QString& blKindNo, const QString& billNoField, const Variant& operatorValue,
                                     const QString& periodList, TDataSet& selections);
    // The operator's data-right condition for the kind, built once; its
    // values are parameters that the rule's reads bind, so the conditions
    // that carry it (GetCondition) are read back through this rule.
    QString GetPopeCondition();
    int GetQueryHandleNo();
    // The result-detail statement of a description's template ("NULL" when
    // the plain key-list read applies).
    static QString BuildResultDetailSQL(const TDatasetInfo& description, const QString& templateText,
                                        TADOConnection* connection);

    // ---- checks
    // Raises "<label>字段值不允许重复！" for the first field another row has.
    void CheckUniqueFields(const QString& fieldList);
    // Whether a check or audit operation may act on the bill now.
    bool CheckApprovalAction(const QString& billNo, int handleNo);
    // Builds the steps of the bills that may get them; true when one got new steps.
    bool RebuildApprovalList(const QString& billNoList);
    // Builds the approval steps of the kind's bills that wait in "STA" or
    // "INS" again from the kind's current flow (one transaction).
    void RefreshApprovalByBlKind(const QString& blKindNo);
    void CheckConstrain();

    // ---- saving
    // 0 append, 1 modify, 2 delete; any other mode opens (and commits) an
    // empty transaction for DoSave heirs. Failures roll back, are logged and
    // raised again.
    void SaveBill(int mode);
    uint8_t SaveMode = 0;
    // The operation handle a save of the mode needs (0 append, 1 modify, 2
    // delete); the form gives the handles of its actions. With a handle set,
    // a save by an operator other than the super user first asks the rights
    // again: an operator who does not hold the handle is refused, and his
    // data range and dates are checked inside the save (CheckConstrain).
    void SetSaveHandle(int mode, int handleNo);
    int SaveHandle(int mode) const;

    // The decision tables of the pool hand-over and of posting.
    virtual bool CanPutToPool(const QString& blKindNo, const QString& state);
    virtual bool CanOutAccount(const QString& blKindNo, const QString& state);
    virtual bool UseBillFlow() { return true; }
    virtual int GetWriteMode() { return 1; }

    void WriteOperationLog(const Variant& blKindNo, const Variant& billNo, const Variant& operation, const Variant& note);

    // ---- progress, phrases, dates
    void ShowProgress(const QString& text, int maximum, int position);
    void HideProgress();
    // The owner form's message services, on its window (MessageBox) or as the
    // application's box; a rule working without a form shows nothing and
    // answers 0.
    int MessageBox(const QString& text, const QString& caption, unsigned flags, int kind = 0);
    int AppMessageBox(const QString& text, const QString& caption, unsigned flags, int kind = 0);
    void ShowMessage(const QString& text, int kind = 0);
    QString GetPhrase(const Variant& phraseNo) const;
    static QString GetDateTimeText(const DateTime& value);
    static QString GetDateText(const DateTime& value);

    // ---- what the form fills before a save
    Variant HandleNo, LoginID, ObjectNo, ComNo, DeptNo, EmpNo, CustNo, Money, BillDatetime, OperationType;
    bool CheckConstrainFlag = false;
    bool LimitedEdit = false;
    bool MayRestartApproval = false;
    QString OperatorNo; // the operator's employee number
    IRuleOwner* OwnerForm = nullptr;
    // The comma list of the keys of the marked list rows; none: no marks.
    std::function<QString()> SelectedKeysEvent;
    // (name, value) pairs heirs collect.
    std::vector<std::pair<QString, QString>> BillCheckStates;
    void AddBillCheckState(const QString& name, const QString& value) { BillCheckStates.emplace_back(name, value); }

    // Runs inside the save's transaction behind its rows and log entry, with
    // the bill's number: what a caller writes that must stand or fall with the
    // bill (the mapping of a bill taken over from outside). A caller sets it
    // for its own saves and clears it afterwards.
    std::function<void(const QString& billNo)> OnBeforeCommit;

    // Told every step of a save by its name, hooks included (a test seam).
    std::function<void(const QString&)> OnStep;

    TADOConnection* Connection() const { return m_connection; }
    TBillNumber* BillNumber() const { return m_billNumber.get(); }

protected:
    // ---- the save sequence
    virtual void DoSave(int mode);
    virtual void AppendSave();
    virtual void EditSave();
    virtual void DeleteSave();

    // ---- hooks, empty in the base
    virtual void BeforeSaveBill() {}
    virtual void BeforeSave() {}
    virtual void BeforeEditSave() {}
    virtual void BeforeDeleteSave() {}
    virtual void SetNewBillNo(const Variant& number) {}
    virtual void BeforeAppendPost() {}
    virtual void AfterAppendPost() {}
    virtual void BeforeEditPost() {}
    virtual void AfterEditPost() {}
    virtual void BeforeSaveDetail(TADODataSet& dataSet) {}
    virtual void AfterSaveDetail(TADODataSet& dataSet) {}
    // The base removes the bill's per-bill rows (TAF310); heirs extend it.
    virtual void BeforeDeleteBill();
    virtual void AfterDeleteSave() {}

    // ---- pieces of the sequence heirs may call
    // Opens the save's transaction unless it is open already.
    // Opens the save's transaction with its operation (TOperationScope.h):
    // the kind, the handle of the save's mode and the bill (`billNo`, or the
    // master's number).
    void OpenTransaction(const QString& billNo = QString());
    bool TransactionOpen() const { return m_transaction.has_value(); }
    void WriteDataSet(TADODataSet& dataSet, const QString& tableName, const QString& keyField,
                      const QString& fieldList, int mode);
    void WriteDescription(TDatasetInfo& info);
    // Every row of the dataset gets the value, through a clone (the shown
    // dataset does not scroll).
    static void SetFieldValueAll(TDataSet& dataSet, const QString& fieldName, const Variant& value);
    void GetDetailNumbers(TDatasetInfo& description, uint8_t numberingKind);
    static void AssignNewNumbers(TDatasetInfo& description);
    static void ApplyNumberMap(const TDatasetInfo& renumbered, TDatasetInfo& linked);
    // Deletes the rows of the keys (a comma list, trailing comma allowed),
    // each key a parameter of the statement.
    void DeleteRowsByKeys(const TDatasetInfo& description, const QString& keyList);
    // The bill's files and its remarks, dropped with its delete in the delete's batch.
    void DeleteTAF310Rows(const QString& blKindNo, const QString& billNo);
    void DeleteBillRemarks(const QString& blKindNo, const QString& billNo);
    void step(const QString& name) const
    {
        if (OnStep) OnStep(name);
    }

private:
    void queueFinish(int mode, const QString& billNo);
    void checkSaveRight(int mode);
    int m_saveHandles[3] = {0, 0, 0};
    void writeMarker(const QString& billNo);
    void writeDetails(const QString& billNo);
    // The renumbered and linked datasets, the kinds in that order.
    void writeNumbered(uint8_t first, uint8_t second);
    QString masterNumberText() const;
    void read(TDatasetInfo& info, const QString& condition);
    // Reads the description's rows under the condition into a dataset,
    // the rights' parameters bound.
    void readInto(TDataSet& target, const TDatasetInfo& info, const QString& condition) const;

    TADOConnection* m_connection;
    std::unique_ptr<TBillNumber> m_billNumber;
    std::unique_ptr<TOperationLogByDB> m_log;
    QString m_blKindNo;
    QString m_condition;
    std::optional<TSqlCondition> m_popeCondition;
    std::optional<TSqlCondition> m_queryCondition;
    bool m_keepQueryCondition = false;
    // Gives the rights' parameters their values after the dataset took its text.
    void bindRights(TDataSet& dataSet) const;
    // Whether the text holds a parameter of the condition (":name" as a whole word).
    static bool namesParameters(const QString& text, const TSqlCondition& condition);
    std::vector<std::unique_ptr<TDatasetInfo>> m_owned;
    TDatasetArray m_dataSets;
    std::optional<TADOTransaction> m_transaction;
};

// The data-right condition of an operator for a bill kind and handle: "1=1"
// when he is not restricted. Raises when the restriction cannot be read: a
// restriction that fails to load never reads as none. Without a builder set
// the rule builds the operator's condition from the data module's rights
// (BuildPopeCondition); a builder set here stands in for it (a test seam).
using PopeConditionBuilder = std::function<QString(const QString& blKindNo, int handleNo)>;
void SetPopeConditionBuilder(PopeConditionBuilder builder);

} // namespace orvia
