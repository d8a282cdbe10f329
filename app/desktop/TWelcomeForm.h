#pragma once
// The welcome question after the login: while the implementation of the
// account set is unfinished the super user is asked whether to start the
// implementation guide; "下次不再显示" stops the question for later logins
// (TAS068 type 28 of his HandlerNo: "0" do not ask, "1" ask).

#include "framework/forms/TvqRootForm.h"

#include <functional>

class QCheckBox;
class QPushButton;

namespace orvia {

class TWelcomeForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TWelcomeForm(QWidget* parent = nullptr);

    // True unless his stored answer is "0".
    bool ShouldAsk();
    // Runs the implementation guide ("是").
    std::function<void()> OnBuildGuide;

    QCheckBox* CheckBoxShow;
    QPushButton* BtnOK;
    QPushButton* BtnNo;

    void ActInEffExecute();
    void ActInSystemExecute();

protected:
    void FormClose(TCloseAction& action) override;

private:
    QString handlerNo() const;
};

} // namespace orvia
