#pragma once
// The condition tree placed on a form instead of dropped down: a read-only
// tree of a code table with tri-state boxes, as TvqLookUpTreeView without the
// drop-down and the SQL conditions. Its text names the checked nodes (or
// "<全  部>") and shows as its hint; it offers checking and unchecking all.
// Node texts keep their blanks.

#include "platform/ui/tree/DBTreeView.h"

namespace orvia {

class TvqTreeView : public TDBTreeView {
    Q_OBJECT
public:
    explicit TvqTreeView(QWidget* parent = nullptr);

    // A click checks or unchecks the clicked node alone.
    bool OnlyCheckNoded = false;

    // Rows with id, pid, name and nopath in path order (a stray row is a root).
    void LoadFromDataSet(TDataSet& dataSet);
    void SetLimitIDs(const QString& ids);
    const QString& LimitIDs() const { return m_limitIDs; }

    // The topmost checked IDs; empty when nothing is checked.
    QString GetCheckedIDs() const;
    void SetCheckedIDs(const QString& ids);
    // Checks every root (with LimitIDs every permitted root; with
    // OnlyCheckNoded every permitted node).
    void CheckAll();
    // Unchecks every root (every node with OnlyCheckNoded).
    void UncheckAll();
    QString Text() const { return m_text; }

private:
    void refreshText();

    QString m_limitIDs;
    QString m_text;
};

} // namespace orvia
