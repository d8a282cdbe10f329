#pragma once
// "资产明细" (or "处置明细" for the disposed units): the units of an asset
// code, one row each, with their company and original value, accumulated
// depreciation and net value at the ledger's month end as the data server
// reads them, their residual rate, life, purchase day and remark.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <QDate>
#include <QStringList>

namespace orvia {
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD003_3DetailFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCD003_3DetailFrm(QWidget* parent = nullptr);

    struct Unit {
        QString sysNo, company, memo;
    };
    // The units to list and the month whose end the figures stand at; disposed: the 处置明细.
    void LoadRows(const std::vector<Unit>& units, const QDate& month, bool disposed);

    TClientDataSet datasetDetail;
    TDBGrid* GridDetail = nullptr;

private:
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::assets
