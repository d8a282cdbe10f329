#pragma once
// "默认显示对象设置窗": which of the product's candidate objects the main
// window shows as fixed tabs at the start. "停用对象列表" on the left,
// "启用对象列表" on the right in their order; "确定" stores the shown ones per
// operator and product (TAS068 type 29).

#include "framework/forms/TvqDialog.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {

class TVQMain_ObjectSetForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQMain_ObjectSetForm(QWidget* parent = nullptr);

    // Comma texts: the candidates (numbers and names at the same places) and
    // the objects shown now.
    void Prepare(const QString& allNos, const QString& allNames, const QString& shownNos, const QString& shownNames);

    QTreeWidget* gridLeft;
    QTreeWidget* gridRight;
    QPushButton* BtnOK;

    void btnRightMoveClick();
    void btnLeftMoveClick();
    void btnAllRightMoveClick();
    void btnAllLeftMoveClick();
    void BtnOKClick();
    // The shown objects' numbers in their order.
    QStringList ShownNos() const;
    // The operator's stored choice for the product, and a new one in its order.
    static QStringList StoredShownObjects(TvqDM& dm);
    static void StoreShownObjects(TvqDM& dm, const QStringList& objectNos);

private:
    void moveRow(QTreeWidget* from, QTreeWidget* to, QTreeWidgetItem* item);
};

} // namespace orvia
