#pragma once
// "选择合同": the sales contract a receipt pays off and, when the contract plans
// its receipts, the plan row ("分期记录") it pays. It lists the approved,
// active sales contracts of the receipt's company and payer whose class takes
// receipts or plans them and that still have money to receive (the receipt
// being changed left out of every sum), and the plan rows of the current
// contract with what was received on each. The company and payer stay fixed;
// the list is narrowed by its filter bar.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <functional>
#include <memory>

namespace orvia {
class TADOConnection;
class TDBGrid;
class TDataSource;
class TFilterBuilder;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

// The company and outside unit a caller fixed, shown and not changed: "公司:"
// and "往来单位:" side by side in a strip of their own.
QWidget* FixedPartyStrip(QWidget* parent, TvqLookUpComboBox2*& company, TvqLookUpComboBox2*& unit);

class TTBC046QueryDialog_SK : public TvqDialog {
    Q_OBJECT
public:
    explicit TTBC046QueryDialog_SK(TADOConnection& connection, QWidget* owner = nullptr);
    ~TTBC046QueryDialog_SK() override;

    // The chosen contract and what is left to receive of it (or of its plan row).
    struct Choice {
        QString comNo, unitNo, contractNo, blNo;
        Currency open;
        int rowMark = -1;
    };
    // Shows the contracts of the company and unit (the current contract and
    // row chosen); true with the choice after OK.
    bool Execute(const QString& exceptReceipt, Choice& choice, const std::function<int(TTBC046QueryDialog_SK&)>& run = {});

    TADODataSet DataSetResult, DataSetDetail;
    // The company ("公司:") and unit ("往来单位:") the receipt fixed, shown read-only.
    TvqLookUpComboBox2 *FixedComNo = nullptr, *FixedUnitNo = nullptr;
    // The filter bar over the contracts, made at the first list; its "过滤" button chooses its fields.
    TFilterBuilder* FilterBar() const { return m_filterBar.get(); }
    TDBGrid* GridResult() const { return m_gridResult; }
    TDBGrid* GridDetail() const { return m_gridDetail; }
    // "确定": the choice is taken when it can be received.
    void Confirm();

private:
    bool checkChoice();
    void openStages();

    TADOConnection& m_connection;
    QString m_except;
    TDBGrid* m_gridResult = nullptr;
    TDBGrid* m_gridDetail = nullptr;
    TDataSource* m_sourceResult = nullptr;
    TDataSource* m_sourceDetail = nullptr;
    QWidget* m_filterPanel = nullptr;
    std::unique_ptr<TFilterBuilder> m_filterBar;
};

} // namespace orvia::modules::cash
