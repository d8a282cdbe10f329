#pragma once
// "仓库编码设置": the depots of every company, with the storage places and
// keepers of the selected depot beside the list. A company has one virtual
// depot at most; a depot with a negative balance keeps negative stock allowed;
// a depot with places or a balance is not stopped.

#include "modules/products/common/TGoodsCodeForm.h"
#include "platform/db/Event.h"
#include "platform/ui/DataSource.h"

#include <functional>

class QToolButton;

namespace orvia {
class TAction;
class TDBGrid;
class TvqLookUpComboBox2;
}

namespace orvia::modules::products {

class TTAF063Form;

class TTAF062Form : public TGoodsCodeForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF062Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    TADODataSet TAF063Dataset;      // the places of the selected depot
    TADODataSet DataSetResultManage; // its keepers
    TDBGrid* TAF063Grid = nullptr;
    TDBGrid* GridManage = nullptr;
    // The places and keepers of the current depot read again.
    void LoadDepotParts();
    // The depot's keepers replaced by the employees and shown again.
    void SetDepotKeepers(const QStringList& employees);
    // "设置仓库管理员": the staff selection with the depot's keepers chosen;
    // its OK replaces them with the choice.
    void ChooseDepotKeepers();
    TvqLookUpComboBox2* QEmpNo = nullptr;
    // "公司:" over the list: the depots of the chosen companies (all with a company when none is chosen).
    TvqLookUpComboBox2* vqLookUpComboBox22 = nullptr;
    // "设置库位": the storage-place form for the selected depot alone, modally.
    void SetDepotPlaces();
    // Runs that form (tests answer it); empty: shown modally.
    std::function<void(TTAF063Form&)> RunPlaces;
    // Runs the staff selection (tests answer it); empty: its dialog is shown.
    std::function<void(TvqLookUpComboBox2&)> RunKeeperChoice;
    void SetStopUse() override;
    // The right panel's two parts: shown, and hidden or shown again by their buttons.
    bool PartShown(bool places) const;
    void TogglePart(bool places);
    void ArrangeHideButtons();
    QToolButton* bnHidePanTop = nullptr;
    QToolButton* bnHidePanBoot = nullptr;
    QWidget* PanelDetailBtnPan = nullptr;
    QToolButton* BtnSet = nullptr;
    TAction* actModifyOperant = nullptr;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void ShowOperateError(const std::exception& e) override;
    void FormShow() override;
    void ApplyResultFilter() override;
    void SetFormState(uint8_t state) override;
    void SetPope() override;

private:
    // Whether the operator may change keepers and places; says so when not.
    bool mayModifyParts();
    QWidget* m_placesPart = nullptr;
    QWidget* m_keepersPart = nullptr;
    bool m_mayModify = true;
    TDataSource m_placesSource, m_keepersSource;
    Event<TDataSet&, bool&>::Connection m_companyFilter;
};

} // namespace orvia::modules::products
