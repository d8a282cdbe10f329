#pragma once
// The dialog through which a bill form pulls the rows of upstream bills into
// the bill being entered (a goods receipt takes purchase-order rows): the
// source bills that match the condition and the operator's data rights above
// (`DBGridEh1` on `ImportMaster`), the rows of the current source with a tick
// each below (`DBGridEh2` on `ImportDetailEx`), and on "确定" the source's
// master fields and the ticked rows copied into the bill through the caller's
// field maps.
//
//     TvqImportDialog dlg(form);
//     dlg.MasterSQL = "SELECT * FROM VBB001 WHERE BlProcStateNo = 'REA'";
//     dlg.DetailSQL = "SELECT * FROM VBB002";
//     dlg.LinkFields = "BlNo";
//     dlg.MasterSourceFields = "ComNo,BlNo";  dlg.MasterTargetFields = "ComNo,ShiftToBN";
//     dlg.DetailSourceFields = "PrdWithinNo,Num,RowMark";
//     dlg.DetailTargetFields = "PrdWithinNo,Num,ShiftToBlRowMark";
//     dlg.TargetMaster = &master;  dlg.TargetDetail = &detail;  dlg.SetRule(rule);
//     dlg.PrepareImport();
//     dlg.SetSourceBlKindNo("TBB001");
//     if (dlg.ShowModal() == mrOk) ...   // the bill's datasets hold the rows
//
// The source list is read under the caller's condition and the operator's
// rights for the source kind, both bracketed, with every value a parameter.
// Before the copy the operation constraint of the chosen source is tested; a
// refusal stops the import with its message and copies nothing, and a copy
// that fails leaves the bill's datasets as they were.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/TDBReader.h"
#include "framework/forms/import/ImportRows.h"
#include "framework/forms/query/TvqMasterDetailQueryDialog.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace orvia {

class TPickDialog;
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
class TvqLookUpTreeView;
class TvqDM;

class TvqImportDialog : public TvqMasterDetailQueryDialog {
    Q_OBJECT
public:
    // The query kinds of the rights and query controls.
    enum QueryKind { qkCompany = 0, qkDept = 1, qkEmp = 2, qkOperType = 3 };

    explicit TvqImportDialog(QWidget* parent = nullptr);
    ~TvqImportDialog() override;

    // --- what the caller sets (comma lists unless said otherwise) -----------------
    QString MasterSQL;          // inner SQL of the source bill list
    QString MasterFields;       // fields DBGridEh1 shows
    QString MasterSourceFields; // source master fields copied into the bill ...
    QString MasterTargetFields; // ... into these master fields, position by position
    QString DetailSQL;          // inner SQL of the source rows
    QString DetailFields;       // fields DBGridEh2 shows
    QString DetailSourceFields; // source row fields copied into each new bill row ...
    QString DetailTargetFields; // ... into these row fields
    QString LinkFields;         // fields tying a source row to its source bill
    QString MasterKeyField;
    QString BlNoField = QStringLiteral("BlNo");
    QString BlKindNoField = QStringLiteral("BlKindNo");
    QString ProductField = QStringLiteral("PrdWithinNo");
    QString MasterLabelTable, DetailLabelTable;
    TDataSet* TargetMaster = nullptr;
    TDataSet* TargetDetail = nullptr;
    // Rows of a newly shown source bill start ticked.
    bool CheckAllOnScroll = true;
    // The connection of ImportMaster and ImportDetail; none: the data module's.
    void SetConnection(TADOConnection* connection);

    // Splits the field maps, makes the readers and opens both lists empty.
    virtual void PrepareImport();

