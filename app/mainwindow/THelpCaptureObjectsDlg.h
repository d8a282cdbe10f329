#pragma once
// "选择采集对象": before a help capture run the user picks the objects (by
// number) and the main-menu functions (by action name) whose windows the run
// opens. Every candidate starts chosen; "确定" answers the chosen keys as one
// comma list in upper case, "取消" an empty one (the run takes nothing).

#include "framework/forms/TvqDialog.h"

#include <vector>

class QListWidget;

namespace orvia {

struct THelpCaptureCandidate {
    QString Key;     // the object number, or the action name of a function
    QString Caption; // as the menus show it
};

class THelpCaptureObjectsDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit THelpCaptureObjectsDlg(QWidget* parent = nullptr);

    // The systems' code list of the program heads the dialog.
    void SetCandidates(const QString& systemCodes, const std::vector<THelpCaptureCandidate>& candidates);
    // The chosen keys, upper-cased and comma-separated.
    QString ChosenList() const;
    void SetAllChosen(bool chosen);

    QListWidget* ListObjects = nullptr;

    // Shows the dialog modally; the chosen list on "确定", else empty.
    static QString Choose(QWidget* owner, const QString& systemCodes, const std::vector<THelpCaptureCandidate>& candidates);
};

} // namespace orvia
