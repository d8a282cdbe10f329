#pragma once
// "操作者系统操作启用": the top-level systems of the product an operator works
// in. Only systems holding objects of the menu are offered; each is ticked
// either " 启用" or " 停用". The register keeps the operator's systems the
// dialog did not offer and writes the rest as chosen (TTAQ005Form).

#include "framework/forms/TvqRootForm.h"
#include "platform/db/ClientDataSet.h"

class QLabel;

namespace orvia::modules::system {

class TTAQ005_CForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAQ005_CForm(QWidget* parent = nullptr);

    // Fills the dialog for the operator; called before showing it.
    void LoadOperator(int loginId);
    // The systems ticked " 启用", in the grid's order.
    QStringList ChosenSystems();
    // Every system the dialog offered.
    QStringList ShownSystems();
    // Ticks the system enabled or stopped.
    void SetStarted(const QString& sysNo, bool started);

    TClientDataSet datasetTAQ005Ex; // LoginID, sysno, sysname, nopath, StartState, StartMark, StartMark2
    TDBGrid* gridResult = nullptr;
    QLabel* HandlerNm = nullptr;

private:
    void toggle(const QString& column);
};

} // namespace orvia::modules::system
