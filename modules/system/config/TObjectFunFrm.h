#pragma once
// "功能启用": the user-configurable functions of one object, or of every object
// of the product, started and stopped (a stop takes the functions it controls
// with it) and given their control mode, through the super user's procedures.
// A change marks the product's switch tables for rebuilding and makes closing
// ask for a new login.

#include "framework/forms/TvqDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/db/Event.h"

#include <functional>

class QComboBox;
class QPushButton;
class QTextEdit;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::system {

class TObjectFunFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TObjectFunFrm(QWidget* parent = nullptr);

    // The functions of the object (0: of every object).
    void LoadFunctions(int objectNo);
    bool NeedsNewLogin() const { return m_changed; }
    // Starts or stops the current function, after the question.
    void StartStop(bool start);
    void SetControlType();
    void UpdateButtons();
    std::function<void()> OnReLogin;

    TADODataSet& Functions() { return m_functions; }
    TDBGrid* gridFunction = nullptr;
    QComboBox* cbShowOption = nullptr;
    QPushButton* btnStart = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnControlType = nullptr;
    QPushButton* btnExit = nullptr;
    QTextEdit* memDescr = nullptr;

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    bool admin() const;
    void reopen();

    int m_object = 0;
    bool m_changed = false;
    TADODataSet m_functions;
    Event<TDataSet&>::Connection m_scroll;
    Event<TDataSet&, bool&>::Connection m_filter;
};

} // namespace orvia::modules::system
