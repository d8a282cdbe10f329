#pragma once
// "设置现金项目" ("现金项目归集"): the counter-entry rows of one company's
// vouchers of one month — rows on subjects without the cash mark — either
// those still waiting for a cash-flow item ("未归集": the voucher moves cash,
// the row has no item and its subject offers more than one item for the
// row's side) or those that have one ("已归集"). The ticked rows get the
// chosen item, another one, or none; each choice is one statement of its
// own operation, rows on cash subjects never take an item and rows of
// closed months keep theirs.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"

#include <QDate>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <memory>

class QLabel;
class QTimer;
class QRadioButton;

namespace orvia {
class TDateEdit;
class TDataSource;
class TDBGrid;
class TGridSelect;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::ledger {

class TTCC002Form_Set : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC002Form_Set(QWidget* parent = nullptr);
    ~TTCC002Form_Set() override;

    enum State { Collected = 0, Waiting = 1 };

    TvqLookUpComboBox2* FComNo = nullptr;
    TDateEdit* VoucherDtFrom = nullptr;
    QRadioButton* IfSetCollected = nullptr;
    QRadioButton* IfSetWaiting = nullptr;
    TDBGrid* GridVCC002 = nullptr;
    TvqLookUpComboBox2* QCashProjNo = nullptr;
    QLabel* LabelNum = nullptr;
    // Runs the query 400 ms after the company or the month changed.
    QTimer* QueryTimer = nullptr;
    TADODataSet DataSetVCC002;

    int SettingState() const;
    void SetSettingState(State state);
    // "确定" of the query: the rows of the company, month and state.
    void Query();
    // Ticks or unticks a listed row by its key.
    void Tick(const QString& id, bool on = true);
    QStringList TickedRows() const;
    // "设置" / "取消设置": in "未归集" the ticked rows take the item of the
    // bottom list (the item choice when it has none); in "已归集" their items go.
    void ModifyOperant();
    // "更改设置": the item choice for the ticked rows.
    void ChangeItems();
    // The items every ticked row offers; empty with the refusal shown when
    // the rows offer different items.
    QStringList CommonCandidates(bool* refused);
    // Writes the item (empty: none) on the listed rows; false with the box shown.
    bool SaveItem(const QStringList& rowIds, const QString& item);

    // The rows of the bottom list's item: those that have it ("已归集") or
    // that it is offered to ("未归集"); the choice starts again.
    void FilterByItem();
    // The current row's voucher, shown for viewing.
    void OpenVoucher();
    std::function<void(const QString& voucherId)> openVoucher;

    // How boxes and the item choice are answered (tests answer them); empty: modally.
    std::function<int(const QString& text, const QString& caption, int flags)> ask;
    std::function<bool(const QStringList& items, QString& chosen)> chooseItem;

protected:
    void FormShow() override;

private:
    int box(const QString& text, const QString& caption, int flags);
    QString itemName(const QString& item);
    void showCounts();
    void fillItemFilter();
    bool m_prepared = false;
    int m_mode = Waiting;
    // The cash-flow statement in effect for the month asked for; none: every item of the statement.
    QString m_template;
    QString links() const;
    // The subject names on the other side of each listed voucher, by voucher and side.
    std::map<std::pair<int64_t, int>, QStringList> m_otherSides;
    void showOtherSides();
    TDataSource* m_source = nullptr;
    std::unique_ptr<TGridSelect> m_choice;
};

} // namespace orvia::modules::ledger
