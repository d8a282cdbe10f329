#pragma once
// "收付类型设置" (TAC008, TAC008_3): the trees of receipt and payment types.
// The four kinds stand at the top; kind 3's types live in TAC008, kind 4's in
// TCB029, and the form reads and writes the table of the branch it works on.
// Kinds 1 and 2 take no types; a type at the top of its kind has no parent.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

class QLineEdit;

namespace orvia::modules::cash {

class TTAC008_1Form : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC008_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    QLineEdit *QName = nullptr, *QCode = nullptr;

    // The kind ("3" or "4") another form fixed by locating "Othertype"; empty: none.
    QString FixedKind() const { return m_fixedKind; }
    void LocateObject(const QString& name, const Variant& value) override;
    // "P3" or "P4" for a node of those branches, empty for kinds 1 and 2 and the top.
    QString BranchOf(const QString& path) const;
    // Whether bills carry the type.
    bool IsTypeUsed(const QString& typeNo) const;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetParentFieldName() const override { return QStringLiteral("ParentNo"); }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return QStringLiteral("GathPayTypeName"); }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QString GetTopCaption() const override { return QStringLiteral("收付种类"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAC008_3")}; }
    QString GetTreeSQL() const override;
    TSqlCondition GetQueryCondition() const override;
    void LoadCurrentBill() override;
    void DoAppend() override;
    void DoEdit() override;
    void BeforePost() override;
    void FormShow() override;
    void SetFormState(uint8_t state) override;
    void Query(const QString& condition = {}) override;

private:
    // The branch of the selected node (or the fixed kind) picks the table.
    void followBranch();
    // The table and the parents offered of the branch ("P3" or "P4").
    void useBranch(const QString& branch);
    QString m_branch = QStringLiteral("P3");
    QString m_fixedKind;
};

} // namespace orvia::modules::cash
