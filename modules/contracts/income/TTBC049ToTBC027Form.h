#pragma once
// "生成服务收入单": the service lines that the contracts' fixed income gave
// their approved, active sales contracts, each told billed once nothing of its
// quantity or amount is left to bill. A chosen open line becomes a new
// service-income bill of the contract's parties with what is left of it, in
// the service-income window kept behind this one; the bill's save brings the
// list up to date, the line staying chosen.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/Event.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;

namespace orvia {
class TAction;
class TActionList;
class TDataSource;
class TDBGrid;
class TFilterBuilder;
class TGridColumnAutoFit;
class TVQGridEhFooter;
class TvqBaseInputForm;
} // namespace orvia

namespace orvia::modules::contracts {

class TTBC049ToTBC027Form : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBC049ToTBC027Form(QWidget* parent = nullptr);
    ~TTBC049ToTBC027Form() override;

    // (Re)reads the lines, keeping the current one.
    void RefreshList();
    // Row numbers over the lines the check boxes let through; their count.
    int RenumberRows();
    // A new service-income bill of the current open line.
    void CreateBill();
    bool MayCreate() const;

    TADODataSet datasetResult;
    TDBGrid* gridResult = nullptr;
    QCheckBox *alCreate = nullptr, *UnCreate = nullptr;
    QLabel* LabelCount = nullptr;
    TAction *ActCreateTBC027 = nullptr, *ActFilter = nullptr, *ActClose = nullptr;
    // The service-income window the bills are made in, once the first was.
    TvqBaseInputForm* BillForm() const { return m_bill.get(); }
    // Called on the bill window before each new bill (tests answer its dialogs).
    std::function<void(TvqBaseInputForm&)> prepareBillForm;
    // The colour of a billed line.
    static QColor BilledColour();

protected:
    bool event(QEvent* e) override;

private:
    void filterChanged();

    std::unique_ptr<TvqBaseInputForm> m_bill;
    TDataSource* m_source = nullptr;
    TActionList* m_actions = nullptr;
    TGridColumnAutoFit* m_fit = nullptr;
    std::unique_ptr<TVQGridEhFooter> m_footer;
    std::unique_ptr<TFilterBuilder> m_filterBar;
    QWidget* m_panFilter = nullptr;
    Event<TDataSet&, bool&>::Connection m_filterLink;
    Event<TDataSet&>::Connection m_scrollLink;
};

} // namespace orvia::modules::contracts
