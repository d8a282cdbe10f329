#pragma once
// "账号修改日志查询窗": the changes of the account numbers of an owner's
// accounts (outside units' or employees'), each with the owner, the number
// before and after, who changed it and when, narrowed by operator, days and
// (for outside units) the unit.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/db/Event.h"

namespace orvia {
class TDBGrid;
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

struct TAccountChangeLogKind {
    const char* numberKind;   // the change-log kind of the account numbers
    const char* table;        // TAC012
    const char* ownerField;   // CAUnitNo
    const char* ownerTable;   // TAF071
    const char* ownerName;    // CAUnitNm
    const char* ownerCaption; // "往来单位名称"
    const char* ownerLookup;  // "TAF071" when the owner is chosen in the dialog, else null
};

class TAccountChangeLogDialog : public TvqDialog {
    Q_OBJECT
public:
    TAccountChangeLogDialog(TADOConnection& db, const TAccountChangeLogKind& kind, QWidget* parent = nullptr);

    // Reads the log; with a chooser of owners, narrowed to `owner` (told when he has none).
    void Open(const QString& owner, const QString& ownerName);
    // Narrows the rows read by the operator, the days and the owner chosen.
    void ApplyFilter();

    TADODataSet& Rows() { return m_rows; }
    TvqLookUpComboBox2* QEmpNo = nullptr;
    TDateEdit* QDtFrom = nullptr;
    TDateEdit* QDtTo = nullptr;
    TvqLookUpComboBox2* QOwner = nullptr;
    TDBGrid* gridLog = nullptr;

private:
    TADOConnection& m_db;
    TAccountChangeLogKind m_kind;
    TADODataSet m_rows;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::cash
