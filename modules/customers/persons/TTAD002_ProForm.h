#pragma once
// "外部人员分类表": an operator files the external persons assigned to him
// into his own class tree by dragging them onto a class. The tree selects
// the persons of a class and the classes below it; "未分类" under a class the
// persons of that very class, under the root also those in no class of the
// tree. A drop leaves each person in one class of the tree at most, in one
// transaction; the persons' links show in the embedded link form.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <QStringList>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia::modules::customers {

class TDragHoverExpand;

class TTAD002_ProForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAD002_ProForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QTreeWidget* SplTreeView = nullptr;
    QLineEdit *QCustManNo = nullptr, *QName = nullptr;
    // The operator's tree read again (his root made when he has none).
    void FillTree();
    // Whether the two nodes lie under one root.
    static bool IsDropInSameTree(QTreeWidgetItem* a, QTreeWidgetItem* b);
    // Whether the operator may add links (drags start and drops are taken only then).
    bool MayClassify() const;
    // Files the persons under the target node of the selected node's tree: their other links in that
    // tree go; "未分类" under the root leaves them in no class, under an inner class puts them in it.
    // One transaction; answers whether it was done (a failure is shown and undone).
    bool ClassifyDraggedPersons(QTreeWidgetItem* target, const QStringList& persons);
    // The persons chosen in the list (the marked ones, else the current one).
    QStringList DraggedPersons() const;
    // Opens a folded class the drag pauses over.
    TDragHoverExpand* HoverExpand() const { return m_hover; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("CustManNo"); }
    QString GetViewName() override { return QStringLiteral("VAD007"); }
    TSqlCondition GetQueryCondition() const override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void DataSetOpened(TDataSet& dataSet) override;
    bool NeedResultMark() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void treeChanged();
    void showLinksOfCurrent();
    QString nodePath(QTreeWidgetItem* item) const;
    bool m_shown = false;
    QTreeWidgetItem* m_dropTarget = nullptr;
    TDragHoverExpand* m_hover = nullptr;
    TvqBaseCustomizeTableForm* m_links = nullptr;
    QWidget* m_linksHost = nullptr;
};

} // namespace orvia::modules::customers
