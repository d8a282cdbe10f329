#pragma once
// The dialog "设置列表字段": which fields of a report appear in its list and
// in which order, on a copy of the caller's selection model (available
// fields left, chosen fields right). Fields of one column group stand
// together; the lists can be narrowed to statistic, other or grouped fields.
// As a step of the report wizard it has "上一步" and "下一步"; outside it the
// caller hides the first and renames the second "确定".

#include "framework/controls/TGroupProcess.h"
#include "framework/dialogs/TTwoListFieldDialog.h"

#include <functional>

class QCheckBox;
class QPushButton;

namespace orvia {

class TDataSet;

class TdlgSetListField : public TTwoListFieldDialog {
    Q_OBJECT
public:
    explicit TdlgSetListField(QWidget* parent = nullptr);

    QAction* actRight;
    QAction* actLeft;
    QCheckBox* VQ_GroupBox0;
    QCheckBox* VQ_GroupBox1;
    QCheckBox* VQ_GroupBox2;
    QCheckBox* VQ_GroupBox3;
    QPushButton* BtnUp;
    QPushButton* BtnNext;
    QPushButton* btnCancel;

    // Copies the caller's model and fills the lists.
    void LoadItems(const TSelectItems& items);
    // Groups of more than one field the dataset shows; each item gets the
    // caption of the first such group that names it.
    void SetGroupInfo(const TDataSet* dataSet, const QList<TRegiItem>& groups);
    bool WentBack() const { return m_wentBack; }
    // Told when the user goes back a step.
    std::function<void()> OnBack;

private:
    void regroup();
    void filterClicked(QCheckBox* box);

    bool m_useGroups = false;
    bool m_wentBack = false;
};

} // namespace orvia
