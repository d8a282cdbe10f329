#pragma once
// The picker of the current-account and department subjects: the tree
// multi-select, which also refuses to add or take back a subject of a used
// branch (a first-level subject with a voucher row or an opening balance
// anywhere below it), so that the marks of a branch in use stay as they are.

#include "framework/forms/formula/TSelectDialog.h"

#include <QSet>

namespace orvia::modules::ledger {

class TSelectSubjecDlg : public TSelectDialog {
    Q_OBJECT
public:
    explicit TSelectSubjecDlg(QWidget* parent = nullptr);
    // Reads again which subjects are in a used branch; called before each showing.
    void LoadUsed(TADOConnection& connection);
    bool IsUsed(const QString& subjectNo) const { return m_used.contains(subjectNo); }

protected:
    bool CheckSelection(const QString& id) override;
    bool AllowParentNodes(const QString& id) override;

private:
    QSet<QString> m_used;
};

} // namespace orvia::modules::ledger
