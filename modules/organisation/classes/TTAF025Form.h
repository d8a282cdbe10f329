#pragma once
// "设置员工分类": employees put into a class, or taken out of it, many at a
// time. The class navigation at the left narrows the employees (each class
// with sub-classes ends in a "未分类" node); in browse the list shows the
// node's employees. "更改分类" offers them for the class chosen above the
// lists ("选择员工分类:"): those already in its subtree stand chosen, the
// others are candidates, and OK gives every chosen employee that class in
// place of his class of its group. "取消分类" offers the node's employees
// chosen; those left chosen lose the node's class and its subtree. Every
// save is one transaction.

#include "framework/forms/relation/TStandRelatFrom.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace orvia::modules::organisation {

class TTAF025Form : public TStandRelatFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF025Form(QWidget* parent = nullptr);

    QTreeWidget* TreeView = nullptr; // "员工分类导航"
    QLineEdit *Name = nullptr, *CodeEdit = nullptr;
    QComboBox* StateBox = nullptr;   // "在职状态:": 全部, 在职, 离职
    QWidget* ClassPanel = nullptr;   // "选择员工分类:", shown while adding
    QComboBox* EmpClsNo = nullptr;   // the classes by path; the first entry none

    // The node ("-" + class for a "未分类" node, empty for none) and its choice.
    QString SelectedNode() const;
    bool SelectNode(const QString& node);
    // Which employees the node holds, as a condition on VAF074.
    QString NodeCondition() const;
    // The class chosen above the lists (empty: none); the lists follow it while adding.
    QString ChosenClass() const;
    void ChooseClass(const QString& classNo);
    // The message of a refusal: phrase 2066, a line break and the phrase of the case.
    QString RefusalText(int phrase) const;

    void ActEditExecute() override;
    void ActUnEditExecute() override;
    void ActCancelExecute() override;
    void ActOkExecute() override;
    void ActAddExecute() override;

protected:
    void FormCreate() override;
    QString GetSourceSQL() override { return QStringLiteral("SELECT * FROM VAF074"); }
    QString GetVisibleFields() override { return QStringLiteral("EmpNm,EmpCode,DeptNm"); }
    QString GetTranslationText() override { return QStringLiteral("VAF074"); }
    QString GetKeyFieldName() override { return QStringLiteral("EmpNo"); }
    QString GetOrderBy() override { return QStringLiteral("EmpCode"); }
    QString GetRelationWhere() override { return u'(' + NodeCondition() + u')'; }
    QString GetSelectedWhere() override;
    QString GetCandidateWhere() override;
    QString GetCandidateFilter() override;
    bool SaveRelation() override;

private:
    void loadClassTree();
    void fillChooser();
    // The employees of the node in or out of the chosen class's subtree.
    QString chosenTerm(bool in) const;
    bool isTopClass(const QString& classNo) const;
    void showLists(const QString& candidates, const QString& chosen);
    void backToBrowse();
    void refuse(int phrase);
    void applyFilter();
};

} // namespace orvia::modules::organisation
