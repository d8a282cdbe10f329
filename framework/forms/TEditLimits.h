#pragma once
// The relations a bill form cares about, each with the controls that stay
// editable when the current bill has that relation ("OUTACCOUNT" → the memo
// edit, ...), and the rules that decide which controls stay editable when
// several relations are found. No widget: the form applies the answer.

#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

struct TEnabledControls {
    QString Code;
    QString Fields; // comma list of control names, or grid.field for a column
};

class TEditLimits {
public:
    void Add(const QString& code, const QString& fields) { m_entries.push_back({code, fields}); }
    const std::vector<TEnabledControls>& Entries() const { return m_entries; }
    // Adds "EXAMINEREA" with the distinct names of every entry but "IMPORT",
    // in their first order, unless such an entry exists or the names are none.
    void AddApprovalEntry();

    // Whether the code is looked at in the mode (0 edit, 1 delete):
    // "IMPORT" and "EXAMINEREA" only on edit.
    static bool AppliesToMode(const QString& code, int mode);
    // A found relation of these codes also forbids new detail rows.
    static bool IsBlockingRelation(const QString& code);
    // The names of the first line that every other line holds as a whole
    // name ({Memo, Remark} and {Memo} leave Memo; {MemoEx} does not hold Memo).
    static QStringList EditableNames(const QStringList& fieldLines);

private:
    std::vector<TEnabledControls> m_entries;
};

} // namespace orvia
