#pragma once
// "外部信息设置": the information values of one unit, shown read-only; 设置
// edits them in a dialog of their own whose 确定 writes them at once (a
// transaction of their own, apart from the unit's save) and whose 取消 asks
// first; 删除 takes all of the unit's values after a question. Hosts embed
// the form and tell it the current unit.

#include "framework/forms/TvqStandardForm.h"

#include <functional>
#include <memory>

namespace orvia {
class TAction;
class TActionList;
class TvqBaseCustDialog;
}

namespace orvia::modules::customers {

class TExteriorUnitDynamicControl;

class TTAF071_MessageForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF071_MessageForm(QWidget* parent = nullptr);
    ~TTAF071_MessageForm() override;

    QWidget* PanelMain = nullptr;
    TExteriorUnitDynamicControl* Values() const { return m_values; }
    TExteriorUnitDynamicControl* DialogValues() const { return m_dialogValues; }
    TvqBaseCustDialog* InputDialog() const { return m_dialog; }
    TAction *ActSetContent = nullptr, *ActPost = nullptr, *ActCancel = nullptr, *ActDelete = nullptr, *ActClose = nullptr,
            *ActInputClose = nullptr;

    // The unit's values (empty: every field without a value), read-only.
    void LoadUnitValues(const QString& unitNo);
    const QString& UnitNo() const { return m_unit; }
    // Runs the edit dialog (tests answer it here); empty: shown modally.
    std::function<void(TvqBaseCustDialog&)> runDialog;

private:
    void loadPanel(TExteriorUnitDynamicControl& panel, bool keepControls, bool readOnly);
    void browseStates();
    void editStates();
    void setContent();
    void post();
    void cancel();
    void remove();
    void showFailure(const std::exception& e);
    TActionList* m_actions = nullptr;
    TExteriorUnitDynamicControl* m_values = nullptr;
    TExteriorUnitDynamicControl* m_dialogValues = nullptr;
    TvqBaseCustDialog* m_dialog = nullptr;
    QString m_unit;
    bool m_readOnly = true;
};

} // namespace orvia::modules::customers
