#pragma once
// The HR code table of posts, kept in a display order: the list's popup
// "排序" orders them in the sort dialog, and a click on the name's title
// shows them in that order.

#include "modules/organisation/hrcodes/THrCodeTableForm.h"

#include <functional>

namespace orvia::modules::organisation {

class TTAX007_5DlgForm;

class TTAX007Form : public THrCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX007Form(QWidget* parent = nullptr);

    // "排序": the sort dialog, then the list read again.
    void mniSetListSnClick();
    // Shows the sort dialog modally (tests answer it); its modal result.
    std::function<int(TTAX007_5DlgForm&)> RunSortDialog;

protected:
    void ResultSorted() override;
    // No action of the posts waits for a handle; 启用 and 停用 always stand on the bar, printing never.
    void SetPope() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    // Printing and approval: never on this form.
    void hideUnoffered();
};

} // namespace orvia::modules::organisation
