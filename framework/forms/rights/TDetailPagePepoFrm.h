#pragma once
// "分页权限设置": which operations of the detail pages of one object each
// operator may use (TAQ016). One row per chosen operator (EmpNo, EmpNm) and
// one tick column per page and operation, named page + "_F" + HandleNo; a tab
// per page narrows the columns to that page ("全部": every page, titled page
// over operation). The dialog opens for viewing; "设置" lets the object's
// administrator edit, and "保存" replaces every operator's rights on the
// shown pages in one call of the account set's procedure, which checks him again.

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

#include <QHash>
#include <functional>
#include <vector>

class QTabBar;

namespace orvia {

class TAction;
class TActionList;
class TADOConnection;
class TGridColumnAutoFit;

class TDetailPagePepoFrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDetailPagePepoFrm(QWidget* parent = nullptr);
    ~TDetailPagePepoFrm() override;

    enum Modes { Viewing = 0, Editing = 1 };

    // Loads the object's pages (those of the comma list of page codes, or
    // every page when it is empty) with their operations and rights, then
    // shows the dialog modally.
    int Execute(int objectNo, const QString& pages);
    // Everything Execute does but showing.
    void Load(int objectNo, const QString& pages);

    int ObjectNumber() const { return m_objectNo; }
    // The page codes shown, in the object's order.
    QStringList Pages() const;
    // A page code, or "AllPage" while every page is shown.
    QString CurrentPage() const { return m_currentPage; }
    // Chooses the tab of the page ("AllPage": "全部"); refused while editing.
    void SelectPage(const QString& page);
    int Mode() const { return m_mode; }
    bool CanAdminister() const { return m_canAdminister; }
    // The employee numbers of the operators in the grid.
    QStringList ChosenEmployees() const { return m_chosen; }
    // The tick column of a page's operation (page + "_F" + HandleNo).
    static QString RightField(const QString& page, const QString& handleNo);

    // The actions' work.
    void StartEditing();        // "设置"
    void SelectEmployees();     // "人员选择"
    void SetAllTicks(bool on);  // "全选" / "取消全选"
    void CancelEditing();       // "取消"
    bool Save();                // "保存"

    // Asks which operators the grid holds: the candidates (ID, Code, Name,
    // StopUseState, NoPath, GH) and the employee numbers chosen so far, which
    // it replaces; false when cancelled. By default the employee multiple choice.
    std::function<bool(TDataSet& candidates, QStringList& chosen)> ChooseEmployees;

    TClientDataSet ResultDataSet;
    QTabBar* TabControl1 = nullptr;
    TDBGrid* DBGridEh1 = nullptr;
    TAction* ActSelectEmp = nullptr;
    TAction* ActOK = nullptr;
    TAction* ActSetDetailPope = nullptr;
    TAction* ActSelectAll = nullptr;
    TAction* ActUnSelectAll = nullptr;
    TAction* ActCancel = nullptr;
    TAction* ActClose = nullptr;

private:
    struct PageOperation {
        QString page, pageName, handleNo, handleName, field;
    };
    struct OperatorEntry {
        int loginId = 0;
        QString name;
    };
    using Row = std::vector<Variant>;

    void guard(const std::function<void()>& work);
    TADOConnection& connection() const;
    void loadPages(const QString& filter);
    void loadOperations();
    void buildGrid();
    void loadRights();
    void loadOperators();
    void buildTabs();
    void showColumns();
    void setMode(int mode);
    void appendRow(const QString& empNo, const QString& name, const Row* ticks);
    Row currentRow() const;
    bool chooseWithPicker(TDataSet& candidates, QStringList& chosen);

    TActionList* m_actions = nullptr;
    TGridColumnAutoFit* m_fit = nullptr; // owned by the grid
    int m_objectNo = 0;
    std::vector<std::pair<QString, QString>> m_pages; // code, name
    std::vector<PageOperation> m_operations;
    QHash<QString, OperatorEntry> m_operators; // by employee number
    QStringList m_chosen;
    std::vector<Row> m_snapshot;
    QStringList m_snapshotChosen;
    QString m_currentPage = QStringLiteral("AllPage");
    int m_mode = Viewing;
    bool m_canAdminister = false;
    bool m_buildingTabs = false;
};

} // namespace orvia
