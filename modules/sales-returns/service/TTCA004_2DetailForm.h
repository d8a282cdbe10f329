#pragma once
// "报销单": the expense claims linked to a service income bill, in a tab below
// it. Claims of the bill's company not linked to it yet are linked ("新增"),
// and linked ones unlinked ("删除": the ticked ones, else the current one),
// only while the bill is in effect ("REA", "Active"). A link is a row of
// TAF328; it is written within the bill's own modify operation.

#include "framework/forms/queryinput/TVQDetailForm.h"

#include <functional>

namespace orvia::modules::expenses {
class TTCA004_SelDialog;
}

namespace orvia::modules::sales_returns {

class TTCA004_2DetailForm : public TVQDetailForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCA004_2DetailForm(QWidget* parent = nullptr);
    ~TTCA004_2DetailForm() override;

    void SetOwnerBill(const QString& processState, const QString& actionState, const QString& company);
    bool CanLink() const;
    // The claims of the bill's company it may still link (numbers).
    QStringList OfferedClaims() const;
    // Links the claims (of those offered); false when the bill is not in effect or none was given.
    bool LinkClaims(const QStringList& claimNos);
    // Unlinks the claims, after the question is answered OK.
    bool UnlinkClaims(const QStringList& claimNos);
    // Picks the claims to link from those offered (tests answer it); none: the claim selection dialog.
    std::function<QStringList(const QStringList&)> chooseClaims;
    // Runs the claim selection dialog, limited to the claims offered (tests answer it); none: shown modally.
    std::function<int(modules::expenses::TTCA004_SelDialog&)> runClaimDialog;
    // Answers the unlink question (tests answer it); none: the message box.
    std::function<bool(const QString&)> confirm;
    TAction* ActLink = nullptr;
    TAction* ActUnlink = nullptr;
    static constexpr int LinkHandle = 203;

protected:
    std::unique_ptr<TDetailRule> GetDetailRule() override;
    QString GetNoSumFields() const override { return QStringLiteral("ID"); }
    void RefreshActions() override;

private:
    QStringList pick();
    QString m_kind = QStringLiteral("TBC003_4"), m_processState, m_actionState, m_company;
    TActionList* m_actions = nullptr;
};

} // namespace orvia::modules::sales_returns
