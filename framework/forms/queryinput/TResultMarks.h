#pragma once
// The ticks and footer sums of a result grid: a calculated check field
// ("VQResultMark"), a box over the first column that ticks every row (asking
// first when there are more rows than the limit), and a footer whose sums
// follow the ticks: only the ticked rows while some but not all are ticked,
// every row otherwise. Money adds up exactly (the field layer's currency).
//
//     TResultMarks marks(form, grid, dataset, "VQResultMark", "BlNo");
//     marks.CreateMarkField();              // before the dataset opens
//     dataset.AfterOpen.add([&](TDataSet&) { marks.Attach(); marks.RefreshFooter(); });
//     marks.InitFooter({"Qty", "TxSum"}, "BlNo");
//     if (marks.Ticked() > 0) keys = marks.KeyList(true, 200);

#include <QCheckBox>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace orvia {

class TDataSet;
class TDBGrid;
class TGridSelect;
class TVQGridEhFooter;

class TResultMarks {
public:
    TResultMarks(QWidget* dialogParent, TDBGrid* grid, TDataSet& dataSet, QString markField, QString keyField);
    ~TResultMarks();
    TResultMarks(const TResultMarks&) = delete;
    TResultMarks& operator=(const TResultMarks&) = delete;

    // Adds the calculated check field while the dataset is closed.
    void CreateMarkField();
    // Makes the ticks once the dataset has its fields, shows the check column
    // first and keeps the check-all box above it. Call after every open.
    void Attach();
    // The check column visible and first (after a layout or a column move put it elsewhere).
    void PutMarkFirst();
    // Columns that follow the check column in the grid's default order.
    QStringList FollowMark;

    TGridSelect* Select() const { return m_select.get(); }
    QCheckBox* CheckAllBox() const { return m_checkAll; }
    const QString& MarkField() const { return m_markField; }
    int Ticked() const;
    bool IsTicked(const QString& key) const;
    // Above this many rows, check-all asks whether to tick only the first
    // ones; 0 or less never asks.
    int CheckAllLimit = 200;
    bool AllChecked() const { return m_allChecked; }
    // The check-all box's work: ticks all (or the first CheckAllLimit rows on
    // Yes), or clears every tick when all were ticked.
    void ToggleCheckAll();
    // No row ticked, the check-all box cleared.
    void ClearTicks();
    // Unticks the rows the dataset no longer shows (after a filter); true when any went.
    bool DropHidden();
    // The ticked keys in the order ticked, each in single quotes (quotes
    // inside doubled) when asked; at most `limit` of them when above 0.
    QString KeyList(bool quoted, int limit = 0) const;
    QStringList Keys() const;
    // After every change of the ticks (a click, check-all, a reset).
    std::function<void()> OnChanged;

    // The footer: a label in the count field and sums of the fields; nothing
    // when no field is left to sum.
    void InitFooter(const QStringList& sumFields, const QString& countField);
    bool HasFooter() const { return m_footer != nullptr; }
    // Sums over the ticked rows while some but not all are ticked, else over
    // all rows; overAll forces all rows. Hidden without rows.
    void RefreshFooter(bool overAll = false);

private:
    void changed();

    QWidget* m_parent;
    TDBGrid* m_grid;
    TDataSet& m_dataSet;
    QString m_markField, m_keyField, m_countField;
    std::unique_ptr<TGridSelect> m_select;
    std::unique_ptr<TVQGridEhFooter> m_footer;
    QPointer<QCheckBox> m_checkAll;
    bool m_allChecked = false;
    bool m_toggling = false;
};

} // namespace orvia
