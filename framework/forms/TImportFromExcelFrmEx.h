#pragma once
// The Excel import window that a form hands its object to. The import itself
// belongs to the import and export programs, which are not built yet: this
// window keeps what the form gave it (and shows it), so that the hand-over can
// be seen and checked, and runs the after-import event when asked to.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Variant.h"

#include <functional>

class QLabel;

namespace orvia {

class TAction;

class TImportFromExcelFrmEx : public TvqDialog {
    Q_OBJECT
public:
    explicit TImportFromExcelFrmEx(QWidget* parent = nullptr);

    // What the opener hands over.
    int ObjectNo = 0;
    QString ImportTableName;
    QString Extra;
    QString MasterTable;
    std::function<void(const Variant&)> AfterImport;
    // False hides the column choice.
    void SetAppendMode(bool on);
    bool AppendMode() const { return m_appendMode; }
    TAction* ColumnChoiceAction() const { return m_columnChoice; }
    // Shows what was handed over.
    void ShowHandOver();
    // The import finished: the opener refreshes.
    void Imported(const Variant& value);

private:
    bool m_appendMode = true;
    TAction* m_columnChoice;
    QLabel* m_summary;
};

} // namespace orvia
