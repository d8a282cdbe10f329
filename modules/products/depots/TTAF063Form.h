#pragma once
// "库位编码设置": the storage places of the depots as a tree; a new place goes
// under the selected place and takes its depot; a place with stock gets no
// child and is not stopped; a place that changes its depot takes its whole
// subtree along in the same save. A company and a depot chosen at the left
// narrow the list and the tree to their places; a name is used once per depot.

#include "modules/products/common/TGoodsTreeForm.h"
#include "platform/db/Event.h"

namespace orvia {
class TvqDBLookUpComboBox2;
class TvqLookUpComboBox2;
}

namespace orvia::modules::products {

class TTAF063Form : public TGoodsTreeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF063Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();
    // The one depot whose places the form keeps (the depot form's "设置库位"); empty: all.
    QString SingleDepot;
    void SetStopUse() override;
    void SetFormState(uint8_t state) override;

    TvqLookUpComboBox2* FComNo = nullptr;      // "公司:"
    TvqLookUpComboBox2* FAscrpDepot = nullptr; // "仓库:"
    // The depots whose places are shown: the single or chosen depot, else the
    // chosen company's (none: the company has no depot); empty for all.
    QStringList ShownDepots() const;
    bool AllDepotsShown() const;
    // After a choice: the list and the tree narrowed again.
    void DepotsChanged();
    TvqDBLookUpComboBox2* ParentDepositaryNo = nullptr;    // "上级库位:"
    TvqDBLookUpComboBox2* vqDBLookUpComboBox21 = nullptr; // "归属仓库:"
    // Shown as a tab of the main window; opened by the depot form it is a window of its own.
    bool IsEmbedded() const { return !isWindow(); }

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    QString GetTreeSQL() const override;
    void FormShow() override;
    void ApplyResultFilter() override;
    void ShowOperateError(const std::exception& e) override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;

private:
    // The parent lookup offers the places of the record's depot; embedded, the
    // depot lookup the depots of the chosen company.
    void filterLookups();
    Event<TDataSet&, bool&>::Connection m_depotFilter;
};

} // namespace orvia::modules::products
