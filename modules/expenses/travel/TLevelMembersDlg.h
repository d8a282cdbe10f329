#pragma once
// The members of one travel level, picked from two lists: the areas of a city
// level ("城市差旅等级设置"), the employees of an expense level ("员工差旅等级设置")
// and the bill types an expense level may not claim ("设置不可报票据"). The
// caller sets the level; "确定" replaces the level's members in one
// transaction that opens the level form's operation, and takes each chosen
// member out of any other level, so a member ends in one level only.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/ui/DataSource.h"

#include <memory>

class QLabel;
class QTreeWidget;

namespace orvia {
class TDBGrid;
class TGridSelect;
} // namespace orvia

namespace orvia::modules::expenses {

class TLevelMembersDlg : public TvqDialog {
    Q_OBJECT
public:
    // What a kind of member list reads and writes.
    struct Members {
        const char* name;          // the dialog's object name
        const char* caption;
        const char* candidatesCaption, *selectedCaption;
        const char* noLevelMessage;
        const char* levelKind;     // the level form's code, whose object's operation the save opens
        const char* table;         // TCA018, TCA020, TCA022
        const char* levelField;    // the level's number in the table; "" for a list of the whole table
        const char* memberField;   // the member's number in the table
        const char* keyField;      // the member's number in the lists
        QString candidates;        // :Level bound; columns: the key and the shown ones
        QString selected;          // :Level bound
        QString memberSource;      // the members of :Level's kind as the save inserts them (a select of keys)
        bool exclusive;            // a member of this level leaves every other one
        std::vector<std::pair<const char*, const char*>> shown; // list columns and labels
        // The navigation tree over the candidates (No, Name, ParentNo, NoPath; none: no tree) and its caption;
        // a node shows the candidates whose NoPath holds the node's.
        QString tree = {};
        const char* treeCaption = "";
    };
    TLevelMembersDlg(const Members& members, TADOConnection& connection, QWidget* parent = nullptr);
    ~TLevelMembersDlg() override;

    // The level whose members are shown and saved; the lists are read again.
    void SetLevel(const QString& level);
    QString Level() const { return m_level; }
    TADODataSet Candidates, Selected;
    TDBGrid* CandidateGrid = nullptr;
    TDBGrid* SelectedGrid = nullptr;
    QTreeWidget* NavigationTree = nullptr;
    // The candidates below the node of that key ("" the root "全部").
    void SelectNode(const QString& key);
    QLabel* LabelNum = nullptr;
    QLabel* LabelSel = nullptr;
    TGridSelect* CandidateMarks() const { return m_candidateMarks.get(); }
    TGridSelect* SelectedMarks() const { return m_selectedMarks.get(); }

    // "选择" / "删除": the marked rows (the current one when none is marked); "全选" / "全删": every row.
    void AddMarked();
    void AddAll();
    void DeleteMarked();
    void DeleteAll();
    // "确定": the level's members replaced; false (with the message) when it failed.
    bool SaveAssignments();
    QString LastMessage;

private:
    void reopen();
    void move(TADODataSet& from, TGridSelect& marks, TADODataSet& to, bool all);
    void showCounts();
    Members m_members;
    TADOConnection& m_connection;
    QString m_level;
    TDataSource m_candidateSource, m_selectedSource;
    std::unique_ptr<TGridSelect> m_candidateMarks, m_selectedMarks;
};

// "城市差旅等级设置": the leaf areas of a city level.
class TTCA018Dlg : public TLevelMembersDlg {
    Q_OBJECT
public:
    explicit TTCA018Dlg(TADOConnection& connection, QWidget* parent = nullptr);
};

// "员工差旅等级设置": the employees of an expense level.
class TTCA020Dlg : public TLevelMembersDlg {
    Q_OBJECT
public:
    explicit TTCA020Dlg(TADOConnection& connection, QWidget* parent = nullptr);
};

// "设置不可报票据": the travel bill types an expense level may not claim.
class TTAC001UnExpenseBillForm : public TLevelMembersDlg {
    Q_OBJECT
public:
    explicit TTAC001UnExpenseBillForm(TADOConnection& connection, QWidget* parent = nullptr);
};

// "不受控人员设置": the employees held to no travel standard.
class TTCA023Dlg : public TLevelMembersDlg {
    Q_OBJECT
public:
    explicit TTCA023Dlg(TADOConnection& connection, QWidget* parent = nullptr);
};

} // namespace orvia::modules::expenses