    // --- source kinds, rights and query controls -----------------------------------
    // One kind, or several separated by commas.
    void SetSourceBlKindNo(const QString& kinds);
    const QString& SourceBlKindNo() const { return m_sourceKinds; }
    void AddQueryCombo(TvqDBLookUpComboBox2* combo, int kind);
    void AddQueryLookUp(TvqLookUpComboBox2* combo, int kind);
    void AddQueryTree(TvqLookUpTreeView* tree, int kind);
    // Source-list fields of a query kind: for the constraint test, for the rights.
    void AddQueryField(int kind, const QString& fieldName);
    void AddRightsField(int kind, const QString& fieldName);
    // "ComFNm=..;DeptFNm=..;EmpFNm=..;OperTypeFNm=.." of the rights fields, or empty.
    QString GetRightsFieldMap() const;
    // The operator's rights over the source list, bracketed; kept until the kinds change.
    const TSqlCondition& BuildRightsCondition();
    void ResetRightsCondition();
    // 202 for a kind whose object is of type 1, 104 for type 3, else -1.
    int GetSourceHandleNo(const QString& kind) const;
    // Limits the registered query controls to what the operator may see for the kind.
    void LimitQueryControls(const QString& kinds);
    static QString GetQueryKeyName(int kind);
    // 0 for "ComFNm" and any unknown key, 1 "DeptFNm", 2 "EmpFNm", 3 "OperTypeFNm".
    static int GetQueryKindOfKey(const QString& key);

    // --- the lists ------------------------------------------------------------------------
    TADODataSet ImportMaster;
    TADODataSet ImportDetail;
    // The working copy of the rows, with the tick "check" first.
    TDataSet ImportDetailEx;
    TDBGrid* DBGridEh2;
    QGroupBox* SelectGroup;
    QPushButton* SelPrdBtn;
    QPushButton* btnActionImport;
    QPushButton* btnActionCancel;
    QAction* ActionImport;
    QAction* ActSelPrd;
    QAction* ActionSelectAll;
    QAction* ActionCannotSel;

    // Reads the source list under the condition and the rights.
    void RunQuery(const TSqlCondition& condition);
    // The rows of the current source bill (after a move in the source list).
    virtual void LoadSourceRows();
    // Another statement for the source rows (the same columns), read again for the current source bill.
    void ChangeDetailSQL(const QString& sqlText);
    int SelectedCount() const { return m_selectedCount; }
    // Toggles the tick of the current row (a click in the check column).
    void ToggleCurrentRow();
    // A click on the check title: ticks all rows, the next one unticks all.
    void CheckTitleClick();
    // 0 all rows, 1 ticked, 2 unticked.
    void SetSelectIndex(int index);
    int SelectIndex() const;
    // Ticks exactly the rows of the chosen products (the product choice's OK).
    void ApplyProductChoice(const QStringList& chosen);
    const QStringList& AllProducts() const { return m_allProducts; }
    const QStringList& ChosenProducts() const { return m_chosenProducts; }
    // Ticks every row and returns how many changed.
    static int SetAllChecks(TDataSet& dataSet, bool value);
    // The import ("确定"): the checks, then the copy; OK closes the dialog.
    virtual void Import();
    // TxSum rounded to cents on every row whose amounts are not whole cents or
    // do not add up; setting it lets the bill form recompute the row.
    static void NormalizeAmounts(TDataSet& dataSet);

protected:
    void FormCreate() override;
    void FormShow() override;
    bool IsConditionPopup() const override { return true; }
    void Query() override;

