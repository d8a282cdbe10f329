#pragma once
// "查看调整凭证窗": the rows of the consolidation adjustment vouchers that
// touch one statement item, for the companies and the period of a
// statement; read-only, closed with "关闭".

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QDate>

namespace orvia {
class TADOConnection;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::statements {

class TViewAdjustVoucherForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TViewAdjustVoucherForm(QWidget* parent = nullptr);

    // The rows of the item (empty: every item) of the companies (none: every company) adjusted
    // from `begin` to `end` (either invalid: unbounded); true when there is one at least.
    bool OpenVouchers(const QString& itemNo, const QStringList& companies, TADOConnection& connection, const QDate& end, const QDate& begin);

    TADODataSet AdjustVoucherDataSet;
    TDBGrid* gridResult = nullptr;
};

} // namespace orvia::modules::statements
