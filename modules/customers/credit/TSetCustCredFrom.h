#pragma once
// "设置授信客户窗": the customers in use that are not under credit control,
// narrowed by the customer classes checked in the tree and by the name box;
// the chosen ones come under control on 确定, after which the user may give
// them their credit lines in the grid dialog. Its heir "取消授信客户窗" takes
// credit customers off control and deletes their lines; their draft sales
// deliveries that still wait for the credit examination are offered first
// and, confirmed, go on in the same transaction. Both close on 确定 and 取消.
// The server checks the operator's right on the credit settings in the batch.

#include "framework/forms/relation/TStandRelatFrom.h"
#include "modules/customers/credit/CreditRoutines.h"

#include <functional>

class QLineEdit;

namespace orvia {
class TvqBaseCustDialog;
}

namespace orvia::modules::customers {

class TClassCheckTree;
class TTAF217_3Form;

class TSetCustCredFrom : public TStandRelatFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSetCustCredFrom(QWidget* parent = nullptr);

    TClassCheckTree* FTreeView = nullptr;
    QLineEdit* FQNm = nullptr;
    // After a grant whose grid dialog was used: the customers granted.
    QStringList SetCustNos;
    // Shows the grid dialog (tests fill it); empty: modal.
    std::function<int(TTAF217_3Form&)> RunGridDialog;

    // Puts the customers (a comma list of numbers) under credit control
    // without showing the form, then offers their credit lines; false when
    // the operator holds no right on the credit settings or the grant failed.
    bool GrantCredit(const QString& customers);

    void ActOkExecute() override;
    void ActCancelExecute() override { close(); }

protected:
    void FormCreate() override;
    QString GetSourceSQL() override;
    QString GetSelectedWhere() override { return QStringLiteral("IfCredStandingContl=1 "); }
    QString GetCandidateWhere() override { return QStringLiteral("IfCredStandingContl=0 AND ") + GetRelationWhere(); }
    QString GetVisibleFields() override { return QStringLiteral("CAUnitNm"); }
    QString GetTranslationText() override { return QStringLiteral("VAF217"); }
    QString GetRelationWhere() override;
    QString GetCandidateFilter() override;
    QString GetKeyFieldName() override { return QStringLiteral("CAUnitNo"); }
    uint8_t GetInitialMode() override { return 1; }
    void ShowRecordCount(TDataSet& dataSet) override;
    bool SaveRelation() override;
    // The source of both lists over credit customers or not (IfCredStandingContl null counts as 0).
    static QString customerSource(bool creditOnly);
    QString m_allCaption = QStringLiteral("未设置："), m_selCaption = QStringLiteral("已设置：");
};

class TReSetCustCredFrom : public TSetCustCredFrom {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TReSetCustCredFrom(QWidget* parent = nullptr);

    // The pending deliveries of the chosen customers, shown before the cancel.
    std::vector<PendingDelivery> Pending;
    // Shows the pending-bill dialog (tests answer it); empty: modal.
    std::function<int(TvqBaseCustDialog&)> RunPendingDialog;

    void ActOkExecute() override;

protected:
    void FormCreate() override;
    QString GetSourceSQL() override { return customerSource(true); }
    QString GetCandidateWhere() override { return GetRelationWhere(); }
    QString GetOrderBy() override { return QStringLiteral("CAUnitNm"); }
    QString GetVisibleFields() override { return QStringLiteral("CAUnitNm,AlUseSum,UnUseSum"); }
    bool SaveRelation() override;

private:
    // False when the user declined the pending deliveries.
    bool confirmPending();
    bool m_pushPending = false;
};

} // namespace orvia::modules::customers