    // The first step of the import: a chosen row, the constraint test.
    virtual void CheckImport();
    // The copy into the bill: the master fields, then the chosen rows.
    virtual void DoImportMaster();
    // Further rows a heir copies into the bill with the chosen ones, all
    // undone with them when a copy fails.
    virtual void ImportFurtherRows(import::TargetUndo& undo) {}
    // A move in the source list (the rows of the new current bill in the base).
    virtual void MasterScrolled() { loadRowsAfterScroll(); }
    // A sort by a title of the rows numbers them again in the new order.
    void RenumberAfterDetailSort();
    // Runs the steps of an import: a failure is shown as "操作失败：" with its
    // message and keeps the dialog open; success closes it with OK.
    void RunImport(const std::function<void()>& steps);
    // Runs work whose errors the user is shown (handlers of moves and clicks).
    void Reported(const std::function<void()>& work);
    virtual void CheckAllRows(TDataSet& dataSet, int& count);
    virtual void UncheckAllRows(TDataSet& dataSet, int& count);
    virtual bool CanImportRow(TDataSet& sourceRow, TDataSet& target) { return true; }
    // "确定" is offered: with a ticked row, unless a source may come over without rows.
    virtual bool ImportAllowed() const { return m_selectedCount > 0; }
    virtual void SetImportDisplayLabels(TDataSet& dataSet, const QString& table);
    virtual QString GetMasterLabelTable() { return MasterLabelTable; }
    virtual QString GetDetailLabelTable() { return DetailLabelTable; }
    // Whether TargetDetail already holds the current row of ImportDetailEx.
    virtual bool IsRowImported();
    virtual QString GetSelectFilter() const;
    virtual void RegisterQueryControls() {}
    virtual QString GetDefaultSourceBlKindNo() { return {}; }
    virtual void RegisterQueryFields() {}
    virtual void RegisterRightsFields() {}
    // 1 hides the source list when it is shown; 2 collapses the rows when they are not.
    virtual void HideGridPanel(int kind);
    // The readers and the empty opens of PrepareImport.
    virtual void PrepareReaders();
    // The operation-constraint test of the chosen source bill.
    void CheckTransferConstraint();
    // Rebuilds ImportDetailEx from ImportDetail.
    virtual void RebuildDetailCopy();
    // Hides every field of the dataset but "check" that the list does not hold.
    static void ShowOnlyFields(TDataSet& dataSet, const QString& fields);
    static void FormatAmounts(TDataSet& dataSet);
    // Reads a list through a reader with a condition whose values are parameters.
    static void ReadList(TADODataSet& dataSet, TDBReader& reader, const TSqlCondition& condition,
                         const QString& order = {});
    // The condition on the link fields of the current row of `source`.
    TSqlCondition LinkCondition(TDataSet& source, const QStringList& links) const;
    // Copies the mapped fields of `source`'s current row into `target`'s, read-only lifted.
    static void CopyFields(TDataSet& source, const QStringList& from, TDataSet& target, const QStringList& to);
    bool ProductChoice() const { return m_productChoice; }
    // The connection of the lists: the caller's, else the data module's.
    TADOConnection* DataConnection() const;
    void loadRowsAfterScroll();
    void CollectProducts(TDataSet& dataSet);
    void ChooseProducts();

    QStringList m_masterSource, m_detailSource, m_masterTarget, m_detailTarget;
    TDBReader m_masterReader, m_detailReader;
    int m_selectedCount = 0;
    // Set while a list is opened whose scroll must not read the rows.
    bool m_quietMaster = false;
    struct QuietMaster {
        explicit QuietMaster(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
        ~QuietMaster() { m_flag = m_was; }
        bool& m_flag;
        bool m_was;
    };
    std::vector<Event<TDataSet&>::Connection> m_links;
    TvqDM& module() const;
    QString productOfCurrent() const;

private:
    void buildPanel();
    void filterRows();

    struct QueryControl {
        QString key;
        TvqDBLookUpComboBox2* dbCombo = nullptr;
        TvqLookUpComboBox2* combo = nullptr;
        TvqLookUpTreeView* tree = nullptr;
    };
    std::vector<QueryControl> m_queryControls;
    QStringList m_queryFieldMap;
    QStringList m_rightsFieldMap;
    bool m_rightsFieldsRegistered = false;
    QString m_sourceKinds;
    bool m_limitsApplied = false;
    bool m_rightsBuilt = false;
    TSqlCondition m_rights{QStringLiteral("ImpR")};
    bool m_severalKinds = false;
    bool m_checkTitleChecks = true;
    bool m_productChoice = false;
    QStringList m_allProducts, m_chosenProducts;
    TADOConnection* m_connection = nullptr;
    QButtonGroup* m_selectButtons = nullptr;
    QPointer<TPickDialog> m_productDialog;
    QString m_structure;
};

} // namespace orvia
