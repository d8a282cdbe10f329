#pragma once
// The forms that switch one two-valued mark on many rows of a code table at
// once: the rows that carry the mark on the left, those that do not on the
// right; in "设置" the user moves rows across, and OK writes the new mark of
// every moved row (both directions in one transaction). A tree of product
// classes narrows both lists to a branch, name edits narrow them further.
// An heir names the table, key, mark column, the values written each way,
// its rows and captions.

#include "framework/forms/relation/TStandRelatFrom.h"
#include <QTreeWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia::modules::products {

class TSetBatchMarkFrom : public TStandRelatFrom {
    Q_OBJECT
public:
    explicit TSetBatchMarkFrom(QWidget* parent = nullptr);
    ~TSetBatchMarkFrom() override;

    // The class to select in the tree when shown (empty: the first node).
    QString InitialClsNo;
    // The kind whose object's modify right the save runs under (the opener's may replace it).
    QString MarkKind;

    QTreeWidget* TreeView = nullptr;
    QLabel* Label3 = nullptr; // the left list's count
    QLabel* Label4 = nullptr; // the right list's
    QWidget* PanelFilter = nullptr;
    QLineEdit* QUnSelName = nullptr;
    QLineEdit* QSelName = nullptr;
    QToolButton* RightButton = nullptr;
    QToolButton* LeftButton = nullptr;
    QWidget* ToolBar = nullptr;

    // Selects the tree node (false when none has the key) and narrows both lists.
    bool SelectClass(const QString& clsNo);
    void ApplyClassFilter();
    // Both lists side by side, or the left one alone.
    void SetTwoLists(bool two);
    bool TwoLists() const;
    void ShowRecordCount(TDataSet& dataSet) override;
    void ActEditExecute() override;
    void ActCancelExecute() override;

protected:
    void FormCreate() override;
    void FormShow() override;

    virtual QString GetMarkFieldName() { return {}; }
    virtual QString GetMarkKeyFieldName() { return {}; }
    virtual QString GetMarkTableName() { return {}; }
    virtual QString GetRowNoFieldName() { return {}; }
    // The value rows moved into the right list get, and those moved back into the left.
    virtual QString GetChosenMarkValue() { return QStringLiteral("0"); }
    virtual QString GetCandidateMarkValue() { return QStringLiteral("1"); }
    virtual QString GetFilterNameField() { return {}; }
    virtual QString GetFilterCodeField() { return {}; }
    // Nodes an heir adds under the tree's root after the classes.
    virtual void AddTreeNodes(QTreeWidgetItem* root) { Q_UNUSED(root); }

    QString GetSourceSQL() override { return {}; }
    QString GetSelectedWhere() override { return {}; }
    QString GetCandidateWhere() override { return {}; }
    QString GetKeyFieldName() override { return GetMarkKeyFieldName(); }
    bool LoadSelectedOnOpen() override { return true; }
    bool CanShowRelated() override { return false; }
    bool SaveRelation() override;

    static constexpr int KeyRole = Qt::UserRole + 1;
    // The titles above the two lists.
    void SetTitles(const QString& left, const QString& right);

private:
    void fillTree();
    void renumber(TDataSet& dataSet, QLabel* count);
    bool passes(TDataSet& row, const QString& typed);
};

} // namespace orvia::modules::products
