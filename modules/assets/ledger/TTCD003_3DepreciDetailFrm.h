#pragma once
// "资产折旧明细": month by month up to the ledger's month, the original value,
// its change, the depreciation, the accumulated depreciation and the net
// value, either of the asset codes chosen in the ledger (mode 0) or of one
// unit (mode 1), as the data server sums them for the ledger's companies.
// Its footer sums the months' depreciation and changes and shows the values
// of each code's latest month, added over the codes.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QDate>
#include <QStringList>

class QLineEdit;

namespace orvia {
class TDBGrid;
class TDataSource;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD003_3DepreciDetailFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCD003_3DepreciDetailFrm(QWidget* parent = nullptr);

    // 0: the asset codes given; 1: the unit given.
    void SetMode(int mode);
    int Mode() const { return m_mode; }
    void SetCodes(const QStringList& codes) { m_codes = codes; }
    void SetSysNo(const QString& sysNo);
    void SetCompanies(const QStringList& companies) { m_companies = companies; }
    void SetCutOff(const QDate& month) { m_month = month; }
    // Reads the months and fills the footer.
    void LoadRows();
    // Each code's latest original value, accumulated depreciation and net value, added over the codes.
    struct Latest {
        Currency primal, accumulated, net;
    };
    Latest CalcLatestValues();

    TADODataSet datasetDetail;
    TDBGrid* GridDetail = nullptr;
    QWidget* PanInfo = nullptr;
    QLineEdit* EditSysNo = nullptr;

private:
    int m_mode = 0;
    QStringList m_codes, m_companies;
    QString m_sysNo;
    QDate m_month;
    TDataSource* m_source = nullptr;
};

} // namespace orvia::modules::assets
