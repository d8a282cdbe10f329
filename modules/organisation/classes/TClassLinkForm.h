#pragma once
// The class links of companies, departments and employees: the class tree at
// the left (each class with children also has a node "未分类"), the items at
// the right, narrowed by the chosen node. Items dragged onto a class take
// its link in place of their link of that class's group (the top class and
// its subtree), in one transaction checked by the server; onto "未分类"
// under a top class they lose their link of the group, under a lower class
// they take that class. One form serves the three; a member is a row of the
// table below and a heir that names it.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia::modules::organisation {

struct TClassLinkKind {
    const char* code;        // module code and numbering key of the links
    const char* caption;
    const char* linkTable;
    const char* itemField;   // the item's key in the links and the list
    const char* classField;  // the class's key in the links and its table
    const char* classTable;
    const char* classNameField;
    const char* itemsSql;    // the list
    const char* itemNameField;
    const char* panelCaption;
    bool leafDepartmentsOnly;
    int objectNo;
};

extern const TClassLinkKind CompanyClassLinks, DepartmentClassLinks, EmployeeClassLinks;

// The group of a class: the first number of its path ("-1" without one).
QString ClassGroupOf(TADOConnection& connection, const TClassLinkKind& kind, const QString& classNo);
// Puts the items into the node ("-3:" + class for its "未分类") in one
// transaction of the object's modify; raises the first refusal.
void LinkItemsToClass(TADOConnection& connection, const TClassLinkKind& kind, const QStringList& items, const QString& node);
// Moves link rows (by ID) to the class ("-2": to none) in one transaction of the object's modify: each row's
// item takes the class in place of its link of the class's group; a refused item (a parent department) is left
// as it is and its refusal returned.
QStringList MoveLinksToClass(TADOConnection& connection, const TClassLinkKind& kind, const QStringList& linkIds, const QString& node);
// Takes the items out of the class and its subtree in one transaction of the object's modify.
void UnlinkItemsFromClass(TADOConnection& connection, const TClassLinkKind& kind, const QStringList& items, const QString& classNo);

// The links of one item (the host's current one, its default value): a new
// link replaces the item's link of the same group in its save.
class TClassLinkListForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TClassLinkListForm(const TClassLinkKind& kind, QWidget* parent);
    // Lists the item's links; a new link is his.
    void ShowItem(const QString& item);
    // The class tree the chosen links are dragged onto ("-1" all, which takes nothing; "-2" 未分类).
    QTreeWidget* TreeNavigation = nullptr;
    // The IDs of the chosen links: the selected rows, else the current one.
    QStringList ChosenLinks() const;
    // Moves the links onto the node: "设置成功！", a skipped row's refusal or the error shown; false when none moved.
    bool MoveLinks(const QStringList& linkIds, const QString& node);

protected:
    QString GetViewName() override { return QStringLiteral("V") + QString::fromLatin1(m_kind.linkTable).mid(1); }
    std::unique_ptr<TRule> CreateRule() override;
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;

private:
    void fillNavigation();
    const TClassLinkKind& m_kind;
};

class TTAF023BaseForm : public TClassLinkListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF023BaseForm(QWidget* parent = nullptr);
};

class TTAF027_1Form : public TClassLinkListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF027_1Form(QWidget* parent = nullptr);
};

class TTAF025Form_Base : public TClassLinkListForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF025Form_Base(QWidget* parent = nullptr);
};

class TClassLinkForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TClassLinkForm(const TClassLinkKind& kind, const QMetaObject& listClass, QWidget* parent);
    const TClassLinkKind& Kind() const { return m_kind; }

    // The node whose items the list shows ("-1" all).
    void SelectNode(const QString& node);
    QString SelectedNode() const { return m_node; }
    // A drop on the node: not on the root, and in the group of the chosen node.
    bool AcceptsDrop(const QString& node) const;
    // The ticked items, or the current one, into the node; "设置成功！" or the refusal shown.
    bool DropOn(const QString& node);
    QStringList DraggedItems() const;
    // The current item's classes, one line a class.
    QString CurrentLinks() const;

    QTreeWidget* TreeView = nullptr;
    QLabel* LinkPanel = nullptr;
    // The current item's links, embedded at the right.
    TClassLinkListForm* LinkList() const;

protected:
    QString GetViewName() override { return QString::fromLatin1(m_kind.linkTable); }
    TSqlCondition GetQueryCondition() const override;
    bool NeedResultMark() const override { return true; }
    void FormShow() override;

private:
    void fillTree();
    void followItem();
    QTreeWidgetItem* findNode(const QString& node) const;
    const TClassLinkKind& m_kind;
    const QMetaObject& m_listClass;
    QWidget* m_listHost = nullptr;
    QString m_node = QStringLiteral("-1");

};

class TTAF023Form : public TClassLinkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF023Form(QWidget* parent = nullptr) : TClassLinkForm(CompanyClassLinks, TTAF023BaseForm::staticMetaObject, parent) {}
};

class TTAF027Form : public TClassLinkForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF027Form(QWidget* parent = nullptr) : TClassLinkForm(DepartmentClassLinks, TTAF027_1Form::staticMetaObject, parent) {}
};

} // namespace orvia::modules::organisation
