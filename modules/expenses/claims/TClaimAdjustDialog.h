#pragma once
// The corrections of a saved claim: "调整分摊明细" shows its shares for a
// change, "调整发生日期" the day the expense arose beside a new one; each
// asks for a remark ("备注:"). "确定" hands the correction to the owner,
// which closes the window once it is stored and keeps it open on a refusal.

#include "framework/forms/TvqDialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

namespace orvia {
class TDataSet;
class TDataSource;
class TDBGrid;
class TDateEdit;
} // namespace orvia

namespace orvia::modules::expenses {

class TClaimAdjustDialog : public TvqDialog {
    Q_OBJECT
public:
    enum class Kind { Shares, OccurrenceDate };
    explicit TClaimAdjustDialog(QWidget* parent = nullptr);

    // Shows the shares of the claim (editable) or its day; the remark starts empty.
    void ShowShares(TDataSet& shares);
    void ShowDate(const Variant& day);
    Kind Showing() const { return m_kind; }

    QLineEdit* PostilEdit() const { return m_remark; }
    TDBGrid* Grid2() const { return m_grid; }
    TDateEdit* OldDate() const { return m_oldDate; }
    TDateEdit* NewDate() const { return m_newDate; }
    QString Remark() const;
    // "确定": the owner stores the correction; true closes the window.
    std::function<bool(TClaimAdjustDialog&)> OnConfirm;
    void Confirm();

private:
    Kind m_kind = Kind::Shares;
    TDataSource* m_source = nullptr;
    TDBGrid* m_grid = nullptr;
    QWidget *m_sharesPanel = nullptr, *m_datePanel = nullptr;
    TDateEdit *m_oldDate = nullptr, *m_newDate = nullptr;
    QLineEdit* m_remark = nullptr;
};

} // namespace orvia::modules::expenses
