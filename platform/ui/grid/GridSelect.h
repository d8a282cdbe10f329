#pragma once
// Row choice of a grid: the operator ticks rows in a check column and the form
// acts on the ticked rows. The chosen keys live here, apart from the dataset's
// records, so the choice survives scrolling, filtering and sorting; a
// calculated boolean field of the dataset shows them, chosen rows are greyed,
// and a click in the check column toggles its row's key.
//
//     TGridSelect ticks(&grid, "VQResultMark", "BlNo");
//     ticks.Checkable = true;
//     ticks.OnChange = [&](const QStringList& keys) { footer.CalcFooters(keys.join(','), "BlNo"); };
//     ...
//     if (ticks.SelectedCount() > 0)
//         sql += " where BlNo in (" + ticks.GetSelectedText("'", "'") + ")";
//
// The keys are a set in the order they were chosen: choosing a chosen key
// again changes nothing. Reopening the dataset resets the choice to the rows
// that the initial field marks (or to none).

#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"

#include <QColor>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <functional>
#include <vector>

namespace orvia {

class TDBGrid;
class TColumn;
struct TCellParams;

class TGridSelect : public QObject {
public:
    // The grid's dataset (at creation) must have the key field and the
    // calculated boolean check field; `initField` may be empty.
    TGridSelect(TDBGrid* grid, const QString& checkField, const QString& keyField, const QString& initField = {});
    ~TGridSelect() override;

    const QString& KeyField() const { return m_keyField; }
    const QString& CheckField() const { return m_checkField; }
    const QString& InitField() const { return m_initField; }

    // A click in the check column toggles its row (off at creation).
    bool Checkable = false;
    // Limit for choosing all rows and for handing keys out; 0 is none.
    int MaxCount = 0;
    // After the choice changed through a click, Select, Unselect, choosing or
    // clearing all, or a reset: the chosen keys (at most MaxCount).
    std::function<void(const QStringList& keys)> OnChange;
    // The background of chosen rows.
    static QColor chosenColor() { return QColor(220, 220, 220); }

    int SelectedCount() const { return int(m_keys.size()); }
    bool IsSelected(const Variant& key) const;
    // Chooses a key that a record of the dataset has; nothing for others.
    void Select(const Variant& key);
    void Unselect(const Variant& key);
    void SelectAll();
    void UnselectAll();
    // With an initial field the rows it marks; without, the dataset is read
    // again and the choice kept.
    void ResetChoice();
    void LoadInitialChoice();

    // prefix + key + suffix for every chosen key, in the order chosen.
    void GetSelectedList(QStringList& list, const QString& prefix = {}, const QString& suffix = {}) const;
    // The same as comma text: 'A01','A02' with prefix and suffix "'"; an item
    // holding a blank, a control character, a comma or a double quote is
    // double-quoted with inner quotes doubled.
    QString GetSelectedText(const QString& prefix = {}, const QString& suffix = {}) const;
    // Chooses the listed keys that records have (no event).
    void SelectKeys(const QStringList& keys);
    // Chooses the listed keys as texts without looking at the dataset (no event).
    void AddKeyList(const QStringList& keys);
    // Forgets chosen keys that no record has any more (the cursor stays).
    void DropMissingKeys();
    // The same by locating each key: the cursor ends on the last key found.
    void DropUnlocatedKeys();
    // Deletes the records whose key is chosen; the choice stays.
    void DeleteChosenRows();
    // Shows the marks again.
    void RefreshChecks();

private:
    static QString keyText(const Variant& key);
    bool append(const Variant& key);
    bool hasRecordWithKey(const Variant& key) const;
    void changed();
    void cellClick(TColumn& column);
    void cellParams(TCellParams& params);

    TDBGrid* m_grid;
    TDataSet* m_dataSet;
    QString m_checkField, m_keyField, m_initField;
    std::vector<Variant> m_keys; // in the order chosen
    QSet<QString> m_chosen;      // their texts
    bool m_checkWasVisible = true;
    Event<TDataSet&>::Connection m_calc, m_afterOpen;
    std::function<void(TColumn&)> m_savedCellClick;
    std::function<void(TCellParams&)> m_savedCellParams;
};

} // namespace orvia
