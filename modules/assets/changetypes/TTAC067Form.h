#pragma once
// "资产变动类型设置": the change types of the asset change bills, listed by
// the bill kind chosen in the tree on the left. A new type belongs to the
// chosen kind (or to the kind of the bill whose type lookup opened the form);
// codes and names are unique over all kinds; a type a bill uses is kept.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "platform/db/Event.h"

class QLineEdit;
class QTreeWidget;

namespace orvia::modules::assets {

class TTAC067Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC067Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QTreeWidget* TreeView = nullptr;
    QLineEdit *QChangeTypeCode = nullptr, *QChangeTypeName = nullptr;
    // The kind of the selected tree node; empty when none is selected.
    QString SelectedKind() const;
    void SelectKind(const QString& blKindNo);
    // An opener's kind: new types belong to it whatever node is selected.
    void LocateObject(const QString& name, const Variant& value) override;
    TSqlCondition GetQueryCondition() const override;

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("ChangeTypeNo"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC067")}; }
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    void FormShow() override;
    void DoAppend() override;

private:
    void fillKinds();
    QString m_handedKind;
    bool m_filled = false;
    Event<TDataSet&, bool&>::Connection m_kindFilter;
};

} // namespace orvia::modules::assets
