#pragma once
// "服务客户设置": which customers are service customers. 更改 offers the
// customers not marked and marks the chosen ones, 取消更改 offers the marked
// ones and clears the chosen ones; a customer whose mark is empty is in
// neither list. A class of the tree and the equipment state narrow both
// lists, the name and code boxes the candidates. Marking needs 103 on the
// form's object: without it the operator browses only, and the server refuses
// a mark written around the form.

#include "framework/forms/relation/TStandRelatFrom.h"

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace orvia::modules::customers {

class TTAF071_SetMarkForm : public TStandRelatFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071_SetMarkForm(QWidget* parent = nullptr);

    QTreeWidget* CustTreeView = nullptr;
    QLineEdit* Name = nullptr;
    QLineEdit* CodeEdit = nullptr;
    QComboBox* EquipmentState = nullptr;

    bool MayEdit() const { return m_mayEdit; }
    // Chooses the class node ("-3" with its parent for that parent's "未分类"; empty: none).
    bool ChooseClass(const QString& classNo, const QString& unassignedOf = {});
    void ActEditExecute() override;
    void ActUnEditExecute() override;

    // Sets (or clears) the service mark of the units in one transaction under 103 on the form's object.
    static void SetServiceMarks(TADOConnection& connection, const QStringList& units, bool mark);

protected:
    void FormCreate() override;
    void FormShow() override;
    QString GetSourceSQL() override;
    QString GetRelationWhere() override;
    QString GetSelectedWhere() override { return GetRelationWhere() + QStringLiteral(" and ServiceMark = 1"); }
    QString GetCandidateWhere() override { return GetRelationWhere() + QStringLiteral(" and ServiceMark = 0 "); }
    QString GetOrderBy() override { return QStringLiteral("CAUnitCode"); }
    QString GetVisibleFields() override { return QStringLiteral("CAUnitCode,CAUnitNm"); }
    QString GetTranslationText() override { return QStringLiteral("VAF071"); }
    QString GetCandidateFilter() override;
    QString GetKeyFieldName() override { return QStringLiteral("CAUnitNo"); }
    bool SaveRelation() override;

private:
    void fillTree();
    void reloadLists();
    bool m_mayEdit = false;
};

} // namespace orvia::modules::customers
