#pragma once
// A record page of the personal management window: one employee's rows of
// one personal record table in an editable grid. "设置" starts editing,
// rows are added, changed and deleted in memory, and "保存" writes them all
// in one checked transaction (or "取消" drops them all). A page writes its
// table directly; its checks are its own. The eight pages differ only in
// their table, columns, checks and the start date they propose for a new
// row: each is a row of RecordPageKinds() and a heir that names it.

#include "framework/forms/TvqStandardForm.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"
#include "platform/ui/DataSource.h"

#include <vector>

class QMenu;
class QWidget;

namespace orvia {
class TAction;
class TActionList;
class TDBGrid;
class TGridColumnAutoFit;
} // namespace orvia

namespace orvia::modules::organisation {

// How a grid column is edited.
enum class TPageEditor { Text, Lookup, Check, Choice };

struct TPageColumn {
    const char* field;
    int chars;                     // display width in characters; 0: hidden
    TPageEditor editor = TPageEditor::Text;
    const char* code = nullptr;    // a lookup's dispatch code, or a choice's items ("男\t1|女\t0")
};

// "The field is blank" refuses the row with the message.
struct TPageCheck {
    const char* field;
    const char* message;
};

struct TRecordPageKind {
    const char* code;      // the table and the numbering key
    const char* view;      // the captions of the columns
    const char* empField;  // the employee column
    const char* select;    // the columns read
    const char* order;     // "" for none
    std::vector<TPageColumn> columns;
    std::vector<TPageCheck> checks;
    const char* startField = nullptr; // with stopField: the stop may not be before the start
    const char* stopField = nullptr;
    bool stateDefaultsFalse = false;  // an empty stopusestate becomes false before the checks
    const char* blankFields;          // a row with all of them blank is dropped at save
    const char* falseField = nullptr; // ... and this one false or null
    const char* defaultFrom = nullptr; // the last row's date a new row's start follows
    const char* defaultTo = nullptr;
    bool defaultNextMonth = true;      // one calendar month after it
};

const std::vector<TRecordPageKind>& RecordPageKinds();
const TRecordPageKind* FindRecordPageKind(QStringView code);

class TPersonManageForm : public TvqStandardForm {
    Q_OBJECT
public:
    enum EditMode { Browse = 0, Deleted = 2, Editing = 3 };

    TPersonManageForm(const TRecordPageKind& kind, QWidget* parent = nullptr);
    ~TPersonManageForm() override;
    const TRecordPageKind& Kind() const { return m_kind; }

    void SetPageKeys(const QString& numberKey, const QString& viewName);
    // Reloads the page for the employee (empty: every row of the table);
    // pending changes are dropped.
    void SetPageEmployee(const QString& empNo);
    const QString& PageEmployee() const { return m_empNo; }
    int GetNextRecordID();
    void UpdatePageActions();

    bool Browsing() const { return m_browsing; }
    int Mode() const { return m_editMode; }
    const QString& DefaultStartDate() const { return m_defaultStart; }
    const QString& SortDirection() const { return m_sortDirection; }

    TADODataSet datasetMaster;
    TDataSource datasourceMaster;
    TDBGrid* MasterGrid = nullptr;
    QWidget* PanelBack = nullptr;
    QMenu* PopupMenu1 = nullptr;
    TActionList* Actions = nullptr;
    TAction* actEdit = nullptr;
    TAction* actDelete = nullptr;
    TAction* actPost = nullptr;
    TAction* actCancel = nullptr;
    TAction* ActExit = nullptr;

    // The steps of a save, each of them on its own for the window and the tests.
    virtual bool CheckRecordRow();
    virtual void LoadEmployeeRecords();
    virtual void RemoveBlankRows();
    virtual void PrepareNewRecordRow();

    // "保存": true when written.
    bool PostPage();
    void MasterGridTitleButtonClick(const QString& fieldName);

protected:
    void FormShow() override;

private:
    void buildLayout();
    void applyPageRights();
    void layOutColumns();
    void setGridEditing(bool on);
    void startEditing();
    void deleteRow();
    void cancelPage();
    void rowInserted();
    bool blank(const char* field) const;
    // The object the record pages are checked under, or -1.
    int recordObject() const;

    const TRecordPageKind& m_kind;
    QString m_empNo;
    QString m_numberKey;
    QString m_viewName;
    QString m_defaultStart;
    bool m_browsing = true;
    int m_editMode = Browse;
    QString m_sortDirection = QStringLiteral("UP");
    std::vector<Event<TDataSet&>::Connection> m_events;
    // Fits the columns to their titles and the rows shown after each load (a child of the grid).
    TGridColumnAutoFit* m_fitter = nullptr;
};

// The eight pages (moc reads each class as written).
class TTAF074_TAX001Form : public TPersonManageForm {
    Q_OBJECT
public:
    explicit TTAF074_TAX001Form(QWidget* parent = nullptr);
};
class TTAF074_TAX002Form : public TPersonManageForm {
    Q_OBJECT
public:
    explicit TTAF074_TAX002Form(QWidget* parent = nullptr);
};
class TTAF074_TAX003Form : public TPersonManageForm {
    Q_OBJECT
public:
    explicit TTAF074_TAX003Form(QWidget* parent = nullptr);
};
class TTAF074_TAX004Form : public TPersonManageForm {
    Q_OBJECT
public:
    explicit TTAF074_TAX004Form(QWidget* parent = nullptr);
};
class TTAF074_TAX005Form : public TPersonManageForm {
    Q_OBJECT
public:
    explicit TTAF074_TAX005Form(QWidget* parent = nullptr);
};
class TTAF074_TAX018Form : public TPersonManageForm {
    Q_OBJECT
public:
    explicit TTAF074_TAX018Form(QWidget* parent = nullptr);
};
class TTAF074_TDB003Form : public TPersonManageForm {
    Q_OBJECT
public:
    explicit TTAF074_TDB003Form(QWidget* parent = nullptr);
};
class TTAF074_TDB005Form : public TPersonManageForm {
    Q_OBJECT
public:
    explicit TTAF074_TDB005Form(QWidget* parent = nullptr);
};

// The page of a code ("TAX001" ... "TDB005"), or null.
TPersonManageForm* MakeRecordPage(QStringView code, QWidget* parent = nullptr);

} // namespace orvia::modules::organisation
