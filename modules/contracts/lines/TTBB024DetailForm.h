#pragma once
// "合同条款明细": the clauses of a contract, one row per clause item of its
// class with the clause's text. "设置条款" fills them from the class's items
// and their standard texts while the contract may still be set; once it is in
// force its clauses change only through audited editions, like its lines.
// Rows left without a clause item or a text are dropped on save.

#include "modules/contracts/lines/TContractEditionTab.h"

namespace orvia::modules::contracts {

class TTBB024DetailForm : public TContractEditionTab {
    Q_OBJECT
public:
    explicit TTBB024DetailForm(QWidget* parent = nullptr);
    ~TTBB024DetailForm() override;

    // The contract's class, whose clause items the tab offers.
    void SetContractClass(const QString& classNo) { m_classNo = classNo.trimmed(); }

    TAction *ActAllItems = nullptr, *ActClearText = nullptr;
    void SetClauses();
    // Every row for an item of the class, each item without a row added with its standard text.
    void FillAllClauses();
    // In the edit window: the current clause takes its class's standard text ("加入标准项"), or none ("清除内容").
    void PutStandardText();
    void ClearText();

    static const QStringList& EditionFields();

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    void BeforeApplyTabPope() override;
    void RefreshActions() override;
    QString ChangeCaption() const override { return QStringLiteral("合同条款变更窗"); }
    QString GetNoSumFields() const override { return QStringLiteral("RowNo,RowMark,ListSn"); }

private:
    QString m_classNo;
    bool m_fillOnOpen = false;
};

} // namespace orvia::modules::contracts
