#pragma once
// "进销存接口": the import from another stock-and-sales program. It holds one
// of the eleven import windows at a time (the purchase window first) and
// runs its query, OK, cancel, base-data and connection actions from its own
// tool bar; the drop-down of "接口" switches the window.

#include "framework/forms/TvqRootForm.h"
#include "platform/ui/Action.h"

#include <QPointer>

namespace orvia::modules::exchange {

class TVQImportFromOtherSoftFrm;

class TTBC040Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC040Form(QWidget* parent = nullptr);
    ~TTBC040Form() override;

    // Frees the embedded window and puts the one of the code in its place ("TBC001" … "TCC001").
    void ShowImportWindow(const QString& code);
    TVQImportFromOtherSoftFrm* ImportWindow() const;

    TActionList* Actions = nullptr;
    TAction *ActionImport = nullptr, *ActionQuery = nullptr, *ActionOK = nullptr, *ActionCancel = nullptr, *ActImportBase = nullptr,
            *ActionColVisible = nullptr, *Actcon = nullptr, *ActHideQueryPan = nullptr, *ActDBConnType = nullptr;
    // One action a window, in the order of the drop-down menu.
    QList<TAction*> ActImportList;
    QWidget* ImportPanel = nullptr;

protected:
    void FormShow() override;

private:
    void BindImportActions();

    QPointer<TVQImportFromOtherSoftFrm> m_window;
    bool m_firstShow = true;
};

} // namespace orvia::modules::exchange
