#pragma once
// Closing an opportunity on a deal and reopening it. "结案向导-确定供应商"
// shows the products of the opportunity's newest cycle; the user names the
// winning supplier of each and the deal date, and "确定" has the data server
// write the suppliers and close the opportunity together ("OpportunityClose;1"),
// refused while any row lacks its supplier; nothing changes then.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <functional>

namespace orvia {
class TDateEdit;
class TDBGrid;
class TvqDM;
} // namespace orvia

namespace orvia::modules::projects {

class TTDF005_1_EndGuideForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTDF005_1_EndGuideForm(TvqDM& dm, QWidget* parent = nullptr);
    ~TTDF005_1_EndGuideForm() override;

    // Reads the products of the opportunity's newest cycle.
    void LoadOpportunity(const QString& projNo);
    // "确定": the suppliers and the close, in one call; on a refusal the dialog stays with its rows.
    void Confirm();

    QString EndProjNo;
    int EndCycNo = 1;
    TADODataSet Rows;
    TDateEdit* EndDate() const { return m_endDate; }
    TDBGrid* Grid() const { return m_grid; }

private:
    TvqDM& m_dm;
    TDateEdit* m_endDate;
    TDBGrid* m_grid;
};

} // namespace orvia::modules::projects
