#pragma once
// "设置报表查看人": who sees each custom report kind in the main menu. One row
// per kind with the names of its viewers; "设置查看人" (the button, the
// grid's pop-up menu or a double click on a row) chooses them for the kind.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

#include <functional>

class QPushButton;

namespace orvia {

class TDBGrid;
class TGridColumnAutoFit;
class TVQQueryMutiSelect;

class TSetReadManDialog : public TvqDialog {
    Q_OBJECT
public:
    explicit TSetReadManDialog(QWidget* parent = nullptr);

    // Reads the kinds and shows the dialog modally.
    int ShowDialog();
    // Reads the kinds and their viewers' names anew.
    void Reopen();
    // The viewer choice for the current kind, then the list again.
    void SetViewers();
    // Runs the viewer choice (tests answer it); none: modal.
    std::function<int(TVQQueryMutiSelect&)> RunChooser;

    TClientDataSet& Kinds() { return m_kinds; }
    TDBGrid* grid = nullptr;
    QPushButton* btnSetViewers = nullptr;
    QPushButton* btnClose = nullptr;

private:
    void updateButtons();

    TClientDataSet m_kinds;
    TGridColumnAutoFit* m_fit = nullptr; // the grid owns it
};

} // namespace orvia
