#pragma once
// "列表模式" of the address book: the employees' communication records as a
// read-only list from "RAF074Message;1", with their count; a double click
// shows the clicked employee's personal data, read-only.

#include "framework/forms/TvqStandardForm.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <functional>

class QLabel;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::organisation {

class TTAX017_1_KForm;

class TTAX017_1Form : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAX017_1Form(QWidget* parent = nullptr);
    ~TTAX017_1Form() override;

    // Reads the list under terms over its columns ("1=1": all).
    void OpenList(const QString& where = QStringLiteral("1=1"));
    void gridResultDblClick();
    TTAX017_1_KForm* PersonalDialog() const { return m_dialog; }
    // Runs the personal data dialog (tests look at it); empty: shown modally.
    std::function<void(TForm&)> RunDialog;

    TADOStoredProc spMessages;
    TDBGrid* gridResult = nullptr;
    QLabel* LabelCount = nullptr;

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;

private:
    TTAX017_1_KForm* m_dialog = nullptr;
};

} // namespace orvia::modules::organisation
